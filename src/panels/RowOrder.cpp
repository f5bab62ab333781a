#include "panels/RowOrder.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <optional>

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

size_t SameHash(const QString &text, size_t seed)
{
    // Folds each code point as the comparison above does (a surrogate pair as one), so
    // texts that compare equal hash alike.
    size_t hash = 14695981039346656037ULL;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        char32_t c = text.at(i).unicode();
        if (c < 0x80) {
            if (c >= 'A' && c <= 'Z')
                c += 'a' - 'A';
        } else {
            if (QChar::isHighSurrogate(c) && i + 1 < size && text.at(i + 1).isLowSurrogate())
                c = QChar::surrogateToUcs4(char16_t(c), text.at(++i).unicode());
            c = QChar::toCaseFolded(c);
        }
        hash = (hash ^ c) * 1099511628211ULL;
    }
    return qHash(hash, seed);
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
    // One search down the tree; the names Same as this one stand next to each other.
    qsizetype removed = 0;
    for (auto it = names.lower_bound(Loosely{name}); it != names.end() && Same(*it, name); ++removed)
        it = names.erase(it);
    return removed;
}

}
