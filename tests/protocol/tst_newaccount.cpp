// The new-account dialogue against a scripted server: the answers from the hidden
// new-account window, the masked password echo, the account list, and broken dialogues.
#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTcpSocket>
#include <QTest>
#include <QToolButton>

#include "mainwindow/Menus.h"
#include "settings/AccountWin.h"
#include "support/MainWinFixture.h"

namespace {
const QByteArray kHandshake = "<?xml version=\"1.0\"?>\r\n<c-quillon version='1.60'>\r\n";
const QString kPassword = QStringLiteral("Zq7secret");

struct Question {
    QByteArray prompt;
    QByteArray answer;
};

// The server's questions in order, each with the answer the entries of Fill give.
QList<Question> Questions(const QByteArray &gender)
{
    return {
        {"login:", "new"},
        {"Choose an account name (letters and numbers only):", "pilot7"},
        {"Choose a password (8 to 15 letters):", kPassword.toLatin1()},
        {"Please type the password again. Password:", kPassword.toLatin1()},
        {"Your e-mail address (it is never passed to any processing agency):", "me@example.org"},
        {"What is the name for your character?", "Vexer"},
        {"What is the race of your character?", "Human"},
        {"What is the gender of your character?", gender},
        {"Distribute the stats equally? (y/n)", "no"},
        {"How many points do you want to allocate to strength?", "36"},
        {"How many points do you want to allocate to stamina?", "32"},
        {"How many points do you want to allocate to dexterity?", "35"},
        {"Do you want to play using this character?", "yes"},
    };
}

QByteArray Answers(const QList<Question> &questions, int count)
{
    QByteArray all;
    for (int i = 0; i < count; ++i)
        all += questions.at(i).answer + "\r\n";
    return all;
}

// Opens the window through the menu, fills it as a player would and sends it.
AccountWin *SendFromWindow(MainWinFixture &f, bool newAccount, bool savePassword,
                           QRadioButton *AccountWin::*gender = &AccountWin::FemaleRadioButton)
{
    MainWin &w = f.win ? *f.win : f.open();
    w.MainMenuBar->Item(QStringLiteral("ConnectNewAccountAvatar"))->trigger();
    AccountWin *a = w.accountWin;
    if (!a)
        return nullptr;
    a->IDEditField->setText(QStringLiteral("pilot7"));
    a->PasswordEditField->setText(kPassword);
    a->PWConfirmEditField->setText(kPassword);
    a->EmailEditField->setText(QStringLiteral("me@example.org"));
    a->NameEditField->setText(QStringLiteral("Vexer"));
    a->RaceEditField->setText(QStringLiteral("Human"));
    (a->*gender)->setChecked(true);
    // Three points from stamina: one to strength, two left for intelligence.
    for (int i = 0; i < 3; ++i)
        a->StaminaUpDownArrows->Down->click();
    a->StrengthUpDownArrows->Up->click();
    a->IntelligenceUpDownArrows->Up->click();
    a->IntelligenceUpDownArrows->Up->click();
    if (newAccount)
        a->NewAccCheckBox->click();
    if (savePassword)
        a->SavePWCheckBox->click();
    a->SendPushButton->click();
    return a;
}

// Plays the questions from `from` to `to` (exclusive), one read each, waiting for each answer.
bool Play(MainWinFixture &f, const QList<Question> &q, int from, int to)
{
    for (int i = from; i < to; ++i) {
        f.server->sendLines({q.at(i).prompt});
        if (!f.server->waitForReceived(Answers(q, i + 1)))
            return false;
    }
    return true;
}

QString AllPanes(const MainWinFixture &f)
{
    const MainWin &w = *f.win;
    f.lookAtEveryPage();
    QString all;
    for (const QPlainTextEdit *pane : w.findChildren<QPlainTextEdit *>())
        all += pane->toPlainText();
    return all;
}
}

class TestNewAccount : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void wholeDialogue_data();
    void wholeDialogue();
    void passwordNeverShown();
    void severalQuestionsInOneRead();
    void promptsSplitAndRepeated();
    void brokenDialogueStartsCleanNextTime_data();
    void brokenDialogueStartsCleanNextTime();
    void answersOnlyOnTheWindowsConnection();
};

void TestNewAccount::wholeDialogue_data()
{
    QTest::addColumn<int>("gender");   // 0 male, 1 female, 2 neither
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("newAccount");
    QTest::addColumn<bool>("savePassword");
    QTest::newRow("male, listed, password kept") << 0 << QByteArray("male") << true << true;
    QTest::newRow("female, listed") << 1 << QByteArray("female") << true << false;
    QTest::newRow("neither, not listed") << 2 << QByteArray("nueter") << false << true;
}

