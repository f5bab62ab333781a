// The avatar and ship statistics: what their tag lines store, the rows and bars the stats
// panel shows, the money text, the spoken warnings, the pictures and the bars' purchases.
#include <QLabel>
#include <QProgressBar>
#include <QTabWidget>
#include <QTest>

#include "mainwindow/FormWidgets.h"
#include "support/ListText.h"
#include "support/MainWinFixture.h"
#include "support/Patience.h"

namespace {

// "label=value" per row, joined by "|".
QString Rows(const ListBox *list)
{
    // An empty list gives an empty string, as the avatar-keyword row of shipRows_data expects.
    return RowTexts(list, 2).join(QLatin1Char('|'));
}

// Builds an 8 by 8 image of a single colour. Using a different colour for each file lets a
// comparison tell which picture was loaded.
QImage Solid(QColor colour)
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

}

// Each slot builds its own MainWinFixture, so stored statistics, warning latches and pictures do
// not carry over between rows.
class TestStats : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void avatarRows_data();
    void avatarRows();
    void shipRows_data();
    void shipRows();
    void clearStatsBeforeAConnection();
    void statsPages();
    void formatNumber_data();
    void formatNumber();
    void bars_data();
    void bars();
    void warnings_data();
    void warnings();
    void barClickBuys_data();
    void barClickBuys();
    void pictures_data();
    void pictures();
    void namesShowAsSent();
};

// Each row feeds the tag lines in order and compares the avatar panel's rows.
void TestStats::avatarRows_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("rows");

    // One stamina line fills all four stat rows. Stats that were never sent show "/" with both
    // sides empty, and a Cash row follows.
    const QString base = "Stamina=40/100|Strength=/|Dexterity=/|Intellegence=/";
    const QString sta = "<s-player-stats stat='sta' max='100' cur='40'/>";
    // The Cash row appears even before any cash line; an empty amount formats as "ig".
    QTest::newRow("before any cash") << QStringList{sta} << base + "|Cash=ig";
    // A cur without a max leaves the max side empty.
    QTest::newRow("cur without max empties the max") << QStringList{"<s-player-stats stat='sta' cur='40'/>"}
        << "Stamina=40/|Strength=/|Dexterity=/|Intellegence=/|Cash=ig";
    // 1234567 divided by one million gives 1, so the cash shows as "1Mig".
    QTest::newRow("seven digits of cash") << QStringList{sta, "<s-player-stats stat='cash' amount='1234567'/>"} << base + "|Cash=1Mig";
    // For the rank Commander, a Loan row follows Cash even though the loan arrived first. 2500
    // divided by 1000 gives 2, so the loan shows as "2Kig".
    QTest::newRow("a commander's loan follows cash")
        << QStringList{"<s-player-stats rank='Commander'/>", sta, "<s-player-stats stat='loan' amount='2500'/>", "<s-player-stats stat='cash' amount='900'/>"}
        << base + "|Cash=900ig|Loan=2Kig";
    // The same loan sent for the rank Captain adds no row.
    QTest::newRow("a captain's loan is not shown")
        << QStringList{"<s-player-stats rank='Captain'/>", sta, "<s-player-stats stat='loan' amount='2500'/>"} << base + "|Cash=ig";
    QTest::newRow("an empty loan is not shown")
        << QStringList{"<s-player-stats rank='Commander'/>", sta, "<s-player-stats stat='loan' amount=''/>"} << base + "|Cash=ig";
    // Credit amounts are shown as sent, without formatting, and "0" still gets a row while an
    // empty amount gets none. The rows appear as Hauler, Ak, Trader whatever order they arrived
    // in.
    QTest::newRow("credits as sent, zero shown")
        << QStringList{sta, "<s-player-stats stat='trader' amount='0'/>", "<s-player-stats stat='hc' amount='12000'/>",
                       "<s-player-stats stat='merchant' amount=''/>", "<s-player-stats stat='ak' amount='x'/>"}
        << base + "|Cash=ig|Hauler Credits=12000|Ak Credits=x|Trader Credits=0";
    // Neither the unknown stat "stamina", the name-only line nor the unclosed tag stores a stamina
    // value, so the Stamina row stays "/".
    QTest::newRow("unknown keywords redraw nothing")
        << QStringList{"<s-player-stats stat='stamina' max='1' cur='1'/>", "<s-player-stats name='Ava'/>", "<s-player-stats stat='sta'>"}
        << "Stamina=/|Strength=/|Dexterity=/|Intellegence=/|Cash=ig";
}

