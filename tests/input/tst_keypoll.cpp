// The key poll: keys act once on release, keypad keys move, F-keys run macros, keypad "*"
// opens the enter-command window; and the whole road from real key events.
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

#include "input/CommandWin.h"
#include "keyboard/QtKeyState.h"
#include "mainwindow/Menus.h"
#include "settings/MacroOptions.h"
#include "support/MainWinFixture.h"

namespace {
// A fixture whose poll is driven by hand, one tick per call.
struct Poll {
    MainWinFixture f;
    MainWin *w = nullptr;
    FakeKeyState *keys = nullptr;
    bool start()
    {
        if (!f.connect())
            return false;
        w = f.win.get();
        w->KeyTimer->stop();
        keys = f.fakes.keys.get();
        return true;
    }
    void tick(int n = 1)
    {
        for (int i = 0; i < n; ++i)
            w->KeyTimer_Action();
    }
    void press(int code) { keys->down.insert(code); }
    void release(int code) { keys->down.remove(code); }
    // Holds the key for a few ticks, lets it go and gives the poll one more tick.
    void tap(int code, int heldTicks = 3)
    {
        press(code);
        tick(heldTicks);
        release(code);
        tick();
    }
    QByteArray sent(const QByteArray &expected) { return f.server->receivedSettled(expected); }
};
}

class TestKeyPoll : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void keypadKeySendsItsWordOnceOnRelease_data();
    void keypadKeySendsItsWordOnceOnRelease();
    void keysHeldTogether_data();
    void keysHeldTogether();
    void fKeysRunTheirMacros_data();
    void fKeysRunTheirMacros();
    void keypadMoveParksTheFocusOnTheMainPane();
    void arrowsRecallFromTheHistory();
    void heldF4EmptiesTheClipboard_data();
    void heldF4EmptiesTheClipboard();
    void keypadAsteriskOpensTheCommandWindow();
    void stoppedPollActsOnNothing();
    void keyRecordedBeforeDeactivationActsAfterActivation();
    void timerDrivesThePoll();
    void realKeyEventsMoveAndStayOutOfTheInputLine();
    void quickTapBetweenTwoTicksCountsOnce();
    void pollGoesOnWhileTheCommandWindowIsInFront();
    void openMenuTakesEveryKey_data();
    void openMenuTakesEveryKey();
    void oneEscapeGivesTheKeyboardBack_data();
    void oneEscapeGivesTheKeyboardBack();
    void dialogTextFieldKeepsTheKeypadAndArrows_data();
    void dialogTextFieldKeepsTheKeypadAndArrows();
};

void TestKeyPoll::keypadKeySendsItsWordOnceOnRelease_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QByteArray>("word");
    QTest::newRow("1") << 83 << QByteArray("sw");
    QTest::newRow("2") << 84 << QByteArray("s");
    QTest::newRow("3") << 85 << QByteArray("se");
    QTest::newRow("4") << 86 << QByteArray("w");
    QTest::newRow("5") << 87 << QByteArray("board");
    QTest::newRow("6") << 88 << QByteArray("e");
    QTest::newRow("7") << 89 << QByteArray("nw");
    QTest::newRow("8") << 91 << QByteArray("n");
    QTest::newRow("9") << 92 << QByteArray("ne");
    QTest::newRow("0") << 82 << QByteArray("u");
    QTest::newRow("decimal point") << 65 << QByteArray("d");
    QTest::newRow("+") << 69 << QByteArray("in");
    QTest::newRow("-") << 78 << QByteArray("out");
}

void TestKeyPoll::keypadKeySendsItsWordOnceOnRelease()
{
    QFETCH(int, code);
    QFETCH(QByteArray, word);
    Poll p;
    QVERIFY(p.start());
    p.press(code);
    p.tick(40);   // two seconds held
    QCOMPARE(p.sent({}), QByteArray());
    p.release(code);
    p.tick();
    QCOMPARE(p.sent(word + "\r\n"), word + "\r\n");
    p.tick(5);    // nothing left over to act on
    QCOMPARE(p.sent({}), word + "\r\n");
    QVERIFY(p.w->KeyBuffer.isEmpty());
}

