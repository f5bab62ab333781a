/*
 * A window edits sixteen text macros, one page at a time, in a field capped at kMacroCharacters
 * characters. The constructor builds the controls and opens on page 1. Previous and Next store the
 * shown page through SaveMacro before moving, wrapping between 16 and 1, and OK stores it before
 * closing. Cancel closes without storing the shown page, while pages already left through Previous
 * or Next stay in the main window's macro list. Line breaks are LF in the field and CR in stored
 * macros, converted at each load and save.
 */
#include "input/MacroWin.h"
#include "settings/MacroOptions.h"

#include <QGroupBox>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QTextCursor>

#include "app/MainWin.h"
#include "mainwindow/Captions.h"
#include "mainwindow/FloatingWindow.h"
#include "settings/FieldText.h"

namespace {
constexpr int kMacroCharacters = 400;

// The key of page n (1 to 16): F1 to F8, then Alt-F1 to Alt-F8.
QString KeyName(int n)
{
    // Pages above 8 reuse F1 to F8 with Alt: n = 10 gives "Alt-F2".
    return n <= 8 ? QStringLiteral("F") + QString::number(n) : QStringLiteral("Alt-F") + QString::number(n - 8);
}
}

int LimitedTextEdit::room() const
{
    // characterCount includes the document's closing paragraph separator, so one is taken off to
    // count only the visible text.
    const int length = document()->characterCount() - 1;
    const QTextCursor cursor = textCursor();
    const int selected = cursor.selectionEnd() - cursor.selectionStart();
    // The selection is replaced by whatever is added, so it counts as free space: with a limit of
    // 400, 395 characters and 3 selected, room is 400 - 392 = 8. qMax keeps the result at 0 when
    // text set by the program is longer than the limit.
    return qMax(0, limit - (length - selected));
}

