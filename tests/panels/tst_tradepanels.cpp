// The "Exch" and "Prices" pages as a player uses them: a scripted trading session, the
// Buy, Sell and Price buttons, the premium price check and its sorted list.
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "mainwindow/FormWidgets.h"
#include "support/ListClicks.h"
#include "support/MainWinFixture.h"

namespace {
// Plays the lines from the server and waits until the client has handled them all: the
// keep-alive sent last is answered only once every line before it is done.
bool Play(MainWinFixture &f, const QList<QByteArray> &lines)
{
    // The keep-alive is sent last, so the client's answer marks that every earlier line is
    // handled. The received bytes are then cleared, so later checks see only what comes
    // afterwards. Returns false if the answer never comes.
    f.server->sendLines(QList<QByteArray>(lines) << "<s-no-op/>");
    const bool done = f.server->waitForReceived("<c-no-op/>\r\n");
    f.server->clearReceived();
    return done;
}

QStringList Row(const ListBox *list, int row)
{
    QStringList cells;
    // When no row exists at that index, an empty list comes back, and the QCOMPAREs report the
    // difference instead of crashing.
    if (const ListRow *item = list->topLevelItem(row)) {
        for (int c = 0; c < list->columnCount(); ++c)
            cells << item->text(c);
    }
    return cells;
}

QStringList Column(const ListBox *list, int column)
{
    QStringList cells;
    for (int r = 0; r < list->topLevelItemCount(); ++r)
        cells << list->topLevelItem(r)->text(column);
    return cells;
}

QImage Picture(QColor color)
{
    // QImage comparison is by pixels, so solid colours tell which saved file, if any, the client
    // loaded.
    QImage img(10, 10, QImage::Format_RGB32);
    img.fill(color);
    return img;
}
}

class TestTradePanels : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void tradingSession();
    void remotePriceReportLeavesThePageAlone();
    void hundredAndFiftyCommodities();
    void commodityPictures_data();
    void commodityPictures();
    void rowClickChoosesTheCommodity();
    void buy_data();
    void buy();
    void nothingSelected();
    void premiumPriceCheck();
    void premiumCaptureEndsWithTheConnection();
    void displayChoiceFilters_data();
    void displayChoiceFilters();
    void headingSortsByTotalOrder();
    void refillInArrivalOrderShowsNoSortArrow();
    void groupChoiceRefillsTheCommodities();

private:
    std::unique_ptr<MainWinFixture> f;
    MainWin *w = nullptr;
};

void TestTradePanels::init()
{
    f = std::make_unique<MainWinFixture>();
    w = &f->open();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QVERIFY(f->connectInGame());
}

void TestTradePanels::cleanup()
{
    f.reset();
}

void TestTradePanels::tradingSession()
{
    // The exchange name keeps its "&amp;" undecoded. Gold, which arrives last, takes row 0, so new
    // commodities go on top. The lower-case "cereals" buy line adds its price, 260, to the
    // existing Cereals row (120 stock, sells at 250).
    QVERIFY(Play(*f, {"<s-exchange name='Ceres &amp; Co'/>",
                      "<s-exch-sell name='Cereals' stock='120' price='250'/>",
                      "<s-exch-buy name='cereals' stock='9' price='260'/>",
                      "<s-exch-buy name='Gold' price='600'/>"}));
    // An exchange tag switches the page tab to index 3.
    QCOMPARE(w->TabPanel1->currentIndex(), 3);
    QCOMPARE(w->Exchange->Name, QString("Ceres &amp; Co"));
    // The bevel caption doubles "&" so it is shown rather than taken as a shortcut marker.
    QCOMPARE(w->ExchangeNameBevelButton->text(), QString(" Ceres &&amp; Co Trading Exchange"));
    QCOMPARE(w->ExchangeListBox->topLevelItemCount(), 2);
    QCOMPARE(Row(w->ExchangeListBox, 0), (QStringList{"Gold", "", "", "600"}));
    // The buying line hands on no stock, whatever the tag holds, and fills the row of its
    // commodity in whatever letters it names it.
    QCOMPARE(Row(w->ExchangeListBox, 1), (QStringList{"Cereals", "120", "250", "260"}));
    QCOMPARE(w->CommodityStaticText->text(), QString("Gold"));
    QCOMPARE(w->StockStaticText->text(), QString("No stock available"));
    QCOMPARE(w->SellStaticText->text(), QString("Exch buys at 600/ton"));
    QCOMPARE(w->BuyStaticText->text(), QString(""));
    QCOMPARE(w->BasePriceStaticText->text(), QString("600 ig/ton"));

    // Unknown commodities and lines without names: the page goes on.
    QVERIFY(Play(*f, {"<s-exch-sell name='Gin' stock='1' price='2'/>"}));
    // For a commodity with no known base price, the number is left blank in front of " ig/ton".
    QCOMPARE(w->BasePriceStaticText->text(), QString(" ig/ton"));
    QVERIFY(Play(*f, {"<s-exch-sell stock='1' price='2'/>", "<s-exch-buy/>"}));
    // A nameless sell line still adds a row with an empty name at the top. The nameless, priceless
    // buy line changes nothing visible in that row.
    QCOMPARE(Row(w->ExchangeListBox, 0), (QStringList{"", "1", "2", ""}));

    // A new exchange empties the page but keeps the chosen commodity.
    w->Exchange->SelectedCommod = "Gold";
    QVERIFY(Play(*f, {"<s-exchange name='Vesta'/>"}));
    QCOMPARE(w->ExchangeListBox->topLevelItemCount(), 0);
    QCOMPARE(w->ExchangeNameBevelButton->text(), QString(" Vesta Trading Exchange"));
    for (QLabel *label : {w->CommodityStaticText, w->StockStaticText, w->SellStaticText, w->BuyStaticText,
                          w->BasePriceStaticText})
        QCOMPARE(label->text(), QString());
    QCOMPARE(w->Exchange->SelectedCommod, QString("Gold"));
    // A nameless line on the empty page has no row to write to.
    QVERIFY(Play(*f, {"<s-exch-buy price='3'/>"}));
    QCOMPARE(w->ExchangeListBox->topLevelItemCount(), 0);
}