void TestKeyPoll::keysHeldTogether_data()
{
    // Each step: codes pressed (+) or released (-), then one tick.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("8 and 2 released together: 2 comes first in the table")
        << QStringList{"+91 +84", "-91 -84"} << QByteArray("s\r\n");
    QTest::newRow("8 down, 6 down, 8 up, 6 up: only 6")
        << QStringList{"+91", "+88", "-91", "-88"} << QByteArray("e\r\n");
    QTest::newRow("two taps between ticks give two moves")
        << QStringList{"+91", "-91", "+84", "-84"} << QByteArray("n\r\ns\r\n");
}

void TestKeyPoll::keysHeldTogether()
{
    QFETCH(QStringList, steps);
    QFETCH(QByteArray, expected);
    Poll p;
    QVERIFY(p.start());
    for (const QString &step : steps) {
        for (const QString &change : step.split(QLatin1Char(' '))) {
            const int code = change.mid(1).toInt();
            if (change.startsWith(QLatin1Char('+')))
                p.press(code);
            else
                p.release(code);
        }
        p.tick();
    }
    p.tick(3);
    QCOMPARE(p.sent(expected), expected);
}

void TestKeyPoll::fKeysRunTheirMacros_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("alt");
    QTest::addColumn<int>("slot");
    const int codes[] = {122, 120, 99, 118, 96, 97, 98, 100};
    for (int i = 0; i < 8; ++i) {
        QTest::addRow("F%d", i + 1) << codes[i] << false << i;
        QTest::addRow("Alt-F%d", i + 1) << codes[i] << true << i + 8;
    }
}

void TestKeyPoll::fKeysRunTheirMacros()
{
    QFETCH(int, code);
    QFETCH(bool, alt);
    QFETCH(int, slot);
    Poll p;
    QVERIFY(p.start());
    for (int i = 0; i < 16; ++i)
        p.w->MacroKeys().Macros[i] = QStringLiteral("macro %1").arg(i);
    p.press(code);
    p.tick(2);
    p.release(code);
    p.keys->option = alt;   // the modifier counts at the tick that handles the release
    p.tick();
    const QByteArray expected = "macro " + QByteArray::number(slot) + "\r\n";
    QCOMPARE(p.sent(expected), expected);
    // Neither moves the focus nor starts the keypad delay.
    QVERIFY(!p.w->NumPadDelay->isActive());
}

void TestKeyPoll::keypadMoveParksTheFocusOnTheMainPane()
{
    Poll p;
    QVERIFY(p.start());
    p.w->show();
    QVERIFY(QTest::qWaitForWindowActive(p.w));
    p.w->InputEditField->setFocus();
    p.tap(91);
    QVERIFY(p.w->NumPadDelay->isActive());
    QVERIFY(p.w->NumPadDelay->isSingleShot());
    QCOMPARE(p.w->NumPadDelay->interval(), 1500);
    p.w->MainEditField->setFocus();
    p.w->NumPadDelay_Action();
    QVERIFY(p.w->InputEditField->hasFocus());
}

void TestKeyPoll::arrowsRecallFromTheHistory()
{
    Poll p;
    QVERIFY(p.start());
    p.tap(126);   // empty history: nothing
    QCOMPARE(p.w->InputEditField->text(), QString());
    p.w->CmdHistory = {QStringLiteral("A"), QStringLiteral("B")};
    p.tap(126);
    QCOMPARE(p.w->InputEditField->text(), QStringLiteral("B"));
    p.tap(126);
    QCOMPARE(p.w->InputEditField->text(), QStringLiteral("A"));
    p.tap(125);
    QCOMPARE(p.w->InputEditField->text(), QString());
    QCOMPARE(p.sent({}), QByteArray());
}

