// The main window in a player's own colours (bold 14-point light text on a dark background,
// comms lines in their colours) and the font window over it.
#include "Shots.h"
#include "app/MainWin.h"
#include "mainwindow/FontWin.h"
#include "settings/LookOptions.h"

namespace {
// Two pictures come from one main window, first in the player's look and then with the font
// window; a failed first save skips the second.
const RegisterShot fonts("fonts", [](const Platform &platform, const QString &out) {
    MainWin win(platform);
    win.SetContentSize(1000, 762);
    win.Event_Open();
    // SetBackColors, SetEditFieldFonts and SetListBoxFonts take no arguments, so the look values
    // are written before they are called.
    win.Look().FontName = QStringLiteral("System");
    win.Look().FontStyle = QStringLiteral("Bold");
    win.Look().FontSize = QStringLiteral("14");
    win.Look().FontColor = QColor(225, 225, 210);
    win.Look().background = QColor(18, 22, 34);
    win.Look().CommsColorString = QStringLiteral("31645");
    // The comms colours are applied from the same string that is stored in the look.
    win.SetCommsColors(win.Look().CommsColorString);
    win.SetBackColors();
    win.SetEditFieldFonts();
    win.SetListBoxFonts();
    win.show();
    // Each line is appended on its own with its newline, as the main pane gets game text.
    for (const char *line : {
             "You are in the spaceport lounge on Tau Ridge.",
             "Your comm unit crackles, \"Docking bay four is clear.\"",
             "Your comm unit relays a message from Alice: \"Meet me at the exchange.\"",
             "Your comm unit signals an incoming tight-beam from Bob.",
             "Carol says, \"Anyone hauling cereals to Dovecotes?\"",
             "[Traders] Dave: prices on Tau Ridge are up again",
             "The exchange display shows the prices.",
         })
        win.UpdateMainEditField(QLatin1String(line) + QLatin1Char('\n'));
    // The location pane gets a title line followed by a description.
    win.UpdateLocationEditField(QStringLiteral("Spaceport Lounge\nA long, low room with a view of the landing pads."));
    Settle();
    if (!SaveGrab(&win, out, "fonts-mainwindow.png"))
        return false;

    // The font window exists only after this action, and the shot returns false rather than grab a
    // null window.
    win._OptionsFonts_Action();
    Settle();
    return win.fontWin && SaveGrab(win.fontWin, out, "fontwin.png");
});
}