void TestStats::avatarRows()
{
    QFETCH(QStringList, lines);
    QFETCH(QString, rows);
    MainWinFixture f;
    MainWin &w = f.enterGame();
    f.feed(lines);
    QCOMPARE(Rows(w.AvatarStatsListBox), rows);
}

// One fuel line gives all five ship rows, with only Fuel filled.
void TestStats::shipRows_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("rows");

    const QString base = "Fuel=30/90|Hull=/|Engines=/|Computer=/|Cargo Space=/";
    const QString fuel = "<s-ship-stats class='Dart' stat='fuel' max='90' cur='30'/>";
    QTest::newRow("five rows") << QStringList{fuel} << base;
    // Navcomp and Customs each add one row however often they are sent. Navcomp comes before
    // Customs even though customs arrived first.
    QTest::newRow("both flags, twice") << QStringList{fuel, "<s-ship-stats stat='customs-cert'/>", "<s-ship-stats stat='navcomp'/>", "<s-ship-stats stat='navcomp'/>"}
                                       << base + "|Navcomp=Installed|Customs=Valid";
    // With no navcomp, Customs takes the sixth row.
    QTest::newRow("customs alone is sixth") << QStringList{fuel, "<s-ship-stats stat='customs-cert'/>"} << base + "|Customs=Valid";
    // A stamina keyword on a ship-stats line leaves the ship list with no rows at all.
    QTest::newRow("an avatar keyword is not the ship's") << QStringList{"<s-ship-stats stat='sta' max='5' cur='5'/>"} << "";
}

void TestStats::shipRows()
{
    QFETCH(QStringList, lines);
    QFETCH(QString, rows);
    MainWinFixture f;
    MainWin &w = f.enterGame();
    f.feed(lines);
    QCOMPARE(Rows(w.ShipStatsListBox), rows);
}

// After connecting, HaulerCredits is emptied and navcomp is cleared, while Cash and Stamina keep
// their values.
void TestStats::clearStatsBeforeAConnection()
{
    MainWinFixture f;
    MainWin &w = f.enterGame();
    f.feed({"<s-player-stats stat='cash' amount='5'/>", "<s-player-stats stat='hc' amount='3'/>",
             "<s-player-stats stat='sta' max='9' cur='8'/>", "<s-ship-stats stat='navcomp'/>"});
    QVERIFY(f.connect());
    QCOMPARE(w.Avatar->HaulerCredits, QString());
    QCOMPARE(w.Avatar->Cash, QStringLiteral("5"));
    QCOMPARE(w.Avatar->Stamina, QStringLiteral("8"));
    QVERIFY(!w.Ship->navcomp);
    // The panel keeps the old rows until the next statistic arrives.
    QVERIFY(Rows(w.AvatarStatsListBox).contains(QStringLiteral("Hauler Credits=3")));
    // The next avatar statistic redraws the panel from the record as it now stands, so the Hauler
    // row disappears.
    w.ProcessLine(QStringLiteral("<s-player-stats stat='cash' amount='6'/>"));
    QVERIFY(!Rows(w.AvatarStatsListBox).contains(QStringLiteral("Hauler")));
}

