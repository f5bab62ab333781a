/*
 * Shows one entry at a time from the account list, which Init holds as five parallel lists, and
 * lets the player step through it, edit, add or delete entries, and start the logon. `item` is the
 * index shown, and `changed` records the player's edits since the fields were last filled.
 * UpdateAccount copies the fields back into the entry. Previous, Next (from any entry but the
 * last) and Connect call it when `changed` is set and FieldsSendable passes. Connect marks the
 * shown entry as the only current one, rewrites init.xml, hides the window and opens the
 * connection with the name and password flagged to be sent.
 */
#include "settings/LogonWin.h"
#include "mainwindow/FloatingWindow.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTcpSocket>

#include "app/MainWin.h"
#include "app/ServerHost.h"
#include "mainwindow/FormWidgets.h"
#include "settings/FieldText.h"
#include "keyboard/WindowShowing.h"

LogonWin::LogonWin(MainWin *mainWin)
    : QDialog(mainWin), win(mainWin)
{
    MakeFloatingWindow(this, "LogonWin", QStringLiteral(" Logon to Starmere II"), QSize(400, 317));
    // Non-modal, so the main window stays usable while this one is open.
    setModal(false);
    BuildForm();
    if (win)
        CentreOver(this, win);
    // Chooses the entry to show before the window is first shown.
    Event_Open();
}

void LogonWin::BuildForm()
{
    // One row per control, in tab order: left, top, width, height within the window.
    GroupBox1 = PlaceControl(this, new QGroupBox(QStringLiteral("Brightmoor host server")), "GroupBox1", 7, 7, 384, 86);
    StaticText1 = PlaceControl(this, new QLabel(QStringLiteral("Server URL")), "StaticText1", 19, 27, 100, 25);
    StaticText2 = PlaceControl(this, new QLabel(QStringLiteral("Port Number")), "StaticText2", 19, 54, 100, 25);
    LogonServerEditField = PlaceControl(this, new QLineEdit(ServerHost()), "LogonServerEditField", 131, 27, 240, 25);
    PortNumberEditField = PlaceControl(this, new QLineEdit(QStringLiteral("30003")), "PortNumberEditField", 131, 57, 240, 25);
    GroupBox2 = PlaceControl(this, new QGroupBox(QStringLiteral("Brightmoor account details")), "GroupBox2", 7, 105, 386, 157);
    StaticText3 = PlaceControl(this, new QLabel(QStringLiteral("Vex Name (optional)")), "StaticText3", 19, 125, 134, 25);
    StaticText4 = PlaceControl(this, new QLabel(QStringLiteral("Account Name")), "StaticText4", 19, 156, 134, 25);
    StaticText5 = PlaceControl(this, new QLabel(QStringLiteral("Password")), "StaticText5", 19, 187, 134, 25);
    LogonNameEditField = PlaceControl(this, new QLineEdit, "LogonNameEditField", 161, 126, 149, 25);
    LogonAccNameEditField = PlaceControl(this, new QLineEdit, "LogonAccNameEditField", 161, 157, 149, 25);
    LogonPasswordEditField = PlaceControl(this, new QLineEdit, "LogonPasswordEditField", 161, 188, 149, 25);
    LogonSavePWCheckBox = PlaceControl(this, new QCheckBox(QStringLiteral("Save Password")), "LogonSavePWCheckBox", 26, 226, 127, 21);
    LogonDeletePushButton = PlaceControl(this, new QPushButton(QStringLiteral("Delete Current")), "LogonDeletePushButton", 241, 224, 132, 25);
    LogonPreviousPushButton = PlaceControl(this, new QPushButton(QStringLiteral("Previous")), "LogonPreviousPushButton", 7, 279, 85, 25);
    LogonNextPushButton = PlaceControl(this, new QPushButton(QStringLiteral("Next")), "LogonNextPushButton", 102, 279, 85, 25);
    LogonConnectPushButton = PlaceControl(this, new QPushButton(QStringLiteral("Connect")), "LogonConnectPushButton", 211, 279, 85, 25);
    LogonCancelPushButton = PlaceControl(this, new QPushButton(QStringLiteral("Cancel")), "LogonCancelPushButton", 306, 279, 85, 25);

    for (QLabel *label : {StaticText1, StaticText2, StaticText3, StaticText4, StaticText5})
        label->setTextFormat(Qt::PlainText);
    // Keeps both frames beneath every other control, so none of the fields inside them is covered.
    GroupBox1->lower();
    GroupBox2->lower();
    LogonPasswordEditField->setEchoMode(QLineEdit::Password);
    // Only Connect answers Enter: the other buttons are kept from becoming the default when they
    // take focus.
    for (QPushButton *b : {LogonDeletePushButton, LogonPreviousPushButton, LogonNextPushButton, LogonCancelPushButton})
        b->setAutoDefault(false);
    LogonConnectPushButton->setDefault(true);

    // Only the user's edits count as changes: the window's own writes into the fields do not.
    connect(LogonServerEditField, &QLineEdit::textEdited, this, [this] { LogonServerEditField_TextChange(); });
    connect(PortNumberEditField, &QLineEdit::textEdited, this, [this] { PortNumberEditField_TextChange(); });
    connect(LogonNameEditField, &QLineEdit::textEdited, this, [this] { LogonNameEditField_TextChange(); });
    connect(LogonAccNameEditField, &QLineEdit::textEdited, this, [this] { LogonAccNameEditField_TextChange(); });
    connect(LogonPasswordEditField, &QLineEdit::textEdited, this, [this] { LogonPasswordEditField_TextChange(); });
    // Ticking or unticking Save Password is a change of the entry, so it gets stored.
    connect(LogonSavePWCheckBox, &QCheckBox::clicked, this, [this] { changed = true; });
    connect(LogonDeletePushButton, &QPushButton::clicked, this, [this] { LogonDeletePushButton_Action(); });
    connect(LogonPreviousPushButton, &QPushButton::clicked, this, [this] { LogonPreviousPushButton_Action(); });
    connect(LogonNextPushButton, &QPushButton::clicked, this, [this] { LogonNextPushButton_Action(); });
    connect(LogonConnectPushButton, &QPushButton::clicked, this, [this] { LogonConnectPushButton_Action(); });
    connect(LogonCancelPushButton, &QPushButton::clicked, this, [this] { LogonCancelPushButton_Action(); });
}

