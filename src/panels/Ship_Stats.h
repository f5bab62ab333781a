#pragma once
#include <QString>

// The ship's statistics, kept as the text the server sent.
class Ship_Stats {
public:
    void ClearStats();
    // Takes the statistic named by keyword from its tag line.
    void ProcessStat(const QString &line, const QString &keyword);

    QString Fuel, MaxFuel, Hull, MaxHull, Engines, MaxEngines, Computer, MaxComputer;
    QString Cargo, MaxCargo, Type;
    bool navcomp = false;
    bool customs = false;
};
