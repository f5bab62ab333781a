#include "app/MainWin.h"

void MainWin::UpdateLocMapCanvas() {}
void MainWin::SetMapColor() {}
