#pragma once
#include <QString>

// The exchange on show, the commodity groups and the base prices.
class Exchange_Stats {
public:
    void SetBasePrices();
    void SetCommodities();

    QString Name, SelectedCommod, LastCommod, BasePrices;
    QString Agricultural, Resource, Industrial, Technical, Biological, Leisure;
    bool InExch = false;
};
