// The map model, its grid and its files, driven the way the tag handlers drive them.
#include "automap/VexMap.h"
#include "protocol/XML_Parser.h"
#include "support/RecordFolder.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>

#include <sys/stat.h>

namespace {

QByteArray ReadAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void WriteAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Every cell that is not 0, as "x,y=code" in column order.
QStringList Cells(const VexMap &map)
{
    QStringList cells;
    for (int x = 0; x < VexMap::GridSize; ++x)
        for (int y = 0; y < VexMap::GridSize; ++y)
            if (map.MapGrid[x][y] != 0)
                cells.append(QStringLiteral("%1,%2=%3").arg(x).arg(y).arg(map.MapGrid[x][y]));
    return cells;
}

const QByteArray kDockMap =
    "<?xml version=\"1.0\"?>\r\n\r\n<map name='Tau Ridge' system='Sol' owner='Ann &amp; Bo'>\r\n\r\n"
    "   <loc name='Nine' loc-num='9'/>\r\n"
    "   <loc name='Ten&apos;s' loc-num='10' s='0' nw='0' u='0'/>\r\n"
    "   <loc name='Dock' loc-num='457' n='0' e='0'/>\r\n"
    "\r\n</map>\r\n";

}

class TestVexMap : public QObject {
    Q_OBJECT
    std::unique_ptr<RecordFolder> f;
    std::unique_ptr<VexMap> m;
    // What the window holds for the map: the planet, the avatar's location, the view hovered.
    VexMap::Planet planet;
    QString currentLoc;
    std::optional<QPoint> hovered;

    VexMap &map() { return *m; }
    QString mapFile(const char *name) const { return f->dataPath("maps", QLatin1String(name)); }
    // What a map tag does to the map: the planet left is saved, the planet reached loaded.
    void enterPlanet(const QString &name, const QString &system = QStringLiteral("Sol"),
                     const QString &owner = QStringLiteral("Ann &amp; Bo"))
    {
        if (!map().CurrentMap.isEmpty())
            map().SaveMap();
        planet = {name, system, owner};
        map().LoadMap(name);
        map().UpdateMapGridAll();
    }
    // What a location tag does to the map.
    void step(const QString &number, const QString &name = QStringLiteral("Room"),
              const QString &exits = QString())
    {
        const QString line = QStringLiteral("<s-new-loc name='%1' loc-num='%2'%3>").arg(name, number, exits);
        const QString usable = VexMap::LocationNumber(number);
        currentLoc = usable.isEmpty() ? number : usable;
        if (!usable.isEmpty())
            map().EnterLocation(XML_Parser().FindDataFromElement(line, QStringLiteral("name=")), usable,
                                map().GetExitList(line));
    }

private slots:
    void init()
    {
        f = std::make_unique<RecordFolder>();
        planet = {};
        currentLoc.clear();
        hovered.reset();
        m = std::make_unique<VexMap>(VexMap::Host{
            f->folder(), [this] { return planet; }, [this] { return currentLoc; },
            [this] { currentLoc.clear(); }, [this] { return hovered; }, f->tell()});
        map().MakeMapDictionaries();
    }
    void cleanup()
    {
        m.reset();
        f.reset();
    }

    void exitListsAndCoordinates();
    void gridCellsOfOneRoom_data();
    void gridCellsOfOneRoom();
    void diagonalsCrossInEitherOrder();
    void stepsKeepOneCurrentCell();
    void addingOneLocationMatchesARebuild();
    void isLocationNamesRoomsOnly_data();
    void isLocationNamesRoomsOnly();

    void savedMapIsByteExact();
    void unchangedMapIsLeftAsItIs();
    void emptyAndNewMapsAreExact();
    void loadThenSaveGivesTheSameBytes_data();
    void loadThenSaveGivesTheSameBytes();
    void readerTakesLinesInAnyShape();
    void duplicateLinesComeBackTwice();
    void namesOfEveryByteComeBack();
    void unsafePlanetNamesTouchNoFile_data();
    void unsafePlanetNamesTouchNoFile();
    void failedSaveKeepsTheOldFile();
    void mapPastTheReadersCapStaysInMemory();
    void unreadableMapIsKeptAside_data();
    void unreadableMapIsKeptAside();
};