// Bounds come from AccID alone; AddAccount appends to all five lists and DeleteAccount removes
// from all five, so they share one length.
bool LogonWin::HasEntry(int index) const
{
    return index >= 0 && index < win->Initiate->AccID.size();
}

// With no saved entry or one, a blank entry is appended and entry 0 is shown. One entry "a"
// becomes "a" plus a blank entry, "a" is shown, and Next then steps onto the blank entry without
// appending. With more entries, the first current one is shown and `changed` is cleared.
void LogonWin::Event_Open()
{
    if (win->Initiate->AccID.size() <= 1) {
        AddAccount();
        item = 0;
        DisplayAccount();
    } else {
        changed = false;
        item = FindCurrentAccount();
        DisplayAccount();
    }
}

void LogonWin::LogonServerEditField_TextChange() { changed = true; }
void LogonWin::PortNumberEditField_TextChange() { changed = true; }
void LogonWin::LogonNameEditField_TextChange() { changed = true; }
void LogonWin::LogonAccNameEditField_TextChange() { changed = true; }
void LogonWin::LogonPasswordEditField_TextChange() { changed = true; }

// setText does not emit textEdited, so filling the fields leaves `changed` as it was; an index
// with no entry leaves the fields untouched.
void LogonWin::DisplayAccount()
{
    const Init &acc = *win->Initiate;
    if (!HasEntry(item))
        return;
    LogonNameEditField->setText(acc.AccName.value(item));
    LogonAccNameEditField->setText(acc.AccID.value(item));
    LogonPasswordEditField->setText(acc.AccPassword.value(item));
    // The tick shows the entry's own choice, so an unsaved password is never saved by accident.
    LogonSavePWCheckBox->setChecked(acc.AccSavePW.value(item) == QLatin1String("true"));
}

int LogonWin::FindCurrentAccount() const
{
    return win->Initiate->CurrentAccount();
}

// Marks `item` true and every other entry false, so CurrentAccount finds it later; an `item` past
// the end marks none.
void LogonWin::SetCurrentAccount()
{
    QStringList &current = win->Initiate->AccCurrent;
    for (int i = 0; i < current.size(); ++i)
        current[i] = i == item ? QStringLiteral("true") : QStringLiteral("false");
}

// Nothing is checked here, so callers run FieldsSendable first.
void LogonWin::UpdateAccount()
{
    Init &acc = *win->Initiate;
    if (!HasEntry(item))
        return;
    acc.AccID[item] = LogonAccNameEditField->text();
    acc.AccName[item] = LogonNameEditField->text();
    // Held for this run even when not saved; only the save flag keeps it out of the file.
    acc.AccPassword[item] = LogonPasswordEditField->text();
    acc.AccSavePW[item] = LogonSavePWCheckBox->isChecked() ? QStringLiteral("true") : QStringLiteral("false");
}

// Appends a blank, non-current entry with an unsaved password to all five lists; `item` is left to
// the caller, and only the tick is reset, not the text fields.
void LogonWin::AddAccount()
{
    Init &acc = *win->Initiate;
    acc.AccID.append(QString());
    acc.AccName.append(QString());
    acc.AccPassword.append(QString());
    acc.AccCurrent.append(QStringLiteral("false"));
    acc.AccSavePW.append(QStringLiteral("false"));
    LogonSavePWCheckBox->setChecked(false);
}

