// What the end-to-end tests share: the real program under a real X server (Xvfb), a window
// manager, xdotool, and a scripted game server on the game's own port.
#pragma once

#include <algorithm>
#include <functional>
#include <cstring>
#include <memory>
#include <vector>

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLockFile>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include "support/FakePlatform.h"
#include "support/Patience.h"

#include <csignal>

#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {
constexpr quint16 kGamePort = 30003;

// One run on this machine at a time holds the game's port: every end-to-end test that plays
// against the scripted game server takes this lock first (so do `make soak` and `make flood`),
// unless it runs with a loopback network of its own (tests/e2e/own-network), whose port is
// its alone.
struct PortLock {
    QLockFile file{QDir::tempPath() + QStringLiteral("/quillonx-e2e-port-30003.lock")};
    bool take()
    {
        if (qEnvironmentVariableIsSet("QUILLONX_E2E_OWN_NETWORK"))
            return true;
        file.setStaleLockTime(0);
        return file.tryLock(240000);
    }
};

bool CopyFiles(const QString &from, const QString &to)
{
    if (!QDir().mkpath(to))
        return false;
    const QDir source(from);
    for (const QString &name : source.entryList(QDir::Files))
        if (!QFile::copy(source.filePath(name), to + QLatin1Char('/') + name))
            return false;
    return true;
}

// Ends a helper program this test started, kindly first.
void Stop(QProcess &process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(3000)) {
        process.kill();
        process.waitForFinished(3000);
    }
}

// An X server of its own, on the first display number nobody else has taken.
struct XServer {
    QProcess process;
    QString display;
    QString error;
    QTemporaryDir frameBuffer;   // where Xvfb keeps what the screen shows
    QString screenSize = QStringLiteral("1280x1024");   // set before start()