void TestVexMap::exitListsAndCoordinates()
{
    QCOMPARE(map().GetExitList("<s-new-loc name='Dock' loc-num='457' s='' n='' u=''>"), QString("s,n,u"));
    QCOMPARE(map().GetExitList("<s-new-loc name='Dock' loc-num='457' in='' out=''>"), QString());
    QCOMPARE(map().GetExitList("<s-new-loc xe='' name='x'>"), QString());
    QCOMPARE(map().GetExitList("<s-new-loc name='a' nw='' d='' se='' w=''>"), QString("nw,d,se,w"));
    const QList<std::tuple<QString, int, int>> places = {
        {"0", 1, 1}, {"63", 127, 1}, {"4032", 1, 127}, {"4095", 127, 127}, {"457", 19, 15}, {"64", 1, 3}};
    for (const auto &[number, x, y] : places) {
        QCOMPARE(map().GetXfromLocNum(number), x);
        QCOMPARE(map().GetYfromLocNum(number), y);
        QCOMPARE(map().GetLocNumFromGrid(x, y), number);
    }
}

void TestVexMap::gridCellsOfOneRoom_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("exits");
    QTest::addColumn<QStringList>("cells");
    // Each direction once, in the middle of the planet and at its four corners.
    QTest::newRow("all ten at 457") << "457" << " n='' ne='' e='' se='' s='' sw='' w='' nw='' u='' d=''"
        << QStringList{"18,14=6", "18,15=4", "18,16=5", "19,14=3", "19,15=1", "19,16=3", "20,14=5", "20,15=4", "20,16=6"};
    QTest::newRow("corner 0 north and west") << "0" << " n='' w='' nw=''"
        << QStringList{"0,0=6", "0,1=4", "1,0=3", "1,1=1"};
    QTest::newRow("corner 63") << "63" << " ne='' e='' se=''"
        << QStringList{"127,1=1", "128,0=5", "128,1=4", "128,2=6"};
    QTest::newRow("corner 4032") << "4032" << " sw='' s='' w=''"
        << QStringList{"0,127=4", "0,128=5", "1,127=1", "1,128=3"};
    QTest::newRow("corner 4095") << "4095" << " s='' e='' se=''"
        << QStringList{"127,127=1", "127,128=3", "128,127=4", "128,128=6"};
    QTest::newRow("up and down draw nothing") << "100" << " u='' d='' in='' out=''" << QStringList{"73,3=1"};
}

void TestVexMap::gridCellsOfOneRoom()
{
    QFETCH(QString, number);
    QFETCH(QString, exits);
    QFETCH(QStringList, cells);
    enterPlanet("Tau Ridge");
    step(number, "Room", exits);
    QCOMPARE(Cells(map()), cells);
    // Stepping away leaves the room known and its links in place.
    step(number == "100" ? "101" : "100");
    QStringList known = cells;
    known.replaceInStrings(QRegularExpression("=1$"), "=2");
    for (const QString &c : Cells(map()))
        if (!c.startsWith("73,3=") && !c.startsWith("75,3="))
            QVERIFY2(known.contains(c), qPrintable(c));
}

void TestVexMap::diagonalsCrossInEitherOrder()
{
    for (const bool seFirst : {true, false}) {
        enterPlanet(seFirst ? "A" : "B");
        if (seFirst) {
            step("0", "a", " se=''");
            step("1", "b", " sw=''");
        } else {
            step("1", "b", " sw=''");
            step("0", "a", " se=''");
        }
        QCOMPARE(map().MapGrid[2][2], 7);
        step("65", "c", " nw=''");
        QCOMPARE(map().MapGrid[2][2], 7);
        map().UpdateMapGridAll();
        QCOMPARE(map().MapGrid[2][2], 7);
    }
}

