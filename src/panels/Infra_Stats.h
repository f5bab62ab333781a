#pragma once
#include <QHash>
#include <QList>
#include <QStringList>
#include <vector>

#include "panels/RowOrder.h"

// How one factory's arrival or closing changed the infrastructure list's factory rows.
// Places count from the first factory row; -1 where nothing of that kind happened. A row
// that moves is taken from `removedAt` and put back at `insertedAt` (a place in the list
// as it stands once the row is gone).
struct FactoryRowChange {
    int removedAt = -1;
    int insertedAt = -1;
    int changedAt = -1;
    QString text;   // of the row inserted or changed
};

// The current planet's infrastructure.
//
// Each factory is an entry numbered in the order it came. Outputs are commodity names, the
// same whatever their letter case: one row per output, standing where its earliest entry
// does and spelt as that entry is. The rows' places are counted, not searched for, so a planet's
// worth of factories arriving or closing one line at a time costs a search per line
// instead of a walk over every row.
class Infra_Stats {
public:
    FactoryRowChange AddFactory(const QString &output);
    // One factory of the output closes: the earliest, so the others of that output stay.
    FactoryRowChange DeleteFactory(const QString &output);
    void ClearFactories();

    // Every factory's output, in the order they came.
    QStringList Factories() const;
    // The infrastructure list's rows for the record as it stands: the heading rows, then
    // one row per output in the order each first appears, with its number of factories.
    QStringList Rows() const;
    QStringList HeadingRows() const;
    // The number of heading rows, the last of them "Factories:".
    int HeadingCount() const { return Fleet.isEmpty() ? 7 : 8; }
    qsizetype OutputCount() const { return outputs.size(); }

    QString SystemName, PlanetName, Owner, Economy, Workers, YardMarkUp, Fleet;

private:
    static QString FactoryRow(const QString &output, qsizetype count);
    // Places an output's row by its earliest entry: how many outputs begin before it.
    int RowOf(quint64 first) const;
    void Mark(quint64 entry, int delta);
    // Numbers the entries afresh, 1 up, once most numbers belong to closed factories.
    void Renumber();

    // A factory: its entry number and its output as its line spelt it.
    struct Factory {
        quint64 entry;
        QString output;
    };
    // Each output's factories, earliest first, found whatever the letter case of the output
    // asked for, with no folded copy of it made.
    QHash<RowOrder::SameName, QList<Factory>> outputs;
    quint64 lastEntry = 0;
    // Counts of outputs beginning at each entry number, summed over ranges (a Fenwick
    // tree), 1-based; `firsts` holds the plain counts it is built from.
    std::vector<int> firsts;
    std::vector<int> ranges;
    qsizetype entryCount = 0;
};
