#include "panels/RowOrder.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "mainwindow/FormWidgets.h"

namespace RowOrder {
namespace {

// A row reads as a number when the whole text is one finite decimal number ("inf" and
// "nan" are words here: they would break the order).
std::optional<double> NumberOf(const QString &text)
{
    if (text.isEmpty())
        return std::nullopt;
    const QChar first = text.front();
    if (!first.isDigit() && first != u'-' && first != u'+' && first != u'.')
        return std::nullopt;
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// The order without its final tie-break: 0 exactly when the texts are Same. Case-equal
// texts are both numbers of one value or both words, so they sit next to each other in
// the full order and a search with this order finds them all.
int CompareLoosely(const QString &a, const QString &b)
{
    const auto na = NumberOf(a), nb = NumberOf(b);
    if (na && nb) {
        if (*na != *nb)
            return *na < *nb ? -1 : 1;
    } else if (na || nb) {
        return na ? -1 : 1;
    }
    return a.compare(b, Qt::CaseInsensitive);
}

}

int Compare(const QString &a, const QString &b)
{
    const int loose = CompareLoosely(a, b);
    return loose != 0 ? loose : a.compare(b);
}

bool Same(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool Less::operator()(const QString &a, Loosely b) const
{
    return CompareLoosely(a, b.text) < 0;
}

bool Less::operator()(Loosely a, const QString &b) const
{
    return CompareLoosely(a.text, b) < 0;
}

bool Contains(const NameSet &names, const QString &name)
{
    return names.find(Loosely{name}) != names.end();
}

qsizetype RemoveAll(NameSet &names, const QString &name)
{
    const auto [first, last] = names.equal_range(Loosely{name});
    const qsizetype removed = std::distance(first, last);
    names.erase(first, last);
    return removed;
}

namespace {

// The first row not loosely before the name.
int LowerRow(const ListBox *list, const QString &name)
{
    int low = 0, high = list->topLevelItemCount();
    while (low < high) {
        const int mid = low + (high - low) / 2;
        if (CompareLoosely(list->cellText(mid, 0), name) < 0)
            low = mid + 1;
        else
            high = mid;
    }
    return low;
}

}

int FindRow(const ListBox *list, const QString &name)
{
    const int row = LowerRow(list, name);
    return row < list->topLevelItemCount() && Same(list->cellText(row, 0), name) ? row : -1;
}

bool InsertRow(ListBox *list, const QString &name)
{
    const int row = LowerRow(list, name);
    if (row < list->topLevelItemCount() && Same(list->cellText(row, 0), name))
        return false;
    list->insertTopLevelItem(row, new ListRow(QStringList{name}));
    return true;
}

void InsertRepeatableRow(ListBox *list, const QString &text)
{
    // The first row that sorts after the text.
    int low = 0, high = list->topLevelItemCount();
    while (low < high) {
        const int mid = low + (high - low) / 2;
        if (Compare(list->cellText(mid, 0), text) <= 0)
            low = mid + 1;
        else
            high = mid;
    }
    list->insertTopLevelItem(low, new ListRow(QStringList{text}));
}

int RemoveRows(ListBox *list, const QString &name)
{
    const int row = FindRow(list, name);
    if (row < 0)
        return 0;
    int removed = 0;
    // Taken by position: deleting an item still in the list makes Qt look for it row by row.
    while (row < list->topLevelItemCount() && Same(list->cellText(row, 0), name)) {
        delete list->takeTopLevelItem(row);
        ++removed;
    }
    return removed;
}

}
