#pragma once
#include <QStringList>

// The players now in the game, and the rank names, lowest first.
class Player_Stats {
public:
    void Constructor();
    void AddPlayer(const QString &name, const QString &rank);
    void DeletePlayer(const QString &name);

    QStringList PlayerName;
    QStringList PlayerRank;
    QStringList PlayerRankNames;
};
