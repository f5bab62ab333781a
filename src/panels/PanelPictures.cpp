// Panel pictures named after what the server reports.
#include "app/MainWin.h"

#include <QFileInfo>

#include "platform/SafeName.h"

QImage MainWin::NamedPicture(const QString &name, const QImage &placeholder) const
{
    // A name that could reach outside the pictures folder is never looked up.
    const QString file = SafeFileName(name, QStringLiteral(".bmp"));
    if (file.isEmpty())
        return placeholder;
    const auto known = walkPictures.constFind(file);
    if (known != walkPictures.cend())
        return known->isNull() ? placeholder : *known;
    const QString path = DataPath(QStringLiteral("pictures"), file);
    QImage picture;
    if (QFileInfo(path).isFile())
        picture.load(path);
    if (busy)
        walkPictures.insert(file, picture);
    // A file that is not a picture shows the placeholder, as a missing one does.
    return picture.isNull() ? placeholder : picture;
}
