// The location contents list and the infrastructure list, fed by the server's tags.
#include "mainwindow/FormWidgets.h"
#include "support/MainWinFixture.h"

#include <QRandomGenerator>
#include <QTest>

namespace {

// Collects column 0 of the top-level items in the order the list shows them.
QStringList Rows(const ListBox *list)
{
    QStringList rows;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        rows.append(list->topLevelItem(i)->text(0));
    return rows;
}

}

class TestLocationPanels : public QObject {
    Q_OBJECT
    std::unique_ptr<MainWinFixture> f;
    // The window is owned by the fixture, so this reference is valid only between init() and
    // cleanup().
    MainWin &w() { return *f->win; }
    void feed(const QStringList &lines)
    {
        for (const QString &line : lines)
            w().ProcessLine(line);
    }

private slots:
    void init() { f = MainWinFixture::openInGame(); }
    void cleanup() { f.reset(); }

    void contentsStaySorted_data();
    void contentsStaySorted();
    void newLocationEmptiesContents();
    void doubleClickExamines();
    void infraRows_data();
    void infraRows();
    void infraRowsFollowManyFactories();
};

void TestLocationPanels::contentsStaySorted_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("rows");
    const QString add = QStringLiteral("<s-contents name='%1'/>");
    const QString remove = QStringLiteral("<s-remove-contents name='%1'/>");
    // Contents sort ignoring letter case, with the capitalised spelling ahead on a tie; "Alpha"
    // comes before "alpha".
    QTest::newRow("ascending, case aside")
        << QStringList{add.arg("Zeta"), add.arg("alpha"), add.arg("Mid"), add.arg("Alpha")}
        << QStringList{"Alpha", "alpha", "Mid", "Zeta"};
    // Duplicates are kept as separate rows, and an empty name sorts first.
    QTest::newRow("twins and an empty name")
        << QStringList{add.arg("Rat"), add.arg("Cat"), add.arg("Rat"), add.arg("")}
        << QStringList{"", "Cat", "Rat", "Rat"};
    // A removal takes away one copy only, and a name that is not listed changes nothing.
    QTest::newRow("one of two twins leaves")
        << QStringList{add.arg("Rat"), add.arg("Cat"), add.arg("Rat"), remove.arg("Rat")}
        << QStringList{"Cat", "Rat"};
    QTest::newRow("removing what is not there")
        << QStringList{add.arg("Cat"), add.arg("Dog"), remove.arg("Cow")}
        << QStringList{"Cat", "Dog"};
    // Removal matches names ignoring case, so "bobby" removes "Bobby".
    QTest::newRow("letter case aside")
        << QStringList{add.arg("Bobby"), add.arg("Ann"), remove.arg("bobby"), add.arg("DOG"), remove.arg("dOg")}
        << QStringList{"Ann"};
}

void TestLocationPanels::contentsStaySorted()
{
    QFETCH(QStringList, lines);
    QFETCH(QStringList, rows);
    feed(lines);
    QCOMPARE(Rows(w().LocationListBox), rows);
}

void TestLocationPanels::newLocationEmptiesContents()
{
    // The new-location tag empties the list, so only the contents reported afterwards remain.
    feed({"<s-contents name='Cat'/>", "<s-new-loc name='Dock' loc-num='1'>", "<s-contents name='Dog'/>"});
    QCOMPARE(Rows(w().LocationListBox), QStringList{"Dog"});
}

void TestLocationPanels::doubleClickExamines()
{
    QVERIFY(f->connectInGame());
    feed({"<s-contents name='Ann &amp; Bo'/>", "<s-contents name='Cat'/>"});
    w().show();
    ListBox *list = w().LocationListBox;
    // With no row chosen, a double-click sends nothing.
    list->clearSelection();
    list->setCurrentItem(nullptr);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, QPoint(5, list->viewport()->height() - 3));
    QCOMPARE(f->server->receivedSettled(), QByteArray());
    const QRect row = list->visualItemRect(list->topLevelItem(0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
    // "Ann &amp; Bo" sorts ahead of "Cat", so row 0 is chosen; the examine command carries the
    // name exactly as it appeared in the tag, "&amp;" included.
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, row.center());
    QCOMPARE(f->server->receivedSettled("\r\n"), QByteArray("examine Ann &amp; Bo\r\n"));
}

