// Connect > New Account/Avatar. The new-account window comes with the new-account
// dialogue; until then the command only sets the state that dialogue starts from.
#include "app/MainWin.h"

bool MainWin::_ConnectNewAccountAvatar_Action()
{
    status = 7;
    return false;
}