void TestTradePanels::remotePriceReportLeavesThePageAlone()
{
    // The price report line marks the following exchange lines as belonging to another exchange,
    // so the rows, the details and the picture stay as they were.
    QVERIFY(Play(*f, {"<s-exchange name='Ceres'/>", "<s-exch-sell name='Cereals' stock='120' price='250'/>"}));
    const QImage shown = w->CommodImage;
    QVERIFY(Play(*f, {"<s-default>You requested spot market prices for Vesta</s-default>",
                      "<s-exch-sell name='Gold' stock='1' price='2'/>", "<s-exch-buy name='Furs' price='3'/>"}));
    QCOMPARE(w->ExchangeListBox->topLevelItemCount(), 1);
    QCOMPARE(w->CommodityStaticText->text(), QString("Cereals"));
    QCOMPARE(w->BasePriceStaticText->text(), QString("270 ig/ton"));
    QCOMPARE(w->CommodImage, shown);
    // The exchange tag itself still shows its exchange.
    QVERIFY(Play(*f, {"<s-exchange name='Vesta'/>"}));
    QCOMPARE(w->ExchangeListBox->topLevelItemCount(), 0);
    QCOMPARE(w->ExchangeNameBevelButton->text(), QString(" Vesta Trading Exchange"));
    // After this line, exchange lines fill the page again.
    QVERIFY(Play(*f, {"<s-default>The exchange display shows the prices</s-default>",
                      "<s-exch-sell name='Gold' stock='1' price='2'/>"}));
    QCOMPARE(Row(w->ExchangeListBox, 0).first(), QString("Gold"));
}

void TestTradePanels::hundredAndFiftyCommodities()
{
    QList<QByteArray> lines{"<s-exchange name='Ceres'/>"};
    // 150 commodities arrive, newest on top, and the list keeps 99 of them: C149 down to C51 (149
    // - 51 + 1 = 99). C0 to C50 are not listed.
    for (int i = 0; i < 150; ++i)
        lines << QByteArray("<s-exch-sell name='C") + QByteArray::number(i) + "' stock='1' price='2'/>";
    QVERIFY(Play(*f, lines));
    QCOMPARE(w->ExchangeListBox->topLevelItemCount(), 99);
    QCOMPARE(Row(w->ExchangeListBox, 0).first(), QString("C149"));
    QCOMPARE(Row(w->ExchangeListBox, 98).first(), QString("C51"));
}

void TestTradePanels::commodityPictures_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<bool>("own");
    // Picture lookup matches the letter case, and names that climb with "../" or are empty fall
    // back to exchangepic() instead of loading a file.
    QTest::newRow("picture in the folder") << QByteArray("Cereals") << true;
    QTest::newRow("letter case kept") << QByteArray("cereals") << false;
    QTest::newRow("no picture") << QByteArray("Gold") << false;
    QTest::newRow("climbs out") << QByteArray("../x") << false;
    QTest::newRow("climbs far") << QByteArray("../../x") << false;
    QTest::newRow("empty") << QByteArray("") << false;
}

