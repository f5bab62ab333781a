// The real program under a real X server: the build whose game server is the loopback
// address, in a throw-away copy of its folder with a prepared settings file, under Xvfb,
// driven by xdotool against a scripted game server on the game's port.
#include <algorithm>

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QPointer>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <sys/resource.h>
#include <sys/stat.h>

namespace {
constexpr quint16 kGamePort = 30003;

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

    bool start()
    {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (xvfb.isEmpty()) {
            error = QStringLiteral("Xvfb is not installed (scripts/install-deps installs it)");
            return false;
        }
        for (int n = 70; n < 200; ++n) {
            const QString socket = QStringLiteral("/tmp/.X11-unix/X%1").arg(n);
            if (QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(n)) || QFile::exists(socket))
                continue;
            process.start(xvfb, {QStringLiteral(":%1").arg(n), QStringLiteral("-screen"), QStringLiteral("0"),
                                 QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
            if (!process.waitForStarted(5000))
                continue;
            // Another run may have taken the number in the meantime: Xvfb then ends.
            QTest::qWaitFor([&] { return QFile::exists(socket) || process.state() == QProcess::NotRunning; }, 10000);
            if (process.state() == QProcess::Running && QFile::exists(socket)) {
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
};

// A window manager on that display, as a player has one: it decides which window gets the
// keyboard, so a window that does not ask for it is left without.
struct WindowManager {
    QProcess process;
    QString error;

    bool start(const QString &display, const QString &home)
    {
        const QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
        if (openbox.isEmpty()) {
            error = QStringLiteral("openbox is not installed (scripts/install-deps installs it)");
            return false;
        }
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), display);
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home);
        env.insert(QStringLiteral("XDG_CACHE_HOME"), home);
        process.setProcessEnvironment(env);
        process.setStandardOutputFile(QProcess::nullDevice());
        process.setStandardErrorFile(QProcess::nullDevice());
        process.start(openbox, {QStringLiteral("--sm-disable")});
        if (!process.waitForStarted(5000)) {
            error = QStringLiteral("openbox did not start");
            return false;
        }
        return true;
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
    // Generous waits: a sanitizer build on a busy machine starts and answers slowly.
    bool waitForClient() { return QTest::qWaitFor([this] { return !client.isNull(); }, 60000); }
    bool waitFor(const QByteArray &needle) { return QTest::qWaitFor([&] { return inbox.contains(needle); }, 30000); }
    void send(const QByteArray &bytes)
    {
        client->write(bytes);
        client->flush();
    }
    // What the client sent once nothing more has come for a moment.
    QByteArray settled()
    {
        QTest::qWait(300);
        return inbox;
    }
};

// xdotool on the test's own display.
struct Xdo {
    QString display;
    bool ok = false;
    QString run(const QStringList &args, int timeoutMs = 10000)
    {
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
        QTest::qWaitFor([&] {
            id = run({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), titlePattern})
                     .section(QLatin1Char('\n'), 0, 0);
            return !id.isEmpty();
        }, 60000);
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
        }, 30000);
    }
    // Up once the window manager answers for the desktops it keeps.
    bool windowManagerUp()
    {
        return QTest::qWaitFor([&] {
            run({QStringLiteral("get_num_desktops")}, 3000);
            return ok;
        }, 30000);
    }
    // Whether the window has the keyboard, waiting for the window manager to give it.
    bool hasKeyboard(const QString &id)
    {
        return QTest::qWaitFor([&] { return run({QStringLiteral("getwindowfocus")}) == id; }, 10000);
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
    void click(const QString &id, QPoint at)
    {
        run({QStringLiteral("mousemove"), QStringLiteral("--window"), id, QStringLiteral("--sync"),
             QString::number(at.x()), QString::number(at.y()), QStringLiteral("click"), QStringLiteral("1")});
        QTest::qWait(300);
    }
};

const QByteArray kPassword = "p\xe4ss";   // an 8-bit byte, as an older settings file holds it

