// The real program ended from outside, the way a desktop logging out, a terminal closing,
// Ctrl+C in it or a lost X server ends it: the settings, the map and the log are saved as
// at File > Quit; also while Quit's own message box waits for a player who is not there, and
// one signal ends a Quit that cannot save the settings, with no box; a signal the program
// was started with ignored leaves it playing; and a desktop's close of the main window ends
// the run at the first asking.
#include "E2eSupport.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include <xcb/xcb.h>

namespace {
// Settings with the game log on for every session and, where `large`, a macro of two
// thousand commands, which makes the file larger than the map of 200 rooms.
QByteArray LoggedSettings(bool large = false)
{
    QByteArray extra = "   <autolog logging='true'/>\r\n";
    if (large) {
        extra += "   <macro key='1'>\r\n";
        for (int i = 0; i < 2000; ++i)
            extra += "      <command>look</command>\r\n";
        extra += "   </macro>\r\n";
    }
    QByteArray settings = PreparedSettings();
    settings.replace("</init-file>", extra + "</init-file>");
    return settings;
}

QByteArray FileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The map holds every room explored, and the day's log ends with its closing lines.
void CheckMapAndLog(GameRun &play, int rooms)
{
    QCOMPARE(FileBytes(play.run.data(QStringLiteral("maps/tau_ridge.xml"))).count("   <loc name='Room "), rooms);
    const QStringList logs = QDir(play.run.data(QStringLiteral("logs"))).entryList(QDir::Files);
    QCOMPARE(logs.size(), 1);
    QVERIFY(FileBytes(play.run.data(QStringLiteral("logs/") + logs.first())).endsWith("*** Logging finished ***\r\n\r\n"));
}

// A new size for the main window, taken in by the client (it has answered the game since).
bool Resized(GameRun &play)
{
    play.run.xdo.run({QStringLiteral("windowsize"), QStringLiteral("--sync"), play.main, QStringLiteral("1100"),
                      QStringLiteral("800")});
    play.game.send("<s-no-op/>\r\n");
    if (!play.run.xdo.ok || !play.game.waitFor("<c-no-op/>\r\n"))
        return false;
    play.game.settled();
    return true;
}

bool Ended(QProcess &client, int ms)
{
    return QTest::qWaitFor([&] { return client.state() == QProcess::NotRunning; }, ms);
}

// Asks the window to close as a desktop does (its close button, a log-out): a WM_PROTOCOLS
// message naming WM_DELETE_WINDOW, sent to the window itself, stamped with the server's time.
bool AskToClose(const QString &display, const QString &window)
{
    xcb_connection_t *connection = xcb_connect(display.toLocal8Bit().constData(), nullptr);
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return false;
    }
    const auto atom = [connection](const char *name) {
        xcb_intern_atom_reply_t *reply =
            xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name), nullptr);
        const xcb_atom_t value = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        return value;
    };
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window.toUInt();
    message.type = atom("WM_PROTOCOLS");
    message.data.data32[0] = atom("WM_DELETE_WINDOW");
    message.data.data32[1] = XCB_CURRENT_TIME;
    const xcb_void_cookie_t sent = xcb_send_event_checked(connection, 0, message.window, XCB_EVENT_MASK_NO_EVENT,
                                                          reinterpret_cast<const char *>(&message));
    xcb_generic_error_t *error = xcb_request_check(connection, sent);
    const bool ok = !error && message.window && message.type != XCB_ATOM_NONE;
    std::free(error);
    xcb_disconnect(connection);
    return ok;
}
}

class TestQuitSignals : public QObject {
    Q_OBJECT
    PortLock portLock;
private Q_SLOTS:
    void initTestCase() { QVERIFY2(portLock.take(), "another run kept the game's port for four minutes"); }
    void endedFromOutsideSavesEverything_data();
    void endedFromOutsideSavesEverything();
    void endedWhileQuitsBoxWaits_data();
    void endedWhileQuitsBoxWaits();
    void oneSignalEndsAQuitThatCannotSave();
    void ignoredAtStartKeepsPlaying_data();
    void ignoredAtStartKeepsPlaying();
    void desktopsCloseEndsTheRun_data();
    void desktopsCloseEndsTheRun();
};

void TestQuitSignals::endedFromOutsideSavesEverything_data()
{
    QTest::addColumn<int>("signal");   // 0: the X server ends
    QTest::addColumn<int>("exitCode");
    QTest::newRow("SIGTERM") << int(SIGTERM) << 0;
    QTest::newRow("SIGHUP") << int(SIGHUP) << 0;
    QTest::newRow("SIGINT") << int(SIGINT) << 0;
    // Qt ends the process with status 1 once the display is gone.
    QTest::newRow("X server ended") << 0 << 1;
}

