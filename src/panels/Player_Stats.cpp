#include "panels/Player_Stats.h"

#include "panels/RowOrder.h"

void Player_Stats::AddPlayer(const QString &name, const QString &rank)
{
    Q_UNUSED(rank);
    // Put in its place rather than appended and sorted again: a full game announces
    // thousands of players, and a sort per arrival grows with the square of that.
    PlayerName.insert(name);
}

void Player_Stats::DeletePlayer(const QString &name)
{
    RowOrder::RemoveAll(PlayerName, name);
}

void Player_Stats::Constructor()
{
    PlayerRankNames = {
        QStringLiteral("Groundhog"), QStringLiteral("Commander"), QStringLiteral("Captain"),
        QStringLiteral("Adventurer"), QStringLiteral("Merchant"), QStringLiteral("Trader"),
        QStringLiteral("Industrialist"), QStringLiteral("Manufacturer"), QStringLiteral("Financier"),
        QStringLiteral("Founder"), QStringLiteral("Engineer"), QStringLiteral("Mogul"),
        QStringLiteral("Technocrat"), QStringLiteral("Magnate"), QStringLiteral("Plutocrat"),
        QStringLiteral("Syndicrat"),
    };
}

bool Player_Stats::IsPlayer(const QString &name) const
{
    return RowOrder::Contains(PlayerName, name);
}