QByteArray PreparedSettings()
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
    Xdo xdo;
    QProcess client;

    QString data(const QString &name) const { return folder.path() + QStringLiteral("/QuillonX/") + name; }
    // The folder as the build lays it out, with `settings` as its settings file.
    bool prepare(const QByteArray &settings)
    {
        const QString root = folder.path();
        const QString bin = QStringLiteral(QUILLONX_BUILT_BIN_DIR);
        if (!folder.isValid() || !QFile::copy(QStringLiteral(QUILLONX_E2E_CLIENT), root + QStringLiteral("/quillonx"))
            || !CopyFiles(bin + QStringLiteral("/resources"), root + QStringLiteral("/resources"))
            || !CopyFiles(bin + QStringLiteral("/QuillonX/sounds"), data(QStringLiteral("sounds"))))
            return false;
        for (const char *sub : {"maps", "logs", "pictures"})
            if (!QDir().mkpath(data(QLatin1String(sub))))
                return false;
        QFile file(data(QStringLiteral("init.xml")));
        return file.open(QIODevice::WriteOnly) && file.write(settings) == settings.size();
    }
    bool start()
    {
        if (!x.start())
            return false;
        xdo.display = x.display;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), x.display);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        client.setProcessEnvironment(env);
        client.setWorkingDirectory(folder.path());
        client.setProcessChannelMode(QProcess::ForwardedErrorChannel);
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
        return QTest::qWaitFor([&] { return client.state() == QProcess::NotRunning; }, 10000) ? sinceQuit.elapsed()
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

class TestEndToEnd : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void logOnPlayAndQuit();
    void startAndQuitWithFilesOfTheWrongKind_data();
    void startAndQuitWithFilesOfTheWrongKind();
    void quitUnderAFileSizeLimit();
};

