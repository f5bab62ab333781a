// The "Exch" and "Prices" pages with a small exchange and price report, and the player
// actions window over the players list.
#include "Shots.h"
#include "app/MainWin.h"
#include "mainwindow/FormWidgets.h"
#include "panels/TestWin.h"

#include <QTabWidget>

namespace {
// The lines are fed to ProcessLine in list order.
void Feed(MainWin &win, const QStringList &lines)
{
    for (const QString &line : lines)
        win.ProcessLine(line);
}

// Three pictures come in turn from one window, and each stage keeps what the earlier ones fed in.
const RegisterShot trading("trading", [](const Platform &platform, const QString &out) {
    MainWin win(platform);
    win.SetContentSize(1000, 800);
    win.Event_Open();
    win.show();
    win.status = Status::InGame;
    // The exchange's name comes first; Woods and Cereals get both a sell and a buy line, and
    // Nickel only a buy.
    Feed(win, {"<s-exchange name='Ceres Prime'/>",
               "<s-exch-sell name='Woods' stock='310' price='742'/>",
               "<s-exch-buy name='Woods' price='655'/>",
               "<s-exch-buy name='Nickel' price='402'/>",
               "<s-exch-sell name='Cereals' stock='1200' price='251'/>",
               "<s-exch-buy name='Cereals' price='236'/>"});
    // Row 1 of the exchange list is clicked before the page is grabbed.
    win.ExchangeListBox_CellClick(1, 0, 0, 0);
    Settle();
    if (!SaveGrab(win.TabPanel1, out, "exch-page.png"))
        return false;

    // premiumprice is set before the price lines arrive.
    win.premiumprice = true;
    Feed(win, {"<s-default>Sol: Earth is selling 500 tons at 268ig/ton</s-default>",
               "<s-default>Tau Ceti: New Hope is buying 75 tons at 301ig/ton</s-default>",
               "<s-default>Vega: Lyra Station is selling 1200 tons at 259ig/ton</s-default>",
               "<s-default>Sol: Mars is buying 320 tons at 288ig/ton</s-default>",
               "<s-rev-no-op/>"});
    // The price list is sorted ascending on column 2, then page 5 of the first tab panel is shown.
    win.PriceCheckListBox->SortRows(2, Qt::AscendingOrder);
    win.TabPanel1->setCurrentIndex(5);
    Settle();
    if (!SaveGrab(win.TabPanel1, out, "prices-page.png"))
        return false;

    // Rows are added straight to the players list, not through ProcessLine; the third row is
    // selected and selPlayer set before the actions window is asked for that name.
    for (const char *name : {"Alice", "Bob", "Zed"})
        win.PlayerListBox->addTopLevelItem(new ListRow(QStringList{QLatin1String(name)}));
    win.PlayerListBox->setCurrentItem(win.PlayerListBox->topLevelItem(2));
    win.selPlayer = true;
    TestWin *actions = win.ShowTestWin(QStringLiteral("Zed"));
    Settle();
    // The shot returns false if ShowTestWin gives back no window.
    return actions && SaveGrab(actions, out, "player-actions.png");
});
}
