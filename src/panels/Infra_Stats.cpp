#include "panels/Infra_Stats.h"

#include <QHash>

void Infra_Stats::AddFactory(const QString &output)
{
    Factories.append(output);
}

void Infra_Stats::DeleteFactory(const QString &output)
{
    // One factory closes: the others of the same output stay.
    Factories.removeOne(output);
}

void Infra_Stats::ClearFactories()
{
    Factories.clear();
}

QStringList Infra_Stats::Rows() const
{
    QStringList rows{
        SystemName + QStringLiteral(" system"),
        PlanetName + QStringLiteral(" map"),
        QStringLiteral("Owner: ") + Owner,
        QStringLiteral("Economy: ") + Economy,
        QStringLiteral("Workers: ") + Workers,
        QStringLiteral("Shipyard Markup: ") + YardMarkUp + QLatin1Char('%'),
    };
    if (!Fleet.isEmpty())
        rows.append(QStringLiteral("Fleet: ") + Fleet);
    rows.append(QStringLiteral("Factories:"));
    // One row per output, in the order each first appears, with its number of factories.
    QStringList outputs;
    QHash<QString, int> counts;
    for (const QString &output : Factories) {
        if (counts[output]++ == 0)
            outputs.append(output);
    }
    for (const QString &output : std::as_const(outputs))
        rows.append(QStringLiteral("   ") + QString::number(counts.value(output))
                    + QStringLiteral(" x ") + output);
    return rows;
}
