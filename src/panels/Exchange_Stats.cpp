#include "panels/Exchange_Stats.h"

#include <QStringList>

// The price list and the groups are filled in with the exchange panel.
void Exchange_Stats::SetBasePrices() {}
void Exchange_Stats::SetCommodities() {}

// The exchange page's controls are reset with the exchange panel.
void Exchange_Stats::ClearExchange()
{
    LastCommod.clear();
}

void Exchange_Stats::UpdateCommodity(const QString &name, const QString &, const QString &)
{
    LastCommod = name;
}

QString Exchange_Stats::GetBasePrice(const QString &name) const
{
    const QStringList fields = BasePrices.split(QLatin1Char(','));
    for (qsizetype i = 0; i + 1 < fields.size(); i += 2) {
        if (fields.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return fields.at(i + 1);
    }
    return QString();
}