void LimitedTextEdit::keyPressEvent(QKeyEvent *event)
{
    // A key that would add a character beyond the limit is dropped; editing keys
    // (arrows, deletions, shortcuts) carry no printable text and always pass.
    const bool lineBreak = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const QString text = event->text();
    const bool adds = lineBreak || (!text.isEmpty() && text.front().isPrint());
    // Paste is let through here because insertFromMimeData cuts the pasted text itself. A line
    // break needs one free character.
    if (adds && !event->matches(QKeySequence::Paste) && room() < (lineBreak ? 1 : text.size())) {
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void LimitedTextEdit::inputMethodEvent(QInputMethodEvent *event)
{
    const QString commit = event->commitString();
    if (!commit.isEmpty() && commit.size() > room()) {
        // Only the committed text is cut, to the room left; the preedit and its attributes pass
        // unchanged, so a composition in progress goes on.
        QInputMethodEvent cut(event->preeditString(), event->attributes());
        cut.setCommitString(commit.left(room()), event->replacementStart(), event->replacementLength());
        QPlainTextEdit::inputMethodEvent(&cut);
        return;
    }
    QPlainTextEdit::inputMethodEvent(event);
}

void LimitedTextEdit::insertFromMimeData(const QMimeData *source)
{
    if (!source || !source->hasText())
        return;
    // Only as much as fits: a paste never pushes the text past the limit.
    QString text = source->text();
    // CRLF becomes a single LF before cutting, so each line break uses one character of room; a
    // lone CR then becomes LF too.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // insertText replaces the selection, which room already counted as free.
    textCursor().insertText(text.left(room()));
    ensureCursorVisible();
}

MacroWin::MacroWin(MainWin *mainWin) : QWidget(mainWin), main(mainWin)
{
    MakeFloatingWindow(this, "MacroWin", QStringLiteral(" Startup and F-Keys"), QSize(486, 292));
    CreateControls();
    Event_Open();
}

void MacroWin::CreateControls()
{
    // Places are window coordinates; a control inside a group box is placed relative to it.
    auto place = [](QWidget *w, const char *name, QWidget *parent, QRect r) {
        w->setObjectName(QLatin1String(name));
        // A group box child's geometry is relative to the box: MacroEditField at 19,106 inside
        // GroupBox2 at 7,86 ends up at 12,20 in the box.
        if (auto *box = qobject_cast<QGroupBox *>(parent))
            r.translate(-box->pos());
        w->setGeometry(r);
    };
    //                                                  name                parent      left top  width height
    GroupBox3 = new QGroupBox(this);             place(GroupBox3,        "GroupBox3",        this,      {6, 6, 82, 78});
    MacroStaticText = new QLabel(GroupBox3);     place(MacroStaticText,  "MacroStaticText",  GroupBox3, {11, 27, 73, 41});
    GroupBox1 = new QGroupBox(this);             place(GroupBox1,        "GroupBox1",        this,      {93, 6, 373, 78});
    StaticText1 = new QLabel(GroupBox1);         place(StaticText1,      "StaticText1",      GroupBox1, {103, 20, 353, 54});
    GroupBox2 = new QGroupBox(QStringLiteral("Text for F1 Key"), this);
                                                 place(GroupBox2,        "GroupBox2",        this,      {7, 86, 459, 164});
    MacroEditField = new LimitedTextEdit(kMacroCharacters, GroupBox2);
                                                 place(MacroEditField,   "MacroEditField",   GroupBox2, {19, 106, 436, 133});
    PreviousPushButton = new QPushButton(QStringLiteral("Previous"), this);
                                                 place(PreviousPushButton, "PreviousPushButton", this,  {7, 260, 85, 25});
    NextPushButton = new QPushButton(QStringLiteral("Next"), this);
                                                 place(NextPushButton,   "NextPushButton",   this,      {106, 260, 85, 25});
    OKPushButton = new QPushButton(QStringLiteral("OK"), this);
                                                 place(OKPushButton,     "OKPushButton",     this,      {284, 260, 85, 25});
    CancelPushButton = new QPushButton(QStringLiteral("Cancel"), this);
                                                 place(CancelPushButton, "CancelPushButton", this,      {381, 260, 85, 25});

    QFont big = MacroStaticText->font();
    big.setBold(true);
    big.setPointSize(18);
    MacroStaticText->setFont(big);
    MacroStaticText->setAlignment(Qt::AlignCenter);
    StaticText1->setWordWrap(true);
    StaticText1_Open();
    FitCaptions(this);

    // Return starts a new line of the macro; Tab moves on.
    MacroEditField->setTabChangesFocus(true);
    // Lines are not wrapped, so each line of the field is one line of the macro, and long lines
    // scroll sideways.
    MacroEditField->setLineWrapMode(QPlainTextEdit::NoWrap);
    MacroEditField->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    MacroEditField->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // No button is default, so Return is left to the field to start a new line.
    for (QPushButton *b : {PreviousPushButton, NextPushButton, OKPushButton, CancelPushButton}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }

    connect(PreviousPushButton, &QPushButton::clicked, this, &MacroWin::PreviousPushButton_Action);
    connect(NextPushButton, &QPushButton::clicked, this, &MacroWin::NextPushButton_Action);
    connect(OKPushButton, &QPushButton::clicked, this, &MacroWin::OKPushButton_Action);
    connect(CancelPushButton, &QPushButton::clicked, this, &MacroWin::CancelPushButton_Action);
}

void MacroWin::StaticText1_Open()
{
    StaticText1->setText(QStringLiteral(
        "Press an F-Key or Alt-F-Key combination to send text to the server. Pressing the shift "
        "key while pressing the F-Key will send the first line of the text to the input window."));
}

void MacroWin::Event_Open()
{
    CentreOver(this, main);
    item = 1;
    // QList::value returns an empty string when the list has fewer entries than the index, so an
    // unset macro shows as an empty field.
    SetFieldText(main->MacroKeys().Macros.value(0));
    MacroEditField->setFocus();
    MacroStaticText->setText(QStringLiteral("F") + QString::number(1));
    FitCaption(MacroStaticText);
}

void MacroWin::SetFieldText(const QString &macro)
{
    QString shown = macro;
    // Stored macros separate lines with CR; the field shows them as LF.
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    MacroEditField->setPlainText(shown);
}

void MacroWin::ShowPage()
{
    SetFieldText(main->MacroKeys().Macros.value(item - 1));
    const QString key = KeyName(item);
    MacroStaticText->setText(key);
    FitCaption(MacroStaticText);
    GroupBox2->setTitle(QStringLiteral("Text for ") + key + QStringLiteral(" key"));
    MacroEditField->setFocus();
    // The cursor goes to the end of the text so typing adds to the macro.
    MacroEditField->moveCursor(QTextCursor::End);
}

void MacroWin::PreviousPushButton_Action()
{
    if (!SaveMacro(item))
        return;
    // From page 1, Previous wraps to page 16; nothing moves when the save fails.
    item = item == 1 ? 16 : item - 1;
    ShowPage();
}

void MacroWin::NextPushButton_Action()
{
    if (!SaveMacro(item))
        return;
    item = item == 16 ? 1 : item + 1;
    ShowPage();
}

void MacroWin::OKPushButton_Action()
{
    // A failed save leaves the window open on the same page after its message.
    if (SaveMacro(item))
        close();
}

void MacroWin::CancelPushButton_Action()
{
    // Edits on the shown page are dropped; pages saved on earlier moves stay saved.
    close();
}

bool MacroWin::SaveMacro(int n)
{
    // A page number outside 1 to 16 stores nothing and counts as a success.
    if (n < 1 || n > 16)
        return true;
    // The editor separates lines with LF; macros separate them with CR.
    QString text = MacroEditField->toPlainText();
    // The page stays, its text as typed, until the player mends it: the connection and the
    // settings file would turn any other character into "?".
    if (!FieldText::Sendable(text)) {
        // The save fails even when there is no prompt to show the message.
        if (main->platform.prompts)
            main->platform.prompts->message(FieldText::Unsendable(KeyName(n) + QStringLiteral(" Text")));
        return false;
    }
    // The LF to CR conversion comes after the check, so the check sees the text as typed.
    text.replace(QLatin1Char('\n'), QLatin1Char('\r'));
    // Padding to sixteen entries with empty strings keeps index n - 1 within range for every page.
    if (main->MacroKeys().Macros.size() < 16)
        main->MacroKeys().Macros.resize(16);
    main->MacroKeys().Macros[n - 1] = text;
    return true;
}
