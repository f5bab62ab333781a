// A stand-in for the client's audio program (quillonx-audio) that speaks nothing and hears
// nothing, but answers in its lines and misbehaves on request, so the tests can watch the
// client live through what a real one meets when the audio server goes away.
//
// It keeps a log in the folder QUILLONX_FAKEAUDIO_DIR names: "start <pid> <ms since 1970>" as
// it starts, "heard <text>" for each text spoken to its end, "play <name>" for each sound.
// A text is "spoken" in a tenth of a second, and its `done` tells the time flite would have
// taken (13 letters a second), so long texts cost a test no more than short ones.
// While a file "away" lies in that folder it has no sound output. A text written
// "<trouble>:<words>" meets its trouble the first time any program is handed it: "fails"
// (the engine fails it), "dies" (the program dies in it), "hangs" (the program stops
// answering), "stalls" (it answers but never ends the text), "ignores" (it says `alive` for
// ever and never starts the text), "cuts" (its sound ends after a tenth of the text). The
// sound "hangs" hangs the program the first time it is played. With QUILLONX_FAKEAUDIO_STUCK
// set it reads nothing and ignores SIGTERM: the worst program a client must still end.
#include "audio/AudioBounds.h"
#include "audio/AudioInput.h"
#include "audio/AudioLines.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTimer>

#include <csignal>
#include <unistd.h>

namespace {
QString Folder()
{
    return QString::fromLocal8Bit(qgetenv("QUILLONX_FAKEAUDIO_DIR"));
}

void Log(const QByteArray &line)
{
    QFile log(Folder() + QStringLiteral("/log"));
    if (log.open(QIODevice::Append))
        log.write(line + '\n');
}

void Answer(const QByteArray &line)
{
    const QByteArray bytes = line + '\n';
    if (::write(STDOUT_FILENO, bytes.constData(), size_t(bytes.size())) != bytes.size())
        ::_exit(0);
}

// The first time any program meets this text.
bool FirstTime(const QString &text)
{
    QFile seen(Folder() + QStringLiteral("/seen-")
               + QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha1).toHex()));
    return seen.open(QIODevice::NewOnly);
}

[[noreturn]] void Freeze()
{
    for (;;)
        ::pause();
}
}

int main(int argc, char **argv)
{
    ::alarm(300);   // a test that went wrong leaves nothing running for long
    Log("start " + QByteArray::number(qint64(::getpid())) + ' ' + QByteArray::number(QDateTime::currentMSecsSinceEpoch()));
    if (qEnvironmentVariableIsSet("QUILLONX_FAKEAUDIO_STUCK")) {
        std::signal(SIGTERM, SIG_IGN);
        Freeze();
    }
    QCoreApplication app(argc, argv);
    QTimer alive;
    alive.setInterval(AudioBounds::kAliveMs);
    QObject::connect(&alive, &QTimer::timeout, &app, [] { Answer("alive"); });
    const auto away = [] {
        if (!QFile::exists(Folder() + QStringLiteral("/away")))
            return false;
        Answer("nooutput");
        ::_exit(0);
    };
    const auto say = [&](const QByteArray &id, const QString &text) {
        if (away())
            return;
        const QString trouble = text.section(QLatin1Char(':'), 0, 0);
        const bool meets = text.contains(QLatin1Char(':')) && FirstTime(text);
        if (meets && trouble == QLatin1String("fails")) {
            Answer("failed " + id);
            return;
        }
        if (meets && trouble == QLatin1String("ignores")) {
            alive.start();
            return;
        }
        Answer("started " + id);
        alive.start();
        if (meets && trouble == QLatin1String("dies"))
            ::kill(::getpid(), SIGKILL);
        if (meets && trouble == QLatin1String("hangs"))
            Freeze();
        if (meets && trouble == QLatin1String("stalls"))
            return;
        const qint64 wholeMs = 1000 * qint64(AudioBounds::SpokenCharacters(text)) / 13;
        const bool cut = meets && trouble == QLatin1String("cuts");
        QTimer::singleShot(100, &app, [id, text, &alive, wholeMs, cut] {
            if (!cut)
                Log("heard " + text.toUtf8());
            alive.stop();
            Answer("done " + id + ' ' + QByteArray::number(cut ? wholeMs / 10 : wholeMs));
        });
    };
    ClientLines lines([&](const QByteArray &line) {
        const QList<QByteArray> words = AudioLines::Fields(line, 1);
        if (const auto s = AudioLines::ParseSay(line)) {
            say(s->id, s->text);
        } else if (words[0] == "play" && words.size() == 2 && !away()) {
            if (words[1] == "hangs" && FirstTime(QStringLiteral("play:hangs")))
                Freeze();
            Log("play " + words[1]);
            Answer("alive");
        }
    });
    return app.exec();
}
