// Running macros with Alt and Shift, and editing them in the macro window.
#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "input/MacroWin.h"
#include "settings/MacroOptions.h"
#include "support/MainWinFixture.h"

// QtTest runs each private slot as a test; a slot ending in _data fills the rows that its namesake
// then reads with QFETCH, once per row.
class TestMacros : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void macroLinesAreSentAsStored_data();
    void macroLinesAreSentAsStored();
    void modifiersChooseTheSlotAndShiftOnlyFillsTheInputLine_data();
    void modifiersChooseTheSlotAndShiftOnlyFillsTheInputLine();
    void windowOpensAtPageOne();
    void pagesRingWithTheirCaptions();
    void editsAreStoredWithCrBreaks();
    void cancelDropsOnlyThePageOnView();
    void textTheConnectionCannotCarryIsRefused_data();
    void textTheConnectionCannotCarryIsRefused();
    void menuBringsAnOpenWindowForwardUnchanged();
    void typingAndPastingStopAt400_data();
    void typingAndPastingStopAt400();
};

// Each row pairs the text stored in a slot with the exact bytes the server must get. Every CR in
// the stored text ends one command, and each command goes out followed by CR LF. The segment after
// the last CR is sent even when it is empty, so "look\rscore\r" splits into "look", "score" and
// "", giving "look\r\nscore\r\n\r\n". An empty macro sends no bytes at all, not even a lone CR LF.
void TestMacros::macroLinesAreSentAsStored_data()
{
    QTest::addColumn<QString>("macro");
    QTest::addColumn<QByteArray>("sent");
    QTest::newRow("one line") << "look" << QByteArray("look\r\n");
    QTest::newRow("three lines with an empty one") << "look\r\rscore" << QByteArray("look\r\n\r\nscore\r\n");
    QTest::newRow("trailing CR gives an empty last command") << "look\rscore\r"
                                                             << QByteArray("look\r\nscore\r\n\r\n");
    QTest::newRow("not trimmed") << " say hi " << QByteArray(" say hi \r\n");
    QTest::newRow("empty macro sends nothing") << "" << QByteArray();
}

void TestMacros::macroLinesAreSentAsStored()
{
    QFETCH(QString, macro);
    QFETCH(QByteArray, sent);
    MainWinFixture f;
    QVERIFY(f.connect());
    // Macros is indexed from zero, so slot 2 holds the text that DoMacro(3), the F3 key, runs.
    f.win->MacroKeys().Macros[2] = macro;
    f.win->DoMacro(3);
    // The comparison is exact, so in the empty-macro row any byte that went out fails the test.
    QCOMPARE(f.server->receivedSettled(sent), sent);
}

// Alt selects slot 10, eight past F3's slot 2, which is where the Alt-F-keys begin. Shift sends
// nothing and adds only the first line of the selected slot's text to the input line, after what
// is already there. For example, "get\rdrop" under Shift turns "x" into "xget", and an empty macro
// leaves "x" as it was.
void TestMacros::modifiersChooseTheSlotAndShiftOnlyFillsTheInputLine_data()
{
    QTest::addColumn<bool>("alt");
    QTest::addColumn<bool>("shift");
    QTest::addColumn<QString>("slotText");   // the text of the slot the key should use
    QTest::addColumn<QByteArray>("sent");
    QTest::addColumn<QString>("inputLine");
    QTest::newRow("F3") << false << false << "get\rdrop" << QByteArray("get\r\ndrop\r\n") << "x";
    QTest::newRow("Alt-F3 runs slot 10") << true << false << "sell\rbuy" << QByteArray("sell\r\nbuy\r\n") << "x";
    QTest::newRow("Shift-F3 puts the first line in") << false << true << "get\rdrop" << QByteArray() << "xget";
    QTest::newRow("Alt-Shift-F3 uses slot 10") << true << true << "sell\rbuy" << QByteArray() << "xsell";
    QTest::newRow("Shift, one line") << false << true << "get all" << QByteArray() << "xget all";
    QTest::newRow("Shift, empty macro") << false << true << "" << QByteArray() << "x";
}

