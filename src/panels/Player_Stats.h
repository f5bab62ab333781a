#pragma once
#include <QStringList>

// The players now in the game, and the rank names, lowest first.
class Player_Stats {
public:
    void Constructor();

    QStringList PlayerName;
    QStringList PlayerRank;
    QStringList PlayerRankNames;
};
