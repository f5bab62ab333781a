#include "panels/Infra_Stats.h"

#include <algorithm>
#include <utility>

namespace {
// An entry number and the output as its line spelt it.
using Entry = std::pair<quint64, const QString *>;
}

FactoryRowChange Infra_Stats::AddFactory(const QString &output)
{
    if (lastEntry + 1 >= firsts.size()) {
        if (lastEntry > 2 * quint64(entryCount) + 1024)
            Renumber();
        if (lastEntry + 1 >= firsts.size()) {
            firsts.resize(std::max<std::size_t>(1024, 2 * firsts.size()));
            ranges = firsts;
            for (std::size_t i = 1; i < ranges.size(); ++i)
                if (const std::size_t up = i + (i & -i); up < ranges.size())
                    ranges[up] += ranges[i];
        }
    }
    const quint64 entry = ++lastEntry;
    Output &held = outputs[output.toCaseFolded()];
    QList<quint64> &entries = held.entries;
    entries.append(entry);
    held.texts.append(output);
    ++entryCount;
    FactoryRowChange change;
    change.text = FactoryRow(held.texts.first(), entries.size());
    if (entries.size() == 1) {
        Mark(entry, 1);
        change.insertedAt = int(outputs.size() - 1);   // the newest entry begins last
    } else {
        change.changedAt = RowOf(entries.first());
    }
    return change;
}

FactoryRowChange Infra_Stats::DeleteFactory(const QString &output)
{
    FactoryRowChange change;
    const auto it = outputs.find(output.toCaseFolded());
    if (it == outputs.end())
        return change;
    QList<quint64> &entries = it->entries;
    const quint64 first = entries.takeFirst();
    it->texts.removeFirst();
    --entryCount;
    const int from = RowOf(first);
    Mark(first, -1);
    if (entries.isEmpty()) {
        outputs.erase(it);
        change.removedAt = from;
        return change;
    }
    // The row now stands where the output's next entry does.
    Mark(entries.first(), 1);
    const int to = RowOf(entries.first());
    change.text = FactoryRow(it->texts.first(), entries.size());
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
    std::vector<int>().swap(firsts);
    std::vector<int>().swap(ranges);
}

int Infra_Stats::RowOf(quint64 first) const
{
    int before = 0;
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
    for (auto it = outputs.begin(); it != outputs.end(); ++it)
        for (quint64 &entry : it->entries)
            all.emplace_back(entry, &entry);
    std::sort(all.begin(), all.end());
    quint64 number = 0;
    for (auto &[old, entry] : all)
        *entry = ++number;
    lastEntry = number;
    std::fill(firsts.begin(), firsts.end(), 0);
    for (const Output &output : std::as_const(outputs))
        firsts[output.entries.first()] = 1;
    ranges = firsts;
    for (std::size_t i = 1; i < ranges.size(); ++i)
        if (const std::size_t up = i + (i & -i); up < ranges.size())
            ranges[up] += ranges[i];
}

QStringList Infra_Stats::Factories() const
{
    std::vector<Entry> all;
    all.reserve(std::size_t(entryCount));
    for (const Output &output : outputs)
        for (qsizetype i = 0; i < output.entries.size(); ++i)
            all.emplace_back(output.entries.at(i), &output.texts.at(i));
    std::sort(all.begin(), all.end());
    QStringList list;
    list.reserve(qsizetype(all.size()));
    for (const auto &[entry, output] : all)
        list.append(*output);
    return list;
}

QString Infra_Stats::FactoryRow(const QString &output, qsizetype count)
{
    return QStringLiteral("   ") + QString::number(count) + QStringLiteral(" x ") + output;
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
    if (!Fleet.isEmpty())
        rows.append(QStringLiteral("Fleet: ") + Fleet);
    rows.append(QStringLiteral("Factories:"));
    return rows;
}

QStringList Infra_Stats::Rows() const
{
    std::vector<std::pair<quint64, const Output *>> firstEntries;
    firstEntries.reserve(std::size_t(outputs.size()));
    for (const Output &output : outputs)
        firstEntries.emplace_back(output.entries.first(), &output);
    std::sort(firstEntries.begin(), firstEntries.end());
    QStringList rows = HeadingRows();
    for (const auto &[entry, output] : firstEntries)
        rows.append(FactoryRow(output->texts.first(), output->entries.size()));
    return rows;
}