void TestMacros::modifiersChooseTheSlotAndShiftOnlyFillsTheInputLine()
{
    QFETCH(bool, alt);
    QFETCH(bool, shift);
    QFETCH(QString, slotText);
    QFETCH(QByteArray, sent);
    QFETCH(QString, inputLine);
    MainWinFixture f;
    QVERIFY(f.connect());
    MainWin &w = *f.win;
    w.MacroKeys().Macros[2] = QStringLiteral("get\rdrop");
    w.MacroKeys().Macros[10] = QStringLiteral("sell\rbuy");
    // Both slots are filled with distinct text first, and only the slot the modifiers should
    // select is then overwritten with the row's text. If DoMacro read the wrong slot, the other
    // slot's text would show up in what is sent or typed.
    w.MacroKeys().Macros[alt ? 10 : 2] = slotText;
    // A non-empty starting line shows that Shift appends to the input line rather than replacing
    // it.
    w.InputEditField->setText(QStringLiteral("x"));
    // DoMacro reads the modifiers from the key state when it runs; option carries Alt.
    f.fakes.keys->option = alt;
    f.fakes.keys->shift = shift;
    w.DoMacro(3);
    QCOMPARE(f.server->receivedSettled(sent), sent);
    QCOMPARE(w.InputEditField->text(), inputLine);
}

// Opening from the menu always starts at page 1, the F1 page, which shows slot 0. The window's
// size and the offsets of its controls are checked to the pixel.
void TestMacros::windowOpensAtPageOne()
{
    MainWinFixture f;
    MainWin &w = f.open();
    w.MacroKeys().Macros[0] = QStringLiteral("look\rscore");
    w._OptionsFKeysStartUp_Action();
    MacroWin *m = w.macroWin;
    QVERIFY(m && m->isVisible());
    QCOMPARE(m->windowTitle(), QStringLiteral(" Startup and F-Keys"));
    QCOMPARE(m->size(), QSize(486, 292));
    QCOMPARE(m->item, 1);
    QCOMPARE(m->MacroStaticText->text(), QStringLiteral("F1"));
    QCOMPARE(m->GroupBox2->title(), QStringLiteral("Text for F1 Key"));
    // A stored CR is shown as a line break in the editor: "look\rscore" reads as "look\nscore".
    QCOMPARE(m->MacroEditField->toPlainText(), QStringLiteral("look\nscore"));
    QCOMPARE(m->MacroEditField->mapTo(m, QPoint(0, 0)), QPoint(19, 106));
    QCOMPARE(m->MacroStaticText->mapTo(m, QPoint(0, 0)), QPoint(11, 27));
    QVERIFY(m->StaticText1->text().startsWith(QStringLiteral("Press an F-Key or Alt-F-Key combination")));
}

// There are sixteen pages. Pages 1 to 8 are F1 to F8 and pages 9 to 16 are Alt-F1 to Alt-F8, and
// page p shows slot p-1.
void TestMacros::pagesRingWithTheirCaptions()
{
    MainWinFixture f;
    MainWin &w = f.open();
    for (int i = 0; i < 16; ++i)
        w.MacroKeys().Macros[i] = QStringLiteral("m%1").arg(i);
    w._OptionsFKeysStartUp_Action();
    MacroWin *m = w.macroWin;
    // Next sixteen times: pages 2 to 16, then back to 1.
    for (int step = 1; step <= 16; ++step) {
        m->NextPushButton->click();
        // Next wraps around: step 1 gives page 2, step 15 gives page 16, and step 16 gives 16 % 16
        // + 1 = 1.
        const int page = step % 16 + 1;
        QCOMPARE(m->item, page);
        // Page 9 is labelled Alt-F1 and page 16 is labelled Alt-F8.
        const QString key = page <= 8 ? QStringLiteral("F%1").arg(page) : QStringLiteral("Alt-F%1").arg(page - 8);
        QCOMPARE(m->MacroStaticText->text(), key);
        QCOMPARE(m->GroupBox2->title(), QStringLiteral("Text for %1 key").arg(key));
        QCOMPARE(m->MacroEditField->toPlainText(), QStringLiteral("m%1").arg(page - 1));
    }
    // Previous from page 1 wraps back to page 16.
    m->PreviousPushButton->click();
    QCOMPARE(m->item, 16);
    QCOMPARE(m->GroupBox2->title(), QStringLiteral("Text for Alt-F8 key"));
}

