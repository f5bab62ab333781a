// The stats panel with an avatar and a ship as the server reports them, and the players list
// with a dozen players.
#include "Shots.h"
#include "app/MainWin.h"
#include "settings/PanelOptions.h"

#include <QTabWidget>

namespace {
const RegisterShot statsPanel("stats-panel", [](const Platform &platform, const QString &out) {
    MainWin win(platform);
    // The stats panel is switched on before Event_Open so the window opens with it.
    win.Panels().statspanel = true;
    win.SetContentSize(1000, 800);
    win.Event_Open();
    win.status = Status::InGame;
    // The first player and ship lines carry name, rank or class along with a stat; the rest carry
    // one stat each, with max and cur, an amount, or, for navcomp and customs-cert, no value;
    // twelve players follow.
    const char *lines[] = {
        "<s-player-stats name='Ava Quill' rank='Commander' stat='sta' max='120' cur='87'/>",
        "<s-player-stats stat='str' max='60' cur='42'/>",
        "<s-player-stats stat='dex' max='55' cur='51'/>",
        "<s-player-stats stat='int' max='70' cur='64'/>",
        "<s-player-stats stat='cash' amount='2450000'/>",
        "<s-player-stats stat='loan' amount='15000'/>",
        "<s-player-stats stat='hc' amount='12'/>",
        "<s-player-stats stat='trader' amount='0'/>",
        "<s-ship-stats class='Merchant' stat='fuel' max='240' cur='96'/>",
        "<s-ship-stats stat='hull' max='100' cur='88'/>",
        "<s-ship-stats stat='engines' max='40' cur='40'/>",
        "<s-ship-stats stat='computer' max='20' cur='17'/>",
        "<s-ship-stats stat='cargo' max='300' cur='225'/>",
        "<s-ship-stats stat='navcomp'/>",
        "<s-ship-stats stat='customs-cert'/>",
        "<s-add-player name='Zed' rank='5'/>", "<s-add-player name='amy' rank='2'/>",
        "<s-add-player name='Bo' rank='1'/>", "<s-add-player name='Kestrel' rank='9'/>",
        "<s-add-player name='Ava Quill' rank='2'/>", "<s-add-player name='Orin' rank='3'/>",
        "<s-add-player name='Halcyon' rank='12'/>", "<s-add-player name='mira' rank='4'/>",
        "<s-add-player name='Drax' rank='7'/>", "<s-add-player name='Ulla' rank='6'/>",
        "<s-add-player name='Pike' rank='16'/>", "<s-add-player name='Nell' rank='3'/>",
    };
    // Each line goes through ProcessLine as if read from the connection, with the status already
    // set to InGame.
    for (const char *line : lines)
        win.ProcessLine(QLatin1String(line));
    // The third tab panel shows page 0 for the whole-window picture.
    win.TabPanel3->setCurrentIndex(0);
    win.show();
    Settle();
    // The same state gives two pictures, the whole window and then the fourth tab panel alone; the
    // second is skipped if the first fails.
    if (!SaveGrab(&win, out, "stats-score.png") || !SaveGrab(win.TabPanel4, out, "players-list.png"))
        return false;
    // Page 1 is selected and settled again before the third tab panel alone is grabbed.
    win.TabPanel3->setCurrentIndex(1);
    Settle();
    return SaveGrab(win.TabPanel3, out, "stats-spaceship.png");
});
}
