// Plays server text into the main window, spoken by the real audio program, so what the
// client speaks can be heard or recorded (scripts/speechcheck records it from a null sink).
// Lines read on standard input are server lines; the lines up to an empty line reach the
// client in one read. Speech is on with every preference. At the end of the input the
// program waits until everything queued has been spoken, then ends, and prints the longest
// time the window's thread left a keep-alive waiting ("longest wait: <ms> ms") and the longest
// time speech waited with no text started, ended or failed, nor a program ended ("longest
// unanswered: <ms> ms"; an outage of the audio server counts in it). The audio program's own
// messages (flite's log) go to this program's standard error.
// Usage: quillonx-speechcheck < lines
#include "app/MainWin.h"
#include "audio/AudioLines.h"
#include "platform/AudioProgram.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <unistd.h>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // A folder of its own, so no settings, map or log of a player is touched.
    QTemporaryDir folder;
    Platform platform = MakeQtPlatform();
    platform.supportPath = folder.path() + QLatin1Char('/');
    const auto audio = std::make_shared<AudioProgram>(QStringLiteral(QUILLONX_AUDIO));
    audio->setErrorFile(QStringLiteral("/dev/stderr"));
    const auto speaker = std::make_shared<AudioSpeaker>(audio);
    platform.speaker = speaker;
    platform.sound = std::make_shared<AudioSoundPlayer>(audio);
    MainWin w(platform);
    w.Event_Open();
    w.status = 6;
    w.initxml = false;
    w.Speech->Status = w.Speech->Welcome = w.Speech->Locations = w.Speech->Warnings = true;

    QByteArray read;      // the lines of the next read
    AudioLines::Reader lines;
    bool ended = false;
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
        char buf[4096];
        const ssize_t n = ::read(STDIN_FILENO, buf, sizeof buf);
        if (n <= 0) {
            input.setEnabled(false);
            ended = true;
            n == 0 ? void() : std::perror("stdin");
        } else {
            lines.append(QByteArray(buf, n));
        }
        while (const std::optional<QByteArray> line = lines.next()) {
            if (!line->isEmpty()) {
                read += *line + "\r\n";
                continue;
            }
            if (!read.isEmpty())
                w.ReceiveBytes(read);
            read.clear();
        }
        if (ended && !read.isEmpty()) {
            w.ReceiveBytes(read);
            read.clear();
        }
    });
    // The keep-alive: a server's no-op waits for the walk in hand, then for whatever else
    // holds up the event loop; a timer due every 50 ms waits the same.
    QElapsedTimer sinceTick, sinceAnswer;
    qint64 longest = 0, longestUnanswered = 0;
    QObject::connect(audio.get(), &AudioProgram::answered, &app, [&](const QByteArray &line) {
        const std::optional<AudioLines::Answer> answer = AudioLines::ParseAnswer(line);
        if (!answer || answer->said != AudioLines::Said::Alive)
            sinceAnswer.restart();
    });
    QObject::connect(audio.get(), &AudioProgram::ended, &app, [&] { sinceAnswer.restart(); });
    sinceAnswer.start();
    QTimer keepAlive;
    QObject::connect(&keepAlive, &QTimer::timeout, &app, [&] {
        longest = std::max(longest, sinceTick.restart());
        if (speaker->idle())
            sinceAnswer.restart();
        longestUnanswered = std::max(longestUnanswered, sinceAnswer.elapsed());
    });
    sinceTick.start();
    keepAlive.start(50);
    QTimer done;
    QObject::connect(&done, &QTimer::timeout, &app, [&] {
        if (ended && speaker->idle())
            app.quit();
    });
    done.start(200);
    const int code = app.exec();
    std::printf("longest wait: %lld ms\n", static_cast<long long>(longest));
    std::printf("longest unanswered: %lld ms\n", static_cast<long long>(longestUnanswered));
    return code;
}
