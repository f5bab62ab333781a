// The exchange record, the price report's cells and the order the price list sorts by.
#include <QTest>

#include "panels/Exchange_Stats.h"
#include "panels/PriceReport.h"

// Uses an appless main with no application object, so these tests drive the exchange data and the
// parsing helpers directly, without any widgets.
class TestExchangeStats : public QObject {
    Q_OBJECT
private slots:
    void basePricesAndGroups();
    void basePrice_data();
    void basePrice();
    void priceLines();
    void rowLimit();
    void clearKeepsTheSelection();
    void namelessLineOnEmptyPage();
    void report_data();
    void report();
    void leadingValue_data();
    void leadingValue();
    void cellOrderIsTotal();
};

namespace {
// Fills both the price table and the commodity groups; each call returns a separate copy, so no
// test sees another test's rows.
Exchange_Stats Loaded()
{
    Exchange_Stats e;
    e.SetBasePrices();
    e.SetCommodities();
    return e;
}
}

void TestExchangeStats::basePricesAndGroups()
{
    const Exchange_Stats e = Loaded();
    const QStringList prices = e.BasePrices.split(',');
    // The price list holds 67 name and price pairs, separated by commas.
    QCOMPARE(prices.size(), 2 * 67);
    QVERIFY(e.BasePrices.startsWith("Cereals,270,Fruit,420,"));
    QVERIFY(e.BasePrices.endsWith(",Studios,390,Univators,570"));
    // The groups hold the same commodities, in the same order, as the price list.
    QStringList grouped;
    for (const QString &g : e.Groups.split(','))
        grouped += e.GroupList(g).split(',');
    QStringList priced;
    // Names sit at the even positions of the list and prices at the odd ones.
    for (qsizetype i = 0; i < prices.size(); i += 2)
        priced.append(prices.at(i));
    QCOMPARE(grouped, priced);
    QCOMPARE(e.GroupList("Technical").split(',').size(), 14);
    QCOMPARE(e.GroupList("Technical").split(',').first(), QString("AntiMatter"));
    QCOMPARE(e.GroupList("Bogus"), QString());
}

void TestExchangeStats::basePrice_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("price");
    QTest::newRow("first") << "Cereals" << "270";
    QTest::newRow("any case") << "cEREALS" << "270";
    QTest::newRow("last") << "Univators" << "570";
    // Lookup ignores letter case; "tquarks" finds its entry.
    QTest::newRow("mixed-case name") << "tquarks" << "835";
    QTest::newRow("unknown") << "Gin" << "";
    QTest::newRow("empty") << "" << "";
    // A price value at an odd position is never matched as a name.
    QTest::newRow("a price is no name") << "270" << "";
}

void TestExchangeStats::basePrice()
{
    QFETCH(QString, name);
    QFETCH(QString, price);
    QCOMPARE(Loaded().GetBasePrice(name), price);
}

void TestExchangeStats::priceLines()
{
    Exchange_Stats e = Loaded();
    auto labels = [&e] { return QStringList{e.CommodityText, e.StockText, e.SellText, e.BuyText}; };

    // Returns true when a new row is opened, and false when the line updates the row of the
    // commodity just seen.
    QVERIFY(e.UpdateCommodity("Cereals", "120", "250"));
    QCOMPARE(e.Rows.size(), 1);
    QCOMPARE(e.Rows[0].Commodity + '|' + e.Rows[0].Tons + '|' + e.Rows[0].Sell + '|' + e.Rows[0].Buy,
             QString("Cereals|120|250|"));
    QCOMPARE(labels(), (QStringList{"Cereals", "120 tons available", "Exch sells at 250/ton", ""}));

    // The buying line of the same commodity shares its row and takes the lower label.
    QVERIFY(!e.UpdateCommodity("Cereals", "", "260"));
    QCOMPARE(e.Rows.size(), 1);
    QCOMPARE(e.Rows[0].Buy, QString("260"));
    QCOMPARE(e.Rows[0].Sell, QString("250"));
    QCOMPARE(labels(), (QStringList{"Cereals", "120 tons available", "Exch sells at 250/ton", "Exch buys at 260/ton"}));

    // A commodity the exchange only buys: no stock, its first price in the upper label.
    QVERIFY(e.UpdateCommodity("Gold", "", "600"));
    QCOMPARE(e.Rows.size(), 2);
    // New rows go to the front, so the latest commodity is always Rows[0].
    QCOMPARE(e.Rows[0].Commodity, QString("Gold"));
    QCOMPARE(labels(), (QStringList{"Gold", "No stock available", "Exch buys at 600/ton", ""}));
    QVERIFY(!e.UpdateCommodity("Gold", "", "610"));
    QCOMPARE(labels(), (QStringList{"Gold", "No stock available", "Exch buys at 600/ton", "Exch buys at 610/ton"}));

    // A selling line after a buying one empties "Buy".
    QVERIFY(!e.UpdateCommodity("Gold", "5", "590"));
    QCOMPARE(e.Rows[0].Tons + '|' + e.Rows[0].Sell + '|' + e.Rows[0].Buy, QString("5|590|"));

    // A commodity seen again after another gets a new row.
    QVERIFY(e.UpdateCommodity("Cereals", "1", "2"));
    QCOMPARE(e.Rows.size(), 3);
    QCOMPARE(e.LastCommod, QString("Cereals"));
}

