#pragma once
#include <QString>

#include "panels/Avatar_Stats.h"

// The ship's statistics, kept as the text the server sent.
class Ship_Stats {
public:
    // Takes the statistic named by keyword from its tag line.
    StatChange ProcessStat(const QString &line, const QString &keyword);
    // Forgets the navigation computer and the customs certificate before a new connection.
    void ClearStats();

    QString Fuel, MaxFuel, Hull, MaxHull, Engines, MaxEngines, Computer, MaxComputer;
    QString Cargo, MaxCargo, Type;
    bool navcomp = false;
    bool customs = false;
};
