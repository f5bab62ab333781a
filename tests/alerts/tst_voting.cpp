// The voting reminder and the voting window: when the reminder comes, the vote stamp, the
// two pages opened, the question when a vote is recent, and the ways the window closes.
#include <QAction>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <ctime>

#include "alerts/VoteStamp.h"
#include "alerts/VotingWin.h"
#include "mainwindow/Menus.h"
#include "settings/AlertOptions.h"
#include "support/MainWinFixture.h"
#include "support/Patience.h"

namespace {
const QUrl kVotePage(QStringLiteral("https://www.ruv.example/cgi-bin/vote_rank.cgi?mud=Starmere+II"));
const QUrl kRankingsPage(QStringLiteral("https://www.ruv.example/cgi-bin/all_rankings.cgi"));
const QString kQuestion = QStringLiteral("You seem to have voted in the last 24 hours...Vote anyway?|Vote");

// The fake clock's start-up moment as the local wall clock reads it, in seconds since
// 1904-01-01 00:00.
qint64 StartupSeconds(const MainWinFixture &f)
{
    const QDateTime m = f.fakes.clock->moment.toLocalTime();
    return QDate(1904, 1, 1).daysTo(m.date()) * 86400 + m.time().msecsSinceStartOfDay() / 1000;
}

// Runs the program's clock in another time zone for as long as it lives.
struct InZone {
    explicit InZone(const QByteArray &zone) : before(qgetenv("TZ")), had(qEnvironmentVariableIsSet("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    ~InZone()
    {
        if (had)
            qputenv("TZ", before);
        else
            qunsetenv("TZ");
        tzset();
    }
    QByteArray before;
    bool had;
};

MainWin &OpenWithVote(MainWinFixture &f, bool voting, const QString &voted)
{
    MainWin &w = f.make();
    w.Alerts().Voting = voting;
    w.Alerts().Voted = voted;
    w.Event_Open();
    return w;
}

VotingWin *OpenFromMenu(MainWin &w)
{
    w.MainMenuBar->Item(QStringLiteral("ExtrasRUVVoting"))->trigger();
    return w.votingWin;
}
}

class TestVoting : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void reminder_data();
    void reminder();
    void stampIsTheLocalWallClock_data();
    void stampIsTheLocalWallClock();
    void voteWhenNotRecent();
    void voteAgainAsks();
    void alreadyVotedAndRankings();
    void windowAndItsKeys();
};

void TestVoting::reminder_data()
{
    QTest::addColumn<bool>("voting");
    QTest::addColumn<qint64>("age");   // seconds before start-up; -1: the stamp below
    QTest::addColumn<QString>("stamp");
    QTest::addColumn<bool>("due");
    QTest::newRow("never voted") << true << qint64(-1) << "" << true;
    QTest::newRow("not a number") << true << qint64(-1) << "abc" << true;
    QTest::newRow("43201 s") << true << qint64(43201) << "" << true;
    QTest::newRow("exactly 43200 s") << true << qint64(43200) << "" << false;
    QTest::newRow("an hour ago") << true << qint64(3600) << "" << false;
    QTest::newRow("voting off") << false << qint64(-1) << "" << false;
}

void TestVoting::reminder()
{
    QFETCH(bool, voting);
    QFETCH(qint64, age);
    QFETCH(QString, stamp);
    QFETCH(bool, due);
    MainWinFixture f;
    const QString voted = age < 0 ? stamp : QString::number(StartupSeconds(f) - age);
    MainWin &w = OpenWithVote(f, voting, voted);
    QVERIFY(!w.votingWin);
    QCOMPARE(w.VoteDelay->isActive(), due);
    if (due) {
        QCOMPARE(w.VoteDelay->interval(), 1000);
        QVERIFY(w.VoteDelay->isSingleShot());
        QTRY_VERIFY_WITH_TIMEOUT(w.votingWin, Scaled(3000));
        QVERIFY(w.votingWin->isVisible());
        QVERIFY(!w.VoteDelay->isActive());
    } else {
        QTest::qWait(1200);
        QVERIFY(!w.votingWin);
    }
}

void TestVoting::stampIsTheLocalWallClock_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QDateTime>("moment");   // read in the zone
    QTest::addColumn<QString>("stamp");      // that moment's count, as older clients wrote it
    QTest::addColumn<qint64>("count");
    const QDateTime summer(QDate(2026, 7, 1), QTime(12, 0));
    const QDateTime winter(QDate(2026, 12, 13), QTime(5, 53, 20));
    for (const char *zone : {"UTC", "Europe/Paris", "America/New_York", "Australia/Lord_Howe"}) {
        QTest::addRow("%s, summer", zone) << QByteArray(zone) << summer << "3865752000.0" << qint64(3865752000);
        QTest::addRow("%s, winter", zone) << QByteArray(zone) << winter << "3.879986e+9" << qint64(3879986000);
    }
}

