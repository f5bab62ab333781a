// Plays server text into the main window with the real speech engine, so what the client
// speaks can be heard or recorded (scripts/speechcheck records it from a null sink).
// Lines read on standard input are server lines; the lines up to an empty line reach the
// client in one read. Speech is on with every preference. At the end of the input the
// program waits until everything queued has been spoken, then ends.
// Usage: quillonx-speechcheck < lines
#include "app/MainWin.h"
#include "platform/QtPlatform.h"

#include <QApplication>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <QTimer>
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
    auto speaker = std::static_pointer_cast<QtSpeaker>(platform.speaker);
    MainWin w(platform);
    w.Event_Open();
    w.status = 6;
    w.initxml = false;
    w.Speech->Status = w.Speech->Welcome = w.Speech->Locations = w.Speech->Warnings = true;

    QByteArray read;      // the lines of the next read
    QByteArray partial;   // a line not yet ended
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
            partial.append(buf, n);
        }
        qsizetype eol;
        while ((eol = partial.indexOf('\n')) >= 0) {
            const QByteArray line = partial.left(eol);
            partial.remove(0, eol + 1);
            if (!line.isEmpty()) {
                read += line + "\r\n";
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
    QTimer done;
    QObject::connect(&done, &QTimer::timeout, &app, [&] {
        if (ended && speaker->idle())
            app.quit();
    });
    done.start(200);
    return app.exec();
}
