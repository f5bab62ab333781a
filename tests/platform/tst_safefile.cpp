// Whole-file reads of the client's own files: what a read returns, and that the cap on a
// file's size is only a cap.
#include "platform/SafeFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "support/FileSizeLimit.h"

class tst_SafeFile : public QObject {
    Q_OBJECT
private slots:
    void read_data();
    void read();
    void missingAndNotAFile();
    void stampTellsAChange();
    void writeCutShortKeepsTheOldFile();
};

void tst_SafeFile::read_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<qint64>("cap");
    QTest::addColumn<int>("result");
    QTest::addColumn<QByteArray>("bytes");
    using R = SafeFile::ReadResult;
    QTest::newRow("small file") << QByteArray("abc\r\n") << qint64(1024) << int(R::Ok) << QByteArray("abc\r\n");
    QTest::newRow("exactly the cap") << QByteArray("abcd") << qint64(4) << int(R::Ok) << QByteArray("abcd");
    QTest::newRow("one over the cap") << QByteArray("abcde") << qint64(4) << int(R::TooLarge) << QByteArray();
    QTest::newRow("empty file") << QByteArray() << qint64(4) << int(R::Ok) << QByteArray();
    // A cap far beyond any memory: a small file still reads, as the cap is never allocated.
    QTest::newRow("huge cap") << QByteArray("abc") << (qint64(1) << 50) << int(R::Ok) << QByteArray("abc");
    QTest::newRow("2 MiB under a huge cap") << QByteArray(2 << 20, 'x') << (qint64(1) << 50) << int(R::Ok)
                                            << QByteArray(2 << 20, 'x');
}

void tst_SafeFile::read()
{
    QFETCH(QByteArray, content);
    QFETCH(qint64, cap);
    QFETCH(int, result);
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("file.xml"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(content), content.size());
    file.close();
    QByteArray got("left over");
    QCOMPARE(int(SafeFile::Read(path, cap, got)), result);
    QCOMPARE(got, bytes);
}

void tst_SafeFile::missingAndNotAFile()
{
    QTemporaryDir dir;
    QByteArray got("left over");
    SafeFile::Stamp seen{true, 1, 1, 1, 1, false};
    QCOMPARE(SafeFile::Read(dir.filePath(QStringLiteral("none.xml")), 1024, got, &seen),
             SafeFile::ReadResult::Missing);
    QCOMPARE(got, QByteArray());
    QCOMPARE(seen, SafeFile::Stamp{});
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder.xml")));
    QCOMPARE(SafeFile::Read(dir.filePath(QStringLiteral("folder.xml")), 1024, got),
             SafeFile::ReadResult::Unreadable);
    const SafeFile::Stamp folder = SafeFile::StampOf(dir.filePath(QStringLiteral("folder.xml")));
    QVERIFY(!folder.exists);
    QVERIFY(!folder.missing);
    QVERIFY(SafeFile::StampOf(dir.filePath(QStringLiteral("none.xml"))).missing);
}

void tst_SafeFile::stampTellsAChange()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("file.xml"));
    QVERIFY(SafeFile::Write(path, "abc"));
    QByteArray got;
    SafeFile::Stamp seen;
    QCOMPARE(SafeFile::Read(path, 1024, got, &seen), SafeFile::ReadResult::Ok);
    QVERIFY(seen.exists);
    QCOMPARE(SafeFile::StampOf(path), seen);
    // Another length is another stamp; so is the same length written anew (a new file
    // renamed over the old), or changed in place at another time.
    QVERIFY(SafeFile::Write(path, "abcd"));
    QVERIFY(SafeFile::StampOf(path) != seen);
    QVERIFY(SafeFile::Write(path, "xyz"));
    const SafeFile::Stamp rewritten = SafeFile::StampOf(path);
    QVERIFY(rewritten != seen);
    QCOMPARE(rewritten.size, seen.size);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QCOMPARE(file.write("abc"), qint64(3));
    QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(5), QFileDevice::FileModificationTime));
    file.close();
    QVERIFY(SafeFile::StampOf(path) != rewritten);
}

void tst_SafeFile::writeCutShortKeepsTheOldFile()
{
    // Under a limit on file sizes (the signal ignored, as the program does) a write stops
    // part way: it fails, and the old file stays whole.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("init.xml"));
    QVERIFY(SafeFile::Write(path, "old"));
    QString why;
    bool written = true;
    {
        const FileSizeLimit limit(256);
        QVERIFY(limit.isSet());
        written = SafeFile::Write(path, QByteArray(1000, 'x'), SafeFile::Access::OwnerOnly, &why);
    }
    QVERIFY(!written);
    // The reason in plain words, not Qt's "Unknown error".
    QCOMPARE(why, QStringLiteral("the file would be larger than the system allows"));
    QByteArray got;
    QCOMPARE(SafeFile::Read(path, 1024, got), SafeFile::ReadResult::Ok);
    QCOMPARE(got, QByteArray("old"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"init.xml"});
}

QTEST_GUILESS_MAIN(tst_SafeFile)
#include "tst_safefile.moc"