// A ship statistic switches TabPanel2 to page 0 and TabPanel3 to page 1. An avatar statistic
// switches TabPanel3 back to page 0.
void TestStats::statsPages()
{
    MainWinFixture f;
    MainWin &w = f.enterGame();
    w.TabPanel2->setCurrentIndex(2);
    w.ProcessLine(QStringLiteral("<s-ship-stats stat='ship' max='1' cur='1'/>"));
    QCOMPARE(w.TabPanel2->currentIndex(), 0);
    QCOMPARE(w.TabPanel3->currentIndex(), 1);
    // "ship" is not the fuel keyword, so the page switches even though Fuel stays empty.
    QCOMPARE(w.Ship->Fuel, QString());
    w.TabPanel2->setCurrentIndex(3);
    w.ProcessLine(QStringLiteral("<s-player-stats stat='score' amount='1'/>"));
    QCOMPARE(w.TabPanel2->currentIndex(), 0);
    QCOMPARE(w.TabPanel3->currentIndex(), 0);
    // The score line switches pages yet leaves the avatar list empty.
    QCOMPARE(w.AvatarStatsListBox->topLevelItemCount(), 0);
}

// Amounts below 1000, and any text that is not a number, are returned as sent with "ig" appended.
// From 1000 the value is divided by 1000 and the fraction dropped, so 1999 gives 1K and 999999
// gives 999K. From one million the divisor is one million, so 1500000 gives 1M.
void TestStats::formatNumber_data()
{
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << "" << "ig";
    QTest::newRow("950") << "950" << "950ig";
    // The negatives and "0500" come back as their original text, not as a reformatted number.
    QTest::newRow("negative keeps its text") << "-30" << "-30ig";
    QTest::newRow("-5") << "-5" << "-5ig";
    QTest::newRow("leading zeros kept") << "0500" << "0500ig";
    QTest::newRow("not a number") << "abc" << "abcig";
    QTest::newRow("1000") << "1000" << "1Kig";
    QTest::newRow("1999 drops the fraction") << "1999" << "1Kig";
    QTest::newRow("999999") << "999999" << "999Kig";
    QTest::newRow("1000000") << "1000000" << "1Mig";
    QTest::newRow("1500000") << "1500000" << "1Mig";
    QTest::newRow("eleven digits") << "99999999999" << "99999Mig";
    // The value is limited to the largest 64-bit value, 9223372036854775807. Divided by one
    // million, that gives 9223372036854.
    QTest::newRow("beyond 64 bits") << "99999999999999999999999" << "9223372036854Mig";
}

void TestStats::formatNumber()
{
    QFETCH(QString, amount);
    QFETCH(QString, text);
    MainWinFixture f;
    // FormatNumber is called on a window made with make() and never entered into a game, so no
    // game state is required.
    QCOMPARE(f.make().FormatNumber(amount), text);
}

// The expected bars show that the maximum is at least 1 when max is empty, zero or not a number.
// The value stays between 0 and the maximum, and anything beyond 32 bits is limited to the int
// maximum.
void TestStats::bars_data()
{
    QTest::addColumn<QString>("max");
    QTest::addColumn<QString>("cur");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("value");
    QTest::newRow("plain") << "100" << "40" << 100 << 40;
    QTest::newRow("nothing sent shows empty") << "" << "" << 1 << 0;
    // With max 0, the value is 0 rather than cur 7 being limited to 1.
    QTest::newRow("maximum 0") << "0" << "7" << 1 << 0;
    // A cur of 80 against a max of 50 fills the bar at 50.
    QTest::newRow("over the maximum") << "50" << "80" << 50 << 50;
    QTest::newRow("negative") << "100" << "-5" << 100 << 0;
    QTest::newRow("not numbers") << "abc" << "abc" << 1 << 0;
    QTest::newRow("beyond 32 bits") << "99999999999" << "99999999999" << std::numeric_limits<int>::max() << std::numeric_limits<int>::max();
}

