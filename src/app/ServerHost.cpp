/*
 * Returns the server host name that is fixed when the program is built.
 */
#include "app/ServerHost.h"

QString ServerHost()
{
    // QUILLONX_SERVER_HOST must expand to a string literal, since QStringLiteral needs one.
    return QStringLiteral(QUILLONX_SERVER_HOST);
}