void TestKeyPoll::heldF4EmptiesTheClipboard_data()
{
    QTest::addColumn<int>("alsoDown");
    QTest::addColumn<bool>("emptied");
    QTest::newRow("F4 alone") << 0 << true;
    QTest::newRow("F2 held as well") << 120 << false;
    QTest::newRow("keypad 8 held as well (later in the table)") << 91 << true;
}

void TestKeyPoll::heldF4EmptiesTheClipboard()
{
    QFETCH(int, alsoDown);
    QFETCH(bool, emptied);
    Poll p;
    QVERIFY(p.start());
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->setText(QStringLiteral("keep me"));
    p.press(118);
    if (alsoDown)
        p.press(alsoDown);
    p.tick();
    QCOMPARE(clipboard->text().isEmpty(), emptied);
}

void TestKeyPoll::keypadAsteriskOpensTheCommandWindow()
{
    Poll p;
    QVERIFY(p.start());
    p.tap(67);
    QVERIFY(p.w->commandWin);
    QVERIFY(p.w->commandWin->isVisible());
    QCOMPARE(p.w->commandWin->focusWidget(), p.w->commandWin->CommandEditField);
    QVERIFY(!p.w->NumPadDelay->isActive());

    // Pressed again it brings the same window, where it stands, to the front.
    CommandWin *first = p.w->commandWin;
    p.w->commandWin->move(123, 77);
    const QPoint where = p.w->commandWin->pos();
    p.w->commandWin->CommandEditField->setPlainText(QStringLiteral("half typed"));
    p.tap(67);
    QCOMPARE(p.w->commandWin.data(), first);
    QCOMPARE(p.w->commandWin->pos(), where);
    QCOMPARE(p.w->commandWin->CommandEditField->toPlainText(), QStringLiteral("half typed"));
    QCOMPARE(p.sent({}), QByteArray());
}

void TestKeyPoll::stoppedPollActsOnNothing()
{
    // Deactivation switches the timer off: keys pressed and released meanwhile are not seen.
    MainWinFixture f;
    QVERIFY(f.connect());
    f.win->KeyTimer->stop();
    f.fakes.keys->down.insert(91);
    ScriptedServer::settle(150);
    f.fakes.keys->down.clear();
    f.fakes.keys->down.insert(122);
    ScriptedServer::settle(150);
    f.fakes.keys->down.clear();
    ScriptedServer::settle(150);
    QCOMPARE(f.server->received(), QByteArray());
}

void TestKeyPoll::keyRecordedBeforeDeactivationActsAfterActivation()
{
    Poll p;
    QVERIFY(p.start());
    p.press(91);
    p.tick();
    // Deactivated now; the key is let go while the poll is off.
    p.release(91);
    QCOMPARE(p.sent({}), QByteArray());
    p.tick();   // first tick after activation
    QCOMPARE(p.sent("n\r\n"), QByteArray("n\r\n"));
}

void TestKeyPoll::timerDrivesThePoll()
{
    MainWinFixture f;
    QVERIFY(f.connect());
    QVERIFY(f.win->KeyTimer->isActive());
    f.fakes.keys->down.insert(91);
    ScriptedServer::settle(200);
    f.fakes.keys->down.clear();
    QVERIFY(f.server->waitForReceived("n\r\n"));
    ScriptedServer::settle(200);
    QCOMPARE(f.server->received(), QByteArray("n\r\n"));
}

