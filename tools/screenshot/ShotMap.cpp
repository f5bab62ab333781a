// The Map page with a walked planet in the neutral tint and in one other, the mini map
// beside it, and the movement controls.
#include "Shots.h"
#include "app/MainWin.h"
#include "mainwindow/FormWidgets.h"
#include "settings/LookOptions.h"
#include "settings/PanelOptions.h"

#include <QGroupBox>
#include <QTabWidget>

namespace {

// The window open with its movement box, and a settlement of forty-odd rooms around 1040
// walked, with streets, diagonals and a few dead ends.
void OpenOnASettlement(MainWin &win)
{
    // The panel option and content size are set before Event_Open, so the window opens with its
    // movement box at 1000 by 800.
    win.Panels().movesbox = true;
    win.SetContentSize(1000, 800);
    win.Event_Open();
    win.show();
    win.status = Status::InGame;
    // The new-map line starts the map, which the following location lines fill in.
    win.ProcessLine(QStringLiteral("<s-new-map system='Sol' name='Tau Ridge' owner='Ann'/>"));
    const QString all = QStringLiteral(" n='' e='' s='' w=''");
    for (int row = 14; row <= 19; ++row) {
        for (int col = 12; col <= 18; ++col) {
            // Rooms are numbered row * 64 + col: row 14, col 12 is 908, so the block runs from 908
            // to 1234.
            const int n = row * 64 + col;
            QString exits;
            // The straight exits point only inside the 6 by 7 block, so edge rooms lead nowhere
            // off it.
            if (row > 14) exits += QStringLiteral(" n=''");
            if (col < 18) exits += QStringLiteral(" e=''");
            if (row < 19) exits += QStringLiteral(" s=''");
            if (col > 12) exits += QStringLiteral(" w=''");
            // The diagonals and up exits come from arithmetic on row and col: row 14, col 13 gives
            // 27 % 3 == 0, a southeast exit; row 15, col 15 gives 225 % 4 == 1, a southwest exit;
            // row 14, col 16 gives 30 % 5 == 0, an up exit.
            if ((row + col) % 3 == 0 && row < 19 && col < 18) exits += QStringLiteral(" se=''");
            if ((row * col) % 4 == 1 && row < 19 && col > 12) exits += QStringLiteral(" sw=''");
            if ((row + col) % 5 == 0) exits += QStringLiteral(" u=''");
            win.ProcessLine(QStringLiteral("<s-new-loc name='Street %1' loc-num='%1'%2>").arg(n).arg(exits));
        }
    }
    // The lanes 847 and 783 lie above column 15, and 1292 and 1356 lie below column 12, each with
    // every straight exit.
    for (const int n : {13 * 64 + 15, 12 * 64 + 15, 20 * 64 + 12, 21 * 64 + 12})
        win.ProcessLine(QStringLiteral("<s-new-loc name='Lane %1' loc-num='%1'%2>").arg(n).arg(all));
    // Room 1039 is row 16, col 15, inside the block, so this line sends that room again with a new
    // name and every straight exit.
    win.ProcessLine(QStringLiteral("<s-new-loc name='Square &amp; Fountain' loc-num='1039'%1>").arg(all));
}

bool ShootMap(const Platform &platform, const QString &out, const QColor &tint, const char *file)
{
    // Each tint gets a fresh window and map.
    MainWin win(platform);
    OpenOnASettlement(win);
    win.Look().MapColor = tint;
    // The stored tint takes effect through SetMapColor.
    win.SetMapColor();
    win.TabPanel2->setCurrentIndex(1);
    Settle();
    return SaveGrab(&win, out, file);
}

bool ShootParts(const Platform &platform, const QString &out)
{
    MainWin win(platform);
    OpenOnASettlement(win);
    Settle();
    // The mini map and movement box are grabbed separately; && stops after the first failed write.
    return SaveGrab(win.LocMapCanvas, out, "minimap.png")
        && SaveGrab(win.MovementGroupBox, out, "movement.png");
}

const RegisterShot map("map", [](const Platform &platform, const QString &out) {
    // Each step runs only if the one before it returned true.
    return ShootMap(platform, out, QColor(204, 204, 204), "map-default.png")
        && ShootMap(platform, out, QColor(120, 180, 255), "map-tinted.png")
        && ShootParts(platform, out);
});
}
