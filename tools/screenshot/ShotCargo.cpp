// The cargo workboard with a board's worth of jobs, one of them picked.
#include "Shots.h"
#include "app/MainWin.h"
#include "mainwindow/FormWidgets.h"
#include "panels/CargoWin.h"

namespace {
const RegisterShot cargo("cargo", [](const Platform &platform, const QString &out) {
    MainWin win(platform);
    win.Event_Open();
    // The status and rank are set directly, with no server, before the workboard action runs.
    win.status = Status::InGame;
    win.Avatar->Rank = QStringLiteral("Captain");
    win._WorkCargo_Action();
    CargoWin *board = win.cargoWin;
    if (!board)
        return false;
    // Each line goes through the cargo object's job parser as if the server sent it: a board
    // heading, then five numbered jobs.
    for (const char *line : {
             "Work available at the Tarvo board:",
             "12. From Tarvo to Quennel Reach - 75 tons of Glassweed - 38gtu 142ig/tn 4hcr",
             "9. From Mars to Titan - 120 tons of Cereals - 12gtu 98ig/tn 2hcr",
             "10. From The Lattice to Silk - 30 tons of Gin & Tonic - 7gtu 210ig/tn 1hcr",
             "3. From Brass to Earth - 250 tons of Alloys - 44gtu 65ig/tn 6hcr",
             "27. From Sumatra to Paradise - 60 tons of Spices - 19gtu 175ig/tn 3hcr",
         })
        win.Cargo->GetJob(QString::fromLatin1(line));
    // Clicking row 2 marks one job as picked; the zeros are the click's other arguments.
    board->WorkListBox_CellClick(2, 0, 0, 0);
    board->show();
    Settle();
    // Only the board is grabbed, not the main window.
    return SaveGrab(board, out, "cargo-workboard.png");
});
}
