// Where the tag handlers' values meet the main window's controls.
#include "app/MainWin.h"

void MainWin::AppendLocationText(const QString &text)
{
    UpdateLocationEditField(text + QLatin1Char('\n'));
}

void MainWin::StartReport(ReportKind, const QString &) {}
void MainWin::AppendReport(ReportKind, const QString &) {}
void MainWin::ShowInfoPage(int) {}
void MainWin::ShowAvatarName(const QString &) {}
void MainWin::ShowAvatarRank(const QString &) {}
void MainWin::ShowShipType(const QString &) {}
void MainWin::ShowPlayersCount() {}
void MainWin::ShowExchangeName(const QString &) {}
void MainWin::ShowBasePrice(const QString &) {}
void MainWin::ClearLocationList() {}
void MainWin::RepaintLocMap() {}
