// The game log and the saved screen buffer, driven through the File menu.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

#include "mainwindow/Menus.h"
#include "settings/AlertOptions.h"
#include "support/FileSizeLimit.h"
#include "support/MainWinFixture.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
const QString kLogName = QStringLiteral("2026-12-12.txt");

void Choose(MainWin &w, const char *item)
{
    w.Event_EnableMenuItems();
    QAction *a = w.MainMenuBar->Item(QLatin1String(item));
    QVERIFY(a && a->isEnabled());
    a->trigger();
}

QByteArray LogBytes(MainWinFixture &f)
{
    QFile file(f.folder.dataPath(QStringLiteral("logs"), kLogName));
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<no file>");
    return file.readAll();
}

QByteArray Opening(const MainWin &w)
{
    return "\r\n*** Logging started ***\r\n" + w.getDate().toLatin1() + "\r\n\r\n";
}

QByteArray Closing(const MainWin &w)
{
    return "\r\n" + w.getDate().toLatin1() + "\r\n*** Logging finished ***\r\n\r\n";
}

// A line from the game, as the receive loop hands it on in tag mode.
void GameLine(MainWin &w, const QByteArray &line)
{
    w.status = 6;
    w.ReceiveBytes(line + "\r\n");
}
}

class TestLogging : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void manualLogsGetBannersOnly();
    void logAllSessionsLogsTheStory();
    void logAllJoinsAnOpenManualLog();
    void logAtStartUp();
    void noLogsFolder_data();
    void noLogsFolder();
    void logFileThatCannotOpen_data();
    void logFileThatCannotOpen();
    void failedAppendStopsTheLogOnce();
    void quitClosesTheLog_data();
    void quitClosesTheLog();
    void saveScreenBuffer();
    void saveScreenBufferFailsOrCancels();
};

void TestLogging::init()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

// Start, Stop, Start, Stop in one run: one file, two banner pairs, every date line the
// start-up moment however late the log is closed.
void TestLogging::manualLogsGetBannersOnly()
{
    MainWinFixture f;
    f.fakes.clock->moment = QDateTime(QDate(2026, 12, 12), QTime(9, 41, 7));
    MainWin &w = f.open();
    f.fakes.clock->moment = QDateTime(QDate(2026, 12, 13), QTime(3, 0));
    QVERIFY(w.getDate().contains(QStringLiteral("9:41:07")));
    const QString path = f.folder.dataPath(QStringLiteral("logs"), kLogName);

    Choose(w, "FileStartLogging");
    QVERIFY(w.UserLog);
    QCOMPARE(w.StatusBevelButton2->text(), QStringLiteral("Logging"));
    QCOMPARE(w.InfoBevelButton->text(), QStringLiteral("Logging"));
    QVERIFY(f.mainText().endsWith(path + QStringLiteral(" opened for logging\n")));
    // Story text reaches the log only under Log All Sessions.
    GameLine(w, "A quiet street");
    Choose(w, "FileStopLogging");
    QVERIFY(!w.UserLog);
    QCOMPARE(w.StatusBevelButton2->text(), QString());
    QCOMPARE(w.InfoBevelButton->text(), QString());
    QVERIFY(f.mainText().endsWith(path + QStringLiteral(" closed\n")));
    Choose(w, "FileStartLogging");
    Choose(w, "FileStopLogging");

    QCOMPARE(LogBytes(f), Opening(w) + Closing(w) + Opening(w) + Closing(w));
}

// Under Log All Sessions: the opening line, the banner, the story text as it came (entities
// undecoded), examine and spynet lines as the story pane shows them (decoded once), and
// the closing banner without the closing line.
void TestLogging::logAllSessionsLogsTheStory()
{
    MainWinFixture f;
    MainWin &w = f.open();
    const QString path = f.folder.dataPath(QStringLiteral("logs"), kLogName);
    Choose(w, "FileLogAllSessions");
    QVERIFY(w.Alerts().LogAll);
    QVERIFY(w.UserLog);
    GameLine(w, "Fish &amp; chips");
    QVERIFY(w.StoryEditField->toPlainText().contains(QStringLiteral("Fish & chips")));
    for (const QByteArray kind : {"examine", "spynet"}) {
        GameLine(w, "<s-" + kind + "-start name='Tom' rank='Cat'/>");
        GameLine(w, "<s-" + kind + ">Tom &amp; Jerry &amp;amp; " + kind + "</s-" + kind + ">");
        QVERIFY(f.shownText(w.StoryEditField).endsWith("Tom & Jerry &amp; " + kind + "\n"));
    }
    Choose(w, "FileLogAllSessions");
    QVERIFY(!w.Alerts().LogAll);
    QVERIFY(!w.UserLog);
    QVERIFY(!w.Log->IsOpen());
    QCOMPARE(LogBytes(f), (path + QStringLiteral(" opened for logging\n")).toLatin1() + Opening(w)
                              + "Fish &amp; chips\n" + "Tom & Jerry &amp; examine\n"
                              + "Tom & Jerry &amp; spynet\n" + Closing(w));
}

