// The new-account window, part filled in, as the player sees it before sending.
#include "Shots.h"
#include "app/MainWin.h"
#include "settings/AccountWin.h"

#include <QLineEdit>
#include <QRadioButton>

namespace {
// The shot returns false without saving when the new-account action leaves no account window.
const RegisterShot account("accountwin", [](const Platform &platform, const QString &out) {
    MainWin win(platform);
    win.Event_Open();
    win._ConnectNewAccountAvatar_Action();
    AccountWin *a = win.accountWin;
    if (!a)
        return false;
    a->IDEditField->setText(QStringLiteral("pilot7"));
    a->PasswordEditField->setText(QStringLiteral("secret99"));
    a->PWConfirmEditField->setText(QStringLiteral("secret99"));
    a->EmailEditField->setText(QStringLiteral("me@example.org"));
    a->NameEditField->setText(QStringLiteral("Vexer"));
    a->RaceEditField->setText(QStringLiteral("Human"));
    // Stamina is stepped down twice and strength up once, so the picture shows points moved
    // between stats.
    a->StaminaUpDownArrows_Down();
    a->StaminaUpDownArrows_Down();
    a->StrengthUpDownArrows_Up();
    a->MaleRadioButton->setChecked(true);
    // Settling lets the text and button changes be laid out and painted before the grab.
    Settle();
    return SaveGrab(a, out, "accountwin.png");
});
}
