// The real program ended from outside, the way a desktop logging out, a terminal closing,
// Ctrl+C in it or a lost X server ends it: the settings, the map and the log are saved as
// at File > Quit.
#include "E2eSupport.h"

#include <csignal>

class TestQuitSignals : public QObject {
    Q_OBJECT
    PortLock portLock;
private Q_SLOTS:
    void initTestCase() { QVERIFY2(portLock.take(), "another run kept the game's port for four minutes"); }
    void endedFromOutsideSavesEverything_data();
    void endedFromOutsideSavesEverything();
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
    QByteArray settings = PreparedSettings();
    settings.replace("</init-file>", "   <autolog logging='true'/>\r\n</init-file>");
    GameRun play;
    const QString failed = play.start(settings);
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
    QVERIFY(play.explore(200));

    // A new size for the window, taken in by the client before it is ended.
    Xdo &xdo = play.run.xdo;
    xdo.run({QStringLiteral("windowsize"), QStringLiteral("--sync"), play.main, QStringLiteral("1100"),
             QStringLiteral("800")});
    QVERIFY(xdo.ok);
    play.game.send("<s-no-op/>\r\n");
    QVERIFY(play.game.waitFor("<c-no-op/>\r\n"));
    play.game.settled();

    QProcess &client = play.run.client;
    if (signal)
        QCOMPARE(::kill(pid_t(client.processId()), signal), 0);
    else
        play.run.x.stop();
    QVERIFY2(QTest::qWaitFor([&] { return client.state() == QProcess::NotRunning; }, 30000),
             "the program did not end");
    QCOMPARE(client.exitStatus(), QProcess::NormalExit);
    QCOMPARE(client.exitCode(), exitCode);

    // The settings hold the new width, the map every room, and the log its closing lines.
    QFile init(play.run.data(QStringLiteral("init.xml")));
    QVERIFY(init.open(QIODevice::ReadOnly));
    const QByteArray written = init.readAll();
    QVERIFY2(written.contains("   <size width='1100' height='"), written.constData());
    QFile map(play.run.data(QStringLiteral("maps/tau_ridge.xml")));
    QVERIFY(map.open(QIODevice::ReadOnly));
    QCOMPARE(map.readAll().count("   <loc name='Room "), 200);
    const QStringList logs = QDir(play.run.data(QStringLiteral("logs"))).entryList(QDir::Files);
    QCOMPARE(logs.size(), 1);
    QFile log(play.run.data(QStringLiteral("logs/") + logs.first()));
    QVERIFY(log.open(QIODevice::ReadOnly));
    QVERIFY(log.readAll().endsWith("*** Logging finished ***\r\n\r\n"));
}

QTEST_GUILESS_MAIN(TestQuitSignals)
#include "tst_e2e_quitsignals.moc"