void TestLocationPanels::infraRows_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("rows");
    // With nothing known, each field row stays blank after its label and no fleet row appears.
    QTest::newRow("nothing known") << QStringList{"<s-update-infra/>"}
        << QStringList{" system", " map", "Owner: ", "Economy: ", "Workers: ", "Shipyard Markup: %", "Factories:"};
    QTest::newRow("a factory before any planet report")
        << QStringList{"<s-add-factory output='A'/>"}
        << QStringList{" system", " map", "Owner: ", "Economy: ", "Workers: ", "Shipyard Markup: %", "Factories:",
                       "   1 x A"};
    // Counts are listed in the order each output first appeared; deleting the absent "Z" is
    // ignored, and a worker update changes only its own row.
    QTest::newRow("a planet with a fleet and factories")
        << QStringList{"<s-new-map system='Sol' name='Earth' owner='Ann'/>",
                       "<s-map-info economy='Boom' workers='12' yard='5' fleet='3'/>",
                       "<s-add-factory output='A'/>", "<s-add-factory output='B'/>",
                       "<s-add-factory output='A'/>", "<s-add-factory output='C'/>",
                       "<s-add-factory output='B'/>", "<s-delete-factory output='C'/>",
                       "<s-delete-factory output='Z'/>", "<s-add-factory output='C'/>",
                       "<s-update-workers workers='13'/>"}
        << QStringList{"Sol system", "Earth map", "Owner: Ann", "Economy: Boom", "Workers: 13",
                       "Shipyard Markup: 5%", "Fleet: 3", "Factories:", "   2 x A", "   2 x B", "   1 x C"};
    QTest::newRow("outputs in any letter case are one commodity")
        << QStringList{"<s-new-map system='Sol' name='Earth' owner='Ann'/>", "<s-add-factory output='Cereals'/>",
                       "<s-add-factory output='cereals'/>", "<s-add-factory output='Ore'/>",
                       "<s-add-factory output='CEREALS'/>"}
        << QStringList{"Sol system", "Earth map", "Owner: Ann", "Economy: ", "Workers: ", "Shipyard Markup: %",
                       "Factories:", "   3 x Cereals", "   1 x Ore"};
    // Deleting "CEREALS" removes the earliest "Cereals", so the remaining row takes the spelling
    // of the earliest factory still standing, "cereals".
    QTest::newRow("a factory closes whatever the letter case of its output")
        << QStringList{"<s-new-map system='Sol' name='Earth' owner='Ann'/>", "<s-add-factory output='Cereals'/>",
                       "<s-add-factory output='Ore'/>", "<s-add-factory output='cereals'/>",
                       "<s-delete-factory output='CEREALS'/>", "<s-delete-factory output='ore'/>"}
        << QStringList{"Sol system", "Earth map", "Owner: Ann", "Economy: ", "Workers: ", "Shipyard Markup: %",
                       "Factories:", "   1 x cereals"};
    // Case folding covers accented letters: "étain" removes "Étain", leaving "éTAIN" and "ÉTAIN"
    // counted as two under the earlier spelling.
    QTest::newRow("accented outputs in any letter case are one commodity")
        << QStringList{"<s-new-map system='Sol' name='Earth' owner='Ann'/>", "<s-add-factory output='Étain'/>",
                       "<s-add-factory output='éTAIN'/>", "<s-add-factory output='Ore'/>",
                       "<s-add-factory output='ÉTAIN'/>", "<s-delete-factory output='étain'/>"}
        << QStringList{"Sol system", "Earth map", "Owner: Ann", "Economy: ", "Workers: ", "Shipyard Markup: %",
                       "Factories:", "   2 x éTAIN", "   1 x Ore"};
    // A new map drops the factories and the owner, and the second info tag has no fleet, so the
    // fleet row disappears.
    QTest::newRow("a new planet keeps the old economy, drops factories and the missing fleet")
        << QStringList{"<s-map-info economy='Boom' workers='12' yard='5' fleet='3'/>",
                       "<s-add-factory output='A'/>", "<s-new-map system='Rho' name='Mars' owner=''/>",
                       "<s-map-info economy='Slump' workers='1' yard=''/>"}
        << QStringList{"Rho system", "Mars map", "Owner: ", "Economy: Slump", "Workers: 1",
                       "Shipyard Markup: %", "Factories:"};
}

