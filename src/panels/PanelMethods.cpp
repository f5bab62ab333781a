// Panel methods the tag handlers call; their lists and canvases are filled in with the panels.
#include "app/MainWin.h"

void MainWin::UpdatePlayerCanvas(const QString &) {}
void MainWin::UpdatePlayerListBox(const QString &, bool) {}
void MainWin::UpdateFriendsListBox(const QString &, bool) {}