void TestVexMap::stepsKeepOneCurrentCell()
{
    enterPlanet("Tau Ridge");
    step("457", "Dock", " e=''");
    step("458", "Bar", " w=''");
    step("457", "Dock", " e=''");   // known, same exits: two cells change
    QCOMPARE(map().MapGrid[19][15], 1);
    QCOMPARE(map().MapGrid[21][15], 2);
    step("457", "Dock", " e=''");   // the same room again stays current
    QCOMPARE(map().MapGrid[19][15], 1);
    // A report with no usable number leaves the grid, and the next step moves the mark.
    step("abc", "Fog");
    QCOMPARE(map().MapGrid[19][15], 1);
    step("458", "Bar", " w=''");
    QCOMPARE(map().MapGrid[19][15], 2);
    QCOMPARE(map().MapGrid[21][15], 1);
    // A changed exit list is kept and drawn; the first name stays.
    step("458", "Renamed", " w='' s=''");
    QCOMPARE(map().LocExits.value("458"), QString("w,s"));
    QCOMPARE(map().LocName.value("458"), QString("Bar"));
    QCOMPARE(map().MapGrid[21][16], 3);
    int current = 0;
    for (const auto &column : map().MapGrid)
        current += int(std::count(column.begin(), column.end(), 1));
    QCOMPARE(current, 1);
}

void TestVexMap::addingOneLocationMatchesARebuild()
{
    // A long random walk over new and known rooms: the incremental grid is a rebuild's.
    enterPlanet("Tau Ridge");
    QRandomGenerator rng(7);
    static const char *words[] = {"n", "ne", "e", "se", "s", "sw", "w", "nw", "u", "d"};
    for (int i = 0; i < 600; ++i) {
        QString exits;
        for (const char *word : words)
            if (rng.bounded(3) == 0)
                exits += QStringLiteral(" %1=''").arg(QLatin1String(word));
        step(QString::number(rng.bounded(300) * 13 % 4096), "R", exits);
        if (i % 50 == 0 || i == 599) {
            const QStringList stepped = Cells(map());
            map().UpdateMapGridAll();
            QCOMPARE(stepped, Cells(map()));
        }
    }
}

void TestVexMap::isLocationNamesRoomsOnly_data()
{
    QTest::addColumn<int>("mouseover");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<QString>("name");
    QTest::newRow("big map on the room") << 1 << 150 << 150 << "A &amp; B";
    QTest::newRow("big map on its link") << 1 << 150 << 140 << "";
    QTest::newRow("mini map on the room") << 2 << 16 * 3 << 16 * 5 + 15 << "A &amp; B";
    QTest::newRow("no view") << 0 << 150 << 150 << "";
    QTest::newRow("off the grid") << 1 << 100000 << -100000 << "";
    QTest::newRow("empty cell") << 1 << 182 << 150 << "";
}

void TestVexMap::isLocationNamesRoomsOnly()
{
    QFETCH(int, mouseover);
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(QString, name);
    enterPlanet("Tau Ridge");
    step("457", "A &amp; B", " n=''");
    // The window's view origins: the big map's at 10, 6, the mini map's at 16, 10.
    hovered = mouseover == 1 ? std::optional(QPoint(10, 6))
        : mouseover == 2     ? std::optional(QPoint(16, 10))
                             : std::nullopt;
    QCOMPARE(map().IsLocation(x, y), name);
}

void TestVexMap::savedMapIsByteExact()
{
    enterPlanet("Tau Ridge");
    step("10", "Ten&apos;s", " s='x' nw='' u='' in=''");
    step("9", "Nine");
    step("457", "Dock", " n='' e=''");
    enterPlanet("Elsewhere");
    QCOMPARE(ReadAll(mapFile("tau_ridge.xml")), kDockMap);
}

