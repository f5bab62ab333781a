// A planet's map file over any bytes it could hold: read into the model, the grid rebuilt
// from it, and the file's text made again.
#include "FuzzTarget.h"

#include "app/MainWin.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    MainWin &win = FuzzWindow();
    const QString planet = QStringLiteral("fuzz ridge");
    const QString path = win.DataPath(QStringLiteral("maps"), VexMap::MapFileName(planet));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(reinterpret_cast<const char *>(data), static_cast<qint64>(size));
    }
    win.Map->LoadMap(planet);
    win.Map->UpdateMapGridAll();
    (void)win.Map->MapFileBytes();
    // An unreadable file is kept aside under a new name: remove what piles up.
    QDir maps(QFileInfo(path).absolutePath());
    for (const QString &name : maps.entryList({VexMap::MapFileName(planet) + QLatin1Char('*')}, QDir::Files))
        maps.remove(name);
    return 0;
}