void TestExchangeStats::rowLimit()
{
    Exchange_Stats e = Loaded();
    for (int i = 0; i < 150; ++i)
        e.UpdateCommodity(QString("C%1").arg(i), QString::number(i), "1");
    // Adding 150 commodities leaves C149 first and C51 last, so the 99 newest are kept and the
    // oldest are dropped from the end.
    QCOMPARE(e.Rows.size(), Exchange_Stats::kMaxRows);
    QCOMPARE(e.Rows.first().Commodity, QString("C149"));
    QCOMPARE(e.Rows.last().Commodity, QString("C51"));
}

void TestExchangeStats::clearKeepsTheSelection()
{
    Exchange_Stats e = Loaded();
    e.Name = "Ceres";
    e.SelectedCommod = "Gold";
    e.UpdateCommodity("Gold", "1", "2");
    // Clearing empties the rows, the last commodity and the four labels, but keeps the selected
    // commodity and the exchange name.
    e.ClearExchange();
    QVERIFY(e.Rows.isEmpty());
    QCOMPARE(e.LastCommod, QString());
    QCOMPARE(e.CommodityText + e.StockText + e.SellText + e.BuyText, QString());
    QCOMPARE(e.SelectedCommod, QString("Gold"));
    QCOMPARE(e.Name, QString("Ceres"));
}

void TestExchangeStats::namelessLineOnEmptyPage()
{
    // No row to write to: the line is dropped, not written past the end of the list.
    Exchange_Stats e = Loaded();
    // The empty name matches no earlier row, so the line is dropped, returns false and leaves the
    // labels empty.
    QVERIFY(!e.UpdateCommodity("", "5", "1"));
    QVERIFY(e.Rows.isEmpty());
    QCOMPARE(e.StockText, QString());
    // After a named commodity a nameless line is a commodity of its own.
    e.UpdateCommodity("Gold", "1", "2");
    // The empty name differs from LastCommod, "Gold", so it opens a row of its own.
    QVERIFY(e.UpdateCommodity("", "5", "1"));
    QCOMPARE(e.Rows.size(), 2);
}

