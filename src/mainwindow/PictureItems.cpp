// Pictures the program carries in its resources folder, each read once on first use.
#include "app/MainWin.h"

#include <QDir>
#include <QHash>

namespace {
// One slot per file and program folder; a slot is filled only by a load that succeeded,
// so a missing or unreadable file is tried again at the next use.
QImage LoadPictureItem(const QString &programFolder, const QString &file)
{
    if (programFolder.isEmpty())
        return QImage();
    static QHash<QString, QImage> cache;
    const QString path = programFolder + QStringLiteral("resources") + QDir::separator() + file;
    const auto it = cache.constFind(path);
    if (it != cache.constEnd())
        return *it;
    QImage img(path);
    if (!img.isNull())
        cache.insert(path, img);
    return img;
}
}

#define PICTURE_ITEM(item, file) \
    QImage MainWin::item() { return LoadPictureItem(platform.supportPath, QStringLiteral(file)); }

PICTURE_ITEM(interference, "interference.bmp")
PICTURE_ITEM(exchangepic, "exchange.bmp")
PICTURE_ITEM(dovecotespic, "dovecotespic.bmp")
PICTURE_ITEM(north, "north.bmp")
PICTURE_ITEM(northeast, "northeast.bmp")
PICTURE_ITEM(east, "east.bmp")
PICTURE_ITEM(southeast, "southeast.bmp")
PICTURE_ITEM(south, "south.bmp")
PICTURE_ITEM(southwest, "southwest.bmp")
PICTURE_ITEM(west, "west.bmp")
PICTURE_ITEM(northwest, "northwest.bmp")
PICTURE_ITEM(winlinks, "winlinks.bmp")
