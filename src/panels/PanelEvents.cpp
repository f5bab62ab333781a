// Events of the panels' controls on the main window.
#include "app/MainWin.h"

bool MainWin::LocationListBox_CellBackgroundPaint(QPainter &, int, int) { return false; }
bool MainWin::LocationListBox_CellTextPaint(QPainter &, int, int, int, int) { return false; }
void MainWin::LocationListBox_DoubleClick() {}
void MainWin::CommodCanvas_Paint(QPainter &) {}
void MainWin::ExchangeListBox_Open() {}
bool MainWin::ExchangeListBox_CellBackgroundPaint(QPainter &, int, int) { return false; }
bool MainWin::ExchangeListBox_CellTextPaint(QPainter &, int, int, int, int) { return false; }
bool MainWin::ExchangeListBox_CellClick(int, int, int, int) { return false; }
void MainWin::BuyPushButton_Action() {}
void MainWin::SellPushButton_Action() {}
void MainWin::PricePushButton_Action() {}
void MainWin::ExamineCanvas_Paint(QPainter &) {}
void MainWin::ExamineCanvas_Open() {}
void MainWin::SpynetCanvas_Paint(QPainter &) {}
void MainWin::TightBeamCanvas_Paint(QPainter &) {}
void MainWin::EndTBPushButton_Action() {}
void MainWin::PriceCheckListBox_Open() {}
bool MainWin::PriceCheckListBox_CompareRows(int, int, int, int &) { return false; }
void MainWin::PremPricesPushButton_Action() {}
void MainWin::PremGroupPopupMenu_Change() {}
void MainWin::PremCommodComboBox_Open() {}
bool MainWin::PlayerListBox_CellBackgroundPaint(QPainter &, int, int) { return false; }
bool MainWin::PlayerListBox_CellClick(int, int, int, int) { return false; }
bool MainWin::PlayerListBox_CellTextPaint(QPainter &, int, int, int, int) { return false; }
void MainWin::PlayerListBox_DoubleClick() {}
bool MainWin::FriendsListBox_CellBackgroundPaint(QPainter &, int, int) { return false; }
bool MainWin::FriendsListBox_CellClick(int, int, int, int) { return false; }
bool MainWin::FriendsListBox_CellTextPaint(QPainter &, int, int, int, int) { return false; }
void MainWin::FriendsListBox_DoubleClick() {}
bool MainWin::InfraListBox_CellBackgroundPaint(QPainter &, int, int) { return false; }
bool MainWin::InfraListBox_CellTextPaint(QPainter &, int, int, int, int) { return false; }
void MainWin::PlayerCanvas_Paint(QPainter &) {}
bool MainWin::AvatarStatsListBox_CellBackgroundPaint(QPainter &, int, int) { return false; }
bool MainWin::AvatarStatsListBox_CellTextPaint(QPainter &, int, int, int, int) { return false; }
bool MainWin::StaminaProgressBar_MouseDown(int, int) { return false; }
bool MainWin::FuelProgressBar_MouseDown(int, int) { return false; }
bool MainWin::ShipStatsListBox_CellBackgroundPaint(QPainter &, int, int) { return false; }
bool MainWin::ShipStatsListBox_CellTextPaint(QPainter &, int, int, int, int) { return false; }
