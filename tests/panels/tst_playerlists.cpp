// Players coming and going: the players record, the players and friends-in-game lists in
// their order, the count caption, a friend's departure, and the clicks that open the
// player actions window.
#include <QPushButton>
#include <QTest>

#include "mainwindow/FormWidgets.h"
#include "panels/Player_Stats.h"
#include "settings/PanelOptions.h"
#include "support/ListText.h"
#include "support/MainWinFixture.h"

namespace {

// Joins the row texts of the list with commas, so a whole list compares as one string and an empty
// list gives an empty string.
QString Rows(const ListBox *list)
{
    return RowTexts(list).join(QLatin1Char(','));
}

// Joins the record's names in the order they are stored, so a comparison also shows duplicates and
// case variants that the list box may show only once.
QString Held(const Player_Stats &players)
{
    return QStringList(players.PlayerName.begin(), players.PlayerName.end()).join(QLatin1Char(','));
}

// Builds an add-player tag line from the name and rank exactly as given. An empty name gives
// name='', and the rank defaults to "3" so that a name alone makes a complete tag.
QString Arrive(const QString &name, const QString &rank = QStringLiteral("3"))
{
    return QStringLiteral("<s-add-player name='%1' rank='%2'/>").arg(name, rank);
}

// Builds the matching remove-player tag. An empty name gives name=''.
QString Leave(const QString &name)
{
    return QStringLiteral("<s-remove-player name='%1'/>").arg(name);
}

}

// Each slot builds its own MainWinFixture, so no window, list or record state passes from one slot
// or data row to the next.
class TestPlayerLists : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void playersRecord();
    void comeAndGo_data();
    void comeAndGo();
    void countCaption();
    void friendLeaves_data();
    void friendLeaves();
    void clicksOpenPlayerActions();
    void selectionLeavesWithItsRow_data();
    void selectionLeavesWithItsRow();
};

// Works on Player_Stats alone, without a window. Constructor() is called before the sixteen rank
// names are read in their order.
void TestPlayerLists::playersRecord()
{
    Player_Stats p;
    p.Constructor();
    QCOMPARE(p.PlayerRankNames.join(','), QStringLiteral("Groundhog,Commander,Captain,Adventurer,Merchant,Trader,"
                                                        "Industrialist,Manufacturer,Financier,Founder,Engineer,Mogul,"
                                                        "Technocrat,Magnate,Plutocrat,Syndicrat"));
    QVERIFY(!p.IsPlayer(QStringLiteral("Zeta")));
    // Adds an exact duplicate ("Mike" twice) and a case variant ("mike"). The expected
    // "9,10,Alpha,Mike,Mike,mike,Zeta" shows that the record keeps every copy, orders letters
    // without regard to case, and puts numbers first by value, so "9" comes before "10".
    for (const char *name : {"Zeta", "Alpha", "Mike", "Mike", "mike", "10", "9"})
        p.AddPlayer(QLatin1String(name), QStringLiteral("1"));
    QCOMPARE(Held(p), QStringLiteral("9,10,Alpha,Mike,Mike,mike,Zeta"));
    // IsPlayer matches regardless of letter case.
    QVERIFY(p.IsPlayer(QStringLiteral("ZETA")));
    // One call with "MIKE" removes all three Mike entries, whatever their case.
    p.DeletePlayer(QStringLiteral("MIKE"));
    QCOMPARE(Held(p), QStringLiteral("9,10,Alpha,Zeta"));
    QVERIFY(!p.IsPlayer(QStringLiteral("Mike")));
    // Deleting a name that is not held changes nothing.
    p.DeletePlayer(QStringLiteral("Nobody"));
    QCOMPARE(Held(p), QStringLiteral("9,10,Alpha,Zeta"));
}