    bool start()
    {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (xvfb.isEmpty()) {
            error = QStringLiteral("Xvfb is not installed (scripts/install-deps installs it)");
            return false;
        }
        for (int n = 70; n < 200; ++n) {
            const QString socket = QStringLiteral("/tmp/.X11-unix/X%1").arg(n);
            const QString lock = QStringLiteral("/tmp/.X%1-lock").arg(n);
            if (QFile::exists(lock) || QFile::exists(socket))
                continue;
            // -noreset: an X server resets when its last client leaves, and a reset closes every
            // connection still being set up. Without a window manager the last client is often an
            // xdotool looking for the program's window, and the program, still connecting, would
            // end with "could not connect to display".
            process.start(xvfb, {QStringLiteral(":%1").arg(n), QStringLiteral("-screen"), QStringLiteral("0"),
                                 screenSize + QStringLiteral("x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                                 QStringLiteral("-noreset"), QStringLiteral("-fbdir"), frameBuffer.path()});
            if (!process.waitForStarted(5000))
                continue;
            // Another run may have taken the number in the meantime: Xvfb then ends, and
            // until it has, the socket there is the other run's. The display is ours once its
            // lock file names our Xvfb.
            const auto ours = [&] {
                QFile owner(lock);
                return QFile::exists(socket) && owner.open(QIODevice::ReadOnly)
                    && owner.readAll().trimmed().toLongLong() == process.processId();
            };
            (void)QTest::qWaitFor([&] { return ours() || process.state() == QProcess::NotRunning; }, 10000);
            if (process.state() == QProcess::Running && ours()) {
                display = QStringLiteral(":%1").arg(n);
                return true;
            }
            stop();
        }
        error = QStringLiteral("no free X display");
        return false;
    }
    void stop() { Stop(process); }
    ~XServer() { stop(); }

    // What the screen shows now, read from the XWD file Xvfb draws into.
    QImage screen() const
    {
        QFile file(frameBuffer.path() + QStringLiteral("/Xvfb_screen0"));
        if (!file.open(QIODevice::ReadOnly))
            return QImage();
        const QByteArray bytes = file.readAll();
        if (bytes.size() < 100)
            return QImage();
        // The header's fields are big-endian 32-bit numbers.
        const auto field = [&](int i) { return qint64(qFromBigEndian<quint32>(bytes.constData() + 4 * i)); };
        const qint64 width = field(4), height = field(5), lsbFirst = field(7) == 0, bitsPerPixel = field(11),
                     bytesPerLine = field(12);
        const qint64 pixels = field(0) + 12 * field(19);   // after the header and the colour map
        if (!lsbFirst || bitsPerPixel != 32 || width <= 0 || height <= 0 || bytesPerLine < 4 * width
            || pixels + bytesPerLine * height > bytes.size())
            return QImage();
        QImage image(int(width), int(height), QImage::Format_RGB32);
        for (int y = 0; y < height; ++y)
            std::memcpy(image.scanLine(y), bytes.constData() + pixels + bytesPerLine * y, size_t(4 * width));
        return image;
    }
};

// What an X utility prints about the test's own display.
[[maybe_unused]] QString XOutput(const QString &display, const QString &program, const QStringList &args)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display);
    p.setProcessEnvironment(env);
    p.start(program, args);
    if (!p.waitForFinished(10000)) {
        p.kill();
        p.waitForFinished();
    }
    return QString::fromLocal8Bit(p.readAllStandardOutput());
}

// A window's frame on the screen: its client area where the X server has it, grown by the
// frame the window manager drew round it. Empty until the window manager has framed it.
[[maybe_unused]] QRect Frame(const QString &display, const QString &id)
{
    const QString info = XOutput(display, QStringLiteral("xwininfo"), {QStringLiteral("-id"), id});
    const auto number = [&](const char *label) {
        const QRegularExpressionMatch m =
            QRegularExpression(QLatin1String(label) + QStringLiteral(":\\s+(-?\\d+)")).match(info);
        return m.hasMatch() ? m.captured(1).toInt() : -1;
    };
    const QRegularExpressionMatch extents =
        QRegularExpression(QStringLiteral("=\\s*(\\d+),\\s*(\\d+),\\s*(\\d+),\\s*(\\d+)"))
            .match(XOutput(display, QStringLiteral("xprop"), {QStringLiteral("-id"), id, QStringLiteral("_NET_FRAME_EXTENTS")}));
    const int width = number("Width"), height = number("Height");
    if (!extents.hasMatch() || width <= 0 || height <= 0)
        return {};
    const QRect client(number("Absolute upper-left X"), number("Absolute upper-left Y"), width, height);
    return client.marginsAdded(QMargins(extents.captured(1).toInt(), extents.captured(3).toInt(),
                                        extents.captured(2).toInt(), extents.captured(4).toInt()));
}

// The windows the window manager keeps, bottom to top.
[[maybe_unused]] QStringList Stacking(const QString &display)
{
    const QString out = XOutput(display, QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST_STACKING")});
    QStringList ids;
    for (const QString &hex : out.section(QLatin1Char('#'), 1).split(QLatin1Char(','), Qt::SkipEmptyParts))
        ids << QString::number(hex.trimmed().toULongLong(nullptr, 16));
    return ids;
}

// A window manager on that display, as a player has one: it decides which window gets the
// keyboard, so a window that does not ask for it is left without.
struct WindowManager {
    QProcess process;
    QString error;

    QString log;   // what openbox said, for a failure's message

    bool start(const QString &display, const QString &home)
    {
        const QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
        if (openbox.isEmpty()) {
            error = QStringLiteral("openbox is not installed (scripts/install-deps installs it)");
            return false;
        }
        QDir().mkpath(home);
        log = home + QStringLiteral("/openbox.log");
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), display);
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home);
        env.insert(QStringLiteral("XDG_CACHE_HOME"), home);
        process.setProcessEnvironment(env);
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.setStandardOutputFile(log, QIODevice::Append);
        process.start(openbox, {QStringLiteral("--sm-disable")});
        if (!process.waitForStarted(5000)) {
            error = QStringLiteral("openbox did not start");
            return false;
        }
        return true;
    }
    bool running() const { return process.state() == QProcess::Running; }
    QString said() const
    {
        QFile file(log);
        return file.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(file.readAll()).trimmed() : QString();
    }
    void stop() { Stop(process); }
    ~WindowManager() { stop(); }
};

// The scripted game server on the game's own port, which another run of this test on the
// same machine may hold for a while: it waits for the port.
struct GameServer {
    QTcpServer server;
    QPointer<QTcpSocket> client;
    QByteArray inbox;

