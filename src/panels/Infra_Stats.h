#pragma once
#include <QStringList>

// The current planet's infrastructure.
class Infra_Stats {
public:
    QString SystemName, PlanetName, Owner, Economy, Workers, YardMarkUp, Fleet;
    QStringList Factories;
};
