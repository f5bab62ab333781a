#include "platform/SafeName.h"

#include <QFile>

namespace {
// The longest file name the file systems the client runs on take, in bytes.
constexpr qsizetype kMaxFileNameBytes = 255;
}

QString SafeFileName(const QString &text, const QString &extension)
{
    if (text.isEmpty() || text == QLatin1String(".") || text == QLatin1String(".."))
        return QString();
    for (const QChar c : text) {
        if (c == u'/' || c == u'\\' || c == u':' || c.category() == QChar::Other_Control)
            return QString();
    }
    const QString name = text + extension;
    // Such a name could only fail at every open; it never reaches the disk instead.
    if (QFile::encodeName(name).size() > kMaxFileNameBytes)
        return QString();
    return name;
}