void TestTradePanels::commodityPictures()
{
    QFETCH(QByteArray, name);
    QFETCH(bool, own);
    const QImage cereals = Picture(Qt::red);
    QVERIFY(cereals.save(f->folder.dataPath("pictures", "Cereals.bmp"), "BMP"));
    // Pictures a climbing name would reach, beside and above the pictures folder.
    QVERIFY(Picture(Qt::green).save(f->folder.dataPath("", "x.bmp"), "BMP"));
    QVERIFY(Picture(Qt::blue).save(f->folder.path() + "x.bmp", "BMP"));
    QVERIFY(Play(*f, {"<s-exchange name='Ceres'/>", "<s-exch-sell name='" + name + "' stock='1' price='2'/>"}));
    QCOMPARE(w->CommodImage, own ? cereals : w->exchangepic());
}

void TestTradePanels::rowClickChoosesTheCommodity()
{
    QVERIFY(Play(*f, {"<s-exchange name='Ceres'/>", "<s-exch-sell name='Cereals' stock='1' price='2'/>",
                      "<s-exch-sell name='Salt &amp; Pepper' stock='1' price='2'/>"}));
    w->TabPanel1->setCurrentIndex(3);
    QCOMPARE(w->PricePushButton->text(), QString("Update"));
    // Row 1 is Cereals, because Salt & Pepper arrived later and sits on top. Clicking it chooses
    // the commodity and relabels the Price button with its name.
    ClickRow(w->ExchangeListBox, 1);
    QCOMPARE(w->Exchange->SelectedCommod, QString("Cereals"));
    QCOMPARE(w->PricePushButton->text(), QString("Cereals"));
    QCOMPARE(w->ExchangeListBox->currentItem(), w->ExchangeListBox->topLevelItem(1));

    w->SellPushButton->click();
    w->PricePushButton->click();
    // Sell and Price send their commands in the order they were clicked.
    QCOMPARE(f->server->receivedSettled("c price Cereals\r\n"), QByteArray("sell Cereals\r\nc price Cereals\r\n"));
    f->server->clearReceived();

    // The row's text is taken as sent: its "&" is shown and sent, not taken as a shortcut.
    ClickRow(w->ExchangeListBox, 0);
    QCOMPARE(w->Exchange->SelectedCommod, QString("Salt &amp; Pepper"));
    // The button caption doubles the "&", while the command sends the stored name byte for byte.
    QCOMPARE(w->PricePushButton->text(), QString("Salt &&amp; Pepper"));
    w->PricePushButton->click();
    QCOMPARE(f->server->receivedSettled("Pepper\r\n"), QByteArray("c price Salt &amp; Pepper\r\n"));
    QVERIFY(f->fakes.prompts->messages.isEmpty());
}

void TestTradePanels::buy_data()
{
    QTest::addColumn<QString>("cargo");
    QTest::addColumn<bool>("buys");
    // The rows pin the hold check: a cargo of 74 refuses, 75 and 74.5 buy, and an empty or
    // unreadable cargo refuses with the hold-space message.
    QTest::newRow("74 refuses") << "74" << false;
    QTest::newRow("75 buys") << "75" << true;
    QTest::newRow("74.5 buys") << "74.5" << true;
    QTest::newRow("not reported") << "" << false;
    QTest::newRow("garbled") << "lots" << false;
}

void TestTradePanels::buy()
{
    QFETCH(QString, cargo);
    QFETCH(bool, buys);
    w->Exchange->SelectedCommod = "Cereals";
    w->Ship->Cargo = cargo;
    w->BuyPushButton->click();
    QCOMPARE(f->server->receivedSettled(buys ? "buy Cereals\r\n" : ""), buys ? QByteArray("buy Cereals\r\n") : QByteArray());
    QCOMPARE(f->fakes.prompts->messages,
             buys ? QStringList() : QStringList{"There is no more space in your ship's hold"});
}

void TestTradePanels::nothingSelected()
{
    // With a cargo of 500, Buy gets past the space check and reaches the selection check. Buy and
    // Sell each give one prompt; Price, still labelled "Update", sends nothing and prompts
    // nothing.
    w->Ship->Cargo = "500";
    w->BuyPushButton->click();
    w->SellPushButton->click();
    w->PricePushButton->click();   // still "Update": silently nothing
    QCOMPARE(f->fakes.prompts->messages,
             (QStringList{"You have not selected a commodity", "You have not selected a commodity"}));
    QCOMPARE(f->server->receivedSettled(), QByteArray());
}