void TestQuitSignals::endedFromOutsideSavesEverything()
{
    QFETCH(int, signal);
    QFETCH(int, exitCode);
    GameRun play;
    const QString failed = play.start(LoggedSettings());
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
    QVERIFY(play.explore(200));

    QVERIFY(Resized(play));

    QProcess &client = play.run.client;
    if (signal)
        QCOMPARE(::kill(pid_t(client.processId()), signal), 0);
    else
        play.run.x.stop();
    QVERIFY2(Ended(client, 30000), "the program did not end");
    QCOMPARE(client.exitStatus(), QProcess::NormalExit);
    QCOMPARE(client.exitCode(), exitCode);

    // The settings hold the new width, the map every room, and the log its closing lines.
    const QByteArray written = FileBytes(play.run.data(QStringLiteral("init.xml")));
    QVERIFY2(written.contains("   <size width='1100' height='"), written.constData());
    CheckMapAndLog(play, 200);
}

void TestQuitSignals::endedWhileQuitsBoxWaits_data()
{
    QTest::addColumn<int>("endBy");    // this signal while the box is up; 0: the X server ends
    QTest::newRow("File > Quit, then SIGTERM") << int(SIGTERM);
    QTest::newRow("File > Quit, then the X server ends") << 0;
}

// Under a limit on file sizes the settings cannot be written (Connect has written them; from
// now on a file that large cannot be). The old file stays.
static QByteArray LimitFileSizes(GameRun &play)
{
    const QString init = play.run.data(QStringLiteral("init.xml"));
    const QByteArray settings = FileBytes(init);
    const rlim_t half = rlim_t(settings.size() / 2);
    const struct rlimit limit {half, half};
    if (!settings.contains("<command>look</command>")
        || ::prlimit(pid_t(play.run.client.processId()), RLIMIT_FSIZE, &limit, nullptr) != 0)
        return {};
    return settings;
}

// Quit says that the settings cannot be written in a box that waits for OK. Ended from
// outside meanwhile, the run ends as OK would end it: the map saved, the log closed, and the
// process gone.
void TestQuitSignals::endedWhileQuitsBoxWaits()
{
    QFETCH(int, endBy);
    GameRun play;
    const QString failed = play.start(LoggedSettings(true));
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
    QVERIFY(play.explore(200));
    QProcess &client = play.run.client;
    const pid_t pid = pid_t(client.processId());
    const QString init = play.run.data(QStringLiteral("init.xml"));
    const QByteArray settings = LimitFileSizes(play);
    QVERIFY2(!settings.isEmpty(), std::strerror(errno));

    Xdo &xdo = play.run.xdo;
    xdo.focus(play.main);
    QVERIFY2(xdo.popUp(QStringLiteral("alt+f")), "Alt+F opened no menu");
    xdo.run({QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("40"), QStringLiteral("Up"),
             QStringLiteral("Return")});
    // "Error - Settings not saved", waiting for OK.
    QVERIFY2(!play.run.xdo.window(QStringLiteral("^QuillonX$")).isEmpty(), "Quit showed no message");
    QCOMPARE(client.state(), QProcess::Running);

    QElapsedTimer sinceEnd;
    sinceEnd.start();
    if (endBy) {
        QCOMPARE(::kill(pid, endBy), 0);
        QVERIFY2(Ended(client, Scaled(1000)), qPrintable(QStringLiteral("the program was still there %1 ms after the signal")
                                                              .arg(sinceEnd.elapsed())));
    } else {
        play.run.x.stop();
        QVERIFY2(Ended(client, 30000), "the program did not end");
    }
    QCOMPARE(client.exitStatus(), QProcess::NormalExit);
    QCOMPARE(client.exitCode(), endBy ? 0 : 1);   // Qt's status once the display is gone

    QCOMPARE(FileBytes(init), settings);   // the old file stays, whole
    CheckMapAndLog(play, 200);
}

// A desktop logging out sends one signal, then kills: a Quit that a signal starts shows no
// box, says on the standard error output what it would have shown, and ends the run at once.
void TestQuitSignals::oneSignalEndsAQuitThatCannotSave()
{
    GameRun play;
    QTemporaryDir errors;
    const QString errorFile = errors.filePath(QStringLiteral("stderr"));
    play.run.errorFile = errorFile;
    const QString failed = play.start(LoggedSettings(true));
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
    QVERIFY(play.explore(200));
    QProcess &client = play.run.client;
    const QString init = play.run.data(QStringLiteral("init.xml"));
    const QByteArray settings = LimitFileSizes(play);
    QVERIFY2(!settings.isEmpty(), std::strerror(errno));

    QElapsedTimer sinceSignal;
    sinceSignal.start();
    QCOMPARE(::kill(pid_t(client.processId()), SIGTERM), 0);
    QVERIFY2(Ended(client, Scaled(1000)), qPrintable(QStringLiteral("the program was still there %1 ms after the signal")
                                                          .arg(sinceSignal.elapsed())));
    QCOMPARE(client.exitStatus(), QProcess::NormalExit);
    QCOMPARE(client.exitCode(), 0);
    QVERIFY2(FileBytes(errorFile).contains("Error - Settings not saved ("), FileBytes(errorFile).constData());
    QCOMPARE(FileBytes(init), settings);
    CheckMapAndLog(play, 200);
}