// Refused while the shown entry's stored account name is empty, judged by the list rather than the
// field. So a newly added entry on which the player has typed cannot be left with Next until its
// edits are stored.
void LogonWin::NextAccount()
{
    const QStringList &ids = win->Initiate->AccID;
    if (!HasEntry(item) || ids.at(item).isEmpty())
        return;
    // Edits are stored only when every field is sendable; a refused field stops the move and
    // leaves the fields as typed.
    if (item < ids.size() - 1) {
        if (changed) {
            if (!FieldsSendable())
                return;
            changed = false;
            UpdateAccount();
        }
        ++item;
    } else {
        // From the last entry `item` moves onto the index AddAccount is about to fill: with three
        // entries and item 2, it becomes 3 and a fourth, blank entry appears.
        ++item;
        AddAccount();
    }
    SetCurrentAccount();
    DisplayAccount();
}

// At entry 0 nothing moves, but the entry is still marked current and redrawn from the list.
void LogonWin::PreviousAccount()
{
    if (item > 0) {
        if (changed) {
            if (!FieldsSendable())
                return;
            changed = false;
            UpdateAccount();
        }
        --item;
    }
    SetCurrentAccount();
    DisplayAccount();
}

void LogonWin::LogonPreviousPushButton_Action() { PreviousAccount(); }
void LogonWin::LogonNextPushButton_Action() { NextAccount(); }

// The confirmation comes first; declining it changes nothing.
void LogonWin::LogonDeletePushButton_Action()
{
    if (!win->doDontMsgDlg(QStringLiteral("Do you want to delete the currently displayed account?"),
                           QStringLiteral("Delete")))
        return;
    LogonNameEditField->clear();
    LogonAccNameEditField->clear();
    LogonPasswordEditField->clear();
    // Deleting entry 2 of three leaves two entries and shows entry 1; deleting entry 0 keeps
    // `item` at 0, which then shows what was entry 1.
    win->Initiate->DeleteAccount(item);
    // The fields always show the entry at `item`, so nothing typed later can be stored over
    // an account that was never shown; an emptied list gets a blank entry to stand on.
    if (item > 0)
        --item;
    if (win->Initiate->AccID.isEmpty())
        AddAccount();
    DisplayAccount();
}

bool LogonWin::FieldsSendable() const
{
    const std::pair<const QLineEdit *, const char *> fields[] = {
        {LogonNameEditField, "Vex Name"}, {LogonAccNameEditField, "Account Name"}, {LogonPasswordEditField, "Password"}};
    // Stops at the first failing field, in the order Vex Name, Account Name, Password, so one
    // field is reported at a time; the server and port fields are not checked.
    for (const auto &[field, label] : fields) {
        if (!FieldText::Sendable(field->text())) {
            // Without a prompts service the refusal is silent.
            if (win->platform.prompts)
                win->platform.prompts->message(FieldText::Unsendable(QLatin1String(label)));
            return false;
        }
    }
    return true;
}

// An empty account-name field refuses before anything is stored or sent.
void LogonWin::LogonConnectPushButton_Action()
{
    if (LogonAccNameEditField->text().isEmpty()) {
        if (win->platform.prompts)
            win->platform.prompts->message(QStringLiteral("Account details are incomplete"));
        return;
    }
    if (!FieldsSendable())
        return;
    // Storing comes before marking the entry current and before Write, so init.xml holds what is
    // about to be sent.
    if (changed) {
        changed = false;
        UpdateAccount();
    }
    SetCurrentAccount();
    win->Initiate->Write();
    // Hidden, not closed, so closeEvent does not run and the window keeps its entry for the next
    // opening.
    hide();
    win->echo = true;
    win->Connect();
    // The account name and password go out once, and only on the connection opened here.
    win->sendLogonName = true;
    win->sendLogonPassword = true;
    win->dialogueWindow = this;
}

void LogonWin::LogonCancelPushButton_Action()
{
    // Goes through close(), so Cancel and the close box share closeEvent.
    close();
}

void LogonWin::closeEvent(QCloseEvent *event)
{
    // Cancel and the close box alike. A window left open beside a game (or beside the
    // new-account dialogue) only goes away.
    if (win->EndDialogueOf(this)) {
        win->sendLogonName = false;
        win->sendLogonPassword = false;
    }
    // Accepted whatever EndDialogueOf answers, so the window always closes.
    event->accept();
}

// Made once on first use and kept afterwards, so the shown entry, `item` and `changed` carry over
// between openings.
LogonWin *MainWin::LogonWindow()
{
    if (!logonWin)
        logonWin = new LogonWin(this);
    return logonWin;
}

bool MainWin::_ConnectLogOn_Action()
{
    // Both player lists are emptied before a new logon, so no names from an earlier connection
    // remain.
    FriendsListBox->clear();
    PlayerListBox->clear();
    LogonWin *w = LogonWindow();
    // The server fields are never read: the keyboard goes where the player's typing is needed.
    ShowForTyping(w, w->LogonAccNameEditField->text().isEmpty() ? w->LogonAccNameEditField : w->LogonPasswordEditField);
    status = Status::LogonName;
    return false;
}