void TestKeyPoll::realKeyEventsMoveAndStayOutOfTheInputLine()
{
    // Real key events through the application's filter: keypad 8 with NumLock off (Key_Up
    // on the keypad) moves north and leaves the input line alone; the real up arrow recalls.
    MainWinFixture f;
    Platform platform = f.fakes.platform(f.folder.path());
    platform.keys = std::make_shared<QtKeyState>();
    f.win = std::make_unique<MainWin>(platform);
    f.win->setServerForTesting(QStringLiteral("127.0.0.1"), f.server->port());
    f.win->Event_Open();
    QVERIFY(f.connect());
    MainWin &w = *f.win;
    w.KeyTimer->stop();
    w.CmdHistory = {QStringLiteral("score")};
    w.InputEditField->setText(QStringLiteral("ab"));
    w.InputEditField->setFocus();

    QTest::keyPress(w.InputEditField, Qt::Key_Up, Qt::KeypadModifier);
    QTest::keyPress(w.InputEditField, Qt::Key_X);   // swallowed while keypad 8 is down
    w.KeyTimer_Action();
    QTest::keyRelease(w.InputEditField, Qt::Key_X);
    QTest::keyRelease(w.InputEditField, Qt::Key_Up, Qt::KeypadModifier);
    w.KeyTimer_Action();
    QVERIFY(f.server->waitForReceived("n\r\n"));
    QCOMPARE(w.InputEditField->text(), QStringLiteral("ab"));

    QTest::keyPress(w.InputEditField, Qt::Key_Up);
    w.KeyTimer_Action();
    QTest::keyRelease(w.InputEditField, Qt::Key_Up);
    w.KeyTimer_Action();
    QCOMPARE(w.InputEditField->text(), QStringLiteral("score"));
    ScriptedServer::settle(30);
    QCOMPARE(f.server->received(), QByteArray("n\r\n"));
}

namespace {
// A window opened on the fakes but with the key state fed by real key events.
MainWin &OpenWithRealKeys(MainWinFixture &f)
{
    Platform platform = f.fakes.platform(f.folder.path());
    platform.keys = std::make_shared<QtKeyState>();
    f.win = std::make_unique<MainWin>(platform);
    f.win->setServerForTesting(QStringLiteral("127.0.0.1"), f.server->port());
    f.win->Event_Open();
    return *f.win;
}
}

void TestKeyPoll::quickTapBetweenTwoTicksCountsOnce()
{
    MainWinFixture f;
    MainWin &w = OpenWithRealKeys(f);
    QVERIFY(f.connect());
    w.KeyTimer->stop();
    w.KeyTimer_Action();
    // Pressed and let go within a few milliseconds, with no tick in between.
    QTest::keyPress(w.InputEditField, Qt::Key_8, Qt::KeypadModifier);
    QTest::keyRelease(w.InputEditField, Qt::Key_8, Qt::KeypadModifier, 20);
    for (int i = 0; i < 4; ++i)
        w.KeyTimer_Action();
    QCOMPARE(f.server->receivedSettled("n\r\n"), QByteArray("n\r\n"));
    // Two taps with a tick that sees no key between them are two moves.
    QTest::keyClick(w.InputEditField, Qt::Key_2, Qt::KeypadModifier);
    w.KeyTimer_Action();
    w.KeyTimer_Action();
    QTest::keyClick(w.InputEditField, Qt::Key_2, Qt::KeypadModifier);
    for (int i = 0; i < 4; ++i)
        w.KeyTimer_Action();
    QCOMPARE(f.server->receivedSettled("n\r\ns\r\ns\r\n"), QByteArray("n\r\ns\r\ns\r\n"));
}

void TestKeyPoll::pollGoesOnWhileTheCommandWindowIsInFront()
{
    // Keypad "*" opens the enter-command window, which takes the keyboard; the keypad
    // still moves, with the poll's own timer, while it is in front.
    MainWinFixture f;
    MainWin &w = OpenWithRealKeys(f);
    QVERIFY(f.connect());
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QTest::keyClick(w.InputEditField, Qt::Key_Asterisk, Qt::KeypadModifier, 60);
    QTRY_VERIFY(w.commandWin && w.commandWin->isVisible());
    w.commandWin->activateWindow();
    QTRY_VERIFY(w.commandWin->isActiveWindow() && !w.isActiveWindow());
    QTest::qWait(120);
    QVERIFY(w.KeyTimer->isActive());
    QTest::keyPress(w.commandWin->CommandEditField, Qt::Key_8, Qt::KeypadModifier);
    QTest::qWait(120);
    QTest::keyRelease(w.commandWin->CommandEditField, Qt::Key_8, Qt::KeypadModifier);
    QVERIFY(f.server->waitForReceived("n\r\n", 2000));
    QCOMPARE(w.commandWin->CommandEditField->toPlainText(), QString());
}