// "rows" is what the players list box shows, and "held" is what the Player_Stats record keeps.
// Both are comma-joined, so they can differ when the record holds duplicates.
void TestPlayerLists::comeAndGo_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("rows");
    QTest::addColumn<QString>("held");

    QTest::newRow("sorted at every arrival, numbers first")
        << QStringList{Arrive("zed"), Arrive("Amy"), Arrive("10"), Arrive("bob"), Arrive("9"), Arrive("Bo")}
        << "9,10,Amy,Bo,bob,zed" << "9,10,Amy,Bo,bob,zed";
    // The list box shows the name once, in its first spelling "Amy", while the record holds all
    // three arrivals.
    QTest::newRow("a name listed once, held twice")
        << QStringList{Arrive("Amy"), Arrive("AMY"), Arrive("Amy")} << "Amy" << "AMY,Amy,Amy";
    QTest::newRow("leaving in any case")
        << QStringList{Arrive("Amy"), Arrive("Bob"), Leave("amy")} << "Bob" << "Bob";
    // A tag missing its rank or its name, or carrying an empty name or an empty rank, adds nothing
    // to either the list or the record.
    QTest::newRow("no rank or no name adds nothing")
        << QStringList{"<s-add-player name='Amy'/>", "<s-add-player rank='2'/>", Arrive(""), "<s-add-player name='Amy' rank=''/>"}
        << "" << "";
    // Names containing path separators or markup are stored and listed as literal text. They sort
    // as "../x", "<b>&amp;</b>", "a/b".
    QTest::newRow("unsafe names are only names")
        << QStringList{Arrive("../x"), Arrive("a/b"), Arrive("<b>&amp;</b>")} << "../x,<b>&amp;</b>,a/b" << "../x,<b>&amp;</b>,a/b";
    // Leaving with an unknown name, an empty name or no name attribute at all leaves Amy in place.
    QTest::newRow("leaving unknown or empty")
        << QStringList{Arrive("Amy"), Leave("Zed"), Leave(""), "<s-remove-player/>"} << "Amy" << "Amy";
}

// Feeds each tag line in order to an in-game window, then checks the list box and the record
// against the row's expectations.
void TestPlayerLists::comeAndGo()
{
    QFETCH(QStringList, lines);
    QFETCH(QString, rows);
    QFETCH(QString, held);
    MainWinFixture f;
    MainWin &w = f.enterGame();
    for (const QString &l : lines)
        w.ProcessLine(l);
    QCOMPARE(Rows(w.PlayerListBox), rows);
    QCOMPARE(Held(*w.Players), held);
    // None of these arrivals or departures writes to the main text, because none of the names is a
    // friend.
    QCOMPARE(f.mainText(), QString());
}

// The caption is rewritten on each arrival and departure from the count the record holds.
void TestPlayerLists::countCaption()
{
    MainWinFixture f;
    MainWin &w = f.enterGame();
    w.ProcessLine(Arrive("Amy"));
    QCOMPARE(w.PlayersBevelButton->text(), QStringLiteral("1 Players"));
    w.ProcessLine(Arrive("Bob"));
    QCOMPARE(w.PlayersBevelButton->text(), QStringLiteral("2 Players"));
    w.ProcessLine(Leave("Zed"));   // rewritten although nothing left
    QCOMPARE(w.PlayersBevelButton->text(), QStringLiteral("2 Players"));

    // With statusboxes on, the count moves to StatusBevelButton3 and the players button is
    // emptied. Setting "stale" first proves that the departure clears the button rather than
    // leaving it untouched.
    w.Panels().statusboxes = true;
    w.PlayersBevelButton->setText(QStringLiteral("stale"));
    w.ProcessLine(Leave("Amy"));
    QCOMPARE(w.StatusBevelButton3->text(), QStringLiteral("1 Players"));
    QCOMPARE(w.PlayersBevelButton->text(), QString());
}

// Columns: whether speech is on, the speech friends preference, the initxml flag, and the lines
// the fake speaker should receive.
void TestPlayerLists::friendLeaves_data()
{
    QTest::addColumn<bool>("status");
    QTest::addColumn<bool>("friendsPref");
    QTest::addColumn<bool>("initxml");
    QTest::addColumn<QStringList>("spoken");

    // The spoken line uses the pronunciation "Aimee", while the main text keeps the name "Amy" as
    // sent.
    const QString spoken = QStringLiteral("Your friend, Aimee has left the game.");
    QTest::newRow("speech and its friends preference") << true << true << false << QStringList{spoken};
    // The departure is spoken even while initxml is set, so it is not held back the way the
    // stamina warnings in tst_stats are.
    QTest::newRow("not held back before the first location") << true << true << true << QStringList{spoken};
    QTest::newRow("friends preference off") << true << false << false << QStringList{};
    QTest::newRow("speech off") << false << true << false << QStringList{};
}

