#include "app/MainWin.h"

void MainWin::UpdateLocMapCanvas() {}