    bool listen(int waitMs)
    {
        QObject::connect(&server, &QTcpServer::newConnection, [this] {
            while (QTcpSocket *s = server.nextPendingConnection()) {
                client = s;
                QObject::connect(s, &QTcpSocket::readyRead, [this, s] { inbox += s->readAll(); });
            }
        });
        const QDeadlineTimer deadline(waitMs);
        while (!server.listen(QHostAddress::LocalHost, kGamePort)) {
            if (deadline.hasExpired())
                return false;
            QTest::qWait(250);
        }
        return true;
    }
    // Generous waits, stretched with the machine's load: a sanitizer build on a busy machine
    // starts and answers slowly.
    bool waitForClient() { return QTest::qWaitFor([this] { return !client.isNull(); }, Scaled(60000)); }
    bool waitFor(const QByteArray &needle)
    {
        if (QTest::qWaitFor([&] { return inbox.contains(needle); }, Scaled(30000)))
            return true;
        qWarning("waited for %s; the server got %s", needle.toPercentEncoding(" <>='/?\"").constData(),
                 inbox.toPercentEncoding(" <>='/?\"").constData());
        return false;
    }
    void send(const QByteArray &bytes)
    {
        client->write(bytes);
        client->flush();
    }
    // The game's side of the logon: the client connects, is asked for its account name and
    // password, and answers with the handshake. What went wrong, or nothing.
    QString answerLogOn(const QByteArray &account)
    {
        if (!waitForClient())
            return QStringLiteral("the client never connected");
        send("Welcome to Starmere II\r\nlogin:\r\n");
        if (!waitFor(account + "\r\n"))
            return QStringLiteral("no account name");
        send("password:\r\n");
        if (!waitFor("<c-quillon version='1.60'>\r\n"))
            return QStringLiteral("no handshake");
        return QString();
    }
    // What the client sent once nothing more has come for a moment.
    QByteArray settled()
    {
        QTest::qWait(300);
        return inbox;
    }
};

// What the X clipboard holds, asked of its owner as any other program asks.
[[maybe_unused]] QString Clipboard(const QString &display)
{
    QProcess xclip;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display);
    xclip.setProcessEnvironment(env);
    xclip.start(QStringLiteral("xclip"), {QStringLiteral("-o"), QStringLiteral("-selection"), QStringLiteral("clipboard")});
    if (!xclip.waitForFinished(10000))
        xclip.kill();
    return QString::fromUtf8(xclip.readAllStandardOutput());
}

// xdotool on the test's own display.
struct Xdo {
    QString display;
    bool ok = false;
    // A command that has not ended within its time is killed, so the time is the machine's:
    // xdotool cut short halfway through its keys would leave the rest untyped.
    QString run(const QStringList &args, int timeoutMs = 10000)
    {
        timeoutMs = Scaled(timeoutMs);
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), display);
        p.setProcessEnvironment(env);
        p.start(QStringLiteral("xdotool"), args);
        ok = p.waitForFinished(timeoutMs) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
        if (p.state() != QProcess::NotRunning) {
            p.kill();
            p.waitForFinished();
        }
        return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
    }
    // The first visible window whose title matches, waiting for it to show.
    QString window(const QString &titlePattern)
    {
        QString id;
        (void)QTest::qWaitFor([&] {
            id = run({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), titlePattern})
                     .section(QLatin1Char('\n'), 0, 0);
            return !id.isEmpty();
        }, Scaled(60000));
        return id;
    }
    QStringList visible()
    {
        return run({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), QStringLiteral(".*")})
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    // Presses keys that pop up a menu and waits for its window (a menu's window has no
    // name to search by).
    bool popUp(const QString &keys)
    {
        const QStringList before = visible();
        run({QStringLiteral("key"), keys});
        return QTest::qWaitFor([&] {
            const QStringList now = visible();
            return std::any_of(now.begin(), now.end(), [&](const QString &id) { return !before.contains(id); });
        }, Scaled(30000));
    }
    // Whether the window has the keyboard, waiting for the window manager to give it.
    bool hasKeyboard(const QString &id)
    {
        return QTest::qWaitFor([&] { return run({QStringLiteral("getwindowfocus")}) == id; }, Scaled(10000));
    }
    // Through the window manager where one runs, else straight to the window.
    void focus(const QString &id)
    {
        run({QStringLiteral("windowactivate"), QStringLiteral("--sync"), id}, 3000);
        if (!ok)
            run({QStringLiteral("windowfocus"), QStringLiteral("--sync"), id}, 3000);
        hasKeyboard(id);
    }
    void type(const QString &text)
    {
        run({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), text});
    }
    void keys(const QStringList &names)
    {
        run(QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("40")} + names);
        QTest::qWait(300);
    }
    // An item of the main window's menus chosen as a player chooses it: the menu popped up
    // by its Alt key, Down pressed `downs` times, Return. The window that the item opens, once
    // it shows; else "", with `failure` saying what went wrong.
    QString fromMenu(const QString &main, const QString &altKey, int downs, const QString &title)
    {
        focus(main);
        if (!popUp(altKey)) {
            failure = altKey + QStringLiteral(" opened no menu");
            return QString();
        }
        keys(QStringList(downs, QStringLiteral("Down")) << QStringLiteral("Return"));
        const QString id = window(title);
        if (id.isEmpty())
            failure = title + QStringLiteral(" never showed; windows: ") + visibleWindows();
        return id;
    }
    QString failure;
    // The titles of the visible windows, for a failure's message.
    QString visibleWindows()
    {
        QStringList titles;
        for (const QString &id : visible())
            titles << QLatin1Char('"') + run({QStringLiteral("getwindowname"), id}) + QLatin1Char('"');
        return titles.join(QStringLiteral(", "));
    }
    // A click at a place in the window's own coordinates (a window manager's frame moves
    // the window inside it, which xdotool's reported position does not always allow for).
    // The pointer comes from elsewhere: a window that came up under a pointer that has not
    // moved since takes no click there.
    void click(const QString &id, QPoint at)
    {
        run({QStringLiteral("mousemove"), QStringLiteral("0"), QStringLiteral("0")});
        run({QStringLiteral("mousemove"), QStringLiteral("--window"), id, QStringLiteral("--sync"),
             QString::number(at.x()), QString::number(at.y()), QStringLiteral("click"), QStringLiteral("1")});
        QTest::qWait(300);
    }
};