void TestPlayerLists::friendLeaves()
{
    QFETCH(bool, status);
    QFETCH(bool, friendsPref);
    QFETCH(bool, initxml);
    QFETCH(QStringList, spoken);
    MainWinFixture f;
    MainWin &w = f.enterGame();
    w.Speech->Status = status;
    w.Speech->Friends = friendsPref;
    // Maps Amy to Aimee. Only the spoken text uses this mapping.
    w.Speech->Pronounciation.Insert(QStringLiteral("Amy"), QStringLiteral("Aimee"));
    w.initxml = initxml;
    // Each name both arrives as a player and is added to the friends list, so both lists hold it.
    for (const char *name : {"Amy", "Bob"}) {
        w.ProcessLine(Arrive(QLatin1String(name)));
        w.UpdateFriendsListBox(QLatin1String(name), true);
    }
    w.UpdateFriendsListBox(QStringLiteral("Amy"), true);   // listed once
    QCOMPARE(Rows(w.FriendsListBox), QStringLiteral("Amy,Bob"));
    w.ProcessLine(Arrive("Cy"));
    w.ProcessLine(Leave("Cy"));   // not a friend: no line
    // Only a friend's departure writes the "has logged out" line and is spoken, and it removes the
    // name from both the friends list and the players list.
    w.ProcessLine(Leave("Amy"));
    QCOMPARE(f.mainText(), QStringLiteral("Amy has logged out of the game\n"));
    QCOMPARE(f.fakes.speaker->spoken, spoken);
    QCOMPARE(Rows(w.FriendsListBox), QStringLiteral("Bob"));
    QCOMPARE(Rows(w.PlayerListBox), QStringLiteral("Bob"));
    QCOMPARE(w.Friends->FriendsList, QString());   // the saved friends are not touched
}

// The window is shown and exposed so that visualItemRect returns real positions and the clicks
// land on rows. Tab 0 is chosen first so that the players list is the visible page.
void TestPlayerLists::clicksOpenPlayerActions()
{
    MainWinFixture f;
    MainWin &w = f.enterGame();
    w.TabPanel4->setCurrentIndex(0);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    for (const char *name : {"Amy", "Bob", "Cy"})
        w.ProcessLine(Arrive(QLatin1String(name)));
    // Returns the centre of a row's rectangle in viewport coordinates, which is where the clicks
    // sent to the viewport are aimed.
    const auto rowCentre = [](ListBox *list, int row) {
        return list->visualItemRect(list->topLevelItem(row)).center();
    };

    // A plain click only selects.
    w.selPlayer = false;
    // Clicks row 1 (Bob) with no modifier. Bob becomes current, but selPlayer stays false.
    QTest::mouseClick(w.PlayerListBox->viewport(), Qt::LeftButton, {}, rowCentre(w.PlayerListBox, 1));
    QVERIFY(!w.selPlayer);
    QCOMPARE(w.PlayerListBox->currentItem()->text(0), QStringLiteral("Bob"));

    // With Control held: the clicked row is selected and the players list is the source.
    f.fakes.keys->control = true;
    // Both the fake key state and the event modifier carry Control. Clicking row 2 (Cy) sets
    // selPlayer and leaves exactly one selected row.
    QTest::mouseClick(w.PlayerListBox->viewport(), Qt::LeftButton, Qt::ControlModifier, rowCentre(w.PlayerListBox, 2));
    QVERIFY(w.selPlayer);
    QCOMPARE(w.PlayerListBox->selectedItems().size(), 1);
    QCOMPARE(w.PlayerListBox->selectedItems().first()->text(0), QStringLiteral("Cy"));

    w.UpdateFriendsListBox(QStringLiteral("Amy"), true);
    w.UpdateFriendsListBox(QStringLiteral("Bob"), true);
    w.TabPanel4->setCurrentIndex(1);
    // A Control-click on the friends list selects Bob but leaves selPlayer false, so selPlayer is
    // set only for the players list.
    QTest::mouseClick(w.FriendsListBox->viewport(), Qt::LeftButton, Qt::ControlModifier, rowCentre(w.FriendsListBox, 1));
    QVERIFY(!w.selPlayer);
    QCOMPARE(w.FriendsListBox->selectedItems().first()->text(0), QStringLiteral("Bob"));

    // A double-click needs no Control key.
    f.fakes.keys->control = false;
    w.TabPanel4->setCurrentIndex(0);
    // selPlayer is reset here so that only the double-click below can set it.
    w.selPlayer = false;
    // A real double-click's first press and release come before it; QTest sends only the
    // double-click itself.
    QTest::mouseClick(w.PlayerListBox->viewport(), Qt::LeftButton, {}, rowCentre(w.PlayerListBox, 0));
    // The single click, with Control now released, still does not set selPlayer.
    QVERIFY(!w.selPlayer);
    // The double-click on row 0 (Amy) sets selPlayer without Control and selects Amy.
    QTest::mouseDClick(w.PlayerListBox->viewport(), Qt::LeftButton, {}, rowCentre(w.PlayerListBox, 0));
    QVERIFY(w.selPlayer);
    QCOMPARE(w.PlayerListBox->selectedItems().first()->text(0), QStringLiteral("Amy"));
}

