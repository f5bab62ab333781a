// The font window as a player uses it: its controls, the sample that follows the fields, the
// comms code check, Default, OK, Cancel and the close box, one window at a time, and the
// choice kept across Quit and the next start.
#include <QFile>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "FontTestSupport.h"
#include "mainwindow/FontWin.h"
#include "mainwindow/Fonts.h"
#include "mainwindow/FormWidgets.h"
#include "settings/WindowOptions.h"
#include "support/MainWinFixture.h"

namespace {
const QString kRefused = QStringLiteral("The Comms Text Color string must have\rfive numerals between 0 and 9");

// Scrolls the row into view first, because a row outside the viewport has a rectangle the click
// would miss; a failed QVERIFY here returns from this helper only, so the caller runs on and the
// test is still marked failed.
void ClickRow(ListBox *list, int row)
{
    ListRow *item = list->topLevelItem(row);
    QVERIFY(item);
    list->scrollToItem(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
}

// Collects the column-0 text of every top-level row in display order, so a comparison checks both
// the contents and the order of the list.
QStringList Rows(ListBox *list)
{
    QStringList rows;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        rows.append(list->topLevelItem(i)->text(0));
    return rows;
}

// Lists the selected rows in the order selectedItems() gives them; the tests compare it only with
// an empty list or a one-row list, so that order never matters.
QStringList SelectedRows(ListBox *list)
{
    QStringList rows;
    for (ListRow *item : list->selectedItems())
        rows.append(item->text(0));
    return rows;
}

// The sample shows the chosen font colour through the WindowText role of its palette, not through
// its font.
QColor SampleColor(FontWin *win)
{
    return win->SampleStaticText->palette().color(QPalette::WindowText);
}

// The five values the font window can change; the defaulted == compares every field, so a single
// check shows that nothing stored moved.
struct Stored {
    QString name, style, size, comms;
    QColor color;
    bool operator==(const Stored &) const = default;
};

// Reads through Options() while the tests write through Look(), so a comparison here checks the
// values as the rest of the window reads them.
Stored StoredIn(const MainWin &w)
{
    const WindowOptions &o = w.Options();
    return {o.FontName, o.FontStyle, o.FontSize, o.CommsColorString, o.FontColor};
}

// A main window with a choice stored that differs from the defaults everywhere.
MainWin &OpenWithChoice(MainWinFixture &f)
{
    MainWin &w = f.open();
    w.Look().FontName = QStringLiteral("DejaVu Serif");
    w.Look().FontStyle = QStringLiteral("Italic");
    w.Look().FontSize = QStringLiteral("16");
    w.Look().FontColor = QColor(0, 0, 128);
    w.Look().CommsColorString = QStringLiteral("12345");
    // Applies the stored choice to the panes, so a test can tell a stored change from none:
    // commsCode, for example, checks that MainEditField still shows "DejaVu Serif" after a
    // refusal.
    w.SetEditFieldFonts();
    w.SetListBoxFonts();
    return w;
}
}

// Each slot builds its own MainWinFixture, so no window, stored choice or prompt record carries
// over from one test to the next.
class TestFontWin : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void controlsInPlace();
    void opensWithStoredValues_data();
    void opensWithStoredValues();
    void sampleFollowsFields();
    void listClicksFillFields();
    void commsCode_data();
    void commsCode();
    void commsFieldTakesFiveCharacters();
    void okStoresAndApplies();
    void returnAnywherePressesOk_data();
    void returnAnywherePressesOk();
    void defaultThenCancelOrOk();
    void colourPicker();
    void oneWindowAtATime();
    void sortFonts();
    void choiceSurvivesQuitAndNewStart();
};