// Other work on the machine beside the program, as a player's desktop has: `count` shells that
// spin until the test is done with them.
struct BusyLoops {
    std::vector<std::unique_ptr<QProcess>> loops;
    explicit BusyLoops(int count)
    {
        for (int i = 0; i < count; ++i) {
            loops.push_back(std::make_unique<QProcess>());
            // Ended with the test, even one killed before it could end them.
            loops.back()->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
            loops.back()->start(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("while :; do :; done")});
        }
    }
    ~BusyLoops()
    {
        for (const auto &loop : loops) {
            loop->kill();
            loop->waitForFinished(3000);
        }
    }
};

// Starts the window manager on the display of `xdo` and waits until it answers for the
// desktops it keeps; an openbox that ends before it answers is started once more. What went
// wrong, with what openbox said, or nothing.
inline QString BringUpWindowManager(WindowManager &wm, Xdo &xdo, const QString &home)
{
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!wm.start(xdo.display, home))
            return wm.error;
        const bool up = QTest::qWaitFor([&] {
            xdo.run({QStringLiteral("get_num_desktops")}, 3000);
            return xdo.ok || !wm.running();
        }, Scaled(30000));
        if (up && xdo.ok && wm.running())
            return QString();
        if (wm.running())
            break;
    }
    return QStringLiteral("the window manager never came up (openbox %1; it said: %2)")
        .arg(wm.running() ? QStringLiteral("running") : QStringLiteral("ended"), wm.said());
}

const QByteArray kPassword = "p\xe4ss";   // an 8-bit byte, as an older settings file holds it

[[maybe_unused]] QByteArray PreparedSettings()
{
    return "<?xml version=\"1.0\" ?>\r\n\r\n<init-file>\r\n\r\n"
           "   <size width='1000' height='762'/>\r\n"
           "   <stats-panel visible='true'/>\r\n"
           "   <friends-list ranks=\"\" audio=\"\">\r\n   </friends-list>\r\n\r\n"
           "   <avatar name=\"Vexer\">\r\n"
           "      <server host=\"127.0.0.1\" port=\"30003\"/>\r\n"
           "      <account id=\"pilot\" password=\"" + kPassword + "\" current=\"true\"/>\r\n"
           "   </avatar>\r\n\r\n</init-file>\r\n";
}
}