void TestMacros::editsAreStoredWithCrBreaks()
{
    MainWinFixture f;
    QVERIFY(f.connect());
    MainWin &w = *f.win;
    w._OptionsFKeysStartUp_Action();
    MacroWin *m = w.macroWin;
    m->MacroEditField->setFocus();
    QTest::keyClicks(m->MacroEditField, QStringLiteral("look"));
    QTest::keyClick(m->MacroEditField, Qt::Key_Return);
    QTest::keyClick(m->MacroEditField, Qt::Key_Return);
    QTest::keyClicks(m->MacroEditField, QStringLiteral("score"));
    QTest::keyClick(m->MacroEditField, Qt::Key_Return);
    QVERIFY(m->isVisible());   // Return is a line break, not a dismissal
    // Typed but not stored yet: the F-key still runs the old text.
    QCOMPARE(w.MacroKeys().Macros[0], QString());
    m->OKPushButton->click();
    // Each of the three Returns is stored as a CR, the trailing one included.
    QCOMPARE(w.MacroKeys().Macros[0], QStringLiteral("look\r\rscore\r"));
    // QTRY_VERIFY keeps the event loop running while it waits, because the pointer only clears
    // once the window has been destroyed, and that may happen after click() returns.
    QTRY_VERIFY(!w.macroWin);
    w.DoMacro(1);
    // The trailing CR sends one more, empty command.
    const QByteArray expected("look\r\n\r\nscore\r\n\r\n");
    QCOMPARE(f.server->receivedSettled(expected), expected);

    // The next opening starts afresh at page 1 with the stored text.
    w._OptionsFKeysStartUp_Action();
    // The stored CRs are shown as line breaks again when the window reopens.
    QCOMPARE(w.macroWin->MacroEditField->toPlainText(), QStringLiteral("look\n\nscore\n"));
}

// Leaving a page with Next stores that page's text. Cancel then throws away only the page on view,
// so slot 0 keeps "page one" while slot 1 stays empty.
void TestMacros::cancelDropsOnlyThePageOnView()
{
    MainWinFixture f;
    MainWin &w = f.open();
    w._OptionsFKeysStartUp_Action();
    MacroWin *m = w.macroWin;
    m->MacroEditField->setPlainText(QStringLiteral("page one"));
    m->NextPushButton->click();
    m->MacroEditField->setPlainText(QStringLiteral("page two"));
    m->CancelPushButton->click();
    QCOMPARE(w.MacroKeys().Macros[0], QStringLiteral("page one"));
    QCOMPARE(w.MacroKeys().Macros[1], QString());
    QTRY_VERIFY(!w.macroWin);
}

// Every row starts on page 2. nextPage is the page the button leads to once the text is
// acceptable; 0 marks OK, which closes the window instead.
void TestMacros::textTheConnectionCannotCarryIsRefused_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("nextPage");
    QTest::newRow("Next") << "NextPushButton" << 3;
    QTest::newRow("Previous") << "PreviousPushButton" << 1;
    QTest::newRow("OK") << "OKPushButton" << 0;
}

void TestMacros::textTheConnectionCannotCarryIsRefused()
{
    QFETCH(QString, button);
    QFETCH(int, nextPage);
    MainWinFixture f;
    MainWin &w = f.open();
    w._OptionsFKeysStartUp_Action();
    MacroWin *m = w.macroWin;
    m->NextPushButton->click();
    m->MacroEditField->setFocus();
    QTest::keyClicks(m->MacroEditField, QStringLiteral("tell "));
    // A commit string inserts text that no key click could type. U+0141 lies outside Latin-1.
    QInputMethodEvent typed;   // a letter the test's keyboard has not got
    typed.setCommitString(QStringLiteral("\u0141ukasz hi"));
    QApplication::sendEvent(m->MacroEditField, &typed);
    auto *pressed = m->findChild<QPushButton *>(button);
    QVERIFY(pressed);
    // Whichever of the three buttons is pressed, the page is refused.
    pressed->click();
    // The page stays with its text as typed, nothing is stored, and the player is told.
    QVERIFY(m->isVisible());
    QCOMPARE(m->item, 2);
    QCOMPARE(m->MacroEditField->toPlainText(), QStringLiteral("tell \u0141ukasz hi"));
    QCOMPARE(w.MacroKeys().Macros[1], QString());
    QCOMPARE(f.fakes.prompts->messages,
             QStringList{"The F2 Text field holds a character that cannot be sent to the game or kept in "
                         "the settings file; only Western European (Latin-1) letters and signs can be used."});

    // U+00C9 is inside Latin-1, so the same button now stores the text and moves on.
    m->MacroEditField->setPlainText(QStringLiteral("tell \u00c9mile hi"));
    pressed->click();
    QCOMPARE(w.MacroKeys().Macros[1], QStringLiteral("tell \u00c9mile hi"));
    // A nextPage of 0 means the OK row, where the window closes instead of changing page.
    if (nextPage)
        QCOMPARE(m->item, nextPage);
    else
        QTRY_VERIFY(!w.macroWin);
    // Only the refusal produced a message; the accepted press added none.
    QCOMPARE(f.fakes.prompts->messages.size(), 1);
}

