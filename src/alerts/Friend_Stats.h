#pragma once
#include <QString>

// The friends list, its rank mask and its audio flag.
class Friend_Stats {
public:
    QString FriendsList;
    QString AudioAlert;
    QString FriendsRanks;

    // Appends a name to the list; neither repeats nor empty names are refused.
    void AddFriend(const QString &name)
    {
        if (!FriendsList.isEmpty())
            FriendsList += QLatin1Char(',');
        FriendsList += name;
    }
};
