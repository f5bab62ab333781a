// Friend arrival alerts; filled in with the friends list.
#include "app/MainWin.h"

void MainWin::AllowAlert() {}
void MainWin::AddFriendToListBox(const QString &) {}
void MainWin::PlayFriendsAlert(const QString &, const QString &) {}
void MainWin::DisplayFriendInMain(const QString &, const QString &) {}