void TestEndToEnd::logOnPlayAndQuit()
{
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty(),
             "xdotool is not installed (scripts/install-deps installs it)");
    // One run on this machine at a time holds the game's port.
    QLockFile portLock(QDir::tempPath() + QStringLiteral("/quillonx-e2e-port-30003.lock"));
    portLock.setStaleLockTime(0);
    QVERIFY2(portLock.tryLock(240000), "another run kept the game's port for four minutes");
    GameServer game;
    QVERIFY2(game.listen(60000), "port 30003 stayed busy for a minute");

    // A throw-away copy of the program's folder.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString root = folder.path();
    const QString bin = QStringLiteral(QUILLONX_BUILT_BIN_DIR);
    const QString program = root + QStringLiteral("/quillonx");
    QVERIFY(QFile::copy(QStringLiteral(QUILLONX_E2E_CLIENT), program));
    QVERIFY(CopyFiles(bin + QStringLiteral("/resources"), root + QStringLiteral("/resources")));
    QVERIFY(CopyFiles(bin + QStringLiteral("/QuillonX/sounds"), root + QStringLiteral("/QuillonX/sounds")));
    for (const char *sub : {"maps", "logs", "pictures"})
        QVERIFY(QDir().mkpath(root + QStringLiteral("/QuillonX/") + QLatin1String(sub)));
    const QString settings = root + QStringLiteral("/QuillonX/init.xml");
    {
        QFile file(settings);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(PreparedSettings());
    }
    QFile::setPermissions(settings, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser
                                        | QFile::ReadGroup | QFile::ReadOther);

    XServer x;
    QVERIFY2(x.start(), qPrintable(x.error));
    Xdo xdo{x.display};
    WindowManager wm;
    QVERIFY2(wm.start(x.display, root + QStringLiteral("/wm")), qPrintable(wm.error));
    QVERIFY2(xdo.windowManagerUp(), "the window manager never came up");

    QProcess client;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), x.display);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    client.setProcessEnvironment(env);
    client.setWorkingDirectory(root);
    client.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    client.start(program, {});
    QVERIFY(client.waitForStarted());
    auto cleanup = qScopeGuard([&] {
        if (client.state() != QProcess::NotRunning) {
            client.kill();
            client.waitForFinished(3000);
        }
    });

    const QString main = xdo.window(QStringLiteral("^QuillonX - Version 1\\.10$"));
    QVERIFY2(!main.isEmpty(), "the main window never showed");
    xdo.focus(main);

    // Connect > New Account/Avatar takes the keyboard on its first field: what is typed at
    // once is that field's (copied from it here, pasted into the game later). Cancel.
    QVERIFY2(xdo.popUp(QStringLiteral("alt+c")), "Alt+C opened no menu");
    xdo.keys({QStringLiteral("Down"), QStringLiteral("Return")});
    const QString account = xdo.window(QStringLiteral("New Account and Character"));
    QVERIFY2(!account.isEmpty(), "the new-account window never showed");
    QVERIFY2(xdo.hasKeyboard(account), "the new-account window opened without the keyboard");
    xdo.keys({QStringLiteral("ctrl+a")});
    xdo.type(QStringLiteral(" there"));
    xdo.keys({QStringLiteral("ctrl+a"), QStringLiteral("ctrl+c")});
    xdo.click(account, QPoint(12 + 100, 451 + 15));

    // Connect > Log On takes the keyboard on its first field: three tabs on is the account
    // name, and Return is Connect.
    xdo.focus(main);
    QVERIFY2(xdo.popUp(QStringLiteral("alt+c")), "Alt+C opened no menu");
    xdo.keys({QStringLiteral("Return")});
    const QString logon = xdo.window(QStringLiteral("Logon to Starmere II"));
    QVERIFY2(!logon.isEmpty(), "the logon window never showed");
    QVERIFY2(xdo.hasKeyboard(logon), "the logon window opened without the keyboard");
    xdo.keys({QStringLiteral("Tab"), QStringLiteral("Tab"), QStringLiteral("Tab"), QStringLiteral("ctrl+a")});
    xdo.type(QStringLiteral("pilot"));
    xdo.keys({QStringLiteral("Return")});

    // The logon and the handshake, byte for byte.
    QVERIFY2(game.waitForClient(), "the client never connected");
    game.send("Welcome to Starmere II\r\nlogin:\r\n");
    QVERIFY(game.waitFor("pilot\r\n"));
    game.send("password:\r\n");
    QVERIFY(game.waitFor("<c-quillon version='1.60'>\r\n"));
    QCOMPARE(game.settled(), "pilot\r\n" + kPassword + "\r\n<?xml version=\"1.0\"?>\r\n<c-quillon version='1.60'>\r\n");
    game.inbox.clear();
    game.send("<s-quillon>\r\n<s-player-stats name='Vexer' rank='Trader' stat='stamina' value='50'/>\r\n"
              "You are in the docking bay.\r\n");
    QVERIFY(QTest::qWaitFor([&] {
        return xdo.run({QStringLiteral("getwindowname"), main})
            == QLatin1String("QuillonX - Version 1.10 - Vexer logged into 127.0.0.1");
    }, 30000));

    // A typed command.
    xdo.focus(main);
    xdo.run({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), QStringLiteral("score")});
    xdo.keys({QStringLiteral("Return")});
    QVERIFY(game.waitFor("score\r\n"));
    QCOMPARE(game.settled(), QByteArray("score\r\n"));

    // Keypad 8 held, then tapped: "n" once each.
    xdo.run({QStringLiteral("keydown"), QStringLiteral("KP_8")});
    QTest::qWait(400);
    xdo.run({QStringLiteral("keyup"), QStringLiteral("KP_8")});
    QVERIFY(game.waitFor("score\r\nn\r\n"));
    xdo.run({QStringLiteral("key"), QStringLiteral("KP_8")});
    QVERIFY(game.waitFor("score\r\nn\r\nn\r\n"));
    QCOMPARE(game.settled(), QByteArray("score\r\nn\r\nn\r\n"));

    // Arrows that move through a menu are the menu's: the input line keeps its text, and
    // Edit > Paste chosen with them pastes what the new-account field held.
    xdo.type(QStringLiteral("say hello"));
    QVERIFY2(xdo.popUp(QStringLiteral("alt+o")), "Alt+O opened no menu");
    xdo.keys({QStringLiteral("Down"), QStringLiteral("Down"), QStringLiteral("Escape"), QStringLiteral("Escape")});
    QVERIFY2(xdo.popUp(QStringLiteral("alt+h")), "Alt+H opened no menu");
    xdo.keys({QStringLiteral("Up"), QStringLiteral("Escape"), QStringLiteral("Escape")});
    QVERIFY2(xdo.popUp(QStringLiteral("alt+e")), "Alt+E opened no menu");
    xdo.keys({QStringLiteral("Down"), QStringLiteral("Down"), QStringLiteral("Return")});
    QCOMPARE(game.settled(), QByteArray("score\r\nn\r\nn\r\n"));
    xdo.keys({QStringLiteral("Return")});
    QVERIFY(game.waitFor("n\r\nsay hello there\r\n"));
    QCOMPARE(game.settled(), QByteArray("score\r\nn\r\nn\r\nsay hello there\r\n"));
    game.inbox.clear();

    // Options > Friends Set Up: keypad digits typed into the name field are the field's;
    // with the focus on a button keypad 8 moves again.
    QVERIFY2(xdo.popUp(QStringLiteral("alt+o")), "Alt+O opened no menu");
    xdo.keys({QStringLiteral("Down"), QStringLiteral("Return")});
    const QString friends = xdo.window(QStringLiteral("^ Friends Alerts$"));
    QVERIFY2(!friends.isEmpty(), "Options > Friends Set Up opened no window");
    QVERIFY2(xdo.hasKeyboard(friends), "the friends window opened without the keyboard");
    xdo.click(friends, QPoint(290 + 70, 186 + 12));   // the name field
    xdo.type(QStringLiteral("Kai"));
    xdo.keys({QStringLiteral("KP_8"), QStringLiteral("KP_2")});
    xdo.click(friends, QPoint(287 + 36, 220 + 12));   // Add, which keeps the focus
    QCOMPARE(game.settled(), QByteArray());
    xdo.run({QStringLiteral("key"), QStringLiteral("KP_8")});
    QVERIFY2(game.waitFor("n\r\n"), "no move with the focus on a button of the friends window");
    xdo.click(friends, QPoint(263 + 45, 266 + 12));   // OK
    QCOMPARE(game.settled(), QByteArray("n\r\n"));
    game.inbox.clear();

    // Options > F Keys/Start Up takes the keyboard on its text field: a macro typed at once,
    // stored by OK, runs on F1.
    xdo.focus(main);
    QVERIFY2(xdo.popUp(QStringLiteral("alt+o")), "Alt+O opened no menu");
    xdo.keys({QStringLiteral("Return")});
    const QString macros = xdo.window(QStringLiteral("^ Startup and F-Keys$"));
    QVERIFY2(!macros.isEmpty(), "Options > F Keys/Start Up opened no window");
    QVERIFY2(xdo.hasKeyboard(macros), "the macro window opened without the keyboard");
    xdo.type(QStringLiteral("look"));
    xdo.click(macros, QPoint(284 + 42, 260 + 12));   // OK
    xdo.focus(main);
    xdo.run({QStringLiteral("key"), QStringLiteral("F1")});
    QVERIFY2(game.waitFor("look\r\n"), "F1 sent no macro typed into the macro window");
    QCOMPARE(game.settled(), QByteArray("look\r\n"));
    game.inbox.clear();

    // Keypad "*" opens the enter-command window; a keypad move while it is in front.
    xdo.keys({QStringLiteral("KP_Multiply")});
    const QString command = xdo.window(QStringLiteral("^Enter Command$"));
    QVERIFY2(!command.isEmpty(), "keypad * opened no enter-command window");
    xdo.focus(command);
    QCOMPARE(xdo.run({QStringLiteral("getwindowfocus")}), command);
    xdo.run({QStringLiteral("key"), QStringLiteral("KP_8")});
    QVERIFY2(game.waitFor("n\r\n"), "no move while the enter-command window was in front");
    QCOMPARE(game.settled(), QByteArray("n\r\n"));

    // Options > Speech: Warnings ticked, a pronunciation added, OK writes the dictionary.
    xdo.focus(main);
    QVERIFY2(xdo.popUp(QStringLiteral("alt+o")), "Alt+O opened no menu");
    xdo.keys({QStringLiteral("Down"), QStringLiteral("Down"), QStringLiteral("Down"), QStringLiteral("Down"),
              QStringLiteral("Down"), QStringLiteral("Return")});
    const QString speech = xdo.window(QStringLiteral("^Speech Preferences$"));
    QVERIFY2(!speech.isEmpty(), qPrintable(QStringLiteral("Options > Speech opened no window; windows: ")
                                            + xdo.visibleWindows()));
    xdo.focus(speech);
    xdo.click(speech, QPoint(30 + 10, 126 + 12));    // Warnings
    xdo.click(speech, QPoint(201 + 20, 223 + 12));   // Original Version
    xdo.run({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), QStringLiteral("Tau Ridge")});
    xdo.click(speech, QPoint(370 + 20, 223 + 12));   // Phonetic Version
    xdo.run({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), QStringLiteral("tow ridge")});
    xdo.click(speech, QPoint(201 + 46, 260 + 12));   // Add
    xdo.click(speech, QPoint(420 + 54, 306 + 13));   // OK
    const QString dictionary = root + QStringLiteral("/QuillonX/dict.xml");
    QVERIFY2(QTest::qWaitFor([&] { return QFileInfo::exists(dictionary); }, 10000), "OK wrote no dictionary");
    {
        QFile dict(dictionary);
        QVERIFY(dict.open(QIODevice::ReadOnly));
        QCOMPARE(dict.readAll(), QByteArray("<?xml version=\"1.0\" ?>\r\n\r\n   <dict-file>\r\n\r\n"
                                            "      <speak word='Tau Ridge' like='tow ridge'/>\r\n"
                                            "\r\n   </dict-file>\r\n"));
    }

    // Server text that raises a message never holds up the game: a planet whose map file
    // name would be too long (kept in memory, no message), then one whose map file is no
    // map (kept aside, with a message). A keep-alive after each is answered at once while
    // the message waits for the player.
    {
        QFile junk(root + QStringLiteral("/QuillonX/maps/pearl.xml"));
        QVERIFY(junk.open(QIODevice::WriteOnly));
        junk.write("this is not a map\r\n");
    }
    for (const QByteArray &planet : {QByteArray(300, 'x'), QByteArray("Pearl")}) {
        game.inbox.clear();
        QElapsedTimer sinceSent;
        sinceSent.start();
        game.send("<s-new-map system='Sol' name='" + planet + "' owner='Ann'/>\r\n<s-no-op/>\r\n");
        QVERIFY2(game.waitFor("<c-no-op/>\r\n") && sinceSent.elapsed() < 2000,
                 qPrintable(QStringLiteral("no keep-alive answer within 2 s after a new map of ")
                            + QString::number(planet.size()) + QStringLiteral(" characters; windows: ")
                            + xdo.visibleWindows()));
    }
    QVERIFY2(!xdo.window(QStringLiteral("^QuillonX$")).isEmpty(), "the kept-aside map raised no message");
    QVERIFY(QFileInfo::exists(root + QStringLiteral("/QuillonX/maps/pearl.xml.unreadable")));

    // File > Quit, with the enter-command window still open: the run ends.
    xdo.focus(main);
    QVERIFY2(xdo.popUp(QStringLiteral("alt+f")), "Alt+F opened no menu");
    QElapsedTimer sinceQuit;
    sinceQuit.start();
    xdo.keys({QStringLiteral("Up"), QStringLiteral("Return")});
    QTest::qWaitFor([&] { return client.state() == QProcess::NotRunning; }, 5000);
    QVERIFY2(client.state() == QProcess::NotRunning && sinceQuit.elapsed() <= 5000,
             qPrintable(QStringLiteral("the program was still running 5 seconds after File > Quit; windows: ")
                        + xdo.visibleWindows()));
    QCOMPARE(client.exitStatus(), QProcess::NormalExit);
    QCOMPARE(client.exitCode(), 0);
    QVERIFY(QTest::qWaitFor([&] { return !game.client || game.client->state() != QAbstractSocket::ConnectedState; }, 5000));

    // The settings file was written again, for the owner alone, with every byte kept.
    QFile written(settings);
    QVERIFY(written.open(QIODevice::ReadOnly));
    const QByteArray bytes = written.readAll();
    QVERIFY(bytes != PreparedSettings());
    QVERIFY(bytes.startsWith("<?xml version=\"1.0\" ?>\r\n\r\n<init-file>\r\n\r\n   <size width='1000' height='762'/>\r\n"));
    QVERIFY(bytes.contains("      <account id=\"pilot\" password=\"" + kPassword + "\" current=\"true\"/>\r\n"));
    QVERIFY(bytes.contains("   <speech enabled='false' prefs='8'/>\r\n"));
    QVERIFY(bytes.contains("      <friend name=\"Kai82\"/>\r\n"));
    QVERIFY(bytes.contains("   <avatar name=\"Vexer\">\r\n"));
    QCOMPARE(QFileInfo(settings).permissions(),
             QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
}

