// Connect > New Account/Avatar.
#include "app/MainWin.h"

#include "mainwindow/FloatingWindow.h"
#include "settings/AccountWin.h"

#include <QLineEdit>

bool MainWin::_ConnectNewAccountAvatar_Action()
{
    // The window as it stands, hidden or not, entries and all; else a fresh one.
    AccountWin *w = AccountWindow();
    ShowForTyping(w, w->ServerEditField);
    status = Status::NewAccount;
    return false;
}