// The same max and cur are sent to both stamina and fuel, and both bars must meet the same
// expectations.
void TestStats::bars()
{
    QFETCH(QString, max);
    QFETCH(QString, cur);
    QFETCH(int, maximum);
    QFETCH(int, value);
    MainWinFixture f;
    MainWin &w = f.enterGame();
    w.ProcessLine(QStringLiteral("<s-player-stats stat='sta' max='%1' cur='%2'/>").arg(max, cur));
    w.ProcessLine(QStringLiteral("<s-ship-stats stat='fuel' max='%1' cur='%2'/>").arg(max, cur));
    for (const QProgressBar *bar : {w.StaminaProgressBar, w.FuelProgressBar}) {
        QCOMPARE(bar->maximum(), maximum);
        QCOMPARE(bar->value(), value);
    }
}

void TestStats::warnings_data()
{
    QTest::addColumn<QStringList>("lines");
    // Before the first location of a logon the stamina warnings wait.
    QTest::addColumn<bool>("initxml");
    QTest::addColumn<QStringList>("spoken");

    // The stamina template needs only cur filled in; max is fixed at 100.
    const QString sta = QStringLiteral("<s-player-stats stat='sta' max='100' cur='%1'/>");
    const QString fuel = QStringLiteral("<s-ship-stats stat='fuel' max='%1' cur='%2'/>");
    const QString cash = QStringLiteral("<s-player-stats stat='cash' amount='1'/>");
    const QString hungry = QStringLiteral("Warning, you are feeling hungry.");
    const QString low = QStringLiteral("Warning, your stamina is dangerously lo");
    const QString critical = QStringLiteral("Warning, your spaceship fuel status is critical.");
    const QString refuel = QStringLiteral("Warning, your spaceship needs refuelling.");

    // Stamina 3 speaks hungry and low. At 7 nothing is spoken, and neither the cash line nor the
    // stored 7 speaks again. Stamina 12 re-arms silently, so the next 3 speaks both warnings
    // again.
    QTest::newRow("stamina 3, 7 silent, 12 re-arms") << QStringList{sta.arg(3), sta.arg(7), cash, sta.arg(12), sta.arg(3)}
                                                    << false << QStringList{hungry, low, hungry, low};
    // At 5 only hungry is spoken. Stamina 10 re-arms, so 9 speaks hungry again.
    QTest::newRow("stamina 5 only hungry, 10 re-arms") << QStringList{sta.arg(5), sta.arg(10), sta.arg(9)} << false
                                                      << QStringList{hungry, hungry};
    QTest::newRow("stamina silent before the first location") << QStringList{sta.arg(3)} << true << QStringList{};
    // 8 speaks hungry, and the two cash lines test the stored 8 again without speaking. At 4 the
    // low warning is spoken alone, because hungry is still latched.
    QTest::newRow("any avatar line tests the stored stamina") << QStringList{"<s-player-stats stat='sta' max='100' cur='8'/>", cash, cash, sta.arg(4)}
                                                             << false << QStringList{hungry, low};
    // Unreadable stamina is treated as 0, so both warnings are spoken.
    QTest::newRow("garbled stamina counts as 0") << QStringList{sta.arg("abc")} << false << QStringList{hungry, low};
    // 5 of 100 speaks critical. A later 8 of 100 speaks nothing, not even the refuel warning.
    QTest::newRow("fuel at 5 per cent is critical") << QStringList{fuel.arg(100).arg(5), fuel.arg(100).arg(8)} << false
                                                   << QStringList{critical};
    // Two readings at 0 of 100 speak critical once, and 15 of 100 speaks nothing.
    QTest::newRow("fuel 0 of 100 critical once") << QStringList{fuel.arg(100).arg(0), fuel.arg(100).arg(0), fuel.arg(100).arg(15)}
                                                << false << QStringList{critical};
    // The fuel warnings are spoken even with initxml set, unlike the stamina warnings.
    QTest::newRow("fuel at 10 per cent needs refuelling, before a location too")
        << QStringList{fuel.arg(100).arg(10), fuel.arg(100).arg(12)} << true << QStringList{refuel};
    // 20 of 100 re-arms, so the second reading at 10 of 100 speaks refuel again.
    QTest::newRow("fuel above 10 per cent re-arms") << QStringList{fuel.arg(100).arg(10), fuel.arg(100).arg(20), fuel.arg(100).arg(10)}
                                                   << false << QStringList{refuel, refuel};
    // 0 of 0 speaks nothing but re-arms the latch, so the next 0 of 100 is critical again.
    QTest::newRow("0 of 0 re-arms") << QStringList{fuel.arg(100).arg(0), fuel.arg(0).arg(0), fuel.arg(100).arg(0)} << false
                                   << QStringList{critical, critical};
    // A maximum of 0, or an empty max and cur, gives no ratio and speaks nothing.
    QTest::newRow("fuel both 0 or empty has no ratio") << QStringList{fuel.arg(0).arg(0), fuel.arg("").arg("")} << false
                                                      << QStringList{};
}

