#include "app/MainWin.h"

void MainWin::UpdateLocMapCanvas() {}
void MainWin::SetMapColor() {}

// The map views are drawn once the map model and its grid exist.
void MainWin::UpdateMapAll(bool) {}
void MainWin::UpdateMapLocation(const QString &) {}
void MainWin::UpdateSmallMap() {}
