// A walk through the scripted server: the map follows it, and is written whenever the
// player leaves the planet, the connection or the program.
#include "mainwindow/Menus.h"
#include "support/MainWinFixture.h"

#include <QAction>
#include <QFile>
#include <QTest>

namespace {

// Returns "<missing>" when the file can't be opened, so a file that was never created can't pass
// the check at 112, which expects a file that exists but holds zero bytes.
QByteArray ReadAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Sent first on every walk; its name, system and owner come back verbatim in the map line of the
// saved file checked at 126.
const QByteArray kPlanet = "<s-new-map system='Sol' name='Tau Ridge' owner='Ann'/>";

}

class TestMapWalk : public QObject {
    Q_OBJECT
    MainWinFixture *f = nullptr;
    MainWin &w() { return *f->win; }
    QString tauRidge() const { return f->folder.dataPath("maps", "tau_ridge.xml"); }
    // Logs on through the server and walks two rooms of Tau Ridge.
    void walk()
    {
        QVERIFY(f->connectInGame());
        f->server->sendLines({kPlanet,
                              "<s-new-loc name='Dock' loc-num='457' e='' n=''>",
                              "<s-new-loc name='Bar' loc-num='458' w=''>The bar.</s-new-loc>"});
        // QTRY lets the event loop handle the queued server lines; CurrentLoc reaching 458 shows
        // that both location tags were processed.
        QTRY_COMPARE(w().CurrentLoc, QString("458"));
    }

private slots:
    void init()
    {
        // Qt runs init before every data row too, so each row gets a fresh fixture and data folder
        // and no map file carries over.
        f = new MainWinFixture;
        f->open();
    }
    void cleanup()
    {
        delete f;
        f = nullptr;
    }

    void walkBuildsTheGrid();
    void badLocationNumbersLeaveTheMap_data();
    void badLocationNumbersLeaveTheMap();
    void mapIsSavedWhenThePlayerLeaves_data();
    void mapIsSavedWhenThePlayerLeaves();
    void planetSeenBeforeComesBack();
    void leadingZerosNameTheSameLocation();
};

void TestMapWalk::walkBuildsTheGrid()
{
    walk();
    const auto &grid = w().Map->MapGrid;
    // Location 457 sits at column 19, row 15 and 458 at column 21 of the same row; the cell
    // between them holds the east-west link, and 19,14 above Dock holds its north exit.
    QCOMPARE(grid[19][15], 2);   // Dock, left
    QCOMPARE(grid[21][15], 1);   // Bar, here
    QCOMPARE(grid[20][15], 4);   // the way between them
    QCOMPARE(grid[19][14], 3);
    QCOMPARE(w().LastLoc, QString("457"));
    QCOMPARE(w().Map->LocIndex, QStringList({"457", "458"}));
    QCOMPARE(w().Infra->PlanetName, QString("Tau Ridge"));
    QCOMPARE(w().LocationEditField->toPlainText(), QString("Bar\nThe bar.\n"));
}

void TestMapWalk::badLocationNumbersLeaveTheMap_data()
{
    QTest::addColumn<QString>("number");
    // Empty text, letters, a negative number, one past 4095, and a number too large for an int.
    for (const char *n : {"", "abc", "-1", "4096", "99999999999"})
        QTest::newRow(*n ? n : "empty") << QString::fromLatin1(n);
}

void TestMapWalk::badLocationNumbersLeaveTheMap()
{
    QFETCH(QString, number);
    walk();
    const auto grid = w().Map->MapGrid;
    const QStringList index = w().Map->LocIndex;
    // The non-zero check makes sure the comparison at 92 can't pass just because the origins were
    // never set by the walk.
    const QList<int> origins = {w().OriginX, w().OriginY, w().SmallOriginX, w().SmallOriginY};
    QVERIFY(!origins.contains(0));
    f->server->sendLines({QStringLiteral("<s-new-loc name='Fog' loc-num='%1' s=''>Thick fog.</s-new-loc>").arg(number).toLatin1()});
    QTRY_VERIFY(w().LocationEditField->toPlainText().startsWith("Fog\nThick fog."));
    // CurrentLoc takes the raw text even when the number can't be placed on the grid.
    QCOMPARE(w().CurrentLoc, number);
    // Both views stay where the last real location put them.
    QCOMPARE((QList<int>{w().OriginX, w().OriginY, w().SmallOriginX, w().SmallOriginY}), origins);
    QVERIFY(w().Map->MapGrid == grid);
    QCOMPARE(w().Map->LocIndex, index);
    QVERIFY(!w().Map->LocName.contains(number));
    QVERIFY(f->mainText().contains("Fog\n"));
}

