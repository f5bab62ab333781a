/*
 * Tracks the current planet's factories and turns them into infrastructure-list rows, describing
 * each single arrival or closing as a FactoryRowChange that the list applies in place. Each
 * factory gets a rising entry number. outputs groups factories by output, letter case aside,
 * earliest first, and an output's row stands where its earliest entry does. firsts marks the entry
 * numbers that begin a row, and ranges sums those marks as a Fenwick tree, so RowOf counts the
 * rows before an entry in logarithmic steps and Mark moves a row's start. Renumber compacts the
 * numbers once closed factories hold most of them.
 */
#include "panels/Infra_Stats.h"

#include <algorithm>
#include <utility>

namespace {
// An entry number and the output as its line spelt it.
using Entry = std::pair<quint64, const QString *>;
}

FactoryRowChange Infra_Stats::AddFactory(const QString &output)
{
    // Index 0 of the 1-based tree is unused, so entry lastEntry+1 needs an index below size.
    if (lastEntry + 1 >= firsts.size()) {
        // Renumbers only when used numbers far outrun live entries: with 10 factories, once
        // lastEntry passes 1044.
        if (lastEntry > 2 * quint64(entryCount) + 1024)
            Renumber();
        if (lastEntry + 1 >= firsts.size()) {
            // Grows to at least 1024, doubling after that. ranges is rebuilt from firsts in one
            // pass, each node adding its sum to the parent i + lowbit(i): node 1 into 2, then 2
            // and 3 into 4.
            firsts.resize(std::max<std::size_t>(1024, 2 * firsts.size()));
            ranges = firsts;
            for (std::size_t i = 1; i < ranges.size(); ++i)
                if (const std::size_t up = i + (i & -i); up < ranges.size())
                    ranges[up] += ranges[i];
        }
    }
    const quint64 entry = ++lastEntry;
    // operator[] creates an empty list for an output not seen before.
    QList<Factory> &held = outputs[RowOrder::SameName{output}];
    held.append(Factory{entry, output});
    ++entryCount;
    FactoryRowChange change;
    change.text = FactoryRow(held.first().output, held.size());
    if (held.size() == 1) {
        // The first factory of an output holds the highest entry number so far, so its row goes
        // after every other row.
        Mark(entry, 1);
        change.insertedAt = int(outputs.size() - 1);   // the newest entry begins last
    } else {
        // A further factory only raises the count; the row stays where its earliest entry is.
        change.changedAt = RowOf(held.first().entry);
    }
    return change;
}

FactoryRowChange Infra_Stats::DeleteFactory(const QString &output)
{
    FactoryRowChange change;
    const auto it = outputs.find(RowOrder::SameName{output});
    // An unknown output returns every place as -1, so the list changes nothing.
    if (it == outputs.end())
        return change;
    QList<Factory> &held = *it;
    const quint64 first = held.takeFirst().entry;
    --entryCount;
    // The row is placed before its mark is removed. RowOf counts only entries before this one, so
    // the result is the same either way.
    const int from = RowOf(first);
    Mark(first, -1);
    if (held.isEmpty()) {
        outputs.erase(it);
        change.removedAt = from;
        return change;
    }
    // The row now stands where the output's next entry does.
    Mark(held.first().entry, 1);
    const int to = RowOf(held.first().entry);
    change.text = FactoryRow(held.first().output, held.size());
    // Example: A at entry 1, B at 2, A again at 3. Closing A gives from 0 and to 1 (B's mark), so
    // the row moves: removed at 0, inserted at 1 into [B], giving [B, A].
    if (to == from) {
        change.changedAt = from;
    } else {
        change.removedAt = from;
        change.insertedAt = to;
    }
    return change;
}

void Infra_Stats::ClearFactories()
{
    outputs.clear();
    lastEntry = 0;
    entryCount = 0;
    // Swapping with an empty vector releases the memory as well as the contents.
    std::vector<int>().swap(firsts);
    std::vector<int>().swap(ranges);
}

