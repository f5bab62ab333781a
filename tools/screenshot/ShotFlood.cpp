// The main window after a flood of game text in every comms colour, taken walk by walk as
// the connection hands it over, and the clip that follows the lock-out: the panes must
// show what they would after line-by-line appending and clipping.
#include "Shots.h"
#include "app/MainWin.h"

namespace {
const RegisterShot flood("flood", [](const Platform &platform, const QString &out) {
    MainWin win(platform);
    win.SetContentSize(1000, 762);
    win.Event_Open();
    win.SetCommsColors(QStringLiteral("12345"));
    win.status = Status::InGame;
    win.show();
    Settle();
    const char *patterns[] = {
        "You are in the plaza of Tau Ridge. Traders hurry past the fountain %1.",
        "Your comm unit crackles: Dock %1 is open for landing.",
        "Your comm unit relays a message from Vega: price of alloys is %1.",
        "Your comm unit signals an incoming tight-beam on channel %1.",
        "Zed says, \"Meet me at the exchange at %1 &amp; bring cereals.\"",
        "[Traders] Ann: anyone selling textiles near %1?",
        "A freighter lifts off to the north, engines roaring (%1).",
    };
    QByteArray bytes;
    for (int i = 0; i < 100000; ++i)
        bytes += QByteArray(patterns[i % std::size(patterns)]).replace("%1", QByteArray::number(i)) + "\r\n";
    for (qsizetype from = 0; from < bytes.size(); from += 256 * 1024)
        win.ReceiveBytes(bytes.mid(from, 256 * 1024));
    // The clip lock-out ends and the next line's walk trims the panes.
    win.CharsTimer_Action();
    win.ReceiveBytes("The flood is over.\r\n");
    Settle();
    return SaveGrab(&win, out, "flood.png");
});
}