void TestTradePanels::premiumPriceCheck()
{
    w->TabPanel1->setCurrentIndex(5);
    QCOMPARE(w->PremCommodComboBox->currentText(), QString("Cereals"));
    w->PriceCheckListBox->addTopLevelItem(new ListRow(QStringList{"old"}));
    // Asking clears the old rows and starts capturing. The request is followed by a marker whose
    // reply later ends the capture.
    w->PremPricesPushButton->click();
    QVERIFY(w->premiumprice);
    QCOMPARE(w->PriceCheckListBox->topLevelItemCount(), 0);
    QCOMPARE(f->server->receivedSettled("<c-rev-no-op/>\r\n"), QByteArray("c premium Cereals\r\n<c-rev-no-op/>\r\n"));
    f->server->clearReceived();
    // The request is echoed; the marker is not.
    QVERIFY(f->mainText().contains("> c premium Cereals"));
    QVERIFY(!f->mainText().contains("c-rev-no-op"));

    // Captured lines of the form "<system>: <place> is selling|buying <tons> tons at
    // <price>ig/ton" become rows, newest first. The columns are place, system with a leading
    // space, tons, selling price and buying price. Other captured lines go to the story pane,
    // except the access notice, which appears in the main text.
    QVERIFY(Play(*f, {"<s-default>Sol: Earth is selling 500 tons at 120ig/ton</s-default>",
                      "<s-default>Tau: New Hope is buying 75 tons at 130ig/ton</s-default>",
                      "<s-default>You have access to the premium service</s-default>",
                      "<s-default>No price here</s-default>"}));
    QCOMPARE(w->PriceCheckListBox->topLevelItemCount(), 2);
    QCOMPARE(Row(w->PriceCheckListBox, 0), (QStringList{"New Hope", " Tau", "75", "", "130"}));
    QCOMPARE(Row(w->PriceCheckListBox, 1), (QStringList{"Earth", " Sol", "500", "120", ""}));
    const QString story = w->StoryEditField->toPlainText();
    QVERIFY(story.contains("Sol: Earth is selling 500 tons at 120ig/ton"));
    QVERIFY(story.contains("No price here"));
    QVERIFY(f->mainText().contains("You have access to the premium service"));
    QVERIFY(!f->mainText().contains("Earth is selling"));

    // The marker's reply ends the capture. Later price lines go to the main text and leave the
    // list as it was.
    QVERIFY(Play(*f, {"<s-rev-no-op/>", "<s-default>Sol: Mars is selling 1 tons at 2ig/ton</s-default>"}));
    QVERIFY(!w->premiumprice);
    QCOMPARE(w->PriceCheckListBox->topLevelItemCount(), 2);
    QVERIFY(f->mainText().contains("Mars is selling"));

    // An empty commodity box asks nothing.
    w->PremCommodComboBox->setEditText("");
    w->PremPricesPushButton->click();
    QVERIFY(!w->premiumprice);
    QCOMPARE(f->server->receivedSettled(), QByteArray());
}

void TestTradePanels::premiumCaptureEndsWithTheConnection()
{
    w->PremPricesPushButton->click();
    QVERIFY(w->premiumprice);
    f->server->closeClient();
    // Once the server closes the client, the test waits for status 18, by which point capturing
    // must be off.
    QVERIFY(QTest::qWaitFor([this] { return w->status == 18; }));
    QVERIFY(!w->premiumprice);
}

void TestTradePanels::displayChoiceFilters_data()
{
    QTest::addColumn<QString>("display");
    QTest::addColumn<QStringList>("planets");
    QTest::newRow("Both") << "Both" << QStringList{"Buyer", "Seller"};
    QTest::newRow("Sell Only") << "Sell Only" << QStringList{"Seller"};
    QTest::newRow("Buy Only") << "Buy Only" << QStringList{"Buyer"};
}

void TestTradePanels::displayChoiceFilters()
{
    QFETCH(QString, display);
    // The display choice filters rows as they arrive.
    w->PremPricesPushButton->click();
    w->PremDisplayPopupMenu->setCurrentText(display);
    QVERIFY(Play(*f, {"<s-default>Sol: Seller is selling 5 tons at 1ig/ton</s-default>",
                      "<s-default>Sol: Buyer is buying 5 tons at 1ig/ton</s-default>"}));
    QTEST(Column(w->PriceCheckListBox, 0), "planets");
    // Rows already listed stay when the choice changes.
    w->PremDisplayPopupMenu->setCurrentText("Buy Only");
    QTEST(Column(w->PriceCheckListBox, 0), "planets");
}

