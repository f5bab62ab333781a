#include "app/MainWin.h"

void MainWin::UpdateLocMapCanvas() {}

// The map views are drawn once the map model and its grid exist.
void MainWin::UpdateMapAll(bool) {}
void MainWin::UpdateMapLocation(const QString &) {}
void MainWin::UpdateSmallMap() {}
void MainWin::SetMapColor() {}
