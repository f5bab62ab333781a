// The game log record on its own: the file, its banners and what it asks of the window.
#include <QFile>
#include <QLocale>
#include <QTest>

#include "alerts/Logging.h"
#include "support/RecordFolder.h"

#include <sys/stat.h>

namespace {
// The fixed start-up moment the host's clock returns. The banners date the log with it, so the
// expected bytes can be built from BannerDate of this value.
const QDateTime kStartUp(QDate(2026, 12, 12), QTime(9, 41, 7));

// The record over a data folder, and everything it asked of the window, in order.
struct Fixture {
    RecordFolder folder;
    QStringList asked;
    // The host gets the data folder, a day name that gives the file name, the clock, and four
    // callbacks that each add a tagged line to asked. The lambdas capture this, so a Fixture must
    // stay where it was built.
    Logging log{Logging::Host{
        folder.folder(), [] { return QStringLiteral("2026-12-12"); }, [] { return kStartUp; },
        [this](const QString &text) { asked << "tell " + text; },
        [this](const QString &text) { asked << "show " + text; },
        [this](bool open) { asked << (open ? "captions on" : "captions off"); },
        [this] { asked << "log all off"; }}};
    QString path() const { return folder.dataPath("logs", "2026-12-12.txt"); }
};
}

class TestLogFile : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // With the en-US locale set before each test, the banner date has a fixed form, such as
    // "9:41:07" for the start-up moment.
    void init() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void startAppendStop();
    void startThatOpensNothing_data();
    void startThatOpensNothing();
};

void TestLogFile::startAppendStop()
{
    Fixture f;
    const QByteArray date = Logging::BannerDate(kStartUp).toLatin1();
    QVERIFY(date.contains("9:41:07"));
    // The expected list has one captions-on and one show. That proves the second Start and the
    // second Stop ask nothing more.
    f.log.StartAutoLogging();
    QVERIFY(f.log.IsOpen());
    f.log.StartAutoLogging();   // already open: nothing more
    f.log.AppendLog(QStringLiteral("Caf\u00e9 &amp; bar\n"));
    f.log.StopAutoLogging();
    f.log.StopAutoLogging();
    QVERIFY(!f.log.IsOpen());
    // This line comes after the stop. The file must still end with the closing banner, so nothing
    // is written once the log is closed.
    f.log.AppendLog(QStringLiteral("after"));
    QCOMPARE(f.asked, QStringList({"captions on", "show " + f.path() + " opened for logging\n",
                                   "captions off", "show " + f.path() + " closed\n"}));
    QFile file(f.path());
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Banner lines end in CR LF, while appended text is written as given. The é reaches the file
    // as the single byte E9, and "&amp;" is kept undecoded.
    QCOMPARE(file.readAll(), "\r\n*** Logging started ***\r\n" + date + "\r\n\r\n" + "Caf\xe9 &amp; bar\n"
                                 + "\r\n" + date + "\r\n*** Logging finished ***\r\n\r\n");
}

void TestLogFile::startThatOpensNothing_data()
{
    QTest::addColumn<QString>("place");
    QTest::addColumn<QString>("told");
    QTest::newRow("no logs folder") << "none" << "logs directory does not exist";
    QTest::newRow("a FIFO as the day's file") << "fifo" << "cannot be opened";
    QTest::newRow("a folder as the day's file") << "folder" << "cannot be opened";
}

void TestLogFile::startThatOpensNothing()
{
    QFETCH(QString, place);
    QFETCH(QString, told);
    Fixture f;
    // There are three ways to make the day's file impossible to open: no logs folder, a FIFO at
    // its path, or a folder at its path.
    if (place == "none")
        QVERIFY(QDir(f.folder.dataPath("logs", QString())).removeRecursively());
    else if (place == "fifo")
        QCOMPARE(::mkfifo(QFile::encodeName(f.path()).constData(), 0600), 0);
    else
        QVERIFY(QDir().mkpath(f.path()));
    f.log.StartAutoLogging();
    QVERIFY(!f.log.IsOpen());
    // A failed start asks exactly two things: a tell that gives the reason, then turning Log All
    // Sessions off. There are no captions and no "opened" line.
    QCOMPARE(f.asked.size(), 2);
    QVERIFY2(f.asked.first().startsWith("tell ") && f.asked.first().contains(told), qPrintable(f.asked.first()));
    QCOMPARE(f.asked.last(), QStringLiteral("log all off"));
}

QTEST_GUILESS_MAIN(TestLogFile)
#include "tst_logfile.moc"