void TestMapWalk::mapIsSavedWhenThePlayerLeaves_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("planet change") << "planet";
    QTest::newRow("lost connection") << "lost";
    QTest::newRow("Log Off") << "logoff";
    QTest::newRow("Quit") << "quit";
}

void TestMapWalk::mapIsSavedWhenThePlayerLeaves()
{
    QFETCH(QString, how);
    walk();
    // Arrival creates the planet's file with no content; the locations are written only when the
    // player leaves.
    QCOMPARE(ReadAll(tauRidge()), QByteArray());   // created empty on arrival
    if (how == "planet") {
        f->server->sendLines({"<s-new-map system='Sol' name='Moon Base' owner='Bo'/>"});
        QTRY_COMPARE(w().Map->CurrentMap, QString("Moon Base"));
    } else if (how == "lost") {
        f->server->closeClient();
        QTRY_COMPARE(w().status, 18);
    } else if (how == "logoff") {
        // Enables the menu items first, because triggering a disabled QAction does nothing.
        w().Event_EnableMenuItems();
        w().MainMenuBar->Item("ConnectLogOff")->trigger();
    } else {
        w().MainMenuBar->Item("FileQuit")->trigger();
    }
    // The save can happen after further queued events, so the test waits for the file before
    // comparing it. The expected bytes use CR LF endings and a three-space indent, and each empty
    // exit value is written as '0'.
    QTRY_VERIFY(ReadAll(tauRidge()).contains("loc-num='458'"));
    QCOMPARE(ReadAll(tauRidge()),
             QByteArray("<?xml version=\"1.0\"?>\r\n\r\n<map name='Tau Ridge' system='Sol' owner='Ann'>\r\n\r\n"
                        "   <loc name='Dock' loc-num='457' e='0' n='0'/>\r\n"
                        "   <loc name='Bar' loc-num='458' w='0'/>\r\n\r\n</map>\r\n"));
    // No path out of the game may show the player a prompt.
    QVERIFY(f->fakes.prompts->messages.isEmpty());
}

void TestMapWalk::planetSeenBeforeComesBack()
{
    walk();
    // Leaving Moon Base after Crater saves its file, and returning to Tau Ridge reloads that
    // planet from the file written when the player first left it.
    f->server->sendLines({"<s-new-map system='Sol' name='Moon Base' owner='Bo'/>",
                          "<s-new-loc name='Crater' loc-num='0'>", kPlanet});
    QTRY_VERIFY(ReadAll(f->folder.dataPath("maps", "moon_base.xml")).contains("name='Crater' loc-num='0'"));
    QCOMPARE(w().Map->CurrentMap, QString("Tau Ridge"));
    QCOMPARE(w().Map->LocIndex, QStringList({"457", "458"}));
    // Bar was current when the player left; after the reload its cell is 2 instead of 1, and
    // CurrentLoc is empty because no location tag has arrived yet.
    QCOMPARE(w().Map->MapGrid[21][15], 2);   // known again, nobody there yet
    QCOMPARE(w().CurrentLoc, QString());
}

void TestMapWalk::leadingZerosNameTheSameLocation()
{
    QVERIFY(f->connectInGame());
    // 0457 and 457 are the same location, so LocIndex holds one entry for both, and the later 457
    // tag moves the current mark back to Dock.
    f->server->sendLines({kPlanet, "<s-new-loc name='Dock' loc-num='0457' e=''>",
                          "<s-new-loc name='Bar' loc-num='458' w=''>", "<s-new-loc name='Dock' loc-num='457' e=''>"});
    QTRY_COMPARE(w().LastLoc, QString("458"));
    QCOMPARE(w().CurrentLoc, QString("457"));
    QCOMPARE(w().Map->LocIndex, QStringList({"457", "458"}));
    QCOMPARE(w().Map->MapGrid[19][15], 1);
    // Saved on leaving, read back on the way in: the same two locations.
    f->server->sendLines({"<s-new-map system='Sol' name='Moon Base' owner='Bo'/>", kPlanet});
    // One condition covers both outcomes of the two queued lines: Moon Base was saved and Tau
    // Ridge was loaded again.
    QTRY_VERIFY(QFile::exists(f->folder.dataPath("maps", "moon_base.xml")) && w().Map->CurrentMap == "Tau Ridge");
    QCOMPARE(w().Map->LocIndex, QStringList({"457", "458"}));
    QCOMPARE(w().Map->LocName.value("457"), QString("Dock"));
    // The reloaded Dock keeps only its east exit, written as '0', and none of the name's leading
    // zero.
    QVERIFY(ReadAll(tauRidge()).contains("   <loc name='Dock' loc-num='457' e='0'/>\r\n"));
}

QTEST_MAIN(TestMapWalk)
#include "tst_mapwalk.moc"