void TestExchangeStats::report_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("planet");
    QTest::addColumn<QString>("system");
    QTest::addColumn<QString>("tons");
    QTest::addColumn<QString>("price");
    // The system is returned with a leading blank; the planet runs from after the first colon up
    // to " is", with the blanks trimmed.
    QTest::newRow("selling") << "Sol: Earth is selling 500 tons at 120ig/ton" << "Earth" << " Sol" << "500" << "120";
    QTest::newRow("buying") << "Sol: Earth is buying 75 tons at 9ig/ton" << "Earth" << " Sol" << "75" << "9";
    QTest::newRow("two-word planet") << "Tau Ceti: New Hope is selling 10 tons at 3ig/ton" << "New Hope" << " Tau Ceti" << "10" << "3";
    QTest::newRow("two words is") << "Sol: Earth is selling 5 tons at 7ig/ton is" << "Earth" << " Sol" << "5" << "7";
    // The planet stops before the second colon, so "C" is not included.
    QTest::newRow("second colon") << "A: B: C is selling 1 tons at 2ig/ton" << "B" << " A" << "1" << "2";
    QTest::newRow("no colon") << "Earth is selling 1 tons at 2ig/ton" << "" << " Earth" << "1" << "2";
    QTest::newRow("double blank") << "Sol:  Earth is selling 5 tons at 7ig/ton" << "Earth" << " Sol" << "5" << "7";
    // With no " is " in the line, the whole line becomes the system and its last word ends up in
    // Tons.
    QTest::newRow("no is") << "nothing to see" << "" << " nothing to see" << "see" << "";
    QTest::newRow("cut short") << "Sol: Earth is" << "Earth" << " Sol" << "" << "";
    QTest::newRow("empty") << "" << "" << " " << "" << "";
    // A line that begins with "is" leaves the system empty, without the leading blank the other
    // rows show.
    QTest::newRow("name begins with is") << "is selling 1 tons at 2ig/ton" << "" << "" << "1" << "2";
    // "is" is matched as written: a name with the word in capitals keeps it.
    QTest::newRow("planet Is Land") << "Sol: Is Land is selling 5 tons at 9ig/ton" << "Is Land" << " Sol" << "5" << "9";
    QTest::newRow("system IS Prime") << "IS Prime: Earth is buying 6 tons at 8ig/ton" << "Earth" << " IS Prime" << "6" << "8";
}

void TestExchangeStats::report()
{
    QFETCH(QString, line);
    const PriceReport r = ParsePriceReport(line);
    QTEST(r.Planet, "planet");
    QTEST(r.System, "system");
    QTEST(r.Tons, "tons");
    QTEST(r.Price, "price");
}

void TestExchangeStats::leadingValue_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("number");
    // Reads the longest numeric prefix and ignores what follows it; a leading blank, a lone sign
    // or a word gives 0 and no number.
    QTest::newRow("whole") << "75" << 75.0 << true;
    QTest::newRow("fraction") << "74.5" << 74.5 << true;
    QTest::newRow("trailing text") << "120ig/ton" << 120.0 << true;
    QTest::newRow("sign") << "-3" << -3.0 << true;
    QTest::newRow("dot only after") << "12." << 12.0 << true;
    QTest::newRow("leading dot") << ".5" << 0.5 << true;
    QTest::newRow("empty") << "" << 0.0 << false;
    QTest::newRow("word") << "Earth" << 0.0 << false;
    QTest::newRow("blank first") << " 5" << 0.0 << false;
    QTest::newRow("sign alone") << "-" << 0.0 << false;
}

void TestExchangeStats::leadingValue()
{
    QFETCH(QString, text);
    // Set to false first, so a true can only come from the call itself.
    bool number = false;
    QFETCH(double, value);
    QCOMPARE(LeadingValue(text, &number), value);
    QTEST(number, "number");
}

void TestExchangeStats::cellOrderIsTotal()
{
    // Every pair compares one way only, and the order is transitive: a sort cannot be led
    // into contradiction by a mix of numbers, names, blanks and empty cells.
    const QStringList cells{"500", "75", "75", "0", "", " Sol", "sol", "Sol", "Earth", "3rd Rock",
                            "-2", "74.5", "120ig", "earth", "99999999999999999999"};
    for (const QString &a : cells) {
        QCOMPARE(CompareCells(a, a), 0);
        for (const QString &b : cells) {
            QCOMPARE(CompareCells(a, b), -CompareCells(b, a));
            // Two cells compare equal only when their strings are identical, so "Sol" and "sol"
            // never tie.
            QCOMPARE(CompareCells(a, b) == 0, a == b);
            for (const QString &c : cells) {
                if (CompareCells(a, b) < 0 && CompareCells(b, c) < 0)
                    QVERIFY(CompareCells(a, c) < 0);
            }
        }
    }
    // Numbers compare by value (75 before 500), numbers come before names, and names compare
    // ignoring case first, with the capitalised spelling ahead when they tie ("Earth" before
    // "earth").
    QVERIFY(CompareCells("75", "500") < 0);
    QVERIFY(CompareCells("500", "Earth") < 0);
    QVERIFY(CompareCells("earth", "Sol") < 0);
    QVERIFY(CompareCells("Earth", "earth") < 0);
}

QTEST_APPLESS_MAIN(TestExchangeStats)
#include "tst_exchangestats.moc"
