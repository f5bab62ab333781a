#pragma once
#include <QStringList>

#include "panels/RowOrder.h"

// The players now in the game, and the rank names, lowest first.
class Player_Stats {
public:
    // Appends the name, also when it is held already, keeping the names in order.
    void AddPlayer(const QString &name, const QString &rank);
    // Removes every entry of the name.
    void DeletePlayer(const QString &name);
    void Constructor();
    bool IsPlayer(const QString &name) const;

    // In order at every addition; a player the server announces twice is held twice.
    RowOrder::NameSet PlayerName;
    QStringList PlayerRankNames;
};
