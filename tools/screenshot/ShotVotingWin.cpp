// The voting window with its letter, as the reminder shows it.
#include "Shots.h"
#include "alerts/VotingWin.h"
#include "app/MainWin.h"

namespace {
const RegisterShot voting("votingwin", [](const Platform &platform, const QString &out) {
    MainWin win(platform);
    win.Event_Open();
    VotingWin *v = win.ShowVotingWin();
    Settle();
    return SaveGrab(v, out, "votingwin.png");
});
}
