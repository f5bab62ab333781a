#include "platform/SafeName.h"

QString SafeFileName(const QString &text, const QString &extension)
{
    if (text.isEmpty() || text == QLatin1String(".") || text == QLatin1String(".."))
        return QString();
    for (const QChar c : text) {
        if (c == u'/' || c == u'\\' || c == u':' || c.category() == QChar::Other_Control)
            return QString();
    }
    return text + extension;
}
