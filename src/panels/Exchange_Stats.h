#pragma once
#include <QString>
#include <QVector>

// One row of the exchange list: the commodity and its "Tons", "Sell" and "Buy" cells.
struct ExchangeRow {
    QString Commodity, Tons, Sell, Buy;
};

// The exchange on show, the commodity groups and the base prices. The page's list and
// labels are drawn from Rows and the label texts here.
class Exchange_Stats {
public:
    // The list keeps at most this many rows, the oldest going first.
    static constexpr int kMaxRows = 99;

    void SetBasePrices();
    void SetCommodities();
    void ClearExchange();
    // Returns true when the commodity took a new row at the top of the list.
    bool UpdateCommodity(const QString &name, const QString &stock, const QString &price);
    // The base price that follows the name in BasePrices; "" for a name not listed.
    QString GetBasePrice(const QString &name) const;
    // The comma list of a group's commodities by the group's name; "" for any other name.
    QString GroupList(const QString &group) const;

    QString Name, SelectedCommod, LastCommod, BasePrices, Groups;
    QString Agricultural, Resource, Industrial, Technical, Biological, Leisure;
    bool InExch = false;

    // The page: newest row first, and the four labels of the latest commodity.
    QVector<ExchangeRow> Rows;
    QString CommodityText, StockText, SellText, BuyText;
};