void TestLocationPanels::infraRows()
{
    QFETCH(QStringList, lines);
    QFETCH(QStringList, rows);
    feed(lines);
    QCOMPARE(Rows(w().InfraListBox), rows);
}

// Factories come and close in a random order, with the fleet row coming and going between
// them: the list always shows what the plain reading of the factories gives (one row per
// output where its earliest factory stands, with its count).
void TestLocationPanels::infraRowsFollowManyFactories()
{
    // A fixed seed makes every run produce the same sequence of steps.
    QRandomGenerator random(7);
    QStringList factories;
    QString fleet;
    // Models the list: the fixed rows, a fleet row only while fleet is non-empty, then one row per
    // output in first-occurrence order with its count.
    auto expected = [&] {
        QStringList rows{"Sol system", "Earth map", "Owner: Ann", "Economy: Boom", "Workers: 1",
                         "Shipyard Markup: 5%"};
        if (!fleet.isEmpty())
            rows << "Fleet: " + fleet;
        rows << "Factories:";
        QStringList outputs;
        for (const QString &output : std::as_const(factories))
            if (!outputs.contains(output))
                outputs << output;
        for (const QString &output : std::as_const(outputs))
            rows << QStringLiteral("   %1 x %2").arg(factories.count(output)).arg(output);
        return rows;
    };
    // The "Gone" factory arrives before the new map, which must discard it; it is never added to
    // the model.
    feed({"<s-add-factory output='Gone'/>", "<s-new-map system='Sol' name='Earth' owner='Ann'/>",
          "<s-map-info economy='Boom' workers='1' yard='5'/>"});
    for (int step = 1; step <= 6000; ++step) {
        const QString output = QStringLiteral("Out%1").arg(random.bounded(30));
        const int pick = random.bounded(100);
        // Adding takes 70 of each 100 picks for the first 1000 steps and 45 afterwards; picks up
        // to 96 delete, and the last three toggle the fleet.
        if (pick < (step <= 1000 ? 70 : 45)) {   // the list grows, then shrinks
            feed({QStringLiteral("<s-add-factory output='%1'/>").arg(output)});
            factories << output;
        } else if (pick < 97) {
            feed({QStringLiteral("<s-delete-factory output='%1'/>").arg(output)});
            // removeOne drops the earliest copy, matching how a closed factory removes the
            // earliest one standing; deleting an output that is not there leaves both unchanged.
            factories.removeOne(output);
        } else {
            // The fleet alternates between the step number and empty; an empty fleet attribute
            // removes the row.
            fleet = fleet.isEmpty() ? QString::number(step) : QString();
            feed({QStringLiteral("<s-map-info economy='Boom' workers='1' yard='5' fleet='%1'/>").arg(fleet)});
        }
        // Compares the shown rows every 250 steps, 24 times in all.
        if (step % 250 == 0)
            QCOMPARE(Rows(w().InfraListBox), expected());
    }
    // The window's own factory list must match the model exactly, order included.
    QCOMPARE(w().Infra->Factories(), factories);
}

QTEST_MAIN(TestLocationPanels)
#include "tst_locationpanels.moc"
