// The friends window with a few friends, two ranks ticked and the audible alert on.
#include "Shots.h"
#include "alerts/FriendsWin.h"
#include "app/MainWin.h"

namespace {
const RegisterShot friendsWin("friendswin", [](const Platform &platform, const QString &out) {
    MainWin win(platform);
    win.Event_Open();
    win.Friends->FriendsList = QStringLiteral("zed,Amy,kestrel,Orin Vale,mira");
    win.Friends->FriendsRanks = QStringLiteral("32772");
    win.Friends->AudioAlert = QStringLiteral("true");
    win.show();
    win._OptionsFriendsSetUp_Action();
    Settle();
    return SaveGrab(win.friendsWin, out, "friendswin.png");
});
}
