#include "panels/Player_Stats.h"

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

void Player_Stats::AddPlayer(const QString &name, const QString &rank)
{
    PlayerName.append(name);
    PlayerRank.append(name + QLatin1Char(',') + rank);
    PlayerName.sort();
    PlayerRank.sort();
}

void Player_Stats::DeletePlayer(const QString &name)
{
    PlayerName.removeAll(name);
    const QString prefix = name + QLatin1Char(',');
    PlayerRank.removeIf([&](const QString &entry) { return entry.startsWith(prefix); });
}
