// Sound effects.
#include "app/MainWin.h"

void MainWin::LoadSounds()
{
    for (const char *name : {"friends", "alert", "teletype", "landing", "takeoff"}) {
        const QString n = QLatin1String(name);
        if (platform.sound)
            platform.sound->load(n, DataPath(QStringLiteral("sounds"), n + QStringLiteral(".wav")));
    }
}

void MainWin::PlaySound(const QString &name)
{
    Q_UNUSED(name);
}
