// Connect > New Account/Avatar.
#include "app/MainWin.h"

#include "settings/AccountWin.h"

bool MainWin::_ConnectNewAccountAvatar_Action()
{
    // The window as it stands, hidden or not, entries and all; else a fresh one.
    AccountWin *w = AccountWindow();
    w->show();
    w->raise();
    status = 7;
    return false;
}
