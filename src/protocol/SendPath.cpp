// Lines the client writes to the game server.
#include "app/MainWin.h"

#include <QTcpSocket>

void MainWin::WriteRaw(const QString &text)
{
    TCPSocket1->write(text.toLatin1());
}

void MainWin::SendLine(const QString &line)
{
    WriteRaw(line + QStringLiteral("\r\n"));
    if (SuppressBlanks)
        UpdateMainEditField(QStringLiteral("> ") + line + QLatin1Char('\n'));
    else
        UpdateMainEditField(QStringLiteral("\n> ") + line + QStringLiteral("\n\n"));
}
