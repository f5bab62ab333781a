// How much a program asks of the processor, read from a process folder laid out as Linux's.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

#include "platform/ProcessEffort.h"

namespace {
constexpr qint64 kPid = 4242;

// A stat line as the kernel writes it: the name may hold blanks and parentheses.
QByteArray StatLine(qint64 id, char state, qint64 ticks = 0)
{
    return QByteArray::number(id) + " (audio (x)) " + state + " 1 1 1 0 -1 0 0 0 0 0 "
        + QByteArray::number(ticks) + " 0 0 0\n";
}

void Write(const QString &file, const QByteArray &bytes)
{
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// "<tid><state>" for each thread; a thread with no state is listed but gone when read.
void Lay(const QString &proc, char processState, const QStringList &threads)
{
    const QString dir = QStringLiteral("%1/%2").arg(proc).arg(kPid);
    QVERIFY(QDir().mkpath(dir + "/task"));
    Write(dir + "/stat", StatLine(kPid, processState, 2 * ::sysconf(_SC_CLK_TCK)));
    for (const QString &t : threads) {
        const QString tid = t.chopped(1), task = dir + "/task/" + tid;
        QVERIFY(QDir().mkpath(task));
        if (t.back() == u'-')
            continue;
        Write(task + "/stat", StatLine(tid.toLongLong(), t.back().toLatin1()));
        Write(task + "/schedstat", QByteArray::number(tid.toLongLong() * 1000) + " 500 3\n");
    }
}
}

class TestProcessEffort : public QObject {
    Q_OBJECT
private slots:
    void asksNow_data();
    void asksNow();
    void askedSinceCountsLivingThreads();
};

void TestProcessEffort::asksNow_data()
{
    QTest::addColumn<char>("process");
    QTest::addColumn<QStringList>("threads");
    QTest::addColumn<bool>("runs");
    QTest::addColumn<bool>("asksNow");
    QTest::newRow("a thread waits to run") << 'S' << QStringList{"4242S", "4243R"} << true << true;
    QTest::newRow("all asleep") << 'S' << QStringList{"4242S", "4243S", "4244D"} << true << false;
    // One thread hands its work to the next: the first ends as the look reads it, the next is
    // not listed yet, and the one that joins them sleeps. The one that ended was running.
    QTest::newRow("a thread ends as it is looked at") << 'S' << QStringList{"4242S", "4243-"} << true << true;
    QTest::newRow("stopped") << 'T' << QStringList{"4242T"} << false << false;
    QTest::newRow("zombie") << 'Z' << QStringList{} << false << false;
}

void TestProcessEffort::asksNow()
{
    QFETCH(char, process);
    QFETCH(QStringList, threads);
    QFETCH(bool, runs);
    QFETCH(bool, asksNow);
    QTemporaryDir proc;
    Lay(proc.path(), process, threads);
    const ProcessEffort effort = ProcessEffort::Of(kPid, proc.path());
    QCOMPARE(effort.runs, runs);
    QCOMPARE(effort.asksNow, asksNow);
    QCOMPARE(effort.usedMs, 2000);
}

void TestProcessEffort::askedSinceCountsLivingThreads()
{
    QTemporaryDir proc;
    Lay(proc.path(), 'S', {"4242S", "4250S"});
    const ProcessEffort effort = ProcessEffort::Of(kPid, proc.path());
    QCOMPARE(effort.askedNs.size(), 2);
    // 4242 asked 4,242,500 ns in all, 4250 (born since) 4,250,500; 4243 ended with what it asked.
    const QHash<qint64, qint64> before{{4242, 4'000'000}, {4243, 9'000'000}};
    QCOMPARE(effort.askedSince(before), 242'500 + 4'250'500);
    // A count that went back (a thread id used again) never takes from the others.
    QCOMPARE(effort.askedSince({{4242, 9'000'000}, {4250, 0}}), 4'250'500);
}

QTEST_APPLESS_MAIN(TestProcessEffort)
#include "tst_processeffort.moc"