void TestNewAccount::wholeDialogue()
{
    QFETCH(int, gender);
    QFETCH(QByteArray, answer);
    QFETCH(bool, newAccount);
    QFETCH(bool, savePassword);
    QRadioButton *AccountWin::*const buttons[] = {&AccountWin::MaleRadioButton, &AccountWin::FemaleRadioButton,
                                                  &AccountWin::NueterRadioButton};
    MainWinFixture f;
    f.open();
    AccountWin *a = SendFromWindow(f, newAccount, savePassword, buttons[gender]);
    QVERIFY(a);
    QVERIFY(f.server->waitForClient());
    MainWin &w = *f.win;
    const QList<Question> q = Questions(answer);
    f.server->sendLines({"Welcome to Starmere II"});
    QVERIFY(Play(f, q, 0, q.size()));
    QVERIFY(f.server->waitForReceived(Answers(q, q.size()) + kHandshake));
    QCOMPARE(f.server->receivedSettled(), Answers(q, q.size()) + kHandshake);
    QCOMPARE(w.status, 5);
    QCOMPARE(w.stats, 0);

    f.server->sendLines({"<s-quillon>", "in the game now"});
    QTRY_COMPARE(w.status, 6);
    QVERIFY(!w.echo);
    QVERIFY(w.initxml);
    // The window was only hidden; the dialogue never closes it.
    QVERIFY(w.accountWin);
    QVERIFY(!a->isVisible());
    // The answers were echoed; the server's handshake answer was not.
    QVERIFY(w.MainEditField->toPlainText().contains(QStringLiteral("\n> pilot7\n")));
    QVERIFY(!w.MainEditField->toPlainText().contains(QStringLiteral("s-quillon")));

    const int listed = int(w.Initiate->AccID.count(QStringLiteral("pilot7")));
    QCOMPARE(listed, newAccount ? 1 : 0);
    if (newAccount) {
        QCOMPARE(w.Initiate->AccCurrent.last(), QStringLiteral("true"));
        QCOMPARE(w.Initiate->AccCurrent.count(QStringLiteral("true")), 1);
        QCOMPARE(w.Initiate->AccName.last(), QStringLiteral("Vexer"));
    }

    w._FileQuit_Action();
    f.win.reset();
    QFile file(f.folder.dataPath(QString(), QStringLiteral("init.xml")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray saved = file.readAll();
    QCOMPARE(saved.contains("pilot7"), newAccount);
    QCOMPARE(saved.contains(kPassword.toLatin1()), newAccount && savePassword);
    MainWin &again = f.open();
    QCOMPARE(again.Initiate->AccID.contains(QStringLiteral("pilot7")), newAccount);
}

// R3: the wire gets the real password; every pane, the scrollback, the echo and the game log
// get the mask.
void TestNewAccount::passwordNeverShown()
{
    MainWinFixture f;
    MainWin &w = f.open();
    w.scrollback_send = true;
    w.MainMenuBar->Item(QStringLiteral("FileLogAllSessions"))->trigger();
    QVERIFY(w.Log->IsOpen());
    QVERIFY(SendFromWindow(f, true, true));
    QVERIFY(f.server->waitForClient());
    const QList<Question> q = Questions("female");
    QVERIFY(Play(f, q, 0, q.size()));
    f.server->sendLines({"<s-quillon>"});
    QTRY_COMPARE(w.status, 6);
    QVERIFY(f.server->received().contains("\r\nZq7secret\r\nZq7secret\r\n"));
    const QString panes = AllPanes(f);
    QVERIFY(!panes.contains(kPassword));
    QCOMPARE(w.MainEditField->toPlainText().count(QStringLiteral("\n> ********\n")), 2);
    QCOMPARE(f.shownText(w.StoryEditField).count(QStringLiteral("> ********")), 2);
    QCOMPARE(f.shownText(w.ScrollbackEditField).count(QStringLiteral(">********")), 2);
    // Nor does the game log, which holds the masked echo.
    QFile log(f.folder.dataPath(QStringLiteral("logs"), w.today + QStringLiteral(".txt")));
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QByteArray logged = log.readAll();
    QVERIFY(!logged.contains(kPassword.toLatin1()));
    QCOMPARE(logged.count("> ********\n"), 2);
    // The dump copies the main pane, mask and all.
    w._OptionsDumpScrollback_Action();
    QVERIFY(!w.ScrollbackEditField->toPlainText().contains(kPassword));
}

// Several lines in one read: each step tests the read's last line, so the answer goes out
// at the first line and the next state waits for a later read.
void TestNewAccount::severalQuestionsInOneRead()
{
    MainWinFixture f;
    MainWin &w = f.open();
    QVERIFY(SendFromWindow(f, false, false));
    QVERIFY(f.server->waitForClient());
    f.server->sendLines({"Welcome to Starmere II", "Some news", "login:"});
    QVERIFY(f.server->waitForReceived("new\r\n"));
    QCOMPARE(f.server->receivedSettled(), QByteArray("new\r\n"));
    QCOMPARE(w.status, 9);

    // One line that holds the stats question and the strength question: both answered.
    const QList<Question> q = Questions("female");
    QVERIFY(Play(f, q, 1, 8));
    f.server->sendLines({"Distribute the stats equally? Then how much to allocate to strength?"});
    QVERIFY(f.server->waitForReceived(Answers(q, 8) + "no\r\n36\r\n"));
    QCOMPARE(w.status, 16);
    QCOMPARE(w.stats, 3);
    QVERIFY(Play(f, q, 10, q.size()));
    QCOMPARE(f.server->receivedSettled(), Answers(q, q.size()) + kHandshake);
}

void TestNewAccount::promptsSplitAndRepeated()
{
    MainWinFixture f;
    MainWin &w = f.open();
    QVERIFY(SendFromWindow(f, false, false));
    QVERIFY(f.server->waitForClient());
    const QList<Question> q = Questions("female");
    // A prompt cut across reads is answered once, when its line is whole.
    f.server->sendSplit("Welcome\r\nlog", {3, 9});
    f.server->settle();
    QVERIFY(f.server->received().isEmpty());
    f.server->send("in:\r\n");
    QVERIFY(f.server->waitForReceived("new\r\n"));
    // The same prompt again is no answer to the next question.
    f.server->sendLines({"login:"});
    QCOMPARE(f.server->receivedSettled(), QByteArray("new\r\n"));
    QCOMPARE(w.status, 9);
    QVERIFY(Play(f, q, 1, 3));
    f.server->sendSplit(q.at(3).prompt + "\r\n", {5, 20});
    QVERIFY(f.server->waitForReceived(Answers(q, 4)));
    QCOMPARE(f.server->receivedSettled(), Answers(q, 4));
    QCOMPARE(w.status, 12);
}

void TestNewAccount::brokenDialogueStartsCleanNextTime_data()
{
    QTest::addColumn<bool>("serverCloses");
    QTest::newRow("server closes") << true;
    QTest::newRow("player cancels") << false;
}

// Broken off in the middle of the statistics: offline, and the next dialogue asks again
// from the first statistics question.
void TestNewAccount::brokenDialogueStartsCleanNextTime()
{
    QFETCH(bool, serverCloses);
    MainWinFixture f;
    MainWin &w = f.open();
    QVERIFY(SendFromWindow(f, false, false));
    QVERIFY(f.server->waitForClient());
    const QList<Question> q = Questions("female");
    QVERIFY(Play(f, q, 0, 10));
    QCOMPARE(w.status, 16);
    QCOMPARE(w.stats, 3);
    if (serverCloses) {
        f.server->closeClient();
        QTRY_COMPARE(w.status, 18);
    } else {
        w.MainMenuBar->Item(QStringLiteral("ConnectNewAccountAvatar"))->trigger();
        w.accountWin->CancelPushButton->click();
        QCOMPARE(w.status, 18);
        QTRY_VERIFY(!f.server->hasClient());
    }
    QCOMPARE(w.TCPSocket1->state(), QAbstractSocket::UnconnectedState);

    // A second run, new window or the old one, goes through every question again.
    f.server = std::make_unique<ScriptedServer>();
    w.setServerForTesting(QStringLiteral("127.0.0.1"), f.server->port());
    if (!serverCloses)
        QVERIFY(SendFromWindow(f, false, false));
    else {
        w.MainMenuBar->Item(QStringLiteral("ConnectNewAccountAvatar"))->trigger();
        w.accountWin->SendPushButton->click();
    }
    QVERIFY(f.server->waitForClient());
    QVERIFY(Play(f, q, 0, q.size()));
    QCOMPARE(f.server->receivedSettled(), Answers(q, q.size()) + kHandshake);
}

// R5: questions on a connection the send button did not open get no answer.
void TestNewAccount::answersOnlyOnTheWindowsConnection()
{
    MainWinFixture f;
    MainWin &w = f.open();
    w.MainMenuBar->Item(QStringLiteral("ConnectNewAccountAvatar"))->trigger();
    QVERIFY(w.accountWin);
    w.accountWin->IDEditField->setText(QStringLiteral("pilot7"));
    QVERIFY(f.connect());
    QCOMPARE(w.status, 7);
    f.server->sendLines({"login:"});
    QCOMPARE(f.server->receivedSettled(), QByteArray());
    QCOMPARE(w.status, 7);
}

QTEST_MAIN(TestNewAccount)
#include "tst_newaccount.moc"
