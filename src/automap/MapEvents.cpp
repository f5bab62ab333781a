// Events of the map views, their scroll bars and the movement buttons.
#include "app/MainWin.h"
#include "mainwindow/Captions.h"
#include "settings/LookOptions.h"

#include <QPainter>
#include <QPushButton>
#include <QScrollBar>

void MainWin::MainMapCanvas_Paint(QPainter &g)
{
    // A view left undrawn while the client was busy is drawn here first, so the picture copied
    // below is up to date.
    DrawPendingMaps();
    g.drawImage(0, 0, MapImage);
}

void MainWin::LocMapCanvas_Paint(QPainter &g)
{
    DrawPendingMaps();
    // Outside a game the mini map shows the Saturn picture instead of the grid.
    g.drawImage(0, 0, status == Status::InGame ? SmallMapImage : Saturn);
}

void MainWin::MainMapCanvas_Close()
{
    update();
}

void MainWin::LocMapCanvas_Close()
{
    update();
}

void MainWin::MainMapCanvas_MouseMove(int x, int y)
{
    // Records which canvas the pointer last moved over (1 for the big map, 2 for the mini map);
    // with no map loaded the room name is cleared.
    mouseover = 1;
    UpdateRoomName(Map ? Map->IsLocation(x, y) : QString());
}

void MainWin::LocMapCanvas_MouseMove(int x, int y)
{
    mouseover = 2;
    UpdateRoomName(Map ? Map->IsLocation(x, y) : QString());
}

void MainWin::MainMapCanvas_MouseExit()
{
    UpdateRoomName(QString());
}

void MainWin::LocMapCanvas_MouseExit()
{
    UpdateRoomName(QString());
}

void MainWin::ScrollBar1_Open()
{
    SetMapScrollMaxima();
}

void MainWin::ScrollBar2_Open()
{
    SetMapScrollMaxima();
}

void MainWin::ScrollBar1_ValueChanged()
{
    // Passing true keeps the origin the player scrolled to rather than centring on the current
    // location; UpdateMapAll sets the bars with their signals blocked, so this handler does not
    // run again.
    OriginX = ScrollBar1->value();
    UpdateMapAll(true);
}

void MainWin::ScrollBar2_ValueChanged()
{
    OriginY = ScrollBar2->value();
    UpdateMapAll(true);
}

// Each sends its word as if the player had typed it.
void MainWin::NorthwestBevelButton_Action() { SendLine(QStringLiteral("nw")); }
void MainWin::NorthBevelButton_Action() { SendLine(QStringLiteral("n")); }
void MainWin::NortheastBevelButton_Action() { SendLine(QStringLiteral("ne")); }
void MainWin::WestBevelButton_Action() { SendLine(QStringLiteral("w")); }
void MainWin::BoardBevelButton_Action() { SendLine(QStringLiteral("board")); }
void MainWin::EastBevelButton_Action() { SendLine(QStringLiteral("e")); }
void MainWin::SouthwestBevelButton_Action() { SendLine(QStringLiteral("sw")); }
void MainWin::SouthBevelButton_Action() { SendLine(QStringLiteral("s")); }
void MainWin::SoutheastBevelButton_Action() { SendLine(QStringLiteral("se")); }
void MainWin::UpBevelButton_Action() { SendLine(QStringLiteral("u")); }
void MainWin::DownBevelButton_Action() { SendLine(QStringLiteral("d")); }
void MainWin::InBevelButton_Action() { SendLine(QStringLiteral("in")); }
void MainWin::OutBevelButton_Action() { SendLine(QStringLiteral("out")); }

bool MainWin::_OptionsMapColor_Action()
{
    // Answering "Set" copies the background colour; otherwise the picker opens at white, and a
    // cancelled pick leaves the map colour as it was.
    if (doDontMsgDlg(QStringLiteral("Set map color to match the background color?"), QStringLiteral("Set"))) {
        Look().MapColor = Look().background;
    } else if (platform.prompts) {
        if (const auto picked = platform.prompts->pickColor(QStringLiteral("Select Map Color"), Qt::white))
            Look().MapColor = *picked;
    }
    // Runs either way: it retints the tile strip and redraws both views.
    SetMapColor();
    return false;
}
