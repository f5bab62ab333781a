// The server's logon prompts, answered by the client itself from the hidden logon window,
// and the handshake that switches the connection to tag mode.
#include "app/MainWin.h"
#include "settings/PanelOptions.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>

#include "settings/AccountWin.h"
#include "settings/LogonWin.h"
#include "keyboard/KeyboardReturn.h"
#include "keyboard/WindowShowing.h"

namespace {
const QString kCRLF = QStringLiteral("\r\n");
// What the main pane, the other panes and the log show in place of a password.
const QString kPasswordMask = QStringLiteral("********");
}

void MainWin::SendHandshake()
{
    WriteRaw(QStringLiteral("<?xml version=\"1.0\"?>") + kCRLF);
    WriteRaw(QStringLiteral("<c-quillon version='1.60'>") + kCRLF);
}

void MainWin::NewAccountStep()
{
    // The server's questions may arrive several to a read: each step looks at the last
    // complete line, the one before the empty element that ends every read.
    if (Lines.size() < 2 || !answerNewAccount || !accountWin)
        return;
    const QString last = Lines.at(Lines.size() - 2);
    const AccountWin &a = *accountWin;
    auto asked = [&](const char *fragment) { return FindWithinLine(last, QLatin1String(fragment)); };

    // The questions answered with a field's text: status, prompt fragment, field, whether
    // the answer is a password (sent as typed, shown masked).
    static const struct {
        int status;
        const char *fragment;
        QLineEdit *AccountWin::*field;
        bool secret;
    } fieldAnswers[] = {
        {Status::NewAccountId, "numbers only):", &AccountWin::IDEditField, false},
        {Status::NewPassword, "15 letters):", &AccountWin::PasswordEditField, true},
        {Status::NewPasswordConfirm, "assword:", &AccountWin::PWConfirmEditField, true},
        {Status::NewEmail, "processing agency):", &AccountWin::EmailEditField, false},
        {Status::NewName, "name for your character", &AccountWin::NameEditField, false},
        {Status::NewRace, "race of your character", &AccountWin::RaceEditField, false},
    };
    for (const auto &q : fieldAnswers) {
        if (q.status != status)
            continue;
        if (asked(q.fragment)) {
            const QString text = (a.*q.field)->text();
            if (q.secret)
                SendMaskedLine(text, kPasswordMask);
            else
                SendLine(text);
            status = q.status + 1;
        }
        return;
    }

    switch (status) {
    case Status::NewAccount:
        if (asked("ogin:")) {
            SendLine(QStringLiteral("new"));
            status = Status::NewAccountId;
        }
        break;
    case Status::NewGender:
        if (asked("gender of your character")) {
            SendLine(a.Gender());
            status = Status::NewStats;
            stats = 1;
        }
        break;
    case Status::NewStats:
        // The sub-steps run on, on the same line, as far as it answers them.
        if (stats == 1 && asked("Distribute the stats equally?")) {
            SendLine(QStringLiteral("no"));
            stats = 2;
        }
        if (stats == 2 && asked("allocate to strength?")) {
            SendLine(a.StrengthEditField->text());
            stats = 3;
        }
        if (stats == 3 && asked("allocate to stamina")) {
            SendLine(a.StaminaEditField->text());
            stats = 4;
        }
        if (stats == 4 && asked("allocate to dexterity")) {
            SendLine(a.DexterityEditField->text());
            status = Status::NewConfirm;
            stats = 0;
        }
        break;
    case Status::NewConfirm:
        if (asked("play using this character")) {
            if (a.NewAccCheckBox->isChecked())
                Initiate->AddNewAccount();
            SendLine(QStringLiteral("yes"));
            status = Status::Handshake;
            // Nothing more is answered from the window on this connection.
            answerNewAccount = false;
            SendHandshake();
        }
        break;
    default:
        break;
    }
}

void MainWin::LogonDialogueStep(int index)
{
    if (index < 0 || index >= Lines.size())
        return;
    const QString walked = Lines.at(index);
    if (Status::InNewAccountDialogue(status)) {
        NewAccountStep();
        return;
    }

    switch (status) {
    case Status::LogonName:
        // Only on the connection the logon window opened, and only once.
        if (FindWithinLine(walked, QStringLiteral("ogin:")) && sendLogonName && logonWin) {
            sendLogonName = false;
            WriteRaw(logonWin->LogonAccNameEditField->text() + kCRLF);
            status = Status::LogonPassword;
        }
        break;

    case Status::LogonPassword:
        if (FindWithinLine(walked, QStringLiteral("assword:")) && sendLogonPassword && logonWin) {
            sendLogonPassword = false;
            WriteRaw(logonWin->LogonPasswordEditField->text() + kCRLF);
            status = Status::Handshake;
            SendHandshake();
        }
        break;

    case Status::Handshake:
        if (FindWithinLine(walked, QStringLiteral("s-quillon"))) {
            echo = false;
            status = Status::InGame;
            initxml = true;
            if (Speech->Status && Speech->Welcome && platform.speaker)
                platform.speaker->say(QStringLiteral("Welcome to starmere two."));
            if (Panels().Twinkles) {
                TwinkleTimer->setSingleShot(false);
                TwinkleTimer->start();
            }
        } else if (FindWithinLine(walked, QStringLiteral("new account?"))) {
            // The server offers a new account only when it refused the password.
            WriteRaw(QStringLiteral("no") + kCRLF);
            Disconnect();
            FlushPanes();
            Batch->discard(MainEditField);
            MainEditField->clear();
            echo = true;
            status = Status::LogonName;
            // The player's own logon, not a notice behind their back: the message in front,
            // with the keyboard, and once it is answered the logon window beneath it takes the
            // keyboard in its password field, the old password selected so that typing
            // replaces it. A password is never left to be typed into the input line.
            if (logonWin) {
                logonWin->LogonPasswordEditField->selectAll();
                logonWin->LogonPasswordEditField->setFocus(Qt::OtherFocusReason);
                ShowUnasked(logonWin);
                if (keyboardReturn)
                    keyboardReturn->afterMessage(logonWin);
            }
            if (platform.prompts)
                platform.prompts->tell(QStringLiteral("Password incorrect, please try again"));
        }
        break;

    default:
        break;
    }
}