void TestStats::warnings()
{
    QFETCH(QStringList, lines);
    QFETCH(bool, initxml);
    QFETCH(QStringList, spoken);
    MainWinFixture f;
    MainWin &w = f.enterGame();
    // Both speech and its warnings preference are switched on, so only the stat values and initxml
    // decide what is spoken.
    w.Speech->Status = true;
    w.Speech->Warnings = true;
    w.initxml = initxml;
    f.feed(lines);
    QCOMPARE(f.fakes.speaker->spoken, spoken);
    if (spoken.isEmpty())
        return;
    // The latches outlive the connection: a new logon does not warn again.
    QVERIFY(f.connect());
    f.fakes.speaker->spoken.clear();
    // The status is set to in-game before the last line is replayed, so the replay meets the same
    // state the earlier lines met.
    w.status = Status::InGame;
    w.ProcessLine(lines.last());
    QCOMPARE(f.fakes.speaker->spoken, QStringList());
}

// A buy is sent unless the planet name ends in "Space". An empty name, and a name shorter than
// five letters, still send.
void TestStats::barClickBuys_data()
{
    QTest::addColumn<QString>("planet");
    QTest::addColumn<bool>("sends");
    QTest::newRow("no report yet") << "" << true;
    QTest::newRow("a planet") << "Tau Ridge" << true;
    QTest::newRow("shorter than five letters") << "pace" << true;
    QTest::newRow("in space") << "Sol Space" << false;
    QTest::newRow("Space alone") << "Space" << false;
}

void TestStats::barClickBuys()
{
    QFETCH(QString, planet);
    QFETCH(bool, sends);
    MainWinFixture f;
    QVERIFY(f.connectInGame());
    MainWin &w = *f.win;
    w.Infra->PlanetName = planet;
    // Clicking the stamina bar sends "buy food" and clicking the fuel bar sends "buy fuel", in
    // that order, each ending in CRLF.
    QTest::mouseClick(w.StaminaProgressBar, Qt::LeftButton, {}, QPoint(3, 3));
    QTest::mouseClick(w.FuelProgressBar, Qt::LeftButton, {}, QPoint(140, 10));
    const QByteArray expected = sends ? QByteArray("buy food\r\nbuy fuel\r\n") : QByteArray();
    if (sends)
        QVERIFY(QTest::qWaitFor([&] { return f.server->received().size() >= expected.size(); }, Scaled(5000)));
    // settle lets any late bytes arrive, so the no-send rows would also catch a stray command.
    f.server->settle();
    QCOMPARE(f.server->received(), expected);
}

void TestStats::pictures_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("shows");   // "own", "placeholder" or "unchanged"

    QTest::newRow("a picture of that name") << "Ava" << "own";
    // The name is used in its case as sent, so "ava" does not find Ava.bmp.
    QTest::newRow("letter case kept") << "ava" << "placeholder";
    QTest::newRow("no picture") << "Zed" << "placeholder";
    // Names that contain path separators or ".." get the placeholder, never one of the pictures
    // saved outside the pictures folder.
    QTest::newRow("parent folder") << "../x" << "placeholder";
    QTest::newRow("sub folder") << "a/b" << "placeholder";
    QTest::newRow("backslash") << "..\\x" << "placeholder";
    QTest::newRow("dot dot") << ".." << "placeholder";
    // An empty name leaves the current picture as it was.
    QTest::newRow("empty name") << "" << "unchanged";
}