namespace {
// Connected, in front and active, with the poll ticked by hand.
bool ConnectedInFront(MainWinFixture &f)
{
    if (!f.connect())
        return false;
    f.win->KeyTimer->stop();
    f.win->show();
    f.win->activateWindow();
    return QTest::qWaitForWindowActive(f.win.get());
}

// A key press and release sent where the keyboard goes now: an open menu, else the focus.
void Click(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget *target = QApplication::activePopupWidget();
    if (!target)
        target = QApplication::focusWidget();
    QVERIFY(target);
    QTest::keyClick(target, key, modifiers);
}
}

void TestKeyPoll::openMenuTakesEveryKey_data()
{
    QTest::addColumn<int>("menuKey");
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QString>("line");
    QTest::newRow("Options: down, down, escape") << int(Qt::Key_O)
        << QList<int>{Qt::Key_Down, Qt::Key_Down, Qt::Key_Escape, Qt::Key_Escape} << QStringLiteral("say hello");
    QTest::newRow("Help: up") << int(Qt::Key_H)
        << QList<int>{Qt::Key_Up, Qt::Key_Escape, Qt::Key_Escape} << QStringLiteral("say hello");
    QTest::newRow("Edit > Paste by the arrows") << int(Qt::Key_E)
        << QList<int>{Qt::Key_Down, Qt::Key_Down, Qt::Key_Return} << QStringLiteral("say hello there");
}

void TestKeyPoll::openMenuTakesEveryKey()
{
    // The arrows that move through a menu neither recall history nor empty the input line,
    // whether the menu closes before the poll's next tick or after it.
    QFETCH(int, menuKey);
    QFETCH(QList<int>, keys);
    QFETCH(QString, line);
    MainWinFixture f;
    MainWin &w = OpenWithRealKeys(f);
    QVERIFY(ConnectedInFront(f));
    QGuiApplication::clipboard()->setText(QStringLiteral(" there"));
    w.CmdHistory = {QStringLiteral("score")};
    w.InputEditField->setFocus();
    w.InputEditField->setText(QStringLiteral("say hello"));

    Click(Qt::Key(menuKey), Qt::AltModifier);
    QTRY_VERIFY(QApplication::activePopupWidget());
    for (int i = 0; i < keys.size(); ++i) {
        Click(Qt::Key(keys.at(i)));
        if (i == 0)
            w.KeyTimer_Action();   // a tick while the menu is open
    }
    for (int i = 0; i < 4; ++i)
        w.KeyTimer_Action();
    QVERIFY(!QApplication::activePopupWidget());
    QCOMPARE(w.InputEditField->text(), line);
    QCOMPARE(f.server->receivedSettled({}), QByteArray());
}

void TestKeyPoll::oneEscapeGivesTheKeyboardBack_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<int>("altKey");   // 0: opened by a click on its title
    QTest::newRow("Alt+C, Connect") << "ConnectMenu" << int(Qt::Key_C);
    QTest::newRow("a click on Edit") << "EditMenu" << 0;
    QTest::newRow("a click on Connect") << "ConnectMenu" << 0;
}

void TestKeyPoll::oneEscapeGivesTheKeyboardBack()
{
    // A menu closed by one Escape leaves no key to the menu bar: letters go to the input
    // line, Space opens no menu and Return sends the line (it never runs Log Off).
    QFETCH(QString, menu);
    QFETCH(int, altKey);
    MainWinFixture f;
    MainWin &w = OpenWithRealKeys(f);
    QVERIFY(ConnectedInFront(f));
    w.InputEditField->setFocus();

    if (altKey) {
        Click(Qt::Key(altKey), Qt::AltModifier);
    } else {
        QMenuBar *bar = w.MainMenuBar;
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(w.MainMenuBar->Menu(menu)->menuAction()).center());
    }
    QTRY_COMPARE(QApplication::activePopupWidget(), w.MainMenuBar->Menu(menu));
    Click(Qt::Key_Escape);
    QVERIFY(!QApplication::activePopupWidget());
    QCOMPARE(QApplication::focusWidget(), w.InputEditField);

    for (const QChar c : QStringLiteral("say two")) {
        QWidget *target = QApplication::activePopupWidget() ? QApplication::activePopupWidget() : QApplication::focusWidget();
        QTest::keyClicks(target, QString(c));
    }
    Click(Qt::Key_Return);
    QVERIFY(!QApplication::activePopupWidget());
    QCOMPARE(f.server->receivedSettled("say two\r\n"), QByteArray("say two\r\n"));
    QCOMPARE(w.TCPSocket1->state(), QAbstractSocket::ConnectedState);
}

