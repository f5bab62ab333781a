// Logging on from the logon window against a scripted server: the prompts answered from the
// hidden window, the handshake, tag mode, the first command, and a refused password.
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

#include "settings/LogonWin.h"
#include "settings/PanelOptions.h"
#include "support/MainWinFixture.h"

namespace {
const QByteArray kHandshake = "<?xml version=\"1.0\"?>\r\n<c-quillon version='1.60'>\r\n";

void PutSettings(MainWinFixture &f)
{
    QFile file(f.folder.dataPath(QString(), QStringLiteral("init.xml")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("<init-file>\r\n"
               "   <avatar name=\"Vexer\">\r\n"
               "      <account id=\"pilot\" password=\"s3cret\" current=\"true\"/>\r\n"
               "   </avatar>\r\n"
               "   <avatar name=\"Other\">\r\n"
               "      <account id=\"other\"/>\r\n"
               "   </avatar>\r\n"
               "</init-file>\r\n");
}

// Opens the client with the saved accounts, presses Log On and Connect, and waits for the
// scripted server to see the connection.
bool LogOnAndConnect(MainWinFixture &f)
{
    PutSettings(f);
    MainWin &w = f.open();
    w._ConnectLogOn_Action();
    if (!w.logonWin)
        return false;
    w.logonWin->LogonConnectPushButton->click();
    return f.server->waitForClient();
}

QString AllPanes(const MainWin &w)
{
    QString all;
    for (const QPlainTextEdit *pane : w.findChildren<QPlainTextEdit *>())
        all += pane->toPlainText();
    return all;
}
}

class TestLogon : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void logOnWithSavedAccount();
    void handshakeEffects_data();
    void handshakeEffects();
    void wrongPassword();
    void credentialsOnlyOnTheLogonConnection();
};

void TestLogon::logOnWithSavedAccount()
{
    MainWinFixture f;
    QVERIFY(LogOnAndConnect(f));
    MainWin &w = *f.win;
    QVERIFY(w.echo);
    w.scrollback_send = true;
    w.scrollback_receive = true;
    f.server->sendLines({"Welcome to Starmere II", "login:"});
    QVERIFY(f.server->waitForReceived("pilot\r\n"));
    QCOMPARE(w.status, 4);
    f.server->sendLines({"Password:"});
    QVERIFY(f.server->waitForReceived("<c-quillon version='1.60'>\r\n"));
    QCOMPARE(f.server->received(), QByteArray("pilot\r\ns3cret\r\n") + kHandshake);
    QCOMPARE(w.status, 5);
    f.server->sendLines({"<s-quillon>", "in the game now"});
    QTRY_COMPARE(w.status, 6);
    QVERIFY(!w.echo);
    QVERIFY(w.initxml);

    // Neither the account name nor the password shows anywhere; the greeting did.
    QVERIFY(w.MainEditField->toPlainText().contains(QStringLiteral("Welcome to Starmere II")));
    QVERIFY(!AllPanes(w).contains(QStringLiteral("pilot")));
    QVERIFY(!AllPanes(w).contains(QStringLiteral("s3cret")));
    QVERIFY(!AllPanes(w).contains(QStringLiteral("c-quillon")));

    // A typed command goes out with CR LF and is echoed between blank lines.
    f.server->clearReceived();
    w.InputEditField->setText(QStringLiteral("score"));
    QTest::keyClick(w.InputEditField, Qt::Key_Return);
    QVERIFY(f.server->waitForReceived("score\r\n"));
    QCOMPARE(f.server->received(), QByteArray("score\r\n"));
    QVERIFY(w.MainEditField->toPlainText().endsWith(QStringLiteral("\n\n> score\n\n")));
}

void TestLogon::handshakeEffects_data()
{
    QTest::addColumn<bool>("speech");
    QTest::addColumn<bool>("welcome");
    QTest::addColumn<bool>("twinkles");
    QTest::addColumn<bool>("spoken");
    QTest::newRow("all off") << false << false << false << false;
    QTest::newRow("speech without welcome") << true << false << false << false;
    QTest::newRow("welcome without speech") << false << true << true << false;
    QTest::newRow("both, lights on") << true << true << true << true;
}

void TestLogon::handshakeEffects()
{
    QFETCH(bool, speech);
    QFETCH(bool, welcome);
    QFETCH(bool, twinkles);
    QFETCH(bool, spoken);
    MainWinFixture f;
    QVERIFY(f.connect());
    MainWin &w = *f.win;
    w.TwinkleTimer->stop();
    w.Speech->Status = speech;
    w.Speech->Welcome = welcome;
    w.Panels().Twinkles = twinkles;
    w.status = 5;
    f.server->sendLines({"<s-quillon>"});
    QTRY_COMPARE(w.status, 6);
    QCOMPARE(f.fakes.speaker->spoken, spoken ? QStringList{"Welcome to starmere two."} : QStringList{});
    QCOMPARE(w.TwinkleTimer->isActive(), twinkles);
    QVERIFY(!w.TwinkleTimer->isSingleShot() || !twinkles);
}

void TestLogon::wrongPassword()
{
    MainWinFixture f;
    QVERIFY(LogOnAndConnect(f));
    MainWin &w = *f.win;
    LogonWin *l = w.logonWin;
    f.server->sendLines({"login:"});
    QVERIFY(f.server->waitForReceived("pilot\r\n"));
    f.server->sendLines({"Password:"});
    QVERIFY(f.server->waitForReceived(kHandshake));
    f.server->sendLines({"Incorrect password.", "Would you like to create a new account?"});
    QVERIFY(f.server->waitForReceived("no\r\n"));
    QCOMPARE(f.server->received(), QByteArray("pilot\r\ns3cret\r\n") + kHandshake + "no\r\n");
    QTRY_VERIFY(!f.server->hasClient());
    QCOMPARE(f.fakes.prompts->messages, QStringList{"Password incorrect, please try again"});
    // The player's own matter, in front with the keyboard, yet shown without waiting.
    QCOMPARE(f.fakes.prompts->told, f.fakes.prompts->messages);
    QCOMPARE(w.MainEditField->toPlainText(), QString());
    QCOMPARE(w.status, 3);
    QVERIFY(w.echo);
    QCOMPARE(w.logonWin.data(), l);
    QVERIFY(l->isVisible());
    QCOMPARE(l->LogonAccNameEditField->text(), QStringLiteral("pilot"));
    // The password field takes what is typed next, the old password selected so that the
    // new one replaces it.
    QCOMPARE(l->focusWidget(), l->LogonPasswordEditField);
    QCOMPARE(l->LogonPasswordEditField->selectedText(), QStringLiteral("s3cret"));

    // Corrected and connected again: the new connection gets the name and password once more.
    f.server->clearReceived();
    QTest::keyClicks(l->LogonPasswordEditField, QStringLiteral("right"));
    l->LogonConnectPushButton->click();
    QVERIFY(f.server->waitForClient());
    f.server->sendLines({"login:"});
    QVERIFY(f.server->waitForReceived("pilot\r\n"));
    f.server->sendLines({"Password:"});
    QVERIFY(f.server->waitForReceived(kHandshake));
    QCOMPARE(f.server->received(), QByteArray("pilot\r\nright\r\n") + kHandshake);
}

void TestLogon::credentialsOnlyOnTheLogonConnection()
{
    // A connection the logon window did not open never gets its account name or password,
    // and one that it did open gets them once.
    MainWinFixture f;
    QVERIFY(LogOnAndConnect(f));
    MainWin &w = *f.win;
    f.server->sendLines({"login:"});
    QVERIFY(f.server->waitForReceived("pilot\r\n"));
    w.status = 3;                       // Log On chosen again while the dialogue runs
    f.server->sendLines({"login:"});
    ScriptedServer::settle(100);
    QCOMPARE(f.server->received(), QByteArray("pilot\r\n"));

    f.server->clearReceived();
    w.Connect();                        // another connection, not the logon window's
    QVERIFY(f.server->waitForClient());
    w.status = 3;
    f.server->sendLines({"login:", "Password:"});
    ScriptedServer::settle(100);
    QCOMPARE(f.server->received(), QByteArray());
    QCOMPARE(w.status, 3);
}

QTEST_MAIN(TestLogon)
#include "tst_logon.moc"
