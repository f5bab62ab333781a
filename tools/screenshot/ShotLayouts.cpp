// The main window at the form's size as start-up leaves it, and one picture per layout mode.
#include "Shots.h"
#include "app/MainWin.h"
#include "settings/PanelOptions.h"

namespace {
struct Mode {
    const char *file;
    bool statusboxes, statspanel, movesbox;
    QSize size;
};

bool Shoot(const Platform &platform, const QString &out, const Mode &mode)
{
    MainWin win(platform);
    win.Panels().statusboxes = mode.statusboxes;
    win.Panels().statspanel = mode.statspanel;
    win.Panels().movesbox = mode.movesbox;
    win.SetContentSize(mode.size.width(), mode.size.height());
    win.Event_Open();
    win.show();
    Settle();
    return SaveGrab(&win, out, mode.file);
}

const RegisterShot layouts("layouts", [](const Platform &platform, const QString &out) {
    const Mode modes[] = {
        // The form's size: too short for the stats panel at start-up.
        {"mainwindow.png", false, false, false, QSize(1000, 762)},
        {"layout-strip-panel-moves.png", true, true, true, QSize(1000, 800)},
        {"layout-plates-panel.png", false, true, false, QSize(1000, 800)},
        {"layout-strip-moves-short.png", true, true, true, QSize(1000, 762)},
    };
    for (const Mode &mode : modes)
        if (!Shoot(platform, out, mode))
            return false;
    return true;
});
}
