// Sending a command: the wire form, the echo, the look requests and the client stream.
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>

#include "settings/PaneOptions.h"
#include "support/MainWinFixture.h"

// Each private slot runs as one test, and a _data slot fills the rows for the slot of the same
// name.
class TestSendPath : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void wireAndSpeechRequest_data();
    void wireAndSpeechRequest();
    void echo_data();
    void echo();
    void clientStream();
    void focusFollowsThePageInFront_data();
    void focusFollowsThePageInFront();
};

// Only a whole line matching look or l sets SpeechParam to 100, and glance or gl sets 101, in any
// case. A trailing blank, an argument, a longer word or an empty line leaves the preset 7.
void TestSendPath::wireAndSpeechRequest_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("speechParam");
    const int unchanged = 7;
    QTest::newRow("look") << "look" << 100;
    QTest::newRow("LOOK in capitals") << "LOOK" << 100;
    QTest::newRow("l") << "L" << 100;
    QTest::newRow("glance") << "glance" << 101;
    QTest::newRow("gl") << "Gl" << 101;
    QTest::newRow("look with a direction") << "look n" << unchanged;
    QTest::newRow("l with a trailing blank") << "l " << unchanged;
    QTest::newRow("looking") << "looking" << unchanged;
    QTest::newRow("empty") << "" << unchanged;
}

void TestSendPath::wireAndSpeechRequest()
{
    QFETCH(QString, line);
    QFETCH(int, speechParam);
    MainWinFixture f;
    QVERIFY(f.connectInGame());
    // Presetting 7 lets the rows tell "left alone" apart from either look value.
    f.win->SpeechParam = 7;
    f.win->SendLine(line);
    QCOMPARE(f.win->SpeechParam, speechParam);
    QVERIFY(f.server->waitForReceived("\r\n"));
    // The line goes out unchanged as Latin-1 with CRLF appended, capitals kept.
    QCOMPARE(f.server->received(), line.toLatin1() + "\r\n");
}

// The echo is "> " plus the line, set between blank lines unless SuppressBlanks is on. Entities in
// the command are shown decoded.
void TestSendPath::echo_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("suppress");
    QTest::addColumn<QString>("main");
    QTest::newRow("between blank lines") << "n" << false << "\n> n\n\n";
    QTest::newRow("blank lines suppressed") << "n" << true << "> n\n";
    QTest::newRow("empty command") << "" << false << "\n> \n\n";
    QTest::newRow("entities shown decoded") << "say &lt;hi&gt;" << true << "> say <hi>\n";
}

void TestSendPath::echo()
{
    QFETCH(QString, line);
    QFETCH(bool, suppress);
    QFETCH(QString, main);
    MainWinFixture f;
    MainWin &w = f.open();
    // Clearing first leaves only the echo to compare.
    w.MainEditField->clear();
    w.Panes().SuppressBlanks = suppress;
    w.SendLine(line);   // offline: the write is the socket's affair, the echo still appears
    QCOMPARE(w.MainEditField->toPlainText(), main);
}

void TestSendPath::clientStream()
{
    MainWinFixture f;
    QVERIFY(f.connectInGame());
    MainWin &w = *f.win;
    w.ScrollbackEditField->clear();
    // Before the client stream is switched on, sent lines do not reach the scrollback pane.
    w.SendLine(QStringLiteral("before"));
    QCOMPARE(w.ScrollbackEditField->toPlainText(), QString());

    w._HelpDisplayClientStream_Action();
    QVERIFY(w.scrollback_send);
    w.MainEditField->clear();
    w.StoryEditField->clear();
    w.SendLine(QStringLiteral("n"));
    w.SendHiddenLine(QStringLiteral("hidden"));
    // With scrollback_send set, each sent line, hidden or not, is copied there with ">" and no
    // space.
    QCOMPARE(w.ScrollbackEditField->toPlainText(), QStringLiteral(">n\n>hidden\n"));
    // The hidden line reaches the story pane, not the main pane.
    QVERIFY(!w.MainEditField->toPlainText().contains(QStringLiteral("hidden")));
    QVERIFY(w.StoryEditField->toPlainText().endsWith(QStringLiteral(">hidden\n")));
    // Lines written directly are never shown.
    w.WriteRaw(QStringLiteral("<c-rev-no-op/>\r\n"));
    QVERIFY(f.server->waitForReceived("<c-rev-no-op/>\r\n"));
    // The server gets every line in order, including the raw write, even though only the first two
    // after the switch are shown.
    QCOMPARE(f.server->received(), QByteArray("before\r\nn\r\nhidden\r\n<c-rev-no-op/>\r\n"));
    QCOMPARE(w.ScrollbackEditField->toPlainText(), QStringLiteral(">n\n>hidden\n"));
}

void TestSendPath::focusFollowsThePageInFront_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<bool>("toInputLine");
    QTest::newRow("Main") << 0 << true;
    QTest::newRow("Map") << 1 << false;
    QTest::newRow("Story") << 2 << false;
    QTest::newRow("Scrollback") << 3 << false;
}

// The window must be shown and active for focusWidget to be meaningful. Focus is first moved to
// LocationEditField. SendLine moves it back to InputEditField only when the Main page, index 0, is
// in front.
void TestSendPath::focusFollowsThePageInFront()
{
    QFETCH(int, page);
    QFETCH(bool, toInputLine);
    MainWinFixture f;
    MainWin &w = f.open();
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    w.TabPanel2->setCurrentIndex(page);
    w.LocationEditField->setFocus();
    QCOMPARE(w.focusWidget(), w.LocationEditField);
    w.SendLine(QStringLiteral("n"));
    QCOMPARE(w.focusWidget(), toInputLine ? static_cast<QWidget *>(w.InputEditField)
                                          : static_cast<QWidget *>(w.LocationEditField));
}

QTEST_MAIN(TestSendPath)
#include "tst_sendpath.moc"
