// Events of the input line and the key poll's timers.
#include "app/MainWin.h"

bool MainWin::InputEditField_KeyDown(const QString &) { return false; }
void MainWin::NumPadDelay_Action() {}
void MainWin::KeyTimer_Action() {}
