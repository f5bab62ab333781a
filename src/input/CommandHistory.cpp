#include "app/MainWin.h"

void MainWin::ClearCmdHistory()
{
    CmdHistory.clear();
}