void TestVexMap::unchangedMapIsLeftAsItIs()
{
    // Every write goes to a new file renamed over the old: the same inode is no write.
    const auto inode = [](const QString &path) {
        struct stat st {};
        return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : ino_t(0);
    };
    const QString file = mapFile("tau_ridge.xml");
    enterPlanet("Tau Ridge");
    step("457", "Dock", " n='' e=''");
    enterPlanet("Elsewhere");
    const ino_t written = inode(file);
    QVERIFY(written != 0);
    enterPlanet("Tau Ridge");
    enterPlanet("Elsewhere");
    QCOMPARE(inode(file), written);

    // A changed map is written, and so is one whose file went away meanwhile.
    enterPlanet("Tau Ridge");
    step("9", "Nine");
    enterPlanet("Elsewhere");
    QVERIFY(inode(file) != written);
    QVERIFY(ReadAll(file).contains("loc-num='9'"));
    enterPlanet("Tau Ridge");
    const QByteArray saved = ReadAll(file);
    QVERIFY(QFile::remove(file));
    enterPlanet("Elsewhere");
    QCOMPARE(ReadAll(file), saved);
    // A file changed by someone else while the map stood still gets the map back.
    enterPlanet("Tau Ridge");
    WriteAll(file, "<map name='Tau Ridge'/>");
    enterPlanet("Elsewhere");
    QCOMPARE(ReadAll(file), saved);
}

void TestVexMap::emptyAndNewMapsAreExact()
{
    enterPlanet("Old  Quay");
    QCOMPARE(ReadAll(mapFile("old__quay.xml")), QByteArray());   // a new planet: zero bytes
    enterPlanet("Tau Ridge");
    QCOMPARE(ReadAll(mapFile("old__quay.xml")),
             QByteArray("<?xml version=\"1.0\"?>\r\n\r\n<map name='Old  Quay' system='Sol' owner='Ann &amp; Bo'>\r\n\r\n\r\n</map>\r\n"));
    // A zero-byte file loads as an empty map; its next save has an empty map line.
    WriteAll(mapFile("bare.xml"), QByteArray());
    enterPlanet("Bare");
    enterPlanet("Tau Ridge");
    QCOMPARE(ReadAll(mapFile("bare.xml")),
             QByteArray("<?xml version=\"1.0\"?>\r\n\r\n<map name='' system='' owner=''>\r\n\r\n\r\n</map>\r\n"));
}

void TestVexMap::loadThenSaveGivesTheSameBytes_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::newRow("CR LF") << kDockMap;
    QTest::newRow("CR") << QByteArray(kDockMap).replace("\r\n", "\r");
    QTest::newRow("LF") << QByteArray(kDockMap).replace("\r\n", "\n");
    QTest::newRow("no indent, odd order, other values") << QByteArray(
        "<?xml version=\"1.0\"?>\n<map name='Old' system='X' owner='Y'>\n"
        "<loc loc-num='457' name='Dock' n='1' e='zz'/>\n<loc name='Nine' loc-num='9'/>\n"
        "<loc name='Ten&apos;s' s='0' loc-num='10' nw='0' u='0'/>\n</map>");
}

void TestVexMap::loadThenSaveGivesTheSameBytes()
{
    QFETCH(QByteArray, file);
    WriteAll(mapFile("tau_ridge.xml"), file);
    enterPlanet("Tau Ridge");
    QCOMPARE(map().CurrentMap, QString("Tau Ridge"));
    QCOMPARE(map().LocName.value("10"), QString("Ten&apos;s"));   // entities stay undecoded
    QCOMPARE(map().LocExits.value("10"), QString("s,nw,u"));
    QCOMPARE(map().MapGrid[19][15], 2);                            // the grid is rebuilt
    QCOMPARE(currentLoc, QString());
    enterPlanet("Elsewhere");
    QCOMPARE(ReadAll(mapFile("tau_ridge.xml")), kDockMap);
    // A planet seen before loads its rooms back, in file order.
    enterPlanet("Tau Ridge");
    QCOMPARE(map().LocIndex, QStringList({"9", "10", "457"}));
}

void TestVexMap::readerTakesLinesInAnyShape()
{
    // Numbers outside the grid never reach the model, whatever the file says.
    WriteAll(mapFile("tau_ridge.xml"),
             "<map name='a'>\r<loc name='Bad' loc-num='4096'/>\r<loc name='Neg' loc-num='-1'/>\r"
             "junk line\r<loc name='Ok' loc-num='0' w='0'/>\r");
    enterPlanet("Tau Ridge");
    QCOMPARE(map().LocIndex, QStringList{"0"});
    QCOMPARE(map().MapGrid[0][1], 4);
}

