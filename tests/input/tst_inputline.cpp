// The input line sends what is typed and keeps a history of it; the enter-command window
// sends one command and closes.
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include "input/CommandWin.h"
#include "support/MainWinFixture.h"

namespace {
// Types a line into the input line and presses Return.
void Enter(MainWin &w, const QString &text)
{
    w.InputEditField->setText(text);
    QTest::keyClick(w.InputEditField, Qt::Key_Return);
}

// Ctrl and a letter as the X server gives it: the letter's key with the control character
// as its text (Ctrl+C comes as character 3, which is also keypad Enter's code).
void CtrlKey(QWidget *field, char letter)
{
    // Relies on Qt's letter keys being consecutive in the key enum, so 'c' gives Key_A + 2, which
    // is Key_C, and 'm' gives Key_M.
    const auto key = Qt::Key(Qt::Key_A + (letter - 'a'));
    // Builds the control character the way a terminal does, as the letter's place in the alphabet:
    // 'a' gives 1, 'c' gives 3, 'j' gives 10 and 'm' gives 13.
    const QString text(QChar(letter - 'a' + 1));
    QKeyEvent press(QEvent::KeyPress, key, Qt::ControlModifier, text);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::ControlModifier, text);
    // sendEvent delivers the event at once, so the field has handled the press and release before
    // the caller checks its text or the clipboard.
    QCoreApplication::sendEvent(field, &press);
    QCoreApplication::sendEvent(field, &release);
}

}

// Each slot is one test case; a slot ending in _data supplies the rows that the slot of the same
// name without the suffix runs once each.
class TestInputLine : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void returnSendsTheTrimmedLine_data();
    void returnSendsTheTrimmedLine();
    void historyKeepsTheLast31();
    void backAndForward();
    void guardKeysKeepKeysOut_data();
    void guardKeysKeepKeysOut();
    void ctrlLettersAreTheFieldsOwn_data();
    void ctrlLettersAreTheFieldsOwn();
    void commandWindowSendsOnceAndCloses();
    void commandWindowCloseBoxSendsNothing();
    void commandButtonPlacesTheWindowAtTheCentre();
};

// Columns: the text put in the field, the exact bytes expected on the socket, and the whole
// history afterwards.
void TestInputLine::returnSendsTheTrimmedLine_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("sent");
    QTest::addColumn<QStringList>("history");
    QTest::newRow("look with blanks") << "  look  " << QByteArray("look\r\n") << QStringList{"look"};
    // An empty line still goes out as a bare line end and is recorded as an empty entry, unlike
    // the unrecorded words below.
    QTest::newRow("empty line is sent and recorded") << "" << QByteArray("\r\n") << QStringList{""};
    QTest::newRow("blanks only") << "   " << QByteArray("\r\n") << QStringList{""};
    QTest::newRow("say keeps its inner blanks") << "say hi  there" << QByteArray("say hi  there\r\n")
                                                << QStringList{"say hi  there"};
    // The unrecorded words: sent, never recorded.
    for (const char *word : {"n", "ne", "e", "se", "s", "sw", "w", "nw", "in", "o", "out", "u",
                             "up", "d", "down", "board", "l", "gl", "sc", "st"})
        QTest::addRow("unrecorded %s", word) << QString::fromLatin1(word)
                                             << QByteArray(word) + "\r\n" << QStringList();
    // In any letter case.
    for (const char *word : {"N", "Board", "GL", "sE"})
        QTest::addRow("unrecorded %s", word) << QString::fromLatin1(word)
                                             << QByteArray(word) + "\r\n" << QStringList();
    // "l" alone is not recorded, but "l ship" is, so the check is against the whole trimmed line
    // and not its first word.
    QTest::newRow("only the whole command is compared") << "l ship" << QByteArray("l ship\r\n")
                                                         << QStringList{"l ship"};
}

