/*
 * Keeps the friends list as one comma-joined string: Names splits it, AddFriend and DeleteFriend
 * rewrite it, and IsFriend answers from a case-folded set. The rank mask is read by RankMask as
 * the number its text begins with, and RankTicked tests that number's bits against an arrival's
 * rank text.
 */
#include "alerts/Friend_Stats.h"

#include <limits>

#include "panels/RowOrder.h"

void Friend_Stats::DeleteFriend(const QString &name)
{
    QStringList names = Names();
    names.removeIf([&](const QString &listed) { return RowOrder::Same(listed, name); });
    FriendsList = names.join(QLatin1Char(','));
}

void Friend_Stats::AddFriend(const QString &name)
{
    if (!FriendsList.isEmpty())
        FriendsList += QLatin1Char(',');
    FriendsList += name;
}

QStringList Friend_Stats::Names() const
{
    return FriendsList.isEmpty() ? QStringList() : FriendsList.split(QLatin1Char(','));
}

bool Friend_Stats::IsFriend(const QString &name) const
{
    if (!indexed || FriendsList.constData() != indexedList.constData() || FriendsList.size() != indexedList.size()) {
        indexedList = FriendsList;
        indexedNames.clear();
        for (const QStringView listed : QStringView(FriendsList).tokenize(u','))
            indexedNames.insert(listed.toString().toCaseFolded());
        indexed = true;
    }
    return indexedNames.contains(name.toCaseFolded());
}

bool Friend_Stats::RankTicked(const QString &rank) const
{
    const quint64 mask = RankMask(FriendsRanks);
    // Mask text "5" sets bits 1 and 3, so ranks "1" and "3" pass; "01" fails, as
    // QString::number(1) is "1".
    for (int n = 1; n <= 64; ++n)
        if ((mask >> (n - 1)) & 1 && rank == QString::number(n))
            return true;
    return false;
}

quint64 Friend_Stats::RankMask(const QString &text)
{
    constexpr quint64 kMax = std::numeric_limits<quint64>::max();
    quint64 value = 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            break;
        const unsigned digit = c.unicode() - u'0';
        // Saturates instead of wrapping: once value*10+digit would pass the top, the value stays
        // at the maximum, so over-long digit text sets every bit.
        value = value > (kMax - digit) / 10 ? kMax : value * 10 + digit;
    }
    return value;
}
