// Pictures the program carries in its resources folder, each read once on first use.
#include "app/MainWin.h"

#include <QDir>
#include <QHash>

namespace {
QImage LoadPictureItem(const QString &programFolder, const QString &file)
{
    // A load that fails is tried again at the next use.
    static QHash<QString, QImage> cache;
    const QString path = programFolder + QStringLiteral("resources") + QDir::separator() + file;
    auto it = cache.constFind(path);
    if (it != cache.constEnd())
        return *it;
    QImage img(path);
    if (!img.isNull())
        cache.insert(path, img);
    return img;
}
}

QImage MainWin::interference() { return LoadPictureItem(platform.supportPath, QStringLiteral("interference.bmp")); }
QImage MainWin::exchangepic() { return LoadPictureItem(platform.supportPath, QStringLiteral("exchange.bmp")); }
QImage MainWin::winlinks() { return LoadPictureItem(platform.supportPath, QStringLiteral("winlinks.bmp")); }