void TestLogging::logAllJoinsAnOpenManualLog()
{
    MainWinFixture f;
    MainWin &w = f.open();
    Choose(w, "FileStartLogging");
    Choose(w, "FileLogAllSessions");
    QVERIFY(w.Alerts().LogAll && w.UserLog);
    GameLine(w, "Now logged");
    Choose(w, "FileLogAllSessions");
    QCOMPARE(LogBytes(f), Opening(w) + "Now logged\n" + Closing(w));
}

void TestLogging::logAtStartUp()
{
    MainWinFixture f;
    f.make();
    f.win->Alerts().LogAll = true;
    f.win->Event_Open();
    MainWin &w = *f.win;
    QVERIFY(w.UserLog);
    QVERIFY(w.Log->IsOpen());
    QVERIFY(LogBytes(f).endsWith(Opening(w)));
}

void TestLogging::noLogsFolder_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Start Logging") << "FileStartLogging";
    QTest::newRow("Log All Sessions") << "FileLogAllSessions";
    QTest::newRow("start-up") << "";
}

void TestLogging::noLogsFolder()
{
    QFETCH(QString, how);
    MainWinFixture f;
    QVERIFY(QDir(f.folder.dataPath(QStringLiteral("logs"), QString())).removeRecursively());
    f.make();
    MainWin &w = *f.win;
    if (how.isEmpty()) {
        w.Alerts().LogAll = true;
        w.Event_Open();
    } else {
        w.Event_Open();
        Choose(w, how.toLatin1().constData());
    }
    QCOMPARE(f.fakes.prompts->messages,
             QStringList{QStringLiteral("Logging cannot start as the ") + f.folder.path()
                         + QStringLiteral("QuillonX logs directory does not exist")});
    QVERIFY(!w.Alerts().LogAll);
    QVERIFY(!w.UserLog);
    QVERIFY(!w.Log->IsOpen());
    QVERIFY(w.StatusBevelButton2->text() != QStringLiteral("Logging"));
    QVERIFY(w.InfoBevelButton->text() != QStringLiteral("Logging"));
    QVERIFY(!f.mainText().contains(QStringLiteral("opened for logging")));
    QVERIFY(!QDir(f.folder.dataPath(QStringLiteral("logs"), QString())).exists());
    // Start Logging stays on offer, Stop Logging does not.
    w.Event_EnableMenuItems();
    QVERIFY(w.MainMenuBar->Item(QStringLiteral("FileStartLogging"))->isEnabled());
    QVERIFY(!w.MainMenuBar->Item(QStringLiteral("FileStopLogging"))->isEnabled());
}

void TestLogging::logFileThatCannotOpen_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("a folder") << "folder";
    QTest::newRow("a FIFO") << "fifo";
    QTest::newRow("a link to a device") << "device";
}

void TestLogging::logFileThatCannotOpen()
{
    QFETCH(QString, kind);
    MainWinFixture f;
    // Something other than a file where the day's file would be.
    const QString path = f.folder.dataPath(QStringLiteral("logs"), kLogName);
    const QByteArray name = QFile::encodeName(path);
    int reader = -1;
    auto closeReader = qScopeGuard([&] {
        if (reader >= 0)
            ::close(reader);
    });
    if (kind == QLatin1String("folder")) {
        QVERIFY(QDir().mkpath(path));
    } else if (kind == QLatin1String("fifo")) {
        QCOMPARE(::mkfifo(name.constData(), 0600), 0);
        // A reader at the other end, so that a client that opens the FIFO goes on (and fails
        // below) rather than waiting in the open.
        reader = ::open(name.constData(), O_RDONLY | O_NONBLOCK);
        QVERIFY(reader >= 0);
    } else {
        QVERIFY(QFile::link(QStringLiteral("/dev/null"), path));
    }
    MainWin &w = f.open();
    Choose(w, "FileStartLogging");
    QCOMPARE(f.fakes.prompts->messages.size(), 1);
    QVERIFY(f.fakes.prompts->messages.at(0).startsWith(QStringLiteral("Logging cannot start as the log file ")));
    QVERIFY(!w.UserLog);
    QVERIFY(!w.Log->IsOpen());
    QVERIFY(w.StatusBevelButton2->text() != QStringLiteral("Logging"));
    Choose(w, "FileLogAllSessions");
    QVERIFY(!w.Alerts().LogAll);
    QVERIFY(!w.UserLog);
    QCOMPARE(f.fakes.prompts->messages.size(), 2);
    // Left as it was: nothing written into it, nothing put in its place.
    char byte;
    if (reader >= 0)
        QCOMPARE(::read(reader, &byte, 1), ssize_t(0));
    struct stat st {};
    QCOMPARE(::stat(name.constData(), &st), 0);
    QCOMPARE(S_ISDIR(st.st_mode), kind == QLatin1String("folder"));
    QCOMPARE(S_ISFIFO(st.st_mode), kind == QLatin1String("fifo"));
    QCOMPARE(S_ISCHR(st.st_mode), kind == QLatin1String("device"));
}

