// Connect > New Account/Avatar.
#include "app/MainWin.h"

#include "settings/AccountWin.h"
#include "keyboard/WindowShowing.h"

#include <QLineEdit>

bool MainWin::_ConnectNewAccountAvatar_Action()
{
    // The window as it stands, hidden or not, entries and all; else a fresh one. The keyboard
    // goes to the account name, the first field a player fills: the server field comes filled
    // in and the connection never reads it.
    AccountWin *w = AccountWindow();
    ShowForTyping(w, w->IDEditField);
    status = Status::NewAccount;
    return false;
}
