/*
 * Builds and runs the non-modal window for creating an account and its character. The form is
 * placed by hand at fixed positions. The four stats start equal, and the arrows beside each move
 * single points between that stat and Unused, so their total never changes. Send runs the field
 * checks in form order and stops at the first failure; on success it connects and leaves the
 * hidden window to the main window as its dialogue window. Closing the window ends that dialogue,
 * and MainWin::AccountWindow creates the window once and returns the same one afterwards.
 */
#include "settings/AccountWin.h"
#include "mainwindow/Captions.h"
#include "mainwindow/FloatingWindow.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTcpSocket>
#include <QToolButton>

#include "app/MainWin.h"
#include "app/ServerHost.h"
#include "settings/FieldText.h"

namespace {

// Captions are plain text, so markup characters in one show as written.
QLabel *Label(QWidget *parent, const char *text, int left, int top, int width, int height)
{
    auto *label = PlaceControl(parent, new QLabel(QString::fromLatin1(text)), nullptr, left, top, width, height);
    label->setTextFormat(Qt::PlainText);
    return label;
}

// Stat fields are read-only so that only the arrows change them, which keeps their text a plain
// number for toInt. Three characters hold any value up to the maximum of 60.
QLineEdit *StatField(QWidget *parent, const char *name, const char *text, int left, int top)
{
    auto *field = PlaceControl(parent, new QLineEdit(QString::fromLatin1(text)), name, left, top, 40, 25);
    field->setReadOnly(true);
    field->setMaxLength(3);
    return field;
}

// Tests code ranges rather than QChar::isLetterOrNumber, which would also accept letters outside
// ASCII. 48–57 are the digits, 65–90 the upper-case letters and 97–122 the lower-case letters.
bool IsAsciiLetterOrDigit(QChar c)
{
    const ushort u = c.unicode();
    return (u >= 48 && u <= 57) || (u >= 65 && u <= 90) || (u >= 97 && u <= 122);
}

// The four stats and Unused always add up to this.
constexpr int kStatMin = 20, kStatMax = 60, kPoints = 140;
}

// No part of the widget takes focus, so clicking an arrow leaves the keyboard where it was.
// Auto-repeat makes a held button click repeatedly, moving one point per click.
UpDownArrows::UpDownArrows(QWidget *parent)
    : QWidget(parent), Up(new QToolButton(this)), Down(new QToolButton(this))
{
    setFocusPolicy(Qt::NoFocus);
    Up->setObjectName(QStringLiteral("Up"));
    Down->setObjectName(QStringLiteral("Down"));
    Up->setArrowType(Qt::UpArrow);
    Down->setArrowType(Qt::DownArrow);
    for (QToolButton *b : {Up, Down}) {
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoRepeat(true);
    }
}

// The down button takes the remainder, so the pair fills an odd height exactly: at 27 pixels, up
// gets 13 and down gets 14.
void UpDownArrows::resizeEvent(QResizeEvent *)
{
    const int half = height() / 2;
    Up->setGeometry(0, 0, width(), half);
    Down->setGeometry(0, half, width(), height() - half);
}

// The main window is the parent, so it deletes this window. Because the window is non-modal, the
// main window stays usable. It is centred over the main window only when one is given.
AccountWin::AccountWin(MainWin *mainWin)
    : QDialog(mainWin), win(mainWin)
{
    MakeFloatingWindow(this, "AccountWin", QStringLiteral(" New Account and Character"), QSize(600, 495));
    setModal(false);
    BuildForm();
    if (win)
        CentreOver(this, win);
}

