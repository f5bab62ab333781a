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