void TestInputLine::returnSendsTheTrimmedLine()
{
    QFETCH(QString, typed);
    QFETCH(QByteArray, sent);
    QFETCH(QStringList, history);
    MainWinFixture f;
    QVERIFY(f.connect());
    MainWin &w = *f.win;
    // Set to a non-zero value first, so the later check shows that sending a line puts the recall
    // position back to 0.
    w.HistoryIndex = 5;
    Enter(w, typed);
    QCOMPARE(f.server->receivedSettled(sent), sent);
    QCOMPARE(w.CmdHistory, history);
    QCOMPARE(w.HistoryIndex, 0);
    QCOMPARE(w.InputEditField->text(), QString());
    // The main pane echoes "> " and the trimmed line; for the blanks-only row that is just "> ".
    QVERIFY(f.mainText().contains(QStringLiteral("> ") + typed.trimmed()));
}

void TestInputLine::historyKeepsTheLast31()
{
    MainWinFixture f;
    QVERIFY(f.connect());
    MainWin &w = *f.win;
    // After 32 lines the cap of 31 has dropped "cmd 1", leaving "cmd 2" to "cmd 32".
    for (int i = 1; i <= 32; ++i)
        Enter(w, QStringLiteral("cmd %1").arg(i));
    Enter(w, QStringLiteral("cmd 32"));   // a repeat is recorded again
    QCOMPARE(w.CmdHistory.size(), 31);
    QCOMPARE(w.CmdHistory.first(), QStringLiteral("cmd 3"));
    QCOMPARE(w.CmdHistory.last(), QStringLiteral("cmd 32"));
    // The repeat pushed out "cmd 2", so "cmd 3" sits at index 0, the first "cmd 32" at index 29
    // and the repeat at index 30.
    QCOMPARE(w.CmdHistory.at(29), QStringLiteral("cmd 32"));

    // Connecting empties it; the recall position stays until the next typed line.
    w.HistoryIndex = 4;
    // Only the list is emptied; HistoryIndex keeps its old value until the next line is entered.
    w.ClearCmdHistory();
    QVERIFY(w.CmdHistory.isEmpty());
    QCOMPARE(w.HistoryIndex, 4);
    // And every new connection starts with an empty history.
    Enter(w, QStringLiteral("cmd 33"));
    QCOMPARE(w.CmdHistory.size(), 1);
    // A second connect on the same window empties the history that "cmd 33" had just started.
    QVERIFY(f.connect());
    QVERIFY(w.CmdHistory.isEmpty());
}

void TestInputLine::backAndForward()
{
    MainWinFixture f;
    MainWin &w = f.open();
    // Empty history: back leaves the line and the position, forward empties the line.
    w.InputEditField->setText(QStringLiteral("typed"));
    w.HistoryIndex = 2;
    // With nothing to recall, back changes neither the line nor the position.
    w.DisplayCmdHistory(QStringLiteral("back"));
    QCOMPARE(w.InputEditField->text(), QStringLiteral("typed"));
    QCOMPARE(w.HistoryIndex, 2);
    // Forward empties the line and sets the position to 0 even though the history is empty.
    w.DisplayCmdHistory(QStringLiteral("forward"));
    QCOMPARE(w.InputEditField->text(), QString());
    QCOMPARE(w.HistoryIndex, 0);

    w.CmdHistory = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
    QStringList shown;
    // Five steps back over three entries show C, B and A, then stay on A with the position held at
    // 3, the history's size.
    for (int i = 0; i < 5; ++i) {
        w.DisplayCmdHistory(QStringLiteral("back"));
        shown << w.InputEditField->text();
    }
    QCOMPARE(shown, (QStringList{"C", "B", "A", "A", "A"}));
    QCOMPARE(w.HistoryIndex, 3);
    // A direction that is neither "back" nor "forward" leaves the line as it is.
    w.DisplayCmdHistory(QStringLiteral("sideways"));
    QCOMPARE(w.InputEditField->text(), QStringLiteral("A"));
    // Forward goes all the way back to position 0 instead of one step, so the next back starts
    // again at the newest entry, C.
    w.DisplayCmdHistory(QStringLiteral("forward"));
    w.DisplayCmdHistory(QStringLiteral("back"));
    QCOMPARE(w.InputEditField->text(), QStringLiteral("C"));

    // A position left beyond a history that was emptied and refilled is brought back in range.
    w.HistoryIndex = 40;
    w.CmdHistory = {QStringLiteral("X")};
    w.DisplayCmdHistory(QStringLiteral("back"));
    QCOMPARE(w.InputEditField->text(), QStringLiteral("X"));
    QCOMPARE(w.HistoryIndex, 1);
}