// Runs the same scenario once on the players list and once on the friends list.
void TestPlayerLists::selectionLeavesWithItsRow_data()
{
    QTest::addColumn<bool>("friends");
    QTest::newRow("players") << false;
    QTest::newRow("friends in game") << true;
}

// Walking players come and go; a selection never passes to a player the user did not choose.
void TestPlayerLists::selectionLeavesWithItsRow()
{
    QFETCH(bool, friends);
    MainWinFixture f;
    MainWin &w = f.enterGame();
    // Both lists receive the same arrivals and friend additions, so one sequence of steps drives
    // whichever list is chosen.
    ListBox *list = friends ? w.FriendsListBox : w.PlayerListBox;
    // Makes the exact-match row current. value(0) yields a null item when there is no match, which
    // clears the current item.
    const auto select = [list](const QString &name) { list->setCurrentItem(list->findItems(name, Qt::MatchExactly).value(0)); };
    // Joins the names of the selected rows, giving an empty string when nothing is selected.
    const auto selected = [list] {
        QStringList names;
        for (const ListRow *row : list->selectedItems())
            names << row->text(0);
        return names.join(QLatin1Char(','));
    };
    // Five names are added as both players and friends. Sorted, they stand as Fitz, Gale, Hob,
    // Ivo, Kerr.
    for (const char *name : {"Fitz", "Gale", "Hob", "Ivo", "Kerr"}) {
        w.ProcessLine(Arrive(QLatin1String(name)));
        w.UpdateFriendsListBox(QLatin1String(name), true);
    }
    select(QStringLiteral("Gale"));
    // A departure above Gale, an arrival sorting above her (Ann, who is added only as a player),
    // and a departure below her shift Gale's row index. The selection must follow the Gale row,
    // not its index.
    w.ProcessLine(Leave("Fitz"));
    w.ProcessLine(Arrive("Ann"));
    w.ProcessLine(Leave("Hob"));
    QCOMPARE(selected(), QStringLiteral("Gale"));
    QCOMPARE(list->currentItem()->text(0), QStringLiteral("Gale"));

    // When the selected row leaves, the selection and the current item are cleared rather than
    // passed to the neighbour Ivo.
    w.ProcessLine(Leave("Gale"));
    QCOMPARE(selected(), QString());
    QVERIFY(!list->currentItem());
    // With nothing selected, a later departure selects nothing.
    w.ProcessLine(Leave("Ivo"));
    QCOMPARE(selected(), QString());

    select(QStringLiteral("Kerr"));   // the last row: its neighbour is above it
    // Kerr is the last row, and its departure must not pass the selection up to Ivo's old
    // neighbour.
    w.ProcessLine(Leave("Kerr"));
    QCOMPARE(selected(), QString());
    QVERIFY(!list->currentItem());
}

QTEST_MAIN(TestPlayerLists)
#include "tst_playerlists.moc"
