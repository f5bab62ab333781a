// A client killed in the middle of writing one of its files leaves that file whole: the
// old version or the new one, never a mixture, a truncation or nothing.
#include "app/MainWin.h"
#include "support/Patience.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <memory>
#include <vector>

class tst_KillWrite : public QObject {
    Q_OBJECT
private slots:
    void killedWriterLeavesAWholeFile_data();
    void killedWriterLeavesAWholeFile();
};

namespace {
QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
}

void tst_KillWrite::killedWriterLeavesAWholeFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("file");   // inside the data folder
    QTest::newRow("settings") << "settings" << "init.xml";
    QTest::newRow("dictionary") << "dict" << "dict.xml";
    QTest::newRow("map") << "map" << "maps/tau_ridge.xml";
}

void tst_KillWrite::killedWriterLeavesAWholeFile()
{
    QFETCH(QString, kind);
    QFETCH(QString, file);
    // A hundred kills, ten writers at a time, each in a program folder of its own.
    constexpr int kRounds = 10, kWriters = 10;
    QRandomGenerator random(20261212);
    int sawA = 0, sawB = 0;
    for (int round = 0; round < kRounds; ++round) {
        std::vector<std::unique_ptr<QTemporaryDir>> folders;
        std::vector<std::unique_ptr<QProcess>> writers;
        for (int w = 0; w < kWriters; ++w) {
            folders.push_back(std::make_unique<QTemporaryDir>());
            QVERIFY(QDir(folders.back()->path()).mkpath(QStringLiteral("QuillonX/maps")));
            writers.push_back(std::make_unique<QProcess>());
            writers.back()->start(QStringLiteral(QUILLONX_WRITER), {kind, folders.back()->path()});
        }
        // No clock on the writers' start-up: ten of them at once under the sanitizers, on a
        // busy machine, take what it gives them (the program's own limit still holds).
        for (auto &writer : writers) {
            QVERIFY2(writer->waitForStarted(-1), qPrintable(writer->errorString()));
            QVERIFY2(writer->waitForReadyRead(-1), qPrintable(writer->errorString()));
            QCOMPARE(writer->readLine().trimmed(), QByteArray("ready"));
        }
        // Each writer is killed once it has reported a number of finished writes drawn for
        // it (none: before its first rename), then a moment more, so the kill lands anywhere
        // in the loop: in a write, between writes. Counting writes rather than time shows
        // both versions on disk however slow the machine is.
        std::vector<int> due(kWriters), reported(kWriters, 0);
        std::vector<bool> killed(kWriters, false);
        for (int w = 0; w < kWriters; ++w) {
            due[w] = random.bounded(0, 5);
            QProcess *writer = writers[w].get();
            auto report = [&, w, writer] {
                reported[w] += int(writer->readAll().count('.'));
                if (killed[w] || reported[w] < due[w])
                    return;
                QThread::usleep(random.bounded(0, 2000));
                writer->kill();
                killed[w] = true;
            };
            connect(writer, &QProcess::readyReadStandardOutput, this, report);
            if (due[w] == 0)
                QTimer::singleShot(0, this, report);
        }
        // All of them start writing together once all are ready.
        for (auto &writer : writers) {
            writer->write("go\n");
            QVERIFY(writer->waitForBytesWritten(-1));
        }
        // A writer that ends on its own (it failed) ends the wait too, and the test with it.
        WaitUntil([&] {
            for (int w = 0; w < kWriters; ++w)
                if (!killed[w] && writers[w]->state() != QProcess::NotRunning)
                    return false;
            return true;
        });
        for (int w = 0; w < kWriters; ++w)
            QVERIFY2(killed[w], qPrintable(QStringLiteral("writer %1.%2 ended on its own: %3")
                                               .arg(round).arg(w)
                                               .arg(QString::fromLocal8Bit(writers[w]->readAllStandardError()))));
        for (int w = 0; w < kWriters; ++w) {
            if (writers[w]->state() != QProcess::NotRunning)
                QVERIFY(writers[w]->waitForFinished(-1));
            const QString root = folders[w]->path();
            const QByteArray a = ReadAll(root + QLatin1Char('/') + kind + QStringLiteral(".a"));
            const QByteArray b = ReadAll(root + QLatin1Char('/') + kind + QStringLiteral(".b"));
            QVERIFY(!a.isEmpty() && a != b);
            const QString target = root + QStringLiteral("/QuillonX/") + file;
            if (!QFile::exists(target))
                continue;   // killed before its first write finished: nothing was lost
            const QByteArray onDisk = ReadAll(target);
            if (onDisk == a)
                ++sawA;
            else if (onDisk == b)
                ++sawB;
            else
                QFAIL(qPrintable(QStringLiteral("writer %1.%2: %3 holds neither version (%4 bytes)")
                                     .arg(round).arg(w).arg(file).arg(onDisk.size())));
        }
    }
    // The kills landed at different moments of the loop.
    QVERIFY2(sawA > 0 && sawB > 0, qPrintable(QStringLiteral("a %1, b %2").arg(sawA).arg(sawB)));
}

QTEST_MAIN(tst_KillWrite)
#include "tst_killwrite.moc"