void TestInputLine::guardKeysKeepKeysOut_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("guarded");
    // While any of these codes is held down, typed letters and Return must neither change the line
    // nor send it.
    for (int code : {83, 84, 85, 86, 87, 88, 89, 91, 92, 82, 65, 69, 96, 97, 98, 100, 78, 75, 67, 126, 125})
        QTest::addRow("code %d", code) << code << true;
    // These codes, named F-keys in the row names, do not block typing, so the line goes out with
    // the typed x.
    for (int code : {122, 120, 99, 118})
        QTest::addRow("F-key code %d is not a guard", code) << code << false;
}

void TestInputLine::guardKeysKeepKeysOut()
{
    QFETCH(int, code);
    QFETCH(bool, guarded);
    MainWinFixture f;
    QVERIFY(f.connect());
    MainWin &w = *f.win;
    w.InputEditField->setText(QStringLiteral("go"));
    // The fake key state reports this code as held while the real key events below reach the
    // field.
    f.fakes.keys->down.insert(code);
    QTest::keyClick(w.InputEditField, Qt::Key_X);
    QTest::keyClick(w.InputEditField, Qt::Key_Return);
    f.fakes.keys->down.clear();
    if (guarded) {
        QCOMPARE(w.InputEditField->text(), QStringLiteral("go"));
        QCOMPARE(f.server->receivedSettled(), QByteArray());
        QVERIFY(w.CmdHistory.isEmpty());
    } else {
        // The x typed above was added to "go", which gives "gox".
        QCOMPARE(f.server->receivedSettled("gox\r\n"), QByteArray("gox\r\n"));
    }

    // The enter-command window guards the same keys.
    w.ShowCommandWin();
    f.fakes.keys->down.insert(code);
    // The command window's field is a plain-text editor, so it is read with toPlainText.
    QTest::keyClick(w.commandWin->CommandEditField, Qt::Key_Y);
    f.fakes.keys->down.clear();
    QCOMPARE(w.commandWin->CommandEditField->toPlainText(), guarded ? QString() : QStringLiteral("y"));
}

void TestInputLine::ctrlLettersAreTheFieldsOwn_data()
{
    QTest::addColumn<bool>("commandWindow");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("clipboard");
    for (bool commandWindow : {false, true}) {
        const char *where = commandWindow ? "enter-command window" : "input line";
        // "keys" lists the letters given to CtrlKey in order; "field" and "clipboard" are the
        // expected results.
        QTest::addRow("%s: Ctrl+A, Ctrl+C copies", where) << commandWindow << "ac" << "draft" << "draft";
        QTest::addRow("%s: Ctrl+A, Ctrl+X cuts", where) << commandWindow << "ax" << "" << "draft";
        QTest::addRow("%s: Ctrl+V pastes", where) << commandWindow << "v" << "draftclip" << "clip";
        // The line-end controls that Ctrl+M and Ctrl+J make.
        QTest::addRow("%s: Ctrl+M, Ctrl+J", where) << commandWindow << "mj" << "draft" << "clip";
    }
}

