#pragma once
#include <QStringList>

// The current planet's infrastructure.
class Infra_Stats {
public:
    void AddFactory(const QString &output);
    void DeleteFactory(const QString &output);
    void ClearFactories();
    // The infrastructure list's rows for the record as it stands.
    QStringList Rows() const;

    QString SystemName, PlanetName, Owner, Economy, Workers, YardMarkUp, Fleet;
    QStringList Factories;
};
