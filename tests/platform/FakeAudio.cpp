// A stand-in for the client's audio program (quillonx-audio) that speaks nothing and hears
// nothing, but answers in its lines and misbehaves on request, so the tests can watch the
// client live through what a real one meets when the audio server goes away.
//
// It keeps a log in the folder QUILLONX_FAKEAUDIO_DIR names: "start <pid> <ms since 1970>" as
// it starts, "said <text>" for each text it starts on, "heard <text>" for each text spoken to
// its end, "play <name>" for each sound. A text is "spoken" in a tenth of a second, and its
// `done` tells the time flite would have taken: 13 a second for the letters and digits of
// ASCII, none for the letters beyond (flite's English voice skips them or says them at once),
// so long texts cost a test no more than short ones.
// While a file "away" lies in that folder it has no sound output. A text written
// "<trouble>:<words>" meets its trouble the first time any program is handed it: "fails"
// (the engine fails it), "dies" (the program dies in it), "hangs" (the program stops
// answering), "stalls" (it answers but never ends the text), "ignores" (it says `alive` for
// ever and never starts the text), "cuts" (its sound ends after a tenth of the text);
// "alwayscuts" cuts the text every time it is said. The sound "hangs" hangs the program the first time it is played. With QUILLONX_FAKEAUDIO_STUCK
// set it reads nothing and ignores SIGTERM: the worst program a client must still end. With
// QUILLONX_FAKEAUDIO_SLOW "busy <ms>" every program works that long before it reads or answers
// anything (as a program at nice 19 on a starved machine loads its voices), with "relay <ms>"
// it does that work in threads of a fifth of a second each, one after another (as Qt's and
// flite's threads come and go), with "asleep <ms>" it sleeps that long (as one waiting on an
// audio server as starved as itself).
#include "audio/AudioBounds.h"
#include "audio/AudioInput.h"
#include "audio/AudioLines.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTimer>

#include <QElapsedTimer>

#include <algorithm>
#include <csignal>
#include <thread>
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

void Answer(AudioLines::Said said, const QByteArray &id = {}, qint64 heardMs = 0)
{
    const QByteArray bytes = AudioLines::AnswerLine({said, id, heardMs}) + '\n';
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

// How long flite takes to say the text, from what it voices of it.
qint64 FliteMs(const QString &text)
{
    const auto voiced = std::count_if(text.cbegin(), text.cend(), [](QChar c) {
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
    });
    return 1000 * qint64(voiced) / 13;
}

[[noreturn]] void Freeze()
{
    for (;;)
        ::pause();
}

void StartSlowly()
{
    const QList<QByteArray> slow = qgetenv("QUILLONX_FAKEAUDIO_SLOW").split(' ');
    if (slow.size() != 2)
        return;
    const qint64 ms = slow[1].toLongLong();
    if (slow[0] == "asleep") {
        ::usleep(useconds_t(ms * 1000));
        return;
    }
    const auto work = [](qint64 forMs) {
        QElapsedTimer working;
        working.start();
        while (!working.hasExpired(forMs)) {
        }
    };
    if (slow[0] == "relay") {
        for (qint64 done = 0; done < ms; done += 200)
            std::thread(work, std::min<qint64>(200, ms - done)).join();
        return;
    }
    work(ms);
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
    StartSlowly();
    QCoreApplication app(argc, argv);
    QTimer alive;
    alive.setInterval(AudioBounds::kAliveMs);
    QObject::connect(&alive, &QTimer::timeout, &app, [] { Answer(AudioLines::Said::Alive); });
    const auto away = [] {
        if (!QFile::exists(Folder() + QStringLiteral("/away")))
            return false;
        Answer(AudioLines::Said::NoOutput);
        ::_exit(0);
    };
    const auto say = [&](const QByteArray &id, const QString &text) {
        if (away())
            return;
        const QString trouble = text.section(QLatin1Char(':'), 0, 0);
        const bool meets = text.contains(QLatin1Char(':')) && FirstTime(text);
        if (meets && trouble == QLatin1String("fails")) {
            Answer(AudioLines::Said::Failed, id);
            return;
        }
        if (meets && trouble == QLatin1String("ignores")) {
            alive.start();
            return;
        }
        Answer(AudioLines::Said::Started, id);
        Log("said " + text.toUtf8());
        alive.start();
        if (meets && trouble == QLatin1String("dies"))
            ::kill(::getpid(), SIGKILL);
        if (meets && trouble == QLatin1String("hangs"))
            Freeze();
        if (meets && trouble == QLatin1String("stalls"))
            return;
        const qint64 wholeMs = FliteMs(text);
        const bool cut = (meets && trouble == QLatin1String("cuts")) || trouble == QLatin1String("alwayscuts");
        QTimer::singleShot(100, &app, [id, text, &alive, wholeMs, cut] {
            if (!cut)
                Log("heard " + text.toUtf8());
            alive.stop();
            Answer(AudioLines::Said::Done, id, cut ? wholeMs / 10 : wholeMs);
        });
    };
    ClientLines lines([&](const QByteArray &line) {
        if (const auto s = AudioLines::ParseSay(line)) {
            say(s->id, s->text);
        } else if (const auto name = AudioLines::ParsePlay(line); name && !away()) {
            if (*name == QLatin1String("hangs") && FirstTime(QStringLiteral("play:hangs")))
                Freeze();
            Log("play " + name->toUtf8());
            Answer(AudioLines::Said::Alive);
        }
    });
    return app.exec();
}
