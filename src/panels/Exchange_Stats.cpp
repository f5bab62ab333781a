/*
 * Keeps the exchange record: a fixed base-price table and the commodity groups as comma lists,
 * plus the exchange page's rows and label texts, built one server line at a time by
 * UpdateCommodity. Each call either prepends a row for a name that differs, letter case aside,
 * from the previous one, or fills cells of the top row; the labels follow the same choice.
 * LastCommod links successive calls, and ClearExchange empties it along with the page.
 * GetBasePrice and GroupList read strings that SetBasePrices and SetCommodities must have set
 * first; until then they return "".
 */
#include "panels/Exchange_Stats.h"

#include <QStringList>

void Exchange_Stats::SetBasePrices()
{
    // Alternating name,price pairs. GetBasePrice depends on that pairing, reading every other
    // field as a name.
    BasePrices = QStringLiteral(
        "Cereals,270,Fruit,420,Furs,650,Hides,400,Livestock,210,Meats,410,Soya,230,Spices,650,"
        "Textiles,300,Woods,700,"
        "Alloys,180,Clays,520,Crystals,650,Gold,600,Monopoles,720,Nickel,370,Petrochemicals,400,"
        "Radioactives,540,Semiconductors,350,Xmetals,480,"
        "Explosives,470,Generators,670,LanzariK,700,LubOils,560,Mechparts,420,Munitions,250,"
        "Nitros,230,Pharmaceuticals,630,Polymers,200,Propellants,260,RNA,380,"
        "AntiMatter,480,Controllers,710,Droids,700,Electros,250,GAsChips,450,Lasers,470,"
        "NanoFabrics,850,Nanos,550,Powerpacks,680,Synths,560,Tools,350,TQuarks,835,"
        "Vidicasters,380,Weapons,420,"
        "BioChips,650,BioComponents,760,Clinics,450,Laboratories,470,MicroScalpels,320,Probes,510,"
        "Proteins,260,Sensors,470,ToxicMunchers,470,Tracers,600,"
        "Artifacts,730,Firewalls,690,Games,210,Holos,260,Hypnotapes,430,Katydidics,610,"
        "Libraries,680,Musiks,470,Sensamps,520,Simulations,310,Studios,390,Univators,570");
}

void Exchange_Stats::SetCommodities()
{
    // The six names GroupList accepts, in the order the group members below are set.
    Groups = QStringLiteral("Agricultural,Resource,Industrial,Technical,Biological,Leisure");
    Agricultural = QStringLiteral("Cereals,Fruit,Furs,Hides,Livestock,Meats,Soya,Spices,Textiles,Woods");
    Resource = QStringLiteral(
        "Alloys,Clays,Crystals,Gold,Monopoles,Nickel,Petrochemicals,Radioactives,Semiconductors,Xmetals");
    Industrial = QStringLiteral("Explosives,Generators,LanzariK,LubOils,Mechparts,Munitions,Nitros,"
                                "Pharmaceuticals,Polymers,Propellants,RNA");
    Technical = QStringLiteral("AntiMatter,Controllers,Droids,Electros,GAsChips,Lasers,NanoFabrics,Nanos,"
                               "Powerpacks,Synths,Tools,TQuarks,Vidicasters,Weapons");
    Biological = QStringLiteral("BioChips,BioComponents,Clinics,Laboratories,MicroScalpels,Probes,Proteins,"
                                "Sensors,ToxicMunchers,Tracers");
    Leisure = QStringLiteral("Artifacts,Firewalls,Games,Holos,Hypnotapes,Katydidics,Libraries,Musiks,"
                             "Sensamps,Simulations,Studios,Univators");
}

