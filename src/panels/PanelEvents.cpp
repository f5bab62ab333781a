// Events of the panels' controls on the main window.
#include "app/MainWin.h"

// Every cell handler here returns false, leaving the paint or click to the list's own handling; a
// true return would take the event from the list.
bool MainWin::PlayerListBox_CellBackgroundPaint(QPainter &, int, int) { return false; }
bool MainWin::PlayerListBox_CellClick(int, int, int, int) { return false; }
bool MainWin::PlayerListBox_CellTextPaint(QPainter &, int, int, int, int) { return false; }
// A double-click on either list does nothing here.
void MainWin::PlayerListBox_DoubleClick() {}
bool MainWin::FriendsListBox_CellBackgroundPaint(QPainter &, int, int) { return false; }
bool MainWin::FriendsListBox_CellClick(int, int, int, int) { return false; }
bool MainWin::FriendsListBox_CellTextPaint(QPainter &, int, int, int, int) { return false; }
void MainWin::FriendsListBox_DoubleClick() {}
// Nothing is drawn on the player canvas.
void MainWin::PlayerCanvas_Paint(QPainter &) {}
bool MainWin::AvatarStatsListBox_CellBackgroundPaint(QPainter &, int, int) { return false; }
bool MainWin::AvatarStatsListBox_CellTextPaint(QPainter &, int, int, int, int) { return false; }
// A press on the stamina or fuel bar returns false, so it is not taken here.
bool MainWin::StaminaProgressBar_MouseDown(int, int) { return false; }
bool MainWin::FuelProgressBar_MouseDown(int, int) { return false; }
bool MainWin::ShipStatsListBox_CellBackgroundPaint(QPainter &, int, int) { return false; }
bool MainWin::ShipStatsListBox_CellTextPaint(QPainter &, int, int, int, int) { return false; }