void TestQuitSignals::ignoredAtStartKeepsPlaying_data()
{
    QTest::addColumn<int>("endBy");   // 0: File > Quit
    QTest::newRow("then File > Quit") << 0;
    QTest::newRow("then SIGTERM") << int(SIGTERM);
}

// Started as `nohup quillonx &` starts it, with SIGHUP and SIGINT ignored: the terminal
// closing leaves the game playing, and the game ends as any other.
void TestQuitSignals::ignoredAtStartKeepsPlaying()
{
    QFETCH(int, endBy);
    GameRun play;
    play.run.hangUpIgnored = true;
    const QString failed = play.start(LoggedSettings());
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
    QVERIFY(play.explore(20));
    QProcess &client = play.run.client;
    const pid_t pid = pid_t(client.processId());

    QCOMPARE(::kill(pid, SIGHUP), 0);
    QCOMPARE(::kill(pid, SIGINT), 0);
    // A Quit asked by them would have run by the second keep-alive.
    for (int round = 0; round < 2; ++round) {
        play.game.send("<s-no-op/>\r\n");
        QVERIFY2(play.game.waitFor("<c-no-op/>\r\n"), "the game stopped answering");
        play.game.inbox.clear();
    }
    QCOMPARE(client.state(), QProcess::Running);

    if (endBy) {
        QCOMPARE(::kill(pid, endBy), 0);
        QVERIFY2(Ended(client, 30000), "the program did not end");
    } else {
        QVERIFY2(play.run.quit(play.main) >= 0, "File > Quit did not end the program");
    }
    QCOMPARE(client.exitStatus(), QProcess::NormalExit);
    QCOMPARE(client.exitCode(), 0);
    CheckMapAndLog(play, 20);
}

void TestQuitSignals::desktopsCloseEndsTheRun_data()
{
    QTest::addColumn<QString>("opened");   // the window open beside the main one: none, or its title
    QTest::addColumn<QString>("menu");     // ... and the main window's menu key and downs that open it
    QTest::addColumn<int>("downs");
    QTest::addColumn<int>("runs");
    QTest::newRow("the main window alone") << QString() << QString() << 0 << 10;
    QTest::newRow("with Enter Command open") << QStringLiteral("^Enter Command$") << QString() << 0 << 10;
    // A modal dialog (Options > Background Color) blocks every other window of the program.
    QTest::newRow("with the colour picker open") << QStringLiteral("^Select Background Color$")
                                                 << QStringLiteral("alt+o") << 2 << 5;
}

// A desktop closes the main window once, as its close button or a log-out does, in fresh
// runs of a player who has just walked: each run ends at that first close, with the window's
// new size in the settings and every room in the map. A second close is never sent.
void TestQuitSignals::desktopsCloseEndsTheRun()
{
    QFETCH(QString, opened);
    QFETCH(QString, menu);
    QFETCH(int, downs);
    QFETCH(int, runs);
    int endedAtFirst = 0;
    QStringList failures;
    for (int i = 0; i < runs; ++i) {
        GameRun play;
        const QString failed = play.start(LoggedSettings());
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
        QVERIFY(play.explore(20 + i));
        QVERIFY(Resized(play));
        Xdo &xdo = play.run.xdo;
        if (!menu.isEmpty()) {
            QVERIFY2(!xdo.fromMenu(play.main, menu, downs, opened).isEmpty(), qPrintable(xdo.failure));
        } else if (!opened.isEmpty()) {
            xdo.focus(play.main);
            xdo.keys({QStringLiteral("KP_Multiply")});   // Enter Command
            QVERIFY2(!xdo.window(opened).isEmpty(), "keypad * opened no enter-command window");
        }

        QProcess &client = play.run.client;
        QVERIFY2(AskToClose(play.run.x.display, play.main), "the close could not be sent");
        if (!Ended(client, Scaled(15000))) {
            failures << QStringLiteral("run %1 is still there").arg(i + 1);
            continue;
        }
        ++endedAtFirst;
        QCOMPARE(client.exitStatus(), QProcess::NormalExit);
        QCOMPARE(client.exitCode(), 0);
        const QByteArray written = FileBytes(play.run.data(QStringLiteral("init.xml")));
        QVERIFY2(written.contains("   <size width='1100' height='"), written.constData());
        CheckMapAndLog(play, 20 + i);
    }
    qInfo("%d of %d runs ended at the first close", endedAtFirst, runs);
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QStringLiteral("; "))));
}

QTEST_GUILESS_MAIN(TestQuitSignals)
#include "tst_e2e_quitsignals.moc"
