#pragma once
#include <QString>

// The exchange on show, the commodity groups and the base prices.
class Exchange_Stats {
public:
    void SetBasePrices();
    void SetCommodities();
    void ClearExchange();
    void UpdateCommodity(const QString &name, const QString &stock, const QString &price);
    // The base price that follows the name in BasePrices; "" for a name not listed.
    QString GetBasePrice(const QString &name) const;

    QString Name, SelectedCommod, LastCommod, BasePrices;
    QString Agricultural, Resource, Industrial, Technical, Biological, Leisure;
    bool InExch = false;
};
