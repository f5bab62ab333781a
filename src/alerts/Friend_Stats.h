#pragma once
#include <QString>

// The friends list, its rank mask and its audio flag.
class Friend_Stats {
public:
    QString FriendsList;
    QString AudioAlert = QStringLiteral("false");
    QString FriendsRanks;
};