void TestEndToEnd::startAndQuitWithFilesOfTheWrongKind_data()
{
    QTest::addColumn<QString>("alertSound");
    QTest::addColumn<bool>("fifoLog");
    QTest::newRow("alert.wav a FIFO") << "fifo" << false;
    QTest::newRow("alert.wav a link to /dev/zero") << "zero" << false;
    QTest::newRow("alert.wav cut to 30 bytes") << "30 bytes" << false;
    QTest::newRow("alert.wav of 2 GB") << "huge" << false;
    QTest::newRow("the day's log a FIFO, Log All Sessions on") << "" << true;
}

void TestEndToEnd::startAndQuitWithFilesOfTheWrongKind()
{
    QFETCH(QString, alertSound);
    QFETCH(bool, fifoLog);
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty(),
             "xdotool is not installed (scripts/install-deps installs it)");
    LoneRun run;
    QVERIFY(run.prepare(fifoLog ? "<init-file>\r\n   <autolog logging='true'/>\r\n</init-file>\r\n"
                                : "<init-file>\r\n</init-file>\r\n"));
    const QString sound = run.data(QStringLiteral("sounds/alert.wav"));
    if (!alertSound.isEmpty()) {
        QFile file(sound);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray whole = file.readAll();
        file.close();
        QVERIFY(QFile::remove(sound));
        if (alertSound == QLatin1String("fifo")) {
            QCOMPARE(::mkfifo(QFile::encodeName(sound).constData(), 0600), 0);
        } else if (alertSound == QLatin1String("zero")) {
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), sound));
        } else {
            QVERIFY(file.open(QIODevice::WriteOnly));
            if (alertSound == QLatin1String("huge")) {
                // Sound data of 2 GB, as its header says: a sparse file.
                const qint64 size = qint64(2) << 30;
                QByteArray header = whole.left(44);
                QVERIFY(header.startsWith("RIFF") && header.mid(36, 4) == "data");
                qToLittleEndian<quint32>(quint32(size - 8), header.data() + 4);
                qToLittleEndian<quint32>(quint32(size - 44), header.data() + 40);
                QCOMPARE(file.write(header), qint64(44));
                QVERIFY(file.resize(size));
            } else {
                QCOMPARE(file.write(whole.left(30)), qint64(30));
            }
            file.close();
        }
    }
    QStringList logs;
    if (fifoLog) {
        // Today's and, should the run pass midnight, tomorrow's.
        for (int day = 0; day < 2; ++day) {
            logs << run.data(QStringLiteral("logs/") + QDate::currentDate().addDays(day).toString(Qt::ISODate)
                             + QStringLiteral(".txt"));
            QCOMPARE(::mkfifo(QFile::encodeName(logs.last()).constData(), 0600), 0);
        }
    }
    QVERIFY2(run.start(), qPrintable(run.x.error));

    // The log that cannot be opened is reported before the window shows.
    if (fifoLog)
        QVERIFY2(run.answerMessage(), "start-up showed no message about the log");
    const QString main = run.xdo.window(QStringLiteral("^QuillonX - Version 1\\.10$"));
    QVERIFY2(!main.isEmpty(), "the main window never showed");
    const qint64 quitMs = run.quit(main);
    QVERIFY2(quitMs >= 0 && quitMs <= 2000,
             qPrintable(QStringLiteral("File > Quit took %1 ms (-1: the program did not end)").arg(quitMs)));
    QCOMPARE(run.client.exitStatus(), QProcess::NormalExit);
    QCOMPARE(run.client.exitCode(), 0);
    // The odd files are where they were, as they were.
    for (const QString &log : std::as_const(logs)) {
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(log).constData(), &st), 0);
        QVERIFY(S_ISFIFO(st.st_mode));
    }
    QVERIFY(QFileInfo(run.data(QStringLiteral("init.xml"))).size() > 100);
}