void TestTradePanels::headingSortsByTotalOrder()
{
    w->TabPanel1->setCurrentIndex(5);
    w->PremPricesPushButton->click();
    // Zed's line has empty tons and price fields. It is still listed, and its empty cells sort
    // after every number when ascending.
    QVERIFY(Play(*f, {"<s-default>Sol: Earth is selling 500 tons at 120ig/ton</s-default>",
                      "<s-default>Tau: alpha is selling 75 tons at 90ig/ton</s-default>",
                      "<s-default>Sol: Mars is buying 1000 tons at 7ig/ton</s-default>",
                      "<s-default>Vega: Zed is selling  tons at ig/ton</s-default>",
                      "<s-default>Sol: 3rd Rock is selling 75 tons at 91ig/ton</s-default>"}));
    ClickHeading(w->PriceCheckListBox, 2);
    // The tons column sorts by number, not text: 75, 75, 500, 1000, with the empty cell last.
    QCOMPARE(Column(w->PriceCheckListBox, 2), (QStringList{"75", "75", "500", "1000", ""}));
    // Descending; equal cells keep the order they had.
    ClickHeading(w->PriceCheckListBox, 2);
    QCOMPARE(Column(w->PriceCheckListBox, 2), (QStringList{"", "1000", "500", "75", "75"}));
    ClickHeading(w->PriceCheckListBox, 0);
    // Names sort regardless of case: "alpha" comes between "3rd Rock" and "Earth".
    QCOMPARE(Column(w->PriceCheckListBox, 0), (QStringList{"3rd Rock", "alpha", "Earth", "Mars", "Zed"}));
    ClickHeading(w->PriceCheckListBox, 3);
    // Mars is buying, so it has no selling price. Its empty cell and Zed's come after 90, 91 and
    // 120.
    QCOMPARE(Column(w->PriceCheckListBox, 3), (QStringList{"90", "91", "120", "", ""}));
    // The list's own rows still answer a click after a sort.
    ClickRow(w->PriceCheckListBox, 1);
    // The clicked row has to match the row shown at that position after sorting.
    QCOMPARE(w->PriceCheckListBox->currentItem()->text(0), Column(w->PriceCheckListBox, 0).at(1));
}

// The arrow tells the truth: rows refilled newest on top show none; a sort shows it again.
void TestTradePanels::refillInArrivalOrderShowsNoSortArrow()
{
    ListBox *list = w->PriceCheckListBox;
    w->TabPanel1->setCurrentIndex(5);
    w->PremPricesPushButton->click();
    QVERIFY(Play(*f, {"<s-default>Sol: Earth is selling 500 tons at 120ig/ton</s-default>",
                      "<s-default>Tau: alpha is selling 75 tons at 90ig/ton</s-default>"}));
    // Rows listed newest on top show no sort arrow (-1).
    QCOMPARE(Arrow(list), -1);
    ClickHeading(list, 2);
    // A second click on the same heading sorts descending, putting 500 before 75.
    ClickHeading(list, 2);
    QCOMPARE(Arrow(list), 2);
    QCOMPARE(Column(list, 2), (QStringList{"500", "75"}));

    w->PremPricesPushButton->click();
    QVERIFY(Play(*f, {"<s-default>Sol: Mars is buying 1000 tons at 7ig/ton</s-default>",
                      "<s-default>Vega: Zed is selling 20 tons at 3ig/ton</s-default>"}));
    // A new request empties the list and refills it newest first: Zed above Mars. The arrow goes
    // away.
    QCOMPARE(Column(list, 0), (QStringList{"Zed", "Mars"}));
    QCOMPARE(Arrow(list), -1);
    ClickHeading(list, 2);   // a fresh sort, ascending
    QCOMPARE(Column(list, 2), (QStringList{"20", "1000"}));
    QCOMPARE(Arrow(list), 2);
    QCOMPARE(list->header()->sortIndicatorOrder(), Qt::AscendingOrder);
}

void TestTradePanels::groupChoiceRefillsTheCommodities()
{
    QComboBox *box = w->PremCommodComboBox;
    // The default group offers 10 commodities. Choosing "Technical" refills the box with 14, from
    // AntiMatter to Weapons, and selects the first.
    QCOMPARE(box->count(), 10);
    w->PremGroupPopupMenu->setCurrentText("Technical");
    QCOMPARE(box->count(), 14);
    QCOMPARE(box->itemText(13), QString("Weapons"));
    QCOMPARE(box->currentText(), QString("AntiMatter"));
    w->PremPricesPushButton->click();
    // The premium request uses the commodity chosen after the refill.
    QCOMPARE(f->server->receivedSettled("<c-rev-no-op/>\r\n"), QByteArray("c premium AntiMatter\r\n<c-rev-no-op/>\r\n"));
}

QTEST_MAIN(TestTradePanels)
#include "tst_tradepanels.moc"