void TestStats::pictures()
{
    QFETCH(QString, name);
    QFETCH(QString, shows);
    MainWinFixture f;
    // Red is the picture the game should find, blue sits where crafted names would reach, and
    // green is preloaded so that an untouched picture can be seen.
    const QImage own = Solid(Qt::red), outside = Solid(Qt::blue), stale = Solid(Qt::green);
    QVERIFY(own.save(f.folder.dataPath("pictures", "Ava.bmp")));
    QVERIFY(own.save(f.folder.dataPath("pictures", "dart.bmp")));
    // Pictures beside the pictures folder that a crafted name would reach.
    QVERIFY(outside.save(f.folder.dataPath("", "x.bmp")));
    QVERIFY(QDir().mkpath(f.folder.dataPath("pictures", "a")));
    QVERIFY(outside.save(f.folder.dataPath("pictures/a", "b.bmp")));
    MainWin &w = f.enterGame();
    w.AvatarImage = stale;
    w.ShipCanvas->Backdrop = stale;

    // The avatar name arrives on a cash line and the ship class on a hull line, so the pictures
    // come from lines carrying other statistics.
    w.ProcessLine(QStringLiteral("<s-player-stats name='%1' stat='cash' amount='1'/>").arg(name));
    w.ProcessLine(QStringLiteral("<s-ship-stats class='%1' stat='hull' max='1' cur='1'/>").arg(name));
    // The placeholder is whatever w.interference() returns.
    const QImage expected = shows == "own" ? own : shows == "placeholder" ? w.interference() : stale;
    // Both images are converted to one format so that the loaded bitmap is compared pixel by
    // pixel.
    QCOMPARE(w.AvatarImage.convertToFormat(QImage::Format_RGB32), expected.convertToFormat(QImage::Format_RGB32));
    // The ship picture is named by the class in lower case and stays when none is found.
    QCOMPARE(w.ShipCanvas->Backdrop, stale);
    // "DART" is lower-cased to find dart.bmp, replacing the stale backdrop.
    w.ProcessLine(QStringLiteral("<s-ship-stats class='DART'/>"));
    QCOMPARE(w.ShipCanvas->Backdrop.convertToFormat(QImage::Format_RGB32), own);
}

// The labels are plain text, so markup and "&amp;" appear exactly as sent, and the stored name is
// not decoded either.
void TestStats::namesShowAsSent()
{
    MainWinFixture f;
    MainWin &w = f.enterGame();
    w.ProcessLine(QStringLiteral("<s-player-stats name='<b>Al &amp; Bo</b>' rank='A&B'/>"));
    w.ProcessLine(QStringLiteral("<s-ship-stats class='<i>Dart</i>'/>"));
    for (const QLabel *label : {w.NameStaticText, w.RankStaticText, w.ShipTypeStaticText})
        QCOMPARE(label->textFormat(), Qt::PlainText);
    QCOMPARE(w.NameStaticText->text(), QStringLiteral("<b>Al &amp; Bo</b>"));
    // The rank is wrapped in dashes, and the ship class is wrapped as "-<class> Class-".
    QCOMPARE(w.RankStaticText->text(), QStringLiteral("-A&B-"));
    QCOMPARE(w.ShipTypeStaticText->text(), QStringLiteral("-<i>Dart</i> Class-"));
    // The window title ends with the name as sent followed by the address the fixture connected
    // to.
    QVERIFY(w.windowTitle().endsWith(QStringLiteral(" - <b>Al &amp; Bo</b> logged into 127.0.0.1")));
    QCOMPARE(w.Avatar->Name, QStringLiteral("<b>Al &amp; Bo</b>"));
}

QTEST_MAIN(TestStats)
#include "tst_stats.moc"