// The program on its own, with no game server: a throw-away copy of its folder, its own X
// server, and File > Quit.
namespace {
struct LoneRun {
    QTemporaryDir folder;
    XServer x;
    WindowManager wm;
    Xdo xdo;
    QProcess client;
    // How the program is started: a limit on the size of every file it writes (0: none), and
    // SIGHUP and SIGINT ignored, as `nohup` in a shell's background job leaves them.
    rlim_t fileSizeLimit = 0;
    bool hangUpIgnored = false;
    QString errorFile;   // where its standard error goes; the test's own where empty
    // Where set, the folder is a whole copy of this one (the program's folder as the build
    // makes it for players) instead of the loopback build laid out beside the built files.
    QString wholeCopyOf;

    QString data(const QString &name) const { return folder.path() + QStringLiteral("/QuillonX/") + name; }
    // The folder as the build lays it out (the program, its libraries and its audio program), with
    // `settings` as its settings file.
    bool prepare(const QByteArray &settings)
    {
        const QString root = folder.path();
        const QString bin = QStringLiteral(QUILLONX_BUILT_BIN_DIR);
        const QString built = QFileInfo(QStringLiteral(QUILLONX_E2E_CLIENT)).path();
        if (!wholeCopyOf.isEmpty()) {
            if (!folder.isValid())
                return false;
            CopyTree(wholeCopyOf, root);
        } else if (!folder.isValid() || !QFile::copy(QStringLiteral(QUILLONX_E2E_CLIENT), root + QStringLiteral("/quillonx"))
            || !QFile::copy(built + QStringLiteral("/quillonx-audio"), root + QStringLiteral("/quillonx-audio"))
            || !LinkProgramLibraries(root)
            || !CopyFiles(bin + QStringLiteral("/resources"), root + QStringLiteral("/resources"))
            || !CopyFiles(bin + QStringLiteral("/QuillonX/sounds"), data(QStringLiteral("sounds"))))
            return false;
        for (const char *sub : {"maps", "logs", "pictures"})
            if (!QDir().mkpath(data(QLatin1String(sub))))
                return false;
        QFile file(data(QStringLiteral("init.xml")));
        return file.open(QIODevice::WriteOnly) && file.write(settings) == settings.size();
    }
    // The X server too, unless it is up already (a window manager may have to come first);
    // with `windowManager`, one started here where the keyboard focus matters.
    bool start(bool windowManager = false)
    {
        if (x.display.isEmpty() && !x.start())
            return false;
        xdo.display = x.display;
        if (windowManager) {
            const QString failed = BringUpWindowManager(wm, xdo, folder.path() + QStringLiteral("/wm"));
            if (!failed.isEmpty()) {
                x.error = failed;
                return false;
            }
        }
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), x.display);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        client.setProcessEnvironment(env);
        client.setWorkingDirectory(folder.path());
        if (errorFile.isEmpty())
            client.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        else
            client.setStandardErrorFile(errorFile);
        client.setChildProcessModifier([limit = fileSizeLimit, ignored = hangUpIgnored] {
            // The signals as a terminal gives them, whatever this test was started with (a
            // background job of a script has SIGINT ignored, and the program keeps that).
            for (int signal : {SIGTERM, SIGHUP, SIGINT})
                ::signal(signal, ignored && signal != SIGTERM ? SIG_IGN : SIG_DFL);
            if (limit) {
                const struct rlimit bytes {limit, limit};
                ::setrlimit(RLIMIT_FSIZE, &bytes);
            }
        });
        client.start(folder.path() + QStringLiteral("/quillonx"), {});
        return client.waitForStarted();
    }
    // File > Quit from the main window; how long until the program ended, or -1.
    qint64 quit(const QString &main)
    {
        xdo.focus(main);
        if (!xdo.popUp(QStringLiteral("alt+f")))
            return -1;
        QElapsedTimer sinceQuit;
        sinceQuit.start();
        xdo.run({QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("40"), QStringLiteral("Up"),
                 QStringLiteral("Return")});
        return QTest::qWaitFor([&] { return client.state() == QProcess::NotRunning; }, Scaled(10000))
            ? sinceQuit.elapsed()
            : -1;
    }
    // Presses OK on the client's message box (titled with the program's name alone).
    bool answerMessage()
    {
        const QString box = xdo.window(QStringLiteral("^QuillonX$"));
        if (box.isEmpty())
            return false;
        xdo.focus(box);
        xdo.run({QStringLiteral("key"), QStringLiteral("Return")});
        return true;
    }
    ~LoneRun()
    {
        if (client.state() != QProcess::NotRunning) {
            client.kill();
            client.waitForFinished(3000);
        }
    }
};
}

