// Sound effects: five named effects, at most one starting in any three seconds.
#include "app/MainWin.h"

#include <QTimer>
#include <algorithm>

namespace {
const char *const kEffects[] = {"friends", "alert", "teletype", "landing", "takeoff"};
}

void MainWin::LoadSounds()
{
    for (const char *name : kEffects) {
        const QString n = QLatin1String(name);
        if (platform.sound)
            platform.sound->load(n, DataPath(QStringLiteral("sounds"), n + QStringLiteral(".wav")));
    }
    SoundsLoaded = true;
}

void MainWin::PlaySound(const QString &name)
{
    // The settings reader can ask for "alert" before the sounds are loaded: nothing plays
    // and no lock-out starts.
    if (!allowsound || !SoundsLoaded || !platform.sound)
        return;
    const auto effect = std::find_if(std::begin(kEffects), std::end(kEffects), [&](const char *known) {
        return name.compare(QLatin1String(known), Qt::CaseInsensitive) == 0;
    });
    if (effect == std::end(kEffects))
        return;
    platform.sound->play(QLatin1String(*effect));
    allowsound = false;
    SoundTimer->setSingleShot(true);
    SoundTimer->start();
}