void AccountWin::BuildForm()
{
    // One row per control, top to bottom: left, top, width, height within the window.
    GroupBox1 = PlaceControl(this, new QGroupBox(QStringLiteral("Server")), "GroupBox1", 12, 9, 577, 60);
    Label(this, "Server URL", 23, 31, 80, 28);
    ServerEditField = PlaceControl(this, new QLineEdit(ServerHost()), "ServerEditField", 135, 32, 189, 27);
    Label(this, "Port Number", 336, 31, 83, 28);
    PortEditField = PlaceControl(this, new QLineEdit(QStringLiteral("30003")), "PortEditField", 425, 32, 149, 25);

    GroupBox2 = PlaceControl(this, new QGroupBox(QStringLiteral("Account")), "GroupBox2", 12, 83, 577, 118);
    Label(this, "Account Name", 22, 101, 88, 25);
    IDEditField = PlaceControl(this, new QLineEdit, "IDEditField", 135, 102, 284, 25);
    NewAccCheckBox = PlaceControl(this, new QCheckBox(QStringLiteral("New Account")), "NewAccCheckBox", 454, 101, 121, 25);
    Label(this, "Password", 22, 134, 88, 25);
    PasswordEditField = PlaceControl(this, new QLineEdit, "PasswordEditField", 135, 136, 160, 25);
    Label(this, "P/W Confirm", 318, 135, 87, 24);
    PWConfirmEditField = PlaceControl(this, new QLineEdit, "PWConfirmEditField", 417, 136, 157, 25);
    Label(this, "Email", 22, 167, 88, 25);
    EmailEditField = PlaceControl(this, new QLineEdit, "EmailEditField", 135, 167, 284, 25);
    SavePWCheckBox = PlaceControl(this, new QCheckBox(QStringLiteral("Save Password")), "SavePWCheckBox", 453, 164, 121, 25);

    GroupBox3 = PlaceControl(this, new QGroupBox(QStringLiteral("Character")), "GroupBox3", 12, 215, 577, 57);
    Label(this, "Name", 30, 236, 66, 25);
    NameEditField = PlaceControl(this, new QLineEdit, "NameEditField", 135, 236, 160, 25);
    Label(this, "Species", 326, 236, 73, 25);
    RaceEditField = PlaceControl(this, new QLineEdit, "RaceEditField", 417, 236, 157, 25);

    GroupBox4 = PlaceControl(this, new QGroupBox(QStringLiteral("Stats")), "GroupBox4", 12, 286, 431, 89);
    Label(this, "Strength", 28, 307, 80, 25);
    // Each stat starts at 35, so the four make 140 (kPoints) with Unused at 0. Different starting
    // values must keep that sum, or MoveStatPoint's bounds on Unused stop matching.
    StrengthEditField = StatField(this, "StrengthEditField", "35", 100, 306);
    StrengthUpDownArrows = PlaceControl(this, new UpDownArrows, "StrengthUpDownArrows", 143, 307, 17, 26);
    Label(this, "Stamina", 170, 307, 80, 25);
    StaminaEditField = StatField(this, "StaminaEditField", "35", 236, 307);
    StaminaUpDownArrows = PlaceControl(this, new UpDownArrows, "StaminaUpDownArrows", 278, 307, 17, 26);
    Label(this, "Unused", 345, 307, 80, 25)->setAlignment(Qt::AlignCenter);
    Label(this, "Dexterity", 29, 341, 80, 25);
    DexterityEditField = StatField(this, "DexterityEditField", "35", 100, 340);
    DexterityUpDownArrows = PlaceControl(this, new UpDownArrows, "DexterityUpDownArrows", 143, 341, 17, 26);
    Label(this, "Intelligence", 170, 344, 80, 25);
    IntelligenceEditField = StatField(this, "IntelligenceEditField", "35", 236, 341);
    IntelligenceUpDownArrows = PlaceControl(this, new UpDownArrows, "IntelligenceUpDownArrows", 279, 343, 17, 26);
    UnusedEditField = PlaceControl(this, new QLineEdit(QStringLiteral("0")), "UnusedEditField", 365, 340, 40, 25);
    UnusedEditField->setReadOnly(true);

    GroupBox5 = PlaceControl(this, new QGroupBox(QStringLiteral("Gender")), "GroupBox5", 12, 388, 431, 49);
    MaleRadioButton = PlaceControl(this, new QRadioButton(QStringLiteral("Male")), "MaleRadioButton", 59, 408, 91, 19);
    FemaleRadioButton = PlaceControl(this, new QRadioButton(QStringLiteral("Female")), "FemaleRadioButton", 196, 408, 80, 19);
    NueterRadioButton = PlaceControl(this, new QRadioButton(QStringLiteral("Nueter")), "NueterRadioButton", 334, 408, 91, 19);

    CancelPushButton = PlaceControl(this, new QPushButton(QStringLiteral("Cancel")), "CancelPushButton", 12, 451, 200, 30);
    SendPushButton = PlaceControl(this, new QPushButton(QStringLiteral("Send to Server")), "SendPushButton", 389, 451, 200, 30);

    // The group boxes are siblings of the controls they frame, not their parents, so each is sent
    // to the bottom of the stacking order to keep it from covering them.
    for (QGroupBox *g : {GroupBox1, GroupBox2, GroupBox3, GroupBox4, GroupBox5})
        g->lower();
    FitCaptions(this);
    PasswordEditField->setEchoMode(QLineEdit::Password);
    PWConfirmEditField->setEchoMode(QLineEdit::Password);
    // The three buttons share the window as parent, and so make one exclusive group.
    FemaleRadioButton->setChecked(true);
    // Neither button answers Return.
    for (QPushButton *b : {CancelPushButton, SendPushButton}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }

    connect(SendPushButton, &QPushButton::clicked, this, [this] { SendPushButton_Action(); });
    connect(CancelPushButton, &QPushButton::clicked, this, [this] { CancelPushButton_Action(); });
    // One row per stat ties its arrows' Up and Down clicks to the matching member functions. A new
    // stat needs its own row here.
    const struct {
        UpDownArrows *arrows;
        void (AccountWin::*up)();
        void (AccountWin::*down)();
    } arrows[] = {
        {StrengthUpDownArrows, &AccountWin::StrengthUpDownArrows_Up, &AccountWin::StrengthUpDownArrows_Down},
        {StaminaUpDownArrows, &AccountWin::StaminaUpDownArrows_Up, &AccountWin::StaminaUpDownArrows_Down},
        {DexterityUpDownArrows, &AccountWin::DexterityUpDownArrows_Up, &AccountWin::DexterityUpDownArrows_Down},
        {IntelligenceUpDownArrows, &AccountWin::IntelligenceUpDownArrows_Up, &AccountWin::IntelligenceUpDownArrows_Down},
    };
    for (const auto &a : arrows) {
        connect(a.arrows->Up, &QToolButton::clicked, this, a.up);
        connect(a.arrows->Down, &QToolButton::clicked, this, a.down);
    }
}