// The program logged on to the scripted game server, under a window manager. The test
// holds the game's port (PortLock) for as long as its runs last.
namespace {
struct GameRun {
    GameServer game;
    LoneRun run;
    QString main;   // the main window
    QString host = QStringLiteral("127.0.0.1");   // the game's host the program was built for
    // The title of a window that opens on its own at start-up (the voting reminder), waited
    // for before logging on, so it never comes up over the logon window as the player types.
    QString opensFirst;

    // Starts the program with `settings` (a file made by PreparedSettings, or none) and logs
    // on as "pilot"; what went wrong, or nothing once the title names the avatar.
    // `prepareMaps`, where given, lays out the maps folder before the program starts.
    QString start(const QByteArray &settings, const std::function<void(const QString &maps)> &prepareMaps = {})
    {
        if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
            return QStringLiteral("xdotool is not installed (scripts/install-deps installs it)");
        if (!game.listen(60000))
            return QStringLiteral("port 30003 stayed busy for a minute");
        if (!run.prepare(settings))
            return QStringLiteral("the program's folder could not be laid out");
        if (settings.isEmpty())
            QFile::remove(run.data(QStringLiteral("init.xml")));
        if (prepareMaps)
            prepareMaps(run.data(QStringLiteral("maps")));
        if (!run.start(true))
            return run.x.error;
        main = run.xdo.window(QStringLiteral("^QuillonX - Version 1\\.10$"));
        if (main.isEmpty())
            return QStringLiteral("the main window never showed");
        if (!opensFirst.isEmpty() && run.xdo.window(opensFirst).isEmpty())
            return opensFirst + QStringLiteral(" never showed");
        return logOn();
    }

    // Connect > Log On: the account name and the password typed into their fields, which
    // take the place of what the settings hold, and Return is Connect.
    QString logOn()
    {
        Xdo &xdo = run.xdo;
        const QString logon = xdo.fromMenu(main, QStringLiteral("alt+c"), 0, QStringLiteral("Logon to Starmere II"));
        if (logon.isEmpty())
            return xdo.failure;
        if (!xdo.hasKeyboard(logon))
            return QStringLiteral("the logon window never took the keyboard");
        xdo.click(logon, QPoint(161 + 74, 157 + 12));   // the account name
        xdo.keys({QStringLiteral("ctrl+a")});
        xdo.type(QStringLiteral("pilot"));
        xdo.click(logon, QPoint(161 + 74, 188 + 12));   // the password
        xdo.keys({QStringLiteral("ctrl+a")});
        xdo.type(QStringLiteral("secret"));
        xdo.keys({QStringLiteral("Return")});
        if (const QString failure = game.answerLogOn("pilot"); !failure.isEmpty())
            return failure;
        game.send("<s-quillon>\r\n<s-player-stats name='Vexer' rank='Trader' stat='stamina' value='50'/>\r\n");
        if (!QTest::qWaitFor([&] {
                return xdo.run({QStringLiteral("getwindowname"), main})
                    == QStringLiteral("QuillonX - Version 1.10 - Vexer logged into ") + host;
            }, 30000))
            return QStringLiteral("the title never named the avatar");
        game.settled();
        game.inbox.clear();
        return QString();
    }

    // The avatar lands on Tau Ridge and walks through `rooms` rooms in a row; true once the
    // client has taken them all in (it answers the keep-alive sent after them).
    bool explore(int rooms)
    {
        QByteArray lines = "<s-new-map system='Sol' name='Tau Ridge' owner='Ann'/>\r\n";
        for (int i = 0; i < rooms; ++i)
            lines += "<s-new-loc name='Room " + QByteArray::number(i) + "' loc-num='" + QByteArray::number(1000 + i)
                + "' n='' e='' s='' w='' ne='' sw=''>\r\n";
        game.inbox.clear();
        game.send(lines + "<s-no-op/>\r\n");
        const bool answered = game.waitFor("<c-no-op/>\r\n");
        game.inbox.clear();
        return answered;
    }
};
}
