#pragma once
// The one order of list rows and the one test of two names being the same, used by every
// sorted list and by the records that look names up. Rows that read wholly as numbers come
// first, by value; other texts follow, by text without regard to letter case. Ties are
// broken by the exact text, so the order is total and a sort can never contradict itself.
// The list boxes' rows in this order are panels/RowOrderRows.h, on the window's side.
#include <QString>
#include <QStringList>
#include <set>

namespace RowOrder {

// Negative, 0 or positive, as a comes before, with or after b. 0 only for equal texts.
int Compare(const QString &a, const QString &b);
// Letter case aside, the same text: the test for names of players, friends and commodities.
bool Same(const QString &a, const QString &b);
// A hash that is equal for texts that are Same, computed without making a folded copy.
size_t SameHash(const QString &text, size_t seed = 0);
// A name as a key of a hashed container: equal to every name Same as it.
struct SameName {
    QString text;
    friend bool operator==(const SameName &a, const SameName &b) { return Same(a.text, b.text); }
    friend size_t qHash(const SameName &name, size_t seed) { return SameHash(name.text, seed); }
};

// The full order, and a key that matches every text Same as it, for ordered containers:
// set.lower_bound(Loosely{name}) finds the first entry Same as name.
struct Loosely {
    const QString &text;
};
struct Less {
    using is_transparent = void;
    bool operator()(const QString &a, const QString &b) const { return Compare(a, b) < 0; }
    bool operator()(const QString &a, Loosely b) const;
    bool operator()(Loosely a, const QString &b) const;
};
// Names kept in order, each as often as it was added; finding, adding and removing a name
// cost a search, never a walk over them all.
using NameSet = std::multiset<QString, Less>;
bool Contains(const NameSet &names, const QString &name);
// Removes every entry Same as the name; returns how many went.
qsizetype RemoveAll(NameSet &names, const QString &name);

}