// Under a limit on file sizes (the signal ignored, as the program does) the log fills up
// during a walk: one notice with the reason, the log closed, every line still shown, and
// the settings and the rest of the run untouched.
void TestLogging::failedAppendStopsTheLogOnce()
{
    MainWinFixture f;
    MainWin &w = f.open();
    const QString path = f.folder.dataPath(QStringLiteral("logs"), kLogName);
    Choose(w, "FileLogAllSessions");
    GameLine(w, "Before the limit");
    const QByteArray held = LogBytes(f);

    {
        const FileSizeLimit limit(rlim_t(held.size() + 11));   // room for the first line alone
        QVERIFY(limit.isSet());
        w.status = 6;
        w.ReceiveBytes("First line\r\n" + QByteArray(100, 'x') + "\r\nThird line\r\n");
        GameLine(w, "A later line");
    }

    QCOMPARE(f.fakes.prompts->notices,
             QStringList{"Logging has stopped as the log file " + path
                         + " cannot be written: the file would be larger than the system allows"});
    QCOMPARE(f.fakes.prompts->messages, f.fakes.prompts->notices);
    QVERIFY(!w.Log->IsOpen());
    QVERIFY(!w.UserLog);
    QCOMPARE(w.StatusBevelButton2->text(), QString());
    QCOMPARE(w.InfoBevelButton->text(), QString());
    Choose(w, "OptionsStatusBars");   // the other pair of captions shows no log either
    QCOMPARE(w.StatusBevelButton2->text(), QString());
    QCOMPARE(w.InfoBevelButton->text(), QString());
    QVERIFY(f.shownText(w.StoryEditField).endsWith("First line\n" + QString(100, 'x') + "\nThird line\nA later line\n"));
    // What was logged stays; nothing written after the failure.
    QCOMPARE(LogBytes(f), held + "First line\n");
    GameLine(w, "After the limit");
    w._FileQuit_Action();
    QCOMPARE(LogBytes(f), held + "First line\n");
    QCOMPARE(f.fakes.prompts->messages.size(), 1);
}

void TestLogging::quitClosesTheLog_data()
{
    QTest::addColumn<bool>("logAll");
    QTest::newRow("Log All Sessions") << true;
    QTest::newRow("Start Logging") << false;
}

// The automatic log ends with its closing banner; a manual log is closed as the program
// ends, with no closing banner.
void TestLogging::quitClosesTheLog()
{
    QFETCH(bool, logAll);
    MainWinFixture f;
    QByteArray opening, closing;
    {
        MainWin &w = f.open();
        Choose(w, logAll ? "FileLogAllSessions" : "FileStartLogging");
        opening = Opening(w);
        closing = Closing(w);
        w._FileQuit_Action();
        QCOMPARE(w.Log->IsOpen(), !logAll);
    }
    f.win.reset();
    const QByteArray log = LogBytes(f);
    QVERIFY(log.endsWith(logAll ? closing : opening));
    QCOMPARE(log.count("*** Logging finished ***"), logAll ? 1 : 0);
}

void TestLogging::saveScreenBuffer()
{
    MainWinFixture f;
    MainWin &w = f.open();
    const QString path = f.folder.dir.filePath(QStringLiteral("buffer.log"));
    f.fakes.prompts->saveAnswer = path;
    // Raw server lines with their CRs, a Latin-1 letter and a no-break space.
    w.scrollback_receive = true;
    w.status = 18;
    w.ReceiveBytes("caf\xe9 \xa0 &amp;\r\nsecond\r\n");
    Choose(w, "FileSaveScreenBuffer");
    QCOMPARE(f.fakes.prompts->messages, QStringList{QStringLiteral("Scrollback text saved to disk")});
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("caf\xe9 \xa0 &amp;\nsecond\n"));
    file.close();

    // An empty pane makes an empty file, and says so.
    w.ScrollbackEditField->clear();
    Choose(w, "FileSaveScreenBuffer");
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray());
    QCOMPARE(f.fakes.prompts->messages.size(), 2);
    QCOMPARE(f.fakes.prompts->messages.last(), QStringLiteral("Scrollback text saved to disk"));
}

void TestLogging::saveScreenBufferFailsOrCancels()
{
    MainWinFixture f;
    MainWin &w = f.open();
    w.ScrollbackEditField->setPlainText(QStringLiteral("text"));
    f.fakes.prompts->saveAnswer = QString();
    Choose(w, "FileSaveScreenBuffer");
    QVERIFY(f.fakes.prompts->messages.isEmpty());

    f.fakes.prompts->saveAnswer = f.folder.dir.filePath(QStringLiteral("no/such/folder/buffer.log"));
    Choose(w, "FileSaveScreenBuffer");
    QCOMPARE(f.fakes.prompts->messages.size(), 1);
    QVERIFY(f.fakes.prompts->messages.at(0) != QStringLiteral("Scrollback text saved to disk"));
    QVERIFY(f.fakes.prompts->messages.at(0).startsWith(QStringLiteral("Scrollback text not saved")));
}

QTEST_MAIN(TestLogging)
#include "tst_logging.moc"
