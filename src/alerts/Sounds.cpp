// Sound effects: the named effects of SoundEffects.h, at most one starting in any three seconds.
#include "alerts/SoundEffects.h"
#include "app/MainWin.h"
#include "audio/AudioBounds.h"
#include "platform/SafeFile.h"

#include <QTimer>
#include <QtEndian>
#include <algorithm>

namespace {
// A RIFF/WAVE file with a sound format and a data chunk that the file holds whole. Qt's
// loader waits for ever on a file that ends before its header says, so nothing else is
// handed to it.
bool IsWholeWave(const QByteArray &bytes)
{
    const auto *at = reinterpret_cast<const uchar *>(bytes.constData());
    const qint64 size = bytes.size();
    if (size < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE")
        return false;
    bool format = false;
    for (qint64 chunk = 12; chunk + 8 <= size;) {
        const QByteArray id = bytes.mid(chunk, 4);
        const qint64 length = qFromLittleEndian<quint32>(at + chunk + 4);
        const qint64 body = chunk + 8;
        if (length > size - body)
            return false;
        if (id == "fmt ") {
            if (length < 16)
                return false;
            const quint16 channels = qFromLittleEndian<quint16>(at + body + 2);
            const quint32 rate = qFromLittleEndian<quint32>(at + body + 4);
            const quint16 bits = qFromLittleEndian<quint16>(at + body + 14);
            format = channels > 0 && rate > 0 && bits > 0;
            if (!format)
                return false;
        } else if (id == "data") {
            return format;
        }
        chunk = body + length + (length & 1);
    }
    return false;
}
}

void MainWin::LoadSounds()
{
    for (const SoundEffects::Effect &effect : SoundEffects::kAll) {
        const QString path = DataPath(QStringLiteral("sounds"), QLatin1StringView(effect.file));
        // Only a whole sound file reaches the player; anything else leaves the effect silent.
        QByteArray bytes;
        if (platform.sound && SafeFile::Read(path, AudioBounds::kMostSoundBytes, bytes) == SafeFile::ReadResult::Ok
            && IsWholeWave(bytes))
            platform.sound->load(QLatin1StringView(effect.name), path);
    }
    SoundsLoaded = true;
}

void MainWin::PlaySound(const QString &name)
{
    // The settings reader can ask for "alert" before the sounds are loaded: nothing plays
    // and no lock-out starts.
    if (!allowsound || !SoundsLoaded || !platform.sound)
        return;
    const auto &all = SoundEffects::kAll;
    const auto effect = std::find_if(all.begin(), all.end(), [&](const SoundEffects::Effect &known) {
        return name.compare(QLatin1StringView(known.name), Qt::CaseInsensitive) == 0;
    });
    if (effect == all.end())
        return;
    platform.sound->play(QLatin1StringView(effect->name));
    allowsound = false;
    SoundTimer->setSingleShot(true);
    SoundTimer->start();
}