// Choosing the menu item again brings back the same window object. It stays on page 3 with its
// unsaved text, and nothing is stored.
void TestMacros::menuBringsAnOpenWindowForwardUnchanged()
{
    MainWinFixture f;
    MainWin &w = f.open();
    w._OptionsFKeysStartUp_Action();
    MacroWin *m = w.macroWin;
    m->NextPushButton->click();
    m->NextPushButton->click();
    m->MacroEditField->setPlainText(QStringLiteral("unsaved"));
    w._OptionsFKeysStartUp_Action();
    QCOMPARE(w.macroWin.data(), m);
    QCOMPARE(m->item, 3);
    QCOMPARE(m->MacroEditField->toPlainText(), QStringLiteral("unsaved"));
    QCOMPARE(w.MacroKeys().Macros[2], QString());
}

// The editor holds at most 400 characters, and a paste is cut down to the room that is left. 390
// 'b' plus "0123456789abc" keeps only "0123456789", reaching 400. A selection of 395..400 frees 5
// characters, so 395 + 10 = 405 trims the paste to "01234". A second paste of 400 'a' adds
// nothing.
void TestMacros::typingAndPastingStopAt400_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("selectFrom");   // -1: caret at the end, nothing selected
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<int>("pastes");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("tail");
    QTest::newRow("400 pasted twice") << QString() << -1 << QString(400, QLatin1Char('a')) << 2 << 400
                                      << QStringLiteral("a");
    QTest::newRow("cut to the room left") << QString(390, QLatin1Char('b')) << -1
                                          << QStringLiteral("0123456789abc") << 1 << 400
                                          << QStringLiteral("b0123456789");
    QTest::newRow("a selection makes room") << QString(400, QLatin1Char('b')) << 395
                                            << QStringLiteral("0123456789") << 1 << 400
                                            << QStringLiteral("bbbbb01234");
    QTest::newRow("small paste fits") << QStringLiteral("look") << -1 << QStringLiteral("\nscore") << 1 << 10
                                      << QStringLiteral("look\nscore");
}

void TestMacros::typingAndPastingStopAt400()
{
    QFETCH(QString, start);
    QFETCH(int, selectFrom);
    QFETCH(QString, pasted);
    QFETCH(int, pastes);
    QFETCH(int, length);
    QFETCH(QString, tail);
    MainWinFixture f;
    MainWin &w = f.open();
    w._OptionsFKeysStartUp_Action();
    LimitedTextEdit *edit = w.macroWin->MacroEditField;
    edit->setPlainText(start);
    // End puts both the anchor and the caret at 400. setPosition with KeepAnchor then moves only
    // the caret, which selects the characters from selectFrom to the end.
    QTextCursor c = edit->textCursor();
    c.movePosition(QTextCursor::End);
    if (selectFrom >= 0)
        c.setPosition(selectFrom, QTextCursor::KeepAnchor);
    edit->setTextCursor(c);
    QApplication::clipboard()->setText(pasted);
    for (int i = 0; i < pastes; ++i)
        edit->paste();
    QCOMPARE(edit->toPlainText().size(), length);
    QVERIFY(edit->toPlainText().endsWith(tail));

    // Typing at the limit adds nothing, Return included; deleting makes room again.
    const QString before = edit->toPlainText();
    // Only the rows that end at the limit test typing.
    if (before.size() == 400) {
        QTest::keyClicks(edit, QStringLiteral("zz"));
        // Return inserts a newline character, so it is refused at the limit like any other
        // character.
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(edit->toPlainText(), before);
        // Backspace frees one place, so only the first of the two z's fits: the length is back to
        // 400 and the text ends in 'z'.
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, QStringLiteral("zz"));
        QCOMPARE(edit->toPlainText().size(), 400);
        QVERIFY(edit->toPlainText().endsWith(QLatin1Char('z')));
    }
}

QTEST_MAIN(TestMacros)
#include "tst_macros.moc"