// Up needs a spare point and a stat below 60; down needs a stat above 20. Otherwise nothing
// changes. From the start, Strength down gives 34 with Unused 1, Stamina up then gives 36 with
// Unused 0, and a further up is refused. Each change moves exactly one point, so the stats and
// Unused keep summing to 140.
void AccountWin::MoveStatPoint(QLineEdit *stat, bool up)
{
    const int value = stat->text().toInt();
    const int unused = UnusedEditField->text().toInt();
    if (up ? (unused > 0 && value < kStatMax) : (unused < kPoints && value > kStatMin)) {
        stat->setText(QString::number(up ? value + 1 : value - 1));
        UnusedEditField->setText(QString::number(up ? unused - 1 : unused + 1));
    }
}

void AccountWin::StrengthUpDownArrows_Up() { MoveStatPoint(StrengthEditField, true); }
void AccountWin::StrengthUpDownArrows_Down() { MoveStatPoint(StrengthEditField, false); }
void AccountWin::DexterityUpDownArrows_Up() { MoveStatPoint(DexterityEditField, true); }
void AccountWin::DexterityUpDownArrows_Down() { MoveStatPoint(DexterityEditField, false); }
void AccountWin::StaminaUpDownArrows_Up() { MoveStatPoint(StaminaEditField, true); }
void AccountWin::StaminaUpDownArrows_Down() { MoveStatPoint(StaminaEditField, false); }
void AccountWin::IntelligenceUpDownArrows_Up() { MoveStatPoint(IntelligenceEditField, true); }
void AccountWin::IntelligenceUpDownArrows_Down() { MoveStatPoint(IntelligenceEditField, false); }

// Without a prompts object the message is not shown, but the failing check still returns false.
void AccountWin::Tell(const QString &message)
{
    if (win->platform.prompts)
        win->platform.prompts->message(message);
}

// An empty text passes. A leading digit gives the first message, as in "9lives". Any character
// outside ASCII letters and digits gives the second, as in "ab_c" or "naïve".
bool AccountWin::CheckForASCII(const QString &text)
{
    if (!text.isEmpty() && text.at(0).unicode() >= 48 && text.at(0).unicode() <= 57) {
        Tell(QStringLiteral("Account IDs, name and species must start with a letter"));
        return false;
    }
    for (QChar c : text) {
        if (!IsAsciiLetterOrDigit(c)) {
            Tell(QStringLiteral("Only letters and number allowed for Account IDs, name and species entries"));
            return false;
        }
    }
    return true;
}

// Returns its condition unchanged so that checks chain with &&; the message goes out only on
// failure.
bool AccountWin::Require(bool passes, const QString &message)
{
    if (!passes)
        Tell(message);
    return passes;
}

bool AccountWin::CheckHost()
{
    return Require(!ServerEditField->text().isEmpty(), QStringLiteral("No host server name entered"));
}