void TestEndToEnd::quitUnderAFileSizeLimit()
{
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty(),
             "xdotool is not installed (scripts/install-deps installs it)");
    LoneRun run;
    QVERIFY(run.prepare(PreparedSettings()));
    const QString settings = run.data(QStringLiteral("init.xml"));
    // Any file the program writes stops at 256 bytes; the settings file it writes is larger.
    run.client.setChildProcessModifier([] {
        const struct rlimit limit {256, 256};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    });
    QVERIFY2(run.start(), qPrintable(run.x.error));
    const QString main = run.xdo.window(QStringLiteral("^QuillonX - Version 1\\.10$"));
    QVERIFY2(!main.isEmpty(), "the main window never showed");
    run.xdo.focus(main);
    QVERIFY2(run.xdo.popUp(QStringLiteral("alt+f")), "Alt+F opened no menu");
    run.xdo.run({QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("40"), QStringLiteral("Up"),
                 QStringLiteral("Return")});
    // "Error - Settings not saved", and OK ends the run.
    QVERIFY2(run.answerMessage(), "Quit showed no message");
    QVERIFY2(QTest::qWaitFor([&] { return run.client.state() == QProcess::NotRunning; }, 10000),
             "the program did not end");
    QCOMPARE(run.client.exitStatus(), QProcess::NormalExit);
    QCOMPARE(run.client.exitCode(), 0);
    QFile kept(settings);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), PreparedSettings());
    QCOMPARE(QDir(run.data(QString())).entryList(QDir::Files), QStringList{"init.xml"});
}

QTEST_GUILESS_MAIN(TestEndToEnd)
#include "tst_e2e.moc"