// Wherever the player lives, a stamp is the wall clock's count, the one settings files hold,
// and a vote 12 hours back by that clock is exactly the edge of the reminder.
void TestVoting::stampIsTheLocalWallClock()
{
    QFETCH(QByteArray, zone);
    QFETCH(QDateTime, moment);
    QFETCH(QString, stamp);
    QFETCH(qint64, count);
    InZone in(zone);
    const QDateTime local(moment.date(), moment.time());
    QCOMPARE(VoteStamp::TotalSeconds(local), count);
    QVERIFY(VoteStamp::Recent(stamp, local.addSecs(43199)));
    QVERIFY(!VoteStamp::Due(stamp, local.addSecs(43200)));
    QVERIFY(VoteStamp::Due(stamp, local.addSecs(43201)));

    // At start-up, from a settings file of an older client.
    MainWinFixture f;
    f.fakes.clock->moment = local.addSecs(43200);
    MainWin &w = OpenWithVote(f, true, stamp);
    QVERIFY(!w.VoteDelay->isActive());
    QCOMPARE(StartupSeconds(f), count + 43200);
}

void TestVoting::voteWhenNotRecent()
{
    MainWinFixture f;
    MainWin &w = OpenWithVote(f, true, QString::number(StartupSeconds(f) - 43200));
    f.fakes.clock->moment = f.fakes.clock->moment.addSecs(5000);
    VotingWin *v = OpenFromMenu(w);
    QVERIFY(v);
    QTest::mouseClick(v->VotePushButton, Qt::LeftButton);
    QVERIFY(f.fakes.prompts->questions.isEmpty());
    QCOMPARE(f.fakes.urls->opened, QList<QUrl>{kVotePage});
    // Stamped with the start-up moment, not the moment of the vote.
    QCOMPARE(w.Alerts().Voted, QString::number(StartupSeconds(f) - 5000));
    QVERIFY(v->isVisible());
}

// A vote in this run makes the stamp recent: Vote asks; "Don't Vote" opens nothing and
// leaves the stamp, "Vote" opens the page again.
void TestVoting::voteAgainAsks()
{
    MainWinFixture f;
    MainWin &w = OpenWithVote(f, false, QString());
    VotingWin *v = OpenFromMenu(w);
    v->VotePushButton->click();
    QCOMPARE(f.fakes.urls->opened.size(), 1);
    w.Alerts().Voted = QString::number(StartupSeconds(f) - 100);
    f.fakes.prompts->doDontAnswers = {false, true};
    v->VotePushButton->click();
    QCOMPARE(f.fakes.prompts->questions, QStringList{kQuestion});
    QCOMPARE(f.fakes.urls->opened.size(), 1);
    QCOMPARE(w.Alerts().Voted, QString::number(StartupSeconds(f) - 100));
    v->VotePushButton->click();
    QCOMPARE(f.fakes.prompts->questions.size(), 2);
    QCOMPARE(f.fakes.urls->opened, (QList<QUrl>{kVotePage, kVotePage}));
    QCOMPARE(w.Alerts().Voted, QString::number(StartupSeconds(f)));
}

void TestVoting::alreadyVotedAndRankings()
{
    MainWinFixture f;
    MainWin &w = OpenWithVote(f, true, QStringLiteral("5"));
    QTRY_VERIFY_WITH_TIMEOUT(w.votingWin, Scaled(3000));
    VotingWin *v = w.votingWin;
    v->RankingsPushButton->click();
    QCOMPARE(f.fakes.urls->opened, QList<QUrl>{kRankingsPage});
    QVERIFY(v->isVisible());
    QCOMPARE(w.Alerts().Voted, QStringLiteral("5"));
    w.show();
    v->AlreadyVotedPushButton->click();
    QCOMPARE(w.Alerts().Voted, QString::number(StartupSeconds(f)));
    QTRY_VERIFY(!w.votingWin);
    QCOMPARE(f.fakes.urls->opened.size(), 1);
    // Closing hands the keyboard to the input line.
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(w.InputEditField));
}

void TestVoting::windowAndItsKeys()
{
    MainWinFixture f;
    MainWin &w = OpenWithVote(f, false, QString());
    VotingWin *v = OpenFromMenu(w);
    QVERIFY(v);
    QCOMPARE(v->windowTitle(), QStringLiteral("RUV Voting"));
    QCOMPARE(v->size(), QSize(489, 358));
    QVERIFY(v->ClosePushButton->isDefault());
    QVERIFY(v->VotingEditField->isReadOnly());
    const QStringList letter = v->VotingEditField->toPlainText().split(QLatin1Char('\n'));
    QCOMPARE(letter.size(), 7);
    QCOMPARE(letter.at(0), QStringLiteral("Hi there,"));
    QVERIFY(letter.at(2).endsWith(QStringLiteral("they will cancel all our votes!")));
    QCOMPARE(letter.at(4), QStringLiteral("Thank you for your help building the Starmere II community."));
    // Opening again brings the same window forward.
    QCOMPARE(OpenFromMenu(w), v);

    // Escape and a plain W leave it open; Control+W closes it.
    QTest::keyClick(v->VotingEditField, Qt::Key_Escape);
    QTest::keyClick(v->VotingEditField, Qt::Key_W);
    QVERIFY(w.votingWin);
    QTest::keyClick(v->VotingEditField, Qt::Key_W, Qt::ControlModifier);
    QTRY_VERIFY(!w.votingWin);

    // The Close button, and the close box.
    v = OpenFromMenu(w);
    QTest::mouseClick(v->ClosePushButton, Qt::LeftButton);
    QTRY_VERIFY(!w.votingWin);
    v = OpenFromMenu(w);
    v->close();
    QTRY_VERIFY(!w.votingWin);
}

QTEST_MAIN(TestVoting)
#include "tst_voting.moc"
