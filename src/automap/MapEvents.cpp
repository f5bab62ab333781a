// Events of the map views, their scroll bars and the movement buttons.
#include "app/MainWin.h"

void MainWin::LocMapCanvas_Paint(QPainter &) {}
void MainWin::LocMapCanvas_Close() {}
void MainWin::LocMapCanvas_MouseMove(int, int) {}
void MainWin::LocMapCanvas_MouseExit() {}
void MainWin::MainMapCanvas_Paint(QPainter &) {}
void MainWin::MainMapCanvas_Close() {}
void MainWin::MainMapCanvas_MouseMove(int, int) {}
void MainWin::MainMapCanvas_MouseExit() {}
void MainWin::ScrollBar1_Open() {}
void MainWin::ScrollBar1_ValueChanged() {}
void MainWin::ScrollBar2_Open() {}
void MainWin::ScrollBar2_ValueChanged() {}
void MainWin::NorthwestBevelButton_Action() {}
void MainWin::NorthBevelButton_Action() {}
void MainWin::NortheastBevelButton_Action() {}
void MainWin::WestBevelButton_Action() {}
void MainWin::BoardBevelButton_Action() {}
void MainWin::EastBevelButton_Action() {}
void MainWin::SouthwestBevelButton_Action() {}
void MainWin::SouthBevelButton_Action() {}
void MainWin::SoutheastBevelButton_Action() {}
void MainWin::UpBevelButton_Action() {}
void MainWin::DownBevelButton_Action() {}
void MainWin::InBevelButton_Action() {}
void MainWin::OutBevelButton_Action() {}

bool MainWin::_OptionsMapColor_Action()
{
    if (doDontMsgDlg(QStringLiteral("Set map color to match the background color?"), QStringLiteral("Set"))) {
        MapColor = background;
    } else if (platform.prompts) {
        if (const auto picked = platform.prompts->pickColor(QStringLiteral("Select Map Color"), Qt::white))
            MapColor = *picked;
    }
    SetMapColor();
    return false;
}