void TestVexMap::duplicateLinesComeBackTwice()
{
    WriteAll(mapFile("tau_ridge.xml"),
             "<map name='a'>\r\n<loc name='First' loc-num='5' n='0'/>\r\n<loc name='Later' loc-num='5' s='0'/>\r\n");
    enterPlanet("Tau Ridge");
    QCOMPARE(map().LocIndex, QStringList({"5", "5"}));
    QCOMPARE(map().LocName.value("5"), QString("Later"));
    enterPlanet("Elsewhere");
    const QByteArray line = "   <loc name='Later' loc-num='5' s='0'/>\r\n";
    QCOMPARE(ReadAll(mapFile("tau_ridge.xml")).count(line), 2);
}

void TestVexMap::namesOfEveryByteComeBack()
{
    QString every;
    for (int b = 0; b < 256; ++b)
        every += QChar(b);
    enterPlanet("Tau Ridge");
    step("457", "Dock", " n='' e=''");
    map().LocName.insert("457", every);
    map().Name = map().System = map().Owner = every;
    enterPlanet("Elsewhere");
    enterPlanet("Tau Ridge");
    // Read back, not kept aside: the name without what no file line can hold (a NUL, a line
    // end, the apostrophe that closes it), angle brackets read as blanks as ever.
    QVERIFY(!QFile::exists(mapFile("tau_ridge.xml") + ".unreadable"));
    QVERIFY(f->told.isEmpty());
    QString expected = every;
    expected.remove(QChar(0)).remove('\r').remove('\n').remove('\'').replace('<', ' ').replace('>', ' ');
    QCOMPARE(map().LocIndex, QStringList{"457"});
    QCOMPARE(map().LocName.value("457"), expected);
    QCOMPARE(map().LocExits.value("457"), QString("n,e"));
}

void TestVexMap::unsafePlanetNamesTouchNoFile_data()
{
    QTest::addColumn<QString>("planet");
    QTest::newRow("../init") << "../init";
    QTest::newRow("a/b") << "a/b";
    QTest::newRow("..") << "..";
    QTest::newRow("empty") << "";
    QTest::newRow("control character") << QStringLiteral("Tau\x01Ridge");
    QTest::newRow("backslash") << "..\\init";
    QTest::newRow("colon") << "c:init";
    QTest::newRow("a file name past 255 bytes") << QString(300, 'x');
}