void TestFontWin::controlsInPlace()
{
    MainWinFixture f;
    MainWin &w = f.open();
    FontWin *win = OpenFontWindow(w);
    QVERIFY(win);
    QVERIFY(win->isVisible());
    QVERIFY(!win->isModal());
    QCOMPARE(win->windowTitle(), QStringLiteral("Window Fonts"));
    // Equal minimum and maximum sizes fix the window at 386 by 393; the missing maximize button
    // matches that, while minimize and close stay available.
    QCOMPARE(win->size(), QSize(386, 393));
    QCOMPARE(win->minimumSize(), win->maximumSize());
    QVERIFY(!(win->windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(win->windowFlags() & Qt::WindowMinimizeButtonHint);
    QVERIFY(win->windowFlags() & Qt::WindowCloseButtonHint);

    // name, place in the window, caption or text, in the focus order
    const struct {
        const char *name;
        QRect rect;
        const char *text;
    } controls[] = {
        {"NameListBox", {20, 65, 125, 157}, ""},
        {"CancelPushButton", {213, 341, 70, 30}, "Cancel"},
        {"StaticText2", {20, 12, 100, 20}, "Font"},
        {"OKPushButton", {296, 341, 70, 30}, "OK"},
        {"StyleListBox", {158, 65, 125, 157}, ""},
        {"SizeListBox", {296, 65, 70, 157}, ""},
        {"StaticText1", {158, 12, 107, 20}, "Style"},
        {"StaticText3", {296, 12, 69, 20}, "Size"},
        {"FontColorRectangle", {117, 307, 50, 25}, ""},
        {"NameEditField", {20, 36, 125, 25}, ""},
        {"StyleEditField", {158, 36, 125, 25}, ""},
        {"SizeEditField", {296, 36, 70, 25}, ""},
        {"StaticText4", {20, 309, 85, 20}, "Font Color"},
        {"DefaultPushButton", {132, 341, 70, 30}, "Default"},
        {"GroupBox1", {22, 235, 343, 59}, "Sample Font"},
        {"SampleStaticText", {37, 252, 314, 32}, "AaBbYyZz"},
        {"SortFontsPushButton", {20, 341, 100, 30}, "Sort Fonts"},
        {"CommTextColorEditField", {296, 307, 70, 25}, ""},
        {"StaticText5", {183, 308, 111, 22}, "Comms Colors"},
    };
    // Filled in table order with the controls that take Tab focus, so the table's order is also
    // the expected Tab order: moving a row changes what the focus walk below expects.
    QList<QWidget *> focusable;
    for (const auto &c : controls) {
        auto *control = win->findChild<QWidget *>(QLatin1String(c.name));
        QVERIFY2(control, c.name);
        // mapTo(win) measures from the window itself, so a nested control such as SampleStaticText
        // (37,252) is in window coordinates, not relative to GroupBox1 at (22,235).
        QCOMPARE(QRect(control->mapTo(win, QPoint(0, 0)), control->size()), c.rect);
        QString text;
        if (auto *b = qobject_cast<QPushButton *>(control))
            text = b->text();
        else if (auto *l = qobject_cast<QLabel *>(control))
            text = l->text();
        else if (auto *g = qobject_cast<QGroupBox *>(control))
            text = g->title();
        // Text checks skip line edits, whose text comes from the stored choice; list boxes and the
        // colour rectangle match none of the three casts, keep an empty text and so match their ""
        // entries.
        if (!qobject_cast<QLineEdit *>(control))
            QCOMPARE(text, QLatin1String(c.text));
        // Only controls that Tab can reach join the expected focus order; labels drop out here.
        if (control->focusPolicy() & Qt::TabFocus)
            focusable.append(control);
    }
    QVERIFY(win->OKPushButton->isDefault());
    QCOMPARE(win->SampleStaticText->alignment() & Qt::AlignCenter, Qt::AlignCenter);
    // Tab walks the controls in the order they were made.
    for (int i = 0; i + 1 < focusable.size(); ++i) {
        // nextInFocusChain also passes through widgets Tab skips, such as labels, so the loop
        // steps over them to find the next real stop before comparing it with the table's next
        // entry.
        QWidget *next = focusable.at(i)->nextInFocusChain();
        while (next && !(next->focusPolicy() & Qt::TabFocus))
            next = next->nextInFocusChain();
        QCOMPARE(next, focusable.at(i + 1));
    }
    // The size list is a fixed set of twelve sizes, from 8 up to 28.
    QCOMPARE(Rows(win->SizeListBox), QStringList({"8", "9", "10", "12", "14", "16", "18", "20", "22", "24", "26", "28"}));
    QCOMPARE(Rows(win->StyleListBox), QStringList({"Normal", "Bold", "Italic", "Bold Italic"}));
    // The font list matches the font database's family list exactly and in the same order, so it
    // is not sorted when the window opens.
    QCOMPARE(Rows(win->NameListBox), QFontDatabase::families());
    // With the fixture's values, neither the name list nor the size list has a row selected when
    // the window opens.
    QVERIFY(SelectedRows(win->NameListBox).isEmpty() && SelectedRows(win->SizeListBox).isEmpty());
}

// Only exact style names from the style list select a row and make the sample bold or italic;
// "Heavy" and "" select nothing and leave the sample plain.
void TestFontWin::opensWithStoredValues_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<QStringList>("selected");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    QTest::newRow("Bold") << "Bold" << QStringList{"Bold"} << true << false;
    QTest::newRow("Bold Italic") << "Bold Italic" << QStringList{"Bold Italic"} << true << true;
    QTest::newRow("unknown") << "Heavy" << QStringList{} << false << false;
    QTest::newRow("empty") << "" << QStringList{} << false << false;
}

void TestFontWin::opensWithStoredValues()
{
    QFETCH(QString, style);
    QFETCH(QStringList, selected);
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    MainWinFixture f;
    MainWin &w = OpenWithChoice(f);
    w.Look().FontStyle = style;
    w.Look().CommsColorString = QStringLiteral("9876543");   // longer than typing allows: shown whole
    FontWin *win = OpenFontWindow(w);
    QVERIFY(win);
    QCOMPARE(win->NameEditField->text(), QStringLiteral("DejaVu Serif"));
    QCOMPARE(win->StyleEditField->text(), style);
    QCOMPARE(win->SizeEditField->text(), QStringLiteral("16"));
    // The stored comms code is shown whole, even though typing is held to five characters.
    QCOMPARE(win->CommTextColorEditField->text(), QStringLiteral("9876543"));
    QCOMPARE(win->FontColorRectangle->FillColor, QColor(0, 0, 128));
    QCOMPARE(SelectedRows(win->StyleListBox), selected);
    const QFont sample = win->SampleStaticText->font();
    QCOMPARE(sample.family(), QStringLiteral("DejaVu Serif"));
    // The stored size "16" is a string; the sample reads it as 16.0 points.
    QCOMPARE(sample.pointSizeF(), 16.0);
    QCOMPARE(sample.bold(), bold);
    QCOMPARE(sample.italic(), italic);
    QCOMPARE(SampleColor(win), QColor(0, 0, 128));
}

void TestFontWin::sampleFollowsFields()
{
    MainWinFixture f;
    MainWin &w = OpenWithChoice(f);
    // Clearing the stored style makes the field open empty, so each key click below adds one more
    // letter of the target.
    w.Look().FontStyle.clear();
    FontWin *win = OpenFontWindow(w);
    QVERIFY(win);

    // Style typed letter by letter: only the four names change the sample.
    const QString target = QStringLiteral("Bold Italic");
    // After n keys the field holds target.left(n): "Bold" completes at n = 4 and sets bold; "Bold
    // " through "Bold Itali" are not names, so the sample stays as it was, bold; only n = 11,
    // "Bold Italic", adds italic.
    for (int n = 1; n <= target.size(); ++n) {
        QTest::keyClick(win->StyleEditField, target.at(n - 1).toLatin1());
        const QFont sample = win->SampleStaticText->font();
        const bool boldYet = n >= 4;
        QVERIFY2(sample.bold() == boldYet, qPrintable(target.left(n)));
        QVERIFY2(sample.italic() == (n == target.size()), qPrintable(target.left(n)));
    }
    // Typing "Normal" clears both bold and italic that the letter-by-letter loop left on.
    Retype(win->StyleEditField, QStringLiteral("Normal"));
    QVERIFY(!win->SampleStaticText->font().bold() && !win->SampleStaticText->font().italic());

    const struct {
        const char *typed;
        qreal points;   // 0: the standard size
    } sizes[] = {{"12.5", 12.5}, {"0", 0}, {"", 0}, {"abc", 0}, {"100000", kMaxFontSize}, {"-5", 0}, {"22", 22}};
    for (const auto &s : sizes) {
        Retype(win->SizeEditField, QLatin1String(s.typed));
        const qreal expected = s.points == 0 ? SystemFont().pointSizeF() : s.points;
        // qFuzzyCompare suits the qreal sizes; the expected value is never 0 here, because the
        // table's 0 was replaced with the system size above.
        QVERIFY2(qFuzzyCompare(win->SampleStaticText->font().pointSizeF(), expected), s.typed);
    }

    Retype(win->NameEditField, QStringLiteral("DejaVu Sans Mono"));
    QCOMPARE(win->SampleStaticText->font().family(), QStringLiteral("DejaVu Sans Mono"));
    // "System" is mapped to the system font's family instead of being looked up as a family name.
    Retype(win->NameEditField, QStringLiteral("System"));
    QCOMPARE(win->SampleStaticText->font().family(), SystemFont().family());
    // Typing changes nothing stored.
    QCOMPARE(w.Look().FontName, QStringLiteral("DejaVu Serif"));
    // The sample follows the fields, but the stored size stays "16".
    QCOMPARE(w.Look().FontSize, QStringLiteral("16"));
}

void TestFontWin::listClicksFillFields()
{
    MainWinFixture f;
    MainWin &w = OpenWithChoice(f);
    FontWin *win = OpenFontWindow(w);
    QVERIFY(win);
    // Style row 1 is "Bold"; a click fills the field, makes the sample bold and leaves that row as
    // the only one selected.
    ClickRow(win->StyleListBox, 1);
    QCOMPARE(win->StyleEditField->text(), QStringLiteral("Bold"));
    QVERIFY(win->SampleStaticText->font().bold());
    QCOMPARE(SelectedRows(win->StyleListBox), QStringList{"Bold"});
    // Size row 11, the last of the twelve, is "28".
    ClickRow(win->SizeListBox, 11);
    QCOMPARE(win->SizeEditField->text(), QStringLiteral("28"));
    QCOMPARE(win->SampleStaticText->font().pointSizeF(), 28.0);
    const int last = win->NameListBox->topLevelItemCount() - 1;
    // Guards against an empty font database before clicking the last family; ClickRow scrolls it
    // into view first.
    QVERIFY(last >= 0);
    ClickRow(win->NameListBox, last);
    QCOMPARE(win->NameEditField->text(), QFontDatabase::families().last());
    QCOMPARE(win->SampleStaticText->font().family(), QFontDatabase::families().last());
}

void TestFontWin::commsCode_data()
{
    // A null typed value leaves the field as the stored code; an empty one clears it. "12345ab" is
    // accepted but "1234x67" is refused, so only the first five characters are checked, and a
    // longer code is stored whole.
    QTest::addColumn<QString>("stored");   // CommsColorString when the window opens
    QTest::addColumn<QString>("typed");    // what the player types over it; null: nothing
    QTest::addColumn<bool>("accepted");
    QTest::newRow("five digits") << "" << "54321" << true;
    QTest::newRow("four digits") << "" << "1234" << false;
    QTest::newRow("letter among them") << "" << "12a45" << false;
    QTest::newRow("blank first") << "" << " 1234" << false;
    QTest::newRow("empty") << "12345" << "" << false;
    QTest::newRow("nothing stored, nothing typed") << "" << QString() << false;
    QTest::newRow("stored long code") << "1234567" << QString() << true;
    QTest::newRow("stored long code, letter late") << "12345ab" << QString() << true;
    QTest::newRow("stored long code, letter early") << "1234x67" << QString() << false;
}

void TestFontWin::commsCode()
{
    QFETCH(QString, stored);
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    MainWinFixture f;
    MainWin &w = OpenWithChoice(f);
    w.Look().CommsColorString = stored;
    const Stored before = StoredIn(w);
    FontWin *win = OpenFontWindow(w);
    QVERIFY(win);
    // The font name is changed as well, so the accepted rows can show the whole choice was stored
    // and the refused rows that none of it was.
    Retype(win->NameEditField, QStringLiteral("DejaVu Sans"));
    if (!typed.isNull())
        Retype(win->CommTextColorEditField, typed);
    // Taken just before OK, so both branches can compare the field's text against what OK saw.
    const QString code = win->CommTextColorEditField->text();
    QTest::mouseClick(win->OKPushButton, Qt::LeftButton);
    // The short wait lets the event loop handle the window's closing, so w.fontWin is clear before
    // the accepted branch checks it.
    QTest::qWait(20);

    if (accepted) {
        QVERIFY(f.fakes.prompts->messages.isEmpty());
        QVERIFY(!w.fontWin);
        QCOMPARE(w.Look().CommsColorString, code);
        QCOMPARE(w.Look().FontName, QStringLiteral("DejaVu Sans"));
    } else {
        // A refusal gives exactly one message, keeps the window open with the typed values, stores
        // nothing and leaves the main pane's font as it was.
        QCOMPARE(f.fakes.prompts->messages, QStringList{kRefused});
        QVERIFY(w.fontWin);
        QVERIFY(win->isVisible());
        QCOMPARE(win->CommTextColorEditField->text(), code);
        QCOMPARE(win->NameEditField->text(), QStringLiteral("DejaVu Sans"));
        QVERIFY(StoredIn(w) == before);
        QCOMPARE(w.MainEditField->font().family(), before.name);
    }
}

void TestFontWin::commsFieldTakesFiveCharacters()
{
    MainWinFixture f;
    MainWin &w = OpenWithChoice(f);
    FontWin *win = OpenFontWindow(w);
    QVERIFY(win);
    // Typing seven digits keeps the first five: "9876543" becomes "98765".
    Retype(win->CommTextColorEditField, QStringLiteral("9876543"));
    QCOMPARE(win->CommTextColorEditField->text(), QStringLiteral("98765"));

    // A longer stored code can be shortened, not lengthened.
    win->close();
    w.Look().CommsColorString = QStringLiteral("1234567");
    // Reopening through the menu action makes the new window read the seven-character code stored
    // just above.
    Choose(w, "OptionsFonts");
    win = w.fontWin;
    QVERIFY(win);
    QLineEdit *comms = win->CommTextColorEditField;
    comms->setFocus();
    // end(false) puts the cursor after the last character without selecting, so the keys below act
    // at the end. A digit is refused at seven and still at six characters, while Backspace works.
    comms->end(false);
    QTest::keyClick(comms, Qt::Key_8);
    QCOMPARE(comms->text(), QStringLiteral("1234567"));
    QTest::keyClick(comms, Qt::Key_Backspace);
    QCOMPARE(comms->text(), QStringLiteral("123456"));
    QTest::keyClick(comms, Qt::Key_9);
    QCOMPARE(comms->text(), QStringLiteral("123456"));
}

void TestFontWin::okStoresAndApplies()
{
    MainWinFixture f;
    // Set before the window opens, so colour requests are answered from colorAnswer and messages
    // are recorded in this object.
    auto prompts = std::make_shared<ColorPickerPrompts>();
    f.fakes.prompts = prompts;
    MainWin &w = OpenWithChoice(f);
    FontWin *win = OpenFontWindow(w);
    QVERIFY(win);
    TypeChoice(win, QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Bold"), QStringLiteral("14"),
               QStringLiteral("01290"));
    prompts->colorAnswer = QColor(0, 160, 0);
    // The click asks the picker, which answers (0,160,0); the rectangle takes that colour.
    QTest::mouseClick(win->FontColorRectangle, Qt::LeftButton);
    // Return in a field presses OK, the default button.
    QTest::keyClick(win->SizeEditField, Qt::Key_Return);
    // OK closes the window through the event loop, so this waits for fontWin to clear before
    // checking what was stored.
    QTRY_VERIFY(!w.fontWin);

    // The braced Stored is in parentheses because its commas would otherwise split the macro's
    // argument.
    QVERIFY(StoredIn(w) == (Stored{"DejaVu Sans Mono", "Bold", "14", "01290", QColor(0, 160, 0)}));
    QCOMPARE(w.MainEditField->font().family(), QStringLiteral("DejaVu Sans Mono"));
    QVERIFY(w.MainEditField->font().bold());
    // The new size reaches the list panes too, not only the edit fields.
    QCOMPARE(w.PlayerListBox->font().pointSizeF(), 14.0);
    QCOMPARE(w.StoryEditField->palette().color(QPalette::Text), QColor(0, 160, 0));
    // Digit "0" takes the text colour just chosen.
    QCOMPARE(w.CommsColor.mid(0, 5), QVector<QColor>({QColor(0, 160, 0), QColor(255, 0, 0), QColor(0, 0, 255),
                                                      QColor(190, 190, 190), QColor(0, 160, 0)}));
}

void TestFontWin::returnAnywherePressesOk_data()
{
    // A null keyboardOn leaves the focus where the window put it on opening; the keypad row sends
    // Enter with KeypadModifier in place of Return.
    QTest::addColumn<QString>("keyboardOn");   // objectName of the control with the keyboard; "" as it opens
    QTest::addColumn<QString>("comms");
    QTest::addColumn<bool>("keypad");
    QTest::newRow("as it opens") << QString() << "01290" << false;
    QTest::newRow("font list") << "NameListBox" << "01290" << false;
    QTest::newRow("style list") << "StyleListBox" << "01290" << false;
    QTest::newRow("size list") << "SizeListBox" << "01290" << false;
    QTest::newRow("size list, keypad Enter") << "SizeListBox" << "01290" << true;
    QTest::newRow("a field") << "StyleEditField" << "01290" << false;
    QTest::newRow("a button") << "SortFontsPushButton" << "01290" << false;
    QTest::newRow("comms code refused") << "NameListBox" << "12x45" << false;
    QTest::newRow("comms code refused, in a field") << "CommTextColorEditField" << "12x45" << false;
}

void TestFontWin::returnAnywherePressesOk()
{
    QFETCH(QString, keyboardOn);
    QFETCH(QString, comms);
    QFETCH(bool, keypad);
    MainWinFixture f;
    MainWin &w = OpenWithChoice(f);
    const Stored before = StoredIn(w);
    FontWin *win = OpenFontWindow(w);
    QVERIFY(win);
    TypeChoice(win, QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Bold"), QStringLiteral("14"), comms);
    // The named control takes the focus, and the key goes to whatever holds it, so each row checks
    // that this control passes Return or Enter on to OK.
    if (!keyboardOn.isEmpty()) {
        auto *control = win->findChild<QWidget *>(keyboardOn);
        QVERIFY(control);
        control->setFocus();
    }
    QWidget *focused = win->focusWidget();
    QVERIFY(focused);
    QTest::keyClick(focused, keypad ? Qt::Key_Enter : Qt::Key_Return, keypad ? Qt::KeypadModifier : Qt::NoModifier);

    if (comms == QLatin1String("01290")) {
        QTRY_VERIFY(!w.fontWin);
        // No colour was picked, so the stored colour is the one from before.
        QVERIFY(StoredIn(w) == (Stored{"DejaVu Sans Mono", "Bold", "14", "01290", before.color}));
        QVERIFY(f.fakes.prompts->messages.isEmpty());
    } else {
        // OK pressed once: one refusal, and the window stays with the choice.
        QCOMPARE(f.fakes.prompts->messages, QStringList{kRefused});
        QVERIFY(w.fontWin && win->isVisible());
        QVERIFY(StoredIn(w) == before);
    }
}

void TestFontWin::defaultThenCancelOrOk()
{
    // Runs the Default path twice, once ending in Cancel and once in OK, with a new fixture on
    // each pass so the second starts from the same stored choice.
    for (const bool ok : {false, true}) {
        MainWinFixture f;
        MainWin &w = OpenWithChoice(f);
        const Stored before = StoredIn(w);
        FontWin *win = OpenFontWindow(w);
        QVERIFY(win);
        QTest::mouseClick(win->DefaultPushButton, Qt::LeftButton);
        // Default fills the fields with "System", "Normal", size "0", code "12345" and black, and
        // updates the sample, which shows the system family and size, but stores nothing until OK.
        QCOMPARE(win->NameEditField->text(), QStringLiteral("System"));
        QCOMPARE(win->StyleEditField->text(), QStringLiteral("Normal"));
        QCOMPARE(win->SizeEditField->text(), QStringLiteral("0"));
        QCOMPARE(win->CommTextColorEditField->text(), QStringLiteral("12345"));
        QCOMPARE(win->FontColorRectangle->FillColor, QColor(Qt::black));
        QCOMPARE(SampleColor(win), QColor(Qt::black));
        const QFont sample = win->SampleStaticText->font();
        QCOMPARE(sample.family(), SystemFont().family());
        QVERIFY(!sample.bold() && !sample.italic());
        QCOMPARE(sample.pointSizeF(), SystemFont().pointSizeF());
        QVERIFY(StoredIn(w) == before);

        // Cancel keeps the stored choice as before; OK stores exactly the default values shown,
        // with size still the string "0".
        QTest::mouseClick(ok ? win->OKPushButton : win->CancelPushButton, Qt::LeftButton);
        QTRY_VERIFY(!w.fontWin);
        if (ok)
            QVERIFY(StoredIn(w) == (Stored{"System", "Normal", "0", "12345", QColor(Qt::black)}));
        else
            QVERIFY(StoredIn(w) == before);
    }
}

void TestFontWin::colourPicker()
{
    MainWinFixture f;
    auto prompts = std::make_shared<ColorPickerPrompts>();
    f.fakes.prompts = prompts;
    MainWin &w = OpenWithChoice(f);
    FontWin *win = OpenFontWindow(w);
    QVERIFY(win);

    // An empty answer stands for a cancelled picker: the rectangle and sample keep (0,0,128).
    prompts->colorAnswer.reset();
    QTest::mouseClick(win->FontColorRectangle, Qt::LeftButton);
    QCOMPARE(win->FontColorRectangle->FillColor, QColor(0, 0, 128));
    QCOMPARE(SampleColor(win), QColor(0, 0, 128));

    prompts->colorAnswer = QColor(Qt::white);
    QTest::mouseClick(win->FontColorRectangle, Qt::LeftButton);
    QCOMPARE(win->FontColorRectangle->FillColor, QColor(Qt::white));
    QCOMPARE(SampleColor(win), QColor(Qt::white));
    // Each click on the rectangle makes one picker request, and each request carries the title
    // "Select Font Color".
    QCOMPARE(prompts->pickerRequests.size(), 2);
    for (const auto &request : prompts->pickerRequests) {
        QCOMPARE(request.title, QStringLiteral("Select Font Color"));
        QCOMPARE(request.initial, QColor(Qt::white));
    }
    // Picking a colour changes only the window; the stored colour stays (0,0,128) until OK.
    QCOMPARE(w.Look().FontColor, QColor(0, 0, 128));
}

void TestFontWin::oneWindowAtATime()
{
    MainWinFixture f;
    MainWin &w = OpenWithChoice(f);
    Choose(w, "OptionsFonts");
    FontWin *first = w.fontWin;
    QVERIFY(first);
    Retype(first->NameEditField, QStringLiteral("typed so far"));
    // "77" is shorter than five characters; a partly typed code stays in the field.
    Retype(first->CommTextColorEditField, QStringLiteral("77"));
    // Choosing the menu item again brings back the same window, with what was typed kept, and adds
    // no second FontWin.
    Choose(w, "OptionsFonts");
    QCOMPARE(w.fontWin.data(), first);
    QCOMPARE(w.findChildren<FontWin *>().size(), 1);
    QCOMPARE(first->NameEditField->text(), QStringLiteral("typed so far"));
    QCOMPARE(first->CommTextColorEditField->text(), QStringLiteral("77"));

    // The close box stores nothing, and the next window starts from what is stored.
    const Stored before = StoredIn(w);
    // The close box stores nothing, and the next window shows the stored "DejaVu Serif" and
    // "12345", not the typed "typed so far" and "77".
    first->close();
    QTRY_VERIFY(!w.fontWin);
    QVERIFY(StoredIn(w) == before);
    Choose(w, "OptionsFonts");
    QVERIFY(w.fontWin);
    QCOMPARE(w.fontWin->NameEditField->text(), QStringLiteral("DejaVu Serif"));
    QCOMPARE(w.fontWin->CommTextColorEditField->text(), QStringLiteral("12345"));
}

void TestFontWin::sortFonts()
{
    MainWinFixture f;
    MainWin &w = OpenWithChoice(f);
    FontWin *win = OpenFontWindow(w);
    QVERIFY(win);
    // Two names that differ in case only, and one that a case-blind order puts between.
    for (const char *name : {"zeta", "Alpha", "alpha", "Beta"})
        win->NameListBox->addTopLevelItem(new ListRow(QStringList{QLatin1String(name)}));
    // Sorting twice gives the same list, so the second sort reorders nothing, including the two
    // names that differ only in case.
    QTest::mouseClick(win->SortFontsPushButton, Qt::LeftButton);
    const QStringList once = Rows(win->NameListBox);
    QTest::mouseClick(win->SortFontsPushButton, Qt::LeftButton);
    QCOMPARE(Rows(win->NameListBox), once);
    // Every row is kept: the four added names, including the two that differ only in case, are
    // neither dropped nor merged.
    QCOMPARE(once.size(), QFontDatabase::families().size() + 4);
    const int alpha = once.indexOf(QStringLiteral("Alpha"));
    QCOMPARE(once.mid(alpha, 3), QStringList({"Alpha", "alpha", "Beta"}));
    for (int i = 0; i + 1 < once.size(); ++i)
        QVERIFY(once.at(i).compare(once.at(i + 1), Qt::CaseInsensitive) <= 0);
    // Sorting does not change the name field, which still shows the stored "DejaVu Serif".
    QCOMPARE(win->NameEditField->text(), QStringLiteral("DejaVu Serif"));
    // Clicking by the sorted position fills the field with that row's name: alpha + 2 is "Beta".
    ClickRow(win->NameListBox, alpha + 2);
    QCOMPARE(win->NameEditField->text(), QStringLiteral("Beta"));
}

void TestFontWin::choiceSurvivesQuitAndNewStart()
{
    MainWinFixture f;
    auto prompts = std::make_shared<ColorPickerPrompts>();
    // One fixture serves both starts, so the second window opens on what the first one left
    // behind.
    f.fakes.prompts = prompts;
    {
        // The first window is used inside its own block, so its reference goes out of scope before
        // f.win.reset() destroys it.
        MainWin &w = f.open();
        prompts->colorAnswer = QColor(30, 30, 30);
        // The background colour is chosen through the menu with the picker answering (30,30,30);
        // it is checked after the restart alongside the font choice.
        Choose(w, "OptionsBackgroundColour");
        FontWin *win = OpenFontWindow(w);
        QVERIFY(win);
        TypeChoice(win, QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Bold Italic"), QStringLiteral("12.5"),
                   QStringLiteral("12345"));
        prompts->colorAnswer = QColor(230, 230, 200);
        QTest::mouseClick(win->FontColorRectangle, Qt::LeftButton);
        QTest::mouseClick(win->OKPushButton, Qt::LeftButton);
        QTRY_VERIFY(!w.fontWin);
        // Quit is called before the window is destroyed, and the second start expects every value
        // chosen here.
        w._FileQuit_Action();
    }
    f.win.reset();

    MainWin &w = f.open();
    // The size "12.5" comes back as the string "12.5", with its fraction.
    QVERIFY(StoredIn(w) == (Stored{"DejaVu Sans Mono", "Bold Italic", "12.5", "12345", QColor(230, 230, 200)}));
    QCOMPARE(w.Look().background, QColor(30, 30, 30));
    // Every text pane gets the font, the text colour and the background colour after the restart.
    for (QWidget *pane : w.TextPanes()) {
        const QFont font = pane->font();
        QVERIFY2(font.family() == QStringLiteral("DejaVu Sans Mono") && font.bold() && font.italic()
                     && font.pointSizeF() == 12.5,
                 qPrintable(pane->objectName()));
        QCOMPARE(pane->palette().color(QPalette::Text), QColor(230, 230, 200));
        QCOMPARE(pane->palette().color(QPalette::Base), QColor(30, 30, 30));
    }
    // With the code "12345", entry 0 is (255,0,0), not the text colour (230,230,200).
    QCOMPARE(w.CommsColor.at(0), QColor(255, 0, 0));
    Choose(w, "OptionsFonts");
    QVERIFY(w.fontWin);
    QCOMPARE(w.fontWin->SizeEditField->text(), QStringLiteral("12.5"));
    QCOMPARE(w.fontWin->FontColorRectangle->FillColor, QColor(230, 230, 200));
    // No message appeared at any point: the code was accepted and nothing else was prompted.
    QVERIFY(prompts->messages.isEmpty());
}

QTEST_MAIN(TestFontWin)
#include "tst_fontwin.moc"