bool AccountWin::CheckPort()
{
    return Require(!PortEditField->text().isEmpty(), QStringLiteral("No port number entered"));
}

bool AccountWin::Sendable(const QLineEdit *field, const QString &label)
{
    return Require(FieldText::Sendable(field->text()), FieldText::Unsendable(label));
}

// The && chain stops at the first failure, so only one message shows at a time: "abc" fails the
// length check and is never tested for its characters.
bool AccountWin::CheckID()
{
    return Require(FieldText::VisibleLength(IDEditField->text()) >= 5,
                   QStringLiteral("Account IDs must be at least 5 letters"))
        && Sendable(IDEditField, QStringLiteral("Account Name")) && CheckForASCII(IDEditField->text());
}

bool AccountWin::CheckPassword()
{
    return Require(FieldText::VisibleLength(PasswordEditField->text()) >= 8,
                   QStringLiteral("Passwords must be at least 8 characters"))
        && Sendable(PasswordEditField, QStringLiteral("Password")) && ConfirmPassword();
}

// On a mismatch both fields are emptied, so the player types the password twice again.
bool AccountWin::ConfirmPassword()
{
    if (PasswordEditField->text() == PWConfirmEditField->text())
        return true;
    Tell(QStringLiteral("Your password does not match your confirmation"));
    PasswordEditField->clear();
    PWConfirmEditField->clear();
    return false;
}

// The only shape test is that an "@" appears somewhere.
bool AccountWin::CheckEMail()
{
    return Require(EmailEditField->text().contains(QLatin1Char('@')), QStringLiteral("Invalid e-mail address"))
        && Sendable(EmailEditField, QStringLiteral("Email"));
}

bool AccountWin::CheckName()
{
    return Require(FieldText::VisibleLength(NameEditField->text()) >= 3,
                   QStringLiteral("Character names must be at least 3 letters"))
        && Sendable(NameEditField, QStringLiteral("Name")) && CheckForASCII(NameEditField->text());
}

bool AccountWin::CheckRace()
{
    return Require(FieldText::VisibleLength(RaceEditField->text()) >= 3,
                   QStringLiteral("Species names must be at least 3 letters"))
        && Sendable(RaceEditField, QStringLiteral("Species")) && CheckForASCII(RaceEditField->text());
}

// When Unused is 0 this passes silently. Otherwise the main window's dialogue asks the player, and
// the answer decides whether sending goes on.
bool AccountWin::CheckUnused()
{
    if (UnusedEditField->text().toInt() <= 0)
        return true;
    return win->doDontMsgDlg(QStringLiteral("You have not allocated all of your stat points \nContinue anyway?"),
                             QStringLiteral("Continue"));
}

// On any failure the window stays open with its entries, apart from the password fields that
// ConfirmPassword clears on a mismatch. The main window's state is set and the connection opened
// only after every check passes.
void AccountWin::SendPushButton_Action()
{
    if (!(CheckHost() && CheckPort() && CheckID() && CheckPassword() && CheckEMail() && CheckName()
          && CheckRace() && CheckUnused()))
        return;
    win->status = Status::NewAccount;
    win->echo = true;
    win->Connect();
    // The answers go out only on the connection opened here.
    win->answerNewAccount = true;
    win->dialogueWindow = this;
    // Hidden, not closed: the dialogue reads the fields.
    hide();
}

// Female is checked when the form is built and the three buttons are exclusive, so the last case
// is reached only for Nueter.
QString AccountWin::Gender() const
{
    if (MaleRadioButton->isChecked())
        return QStringLiteral("male");
    if (FemaleRadioButton->isChecked())
        return QStringLiteral("female");
    return QStringLiteral("nueter");
}

// close() passes through closeEvent, so Cancel ends the dialogue the same way the title-bar button
// does.
void AccountWin::CancelPushButton_Action()
{
    close();
}

void AccountWin::Event_Close()
{
    // An unfinished dialogue of this window is abandoned with its connection; a window left
    // open beside a game (or beside a logon) only goes away.
    if (win->EndDialogueOf(this))
        win->answerNewAccount = false;
}

// Every close runs Event_Close before the event is accepted. The hide() after Send sends no close
// event, so the dialogue started there carries on.
void AccountWin::closeEvent(QCloseEvent *event)
{
    Event_Close();
    event->accept();
}

// Creates the window on first use only. Later calls return the same window, hidden or shown, with
// whatever the player entered.
AccountWin *MainWin::AccountWindow()
{
    if (!accountWin)
        accountWin = new AccountWin(this);
    return accountWin;
}