int Infra_Stats::RowOf(quint64 first) const
{
    int before = 0;
    // Sums the marks for entries 1 to first-1, stepping down by lowbit. For first 6 it adds
    // ranges[5], then ranges[4] (covering 1 to 4); for first 1 it adds nothing.
    for (std::size_t i = first - 1; i > 0; i -= i & -i)
        before += ranges[i];
    return before;
}

void Infra_Stats::Mark(quint64 entry, int delta)
{
    firsts[entry] += delta;
    for (std::size_t i = entry; i < ranges.size(); i += i & -i)
        ranges[i] += delta;
}

void Infra_Stats::Renumber()
{
    std::vector<std::pair<quint64, quint64 *>> all;
    all.reserve(std::size_t(entryCount));
    for (QList<Factory> &held : outputs)
        for (Factory &factory : held)
            all.emplace_back(factory.entry, &factory.entry);
    // Sorting by the old numbers makes the new numbers 1 to entryCount keep the arrival order. The
    // size of firsts stays the same.
    std::sort(all.begin(), all.end());
    quint64 number = 0;
    for (auto &[old, entry] : all)
        *entry = ++number;
    lastEntry = number;
    std::fill(firsts.begin(), firsts.end(), 0);
    for (const QList<Factory> &held : std::as_const(outputs))
        firsts[held.first().entry] = 1;
    ranges = firsts;
    for (std::size_t i = 1; i < ranges.size(); ++i)
        if (const std::size_t up = i + (i & -i); up < ranges.size())
            ranges[up] += ranges[i];
}

QStringList Infra_Stats::Factories() const
{
    std::vector<Entry> all;
    all.reserve(std::size_t(entryCount));
    for (const QList<Factory> &held : outputs)
        for (const Factory &factory : held)
            all.emplace_back(factory.entry, &factory.output);
    // Entry numbers rise in arrival order, so sorting by them restores the order the factories
    // came in.
    std::sort(all.begin(), all.end());
    QStringList list;
    list.reserve(qsizetype(all.size()));
    for (const auto &[entry, output] : all)
        list.append(*output);
    return list;
}

QString Infra_Stats::FactoryRow(const QString &output, qsizetype count)
{
    // Made in one piece: a planet's worth of factory lines makes a row each.
    const QString number = QString::number(count);
    QString row;
    // Six covers the three leading spaces and " x ": a count of 3 and "Gold" make "   3 x Gold".
    row.reserve(6 + number.size() + output.size());
    row.append(u"   ").append(number).append(u" x ").append(output);
    return row;
}

QStringList Infra_Stats::HeadingRows() const
{
    QStringList rows{
        SystemName + QStringLiteral(" system"),
        PlanetName + QStringLiteral(" map"),
        QStringLiteral("Owner: ") + Owner,
        QStringLiteral("Economy: ") + Economy,
        QStringLiteral("Workers: ") + Workers,
        QStringLiteral("Shipyard Markup: ") + YardMarkUp + QLatin1Char('%'),
    };
    // The Fleet row appears only when Fleet is set, which is why HeadingCount gives 8 instead of
    // 7.
    if (!Fleet.isEmpty())
        rows.append(QStringLiteral("Fleet: ") + Fleet);
    rows.append(QStringLiteral("Factories:"));
    return rows;
}

QStringList Infra_Stats::Rows() const
{
    std::vector<std::pair<quint64, const QList<Factory> *>> firstEntries;
    firstEntries.reserve(std::size_t(outputs.size()));
    for (const QList<Factory> &held : outputs)
        firstEntries.emplace_back(held.first().entry, &held);
    // Rows come out in the order of each output's earliest entry, the same places RowOf computes.
    std::sort(firstEntries.begin(), firstEntries.end());
    QStringList rows = HeadingRows();
    for (const auto &[entry, held] : firstEntries)
        rows.append(FactoryRow(held->first().output, held->size()));
    return rows;
}