QString Exchange_Stats::GroupList(const QString &group) const
{
    // Group names are compared case-sensitively: "leisure" matches nothing and gets "".
    const std::pair<const char *, const QString *> groups[] = {
        {"Agricultural", &Agricultural}, {"Resource", &Resource},     {"Industrial", &Industrial},
        {"Technical", &Technical},       {"Biological", &Biological}, {"Leisure", &Leisure},
    };
    for (const auto &[name, list] : groups) {
        if (group == QLatin1String(name))
            return *list;
    }
    return QString();
}

void Exchange_Stats::ClearExchange()
{
    Rows.clear();
    CommodityText.clear();
    StockText.clear();
    SellText.clear();
    BuyText.clear();
    LastCommod.clear();
}

bool Exchange_Stats::UpdateCommodity(const QString &name, const QString &stock, const QString &price)
{
    // "cereals" after "Cereals" is the same commodity, so its price fills the same row.
    const bool isNew = name.compare(LastCommod, Qt::CaseInsensitive) != 0;
    // A line for the commodity already on top, with no row to write to, can only be a
    // nameless line on an empty page: it has nowhere to go and is dropped.
    if (!isNew && Rows.isEmpty())
        return false;
    // The new row starts with empty cells and becomes Rows.first(), which the lines below fill.
    if (isNew)
        Rows.prepend(ExchangeRow{name, {}, {}, {}});
    ExchangeRow &top = Rows.first();
    // A line with stock gives the exchange's stock and selling price and clears Buy. A line
    // without stock gives a buying price. For example, "Cereals","120","270" then
    // "cereals","","250" leave one row: Tons 120, Sell 270, Buy 250.
    if (!stock.isEmpty()) {
        top.Tons = stock;
        top.Sell = price;
        top.Buy.clear();
    } else {
        top.Buy = price;
    }
    // Only a prepend can push Rows past the limit; 100 rows drop back to 99 by losing the oldest.
    if (Rows.size() > kMaxRows)
        Rows.removeLast();

    // A new commodity's labels start blank so that nothing of the previous commodity shows.
    if (isNew) {
        SellText.clear();
        BuyText.clear();
        StockText.clear();
        CommodityText = name;
    }
    if (!stock.isEmpty()) {
        StockText = stock + QStringLiteral(" tons available");
        SellText = QStringLiteral("Exch sells at ") + price + QStringLiteral("/ton");
    } else {
        // For a new commodity with no stock: the first line writes "No stock available" and puts
        // "Exch buys at" into SellText, which was just cleared; a second such line then fills
        // BuyText.
        if (isNew)
            StockText = QStringLiteral("No stock available");
        // The first price line of a commodity always takes the upper label.
        if (!SellText.isEmpty()) {
            BuyText = QStringLiteral("Exch buys at ") + price + QStringLiteral("/ton");
        } else {
            SellText = QStringLiteral("Exch buys at ") + price + QStringLiteral("/ton");
            BuyText.clear();
        }
    }
    // Stored as spelt, since the comparison above ignores case.
    LastCommod = name;
    return isNew;
}

QString Exchange_Stats::GetBasePrice(const QString &name) const
{
    // Read in place: the table is asked once for every exchange line of a flood.
    const QStringView table(BasePrices);
    qsizetype from = 0;
    // from is the start of a name. For "fruit", the slice "Cereals" fails, from moves to 12,
    // "Fruit" matches, and "420" is returned.
    while (from <= table.size()) {
        const qsizetype nameEnd = table.indexOf(QLatin1Char(','), from);
        // With no comma left, a final name has no price and can never match.
        if (nameEnd < 0)
            break;
        qsizetype priceEnd = table.indexOf(QLatin1Char(','), nameEnd + 1);
        // The last price runs to the end of the table. from then becomes size+1, which ends the
        // loop.
        if (priceEnd < 0)
            priceEnd = table.size();
        if (table.sliced(from, nameEnd - from).compare(name, Qt::CaseInsensitive) == 0)
            return table.sliced(nameEnd + 1, priceEnd - nameEnd - 1).toString();
        from = priceEnd + 1;
    }
    return QString();
}