void TestKeyPoll::dialogTextFieldKeepsTheKeypadAndArrows_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("button");
    QTest::newRow("friends") << "OptionsFriendsSetUp" << "FriendsEditField" << "AddFriendPushButton";
    QTest::newRow("macros") << "OptionsFKeysStartUp" << "MacroEditField" << "NextPushButton";
    QTest::newRow("speech") << "OptionsSpeech" << "OriginalEditField" << "";
    QTest::newRow("logon port") << "ConnectLogOn" << "PortNumberEditField" << "LogonNextPushButton";
    QTest::newRow("new account") << "ConnectNewAccountAvatar" << "IDEditField" << "";
}

void TestKeyPoll::dialogTextFieldKeepsTheKeypadAndArrows()
{
    // Keypad digits typed into a dialog's field are the field's; the F-keys still run their
    // macros there, and the keypad moves again once the focus is on a button.
    QFETCH(QString, item);
    QFETCH(QString, field);
    QFETCH(QString, button);
    MainWinFixture f;
    MainWin &w = OpenWithRealKeys(f);
    QVERIFY(ConnectedInFront(f));
    w.CmdHistory = {QStringLiteral("score")};
    w.InputEditField->setText(QStringLiteral("typed"));
    w.MacroKeys().Macros[0] = QStringLiteral("look");
    w.MainMenuBar->Item(item)->trigger();
    auto *edit = w.findChild<QWidget *>(field);
    QVERIFY(edit && edit->isVisible());
    edit->window()->activateWindow();
    edit->setFocus();
    QTRY_VERIFY(edit->hasFocus());
    auto text = [edit] {
        if (auto *line = qobject_cast<QLineEdit *>(edit))
            return line->text();
        return qobject_cast<QPlainTextEdit *>(edit)->toPlainText();
    };
    const QString before = text();

    for (Qt::Key key : {Qt::Key_8, Qt::Key_2}) {
        QTest::keyClick(edit, key, Qt::KeypadModifier);
        w.KeyTimer_Action();
        w.KeyTimer_Action();
    }
    for (Qt::Key key : {Qt::Key_Up, Qt::Key_Down}) {
        QTest::keyClick(edit, key);
        w.KeyTimer_Action();
        w.KeyTimer_Action();
    }
    QVERIFY2(text().contains(QStringLiteral("82")), qPrintable(text()));
    QCOMPARE(text().size(), before.size() + 2);
    QCOMPARE(w.InputEditField->text(), QStringLiteral("typed"));
    QCOMPARE(f.server->receivedSettled({}), QByteArray());

    QTest::keyClick(edit, Qt::Key_F1);
    w.KeyTimer_Action();
    w.KeyTimer_Action();
    QCOMPARE(f.server->receivedSettled("look\r\n"), QByteArray("look\r\n"));

    if (button.isEmpty())
        return;
    auto *push = w.findChild<QWidget *>(button);
    QVERIFY(push);
    push->setFocus();
    QTRY_VERIFY(push->hasFocus());
    QTest::keyClick(push, Qt::Key_8, Qt::KeypadModifier);
    w.KeyTimer_Action();
    w.KeyTimer_Action();
    QCOMPARE(f.server->receivedSettled("look\r\nn\r\n"), QByteArray("look\r\nn\r\n"));
}

QTEST_MAIN(TestKeyPoll)
#include "tst_keypoll.moc"
