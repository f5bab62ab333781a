// Panel methods the tag handlers call; their lists and canvases are filled in with the panels.
#include "app/MainWin.h"

void MainWin::AddContentsToListBox(const QString &) {}
void MainWin::RemoveContentsFromListBox(const QString &) {}
void MainWin::UpdateInfra() {}
void MainWin::UpdatePriceCheckListBox(const QString &, int) {}
void MainWin::UpdatePlayerCanvas(const QString &) {}
void MainWin::UpdateExamineCanvas(const QString &) {}
void MainWin::UpdateSpynetCanvas(const QString &) {}
void MainWin::UpdateCommodCanvas(const QString &) {}
void MainWin::UpdatePlayerListBox(const QString &, bool) {}
void MainWin::UpdateFriendsListBox(const QString &, bool) {}
