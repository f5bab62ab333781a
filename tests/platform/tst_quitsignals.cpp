// SIGTERM, SIGHUP and SIGINT reach the program as one request to quit, delivered by the
// event loop rather than inside the signal handler.
#include <QSignalSpy>
#include <QTest>

#include <csignal>

#include "platform/QuitSignals.h"

class TestQuitSignals : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void signalAsksOnceThroughTheEventLoop_data();
    void signalAsksOnceThroughTheEventLoop();
};

void TestQuitSignals::signalAsksOnceThroughTheEventLoop_data()
{
    QTest::addColumn<QList<int>>("raised");
    QTest::newRow("SIGTERM") << QList<int>{SIGTERM};
    QTest::newRow("SIGHUP") << QList<int>{SIGHUP};
    QTest::newRow("SIGINT") << QList<int>{SIGINT};
    QTest::newRow("all three at once") << QList<int>{SIGTERM, SIGHUP, SIGINT};
}

void TestQuitSignals::signalAsksOnceThroughTheEventLoop()
{
    QFETCH(QList<int>, raised);
    QuitSignals watcher;
    QVERIFY(watcher.watching());
    QSignalSpy asked(&watcher, &QuitSignals::quitAsked);
    for (int signal : raised)
        QCOMPARE(std::raise(signal), 0);
    // The process lives on; the request waits for the event loop.
    QCOMPARE(asked.count(), 0);
    QVERIFY(asked.wait(10000));
    QTest::qWait(100);
    QCOMPARE(asked.count(), 1);
}

QTEST_GUILESS_MAIN(TestQuitSignals)
#include "tst_quitsignals.moc"
