#pragma once
#include <QSet>
#include <QString>
#include <QStringList>

// The friends list, its rank mask and its audio flag, kept as the settings file holds them.
class Friend_Stats {
public:
    // Removes every name of the list that is the same as this one.
    void DeleteFriend(const QString &name);
    // Appends a name to the list; neither repeats nor empty names are refused.
    void AddFriend(const QString &name);

    // The names of the list, first to last; none for an empty list.
    QStringList Names() const;
    // The name is on the list, letter case aside.
    bool IsFriend(const QString &name) const;
    // An arrival's rank (its number as decimal text, 1 "Groundhog" to 16 "Syndicrat") is
    // ticked in the mask; only the plain decimal form of a set bit's number passes.
    bool RankTicked(const QString &rank) const;
    // The mask text as a number: the decimal digits it begins with, 0 for anything else.
    static quint64 RankMask(const QString &text);

    QString FriendsList;
    QString AudioAlert;
    QString FriendsRanks;

private:
    // The names of the list, case-folded, for a look-up: every arrival asks about its
    // player, and a long list would otherwise be walked each time. They are made again
    // when FriendsList no longer holds the very text they were made from (a copy of it
    // is kept, so any change to the list gives it text of its own).
    mutable QString indexedList;
    mutable QSet<QString> indexedNames;
    mutable bool indexed = false;
};