void TestVexMap::unsafePlanetNamesTouchNoFile()
{
    QFETCH(QString, planet);
    const QString settings = f->dataPath("", "init.xml");
    WriteAll(settings, "<settings/>\r\n");
    QDir(f->dataPath("maps", "")).mkpath("a");
    const QStringList before = QDir(f->dataPath("maps", "")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

    enterPlanet(planet);
    step("457", "Dock", " n=''");
    QCOMPARE(map().LocName.value("457"), QString("Dock"));   // the map still works, in memory
    enterPlanet("Elsewhere");
    step("9", "Street");
    enterPlanet(planet);                                      // and comes back as it was
    QCOMPARE(map().LocIndex, QStringList{"457"});
    QCOMPARE(map().LocExits.value("457"), QString("n"));
    QCOMPARE(map().MapGrid[map().GetXfromLocNum("457")][map().GetYfromLocNum("457")], int(VexMap::Known));
    step("458", "Bar");
    map().SaveMap();   // as Log Off does
    enterPlanet("Elsewhere");
    QCOMPARE(map().LocIndex, QStringList{"9"});
    enterPlanet(planet);
    QCOMPARE(map().LocIndex, (QStringList{"457", "458"}));

    QCOMPARE(ReadAll(settings), QByteArray("<settings/>\r\n"));
    QStringList after = QDir(f->dataPath("maps", "")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    after.removeAll("elsewhere.xml");
    QCOMPARE(after, before);
    QVERIFY(QDir(f->dataPath("maps", "a")).isEmpty());
    QVERIFY(f->told.isEmpty());
}

void TestVexMap::failedSaveKeepsTheOldFile()
{
    enterPlanet("Tau Ridge");
    step("457", "Dock");
    enterPlanet("Elsewhere");
    const QByteArray saved = ReadAll(mapFile("tau_ridge.xml"));
    enterPlanet("Tau Ridge");
    step("458", "Bar");
    // The maps folder has gone: nothing can be written, and the player is told.
    const QString maps = f->dataPath("", "maps");
    QVERIFY(QDir().rename(maps, maps + "-away"));
    enterPlanet("Elsewhere");
    QVERIFY(QDir().rename(maps + "-away", maps));
    QCOMPARE(ReadAll(mapFile("tau_ridge.xml")), saved);
    QCOMPARE(f->told, QStringList{"Error - Map not saved"});

    // A folder standing where the file should be.
    enterPlanet("Hollow");
    QFile::remove(mapFile("hollow.xml"));
    QDir().mkpath(mapFile("hollow.xml"));
    enterPlanet("Elsewhere");
    QVERIFY(QFileInfo(mapFile("hollow.xml")).isDir());
    QCOMPARE(f->told.size(), 2);
    QCOMPARE(f->told.last(), QString("Error - Map not saved"));
}

void TestVexMap::mapPastTheReadersCapStaysInMemory()
{
    enterPlanet("Tau Ridge");
    step("457", "Dock");
    enterPlanet("Elsewhere");
    const QByteArray saved = ReadAll(mapFile("tau_ridge.xml"));
    VexMap::setMaxFileBytesForTesting(saved.size() + 100);
    const auto restore = qScopeGuard([] { VexMap::setMaxFileBytesForTesting(0); });

    enterPlanet("Tau Ridge");
    step("458", QString(200, 'N'));   // the map's text now passes what the reader takes
    enterPlanet("Elsewhere");
    QCOMPARE(ReadAll(mapFile("tau_ridge.xml")), saved);
    enterPlanet("Tau Ridge");
    QCOMPARE(map().LocIndex, (QStringList{"457", "458"}));
    QCOMPARE(map().LocName.value("458"), QString(200, 'N'));
    step("459", "Bar");
    map().SaveMap();   // as Log Off does
    QCOMPARE(ReadAll(mapFile("tau_ridge.xml")), saved);
    enterPlanet("Elsewhere");
    enterPlanet("Tau Ridge");
    QCOMPARE(map().LocIndex, (QStringList{"457", "458", "459"}));
    // Nothing was kept aside, and the player was never told of an unreadable file.
    QCOMPARE(QDir(f->dataPath("maps", "")).entryList(QDir::Files), (QStringList{"elsewhere.xml", "tau_ridge.xml"}));
    QVERIFY(f->told.isEmpty());
}

void TestVexMap::unreadableMapIsKeptAside_data()
{
    QTest::addColumn<QByteArray>("junk");
    QTest::addColumn<bool>("fifo");
    QTest::newRow("garbled text") << QByteArray("this is not a map\r\nat all\r\n") << false;
    QTest::newRow("binary") << QByteArray("<map name='x'>\0\1\2", 17) << false;
    // Unreadable to every user, root included, and never to be opened: the open would wait.
    QTest::newRow("a FIFO") << QByteArray() << true;
}

void TestVexMap::unreadableMapIsKeptAside()
{
    QFETCH(QByteArray, junk);
    QFETCH(bool, fifo);
    const QString path = mapFile("tau_ridge.xml");
    if (fifo)
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    else
        WriteAll(path, junk);
    enterPlanet("Tau Ridge");
    step("457", "Dock");
    enterPlanet("Elsewhere");
    // The old file survives beside the new map, and the player is told once.
    if (fifo) {
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(path + ".unreadable").constData(), &st), 0);
        QVERIFY(S_ISFIFO(st.st_mode));
    } else {
        QCOMPARE(ReadAll(path + ".unreadable"), junk);
    }
    QVERIFY(ReadAll(path).contains("loc-num='457'"));
    QCOMPARE(f->told.size(), 1);
    QVERIFY(f->told.first().contains("tau_ridge.xml.unreadable"));
}

QTEST_GUILESS_MAIN(TestVexMap)
#include "tst_vexmap.moc"