void TestInputLine::ctrlLettersAreTheFieldsOwn()
{
    QFETCH(bool, commandWindow);
    QFETCH(QString, keys);
    QFETCH(QString, field);
    QFETCH(QString, clipboard);
    MainWinFixture f;
    QVERIFY(f.connect());
    MainWin &w = *f.win;
    // A known clipboard text makes the pasted result and the unchanged clipboard checkable.
    QGuiApplication::clipboard()->setText(QStringLiteral("clip"));
    QWidget *edit = w.InputEditField;
    if (commandWindow)
        edit = w.ShowCommandWin()->CommandEditField;
    // The two fields are of different types, so the check reads whichever one is under test.
    const auto text = [&] {
        return commandWindow ? w.commandWin->CommandEditField->toPlainText() : w.InputEditField->text();
    };
    QTest::keyClicks(edit, QStringLiteral("draft"));
    for (QChar letter : keys)
        CtrlKey(edit, char(letter.unicode()));
    QCOMPARE(text(), field);
    QCOMPARE(QGuiApplication::clipboard()->text(), clipboard);
    // No Ctrl letter, not even Ctrl+M or Ctrl+J, may send anything.
    QCOMPARE(f.server->receivedSettled(), QByteArray());
    // Return sends what the field holds, once.
    QTest::keyClick(edit, Qt::Key_Return);
    // After the cut the field is empty, so only "\r\n" is expected.
    const QByteArray sent = field.toLatin1() + "\r\n";
    QCOMPARE(f.server->receivedSettled(sent), sent);
}

void TestInputLine::commandWindowSendsOnceAndCloses()
{
    MainWinFixture f;
    QVERIFY(f.connect());
    MainWin &w = *f.win;
    w.show();
    // The window must be active before the focus check further down means anything.
    QVERIFY(QTest::qWaitForWindowActive(&w));
    CommandWin *cw = w.ShowCommandWin();
    QCOMPARE(cw->windowTitle(), QStringLiteral("Enter Command"));
    QCOMPARE(cw->size(), QSize(300, 90));
    QCOMPARE(cw->CommandEditField->geometry(), QRect(10, 10, 279, 67));
    QTest::keyClicks(cw->CommandEditField, QStringLiteral("  buy food "));
    // Keypad Enter sends the trimmed text; lines from this window are not recorded in the history.
    QTest::keyClick(cw->CommandEditField, Qt::Key_Enter);
    QCOMPARE(f.server->receivedSettled("buy food\r\n"), QByteArray("buy food\r\n"));
    // commandWin turns null once the window has gone, which can take turns of the event loop, so
    // the check is retried.
    QTRY_VERIFY(!w.commandWin);
    QVERIFY(w.CmdHistory.isEmpty());
    QCOMPARE(w.HistoryIndex, 0);
    QCOMPARE(w.focusWidget(), w.InputEditField);

    // The next one starts empty.
    QCOMPARE(w.ShowCommandWin()->CommandEditField->toPlainText(), QString());
}

void TestInputLine::commandWindowCloseBoxSendsNothing()
{
    MainWinFixture f;
    QVERIFY(f.connect());
    MainWin &w = *f.win;
    // Focus is put on the main pane first, so the later check shows that closing the window moves
    // the focus to the input line.
    w.MainEditField->setFocus();
    CommandWin *cw = w.ShowCommandWin();
    QTest::keyClicks(cw->CommandEditField, QStringLiteral("quit"));
    // Closing stands for the close box: the typed "quit" must not be sent.
    cw->close();
    QTRY_VERIFY(!w.commandWin);
    QCOMPARE(f.server->receivedSettled(), QByteArray());
    QCOMPARE(w.focusWidget(), w.InputEditField);
}

void TestInputLine::commandButtonPlacesTheWindowAtTheCentre()
{
    MainWinFixture f;
    MainWin &w = f.open();
    // Odd sizes show that halving rounds down: 1001 / 2 = 500 and 763 / 2 = 381.
    w.setGeometry(100, 80, 1001, 763);
    w.CommandBevelButton_Action();
    QVERIFY(w.commandWin && w.commandWin->isVisible());
    // The window's top-left corner, not its middle, lands on the main window's centre: (600, 461).
    QCOMPARE(w.commandWin->geometry().topLeft(), QPoint(100 + 500, 80 + 381));
}

// QTEST_MAIN creates the application object and runs every private slot above in order.
QTEST_MAIN(TestInputLine)
#include "tst_inputline.moc"
