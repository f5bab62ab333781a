// SIGTERM, SIGHUP and SIGINT reach the program as one request to quit, delivered by the
// event loop rather than inside the signal handler; one the process was started with
// ignored stays ignored.
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

#include <csignal>

#include "platform/QuitSignals.h"

namespace {
constexpr int kQuitSignals[] = {SIGTERM, SIGHUP, SIGINT};

// What the process does with the signal now: SIG_IGN, SIG_DFL or a handler.
sighandler_t Disposition(int signal)
{
    struct sigaction now {};
    ::sigaction(signal, nullptr, &now);
    return now.sa_handler;
}
}

class TestQuitSignals : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void signalAsksOnceThroughTheEventLoop_data();
    void signalAsksOnceThroughTheEventLoop();
    void ignoredAtStartStaysIgnored_data();
    void ignoredAtStartStaysIgnored();
};

void TestQuitSignals::initTestCase()
{
    // As a terminal gives them, whatever this test was started with (a script's background
    // job has SIGINT ignored).
    for (int signal : kQuitSignals)
        std::signal(signal, SIG_DFL);
}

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

void TestQuitSignals::ignoredAtStartStaysIgnored_data()
{
    QTest::addColumn<int>("ignored");
    QTest::newRow("SIGHUP (nohup)") << int(SIGHUP);
    QTest::newRow("SIGINT (a background job)") << int(SIGINT);
    QTest::newRow("SIGTERM") << int(SIGTERM);
}

void TestQuitSignals::ignoredAtStartStaysIgnored()
{
    QFETCH(int, ignored);
    std::signal(ignored, SIG_IGN);
    const auto restore = qScopeGuard([ignored] { std::signal(ignored, SIG_DFL); });
    {
        QuitSignals watcher;
        QVERIFY(watcher.watching());
        QVERIFY(Disposition(ignored) == SIG_IGN);
        QCOMPARE(std::raise(ignored), 0);
        // The others still ask.
        QSignalSpy asked(&watcher, &QuitSignals::quitAsked);
        for (int signal : kQuitSignals) {
            if (signal == ignored)
                continue;
            QVERIFY(Disposition(signal) != SIG_IGN && Disposition(signal) != SIG_DFL);
            QCOMPARE(std::raise(signal), 0);
            QVERIFY(asked.wait(10000));
        }
    }
    QVERIFY(Disposition(ignored) == SIG_IGN);
    for (int signal : kQuitSignals)
        if (signal != ignored)
            QVERIFY(Disposition(signal) == SIG_DFL);
}

QTEST_GUILESS_MAIN(TestQuitSignals)
#include "tst_quitsignals.moc"
