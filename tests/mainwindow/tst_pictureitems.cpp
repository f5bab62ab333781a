// The picture items: each file read once, a failed load tried again, the right file names.
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QTest>

#include "support/MainWinFixture.h"

namespace {
using Item = QImage (MainWin::*)();

QString ResourcePath(const FakeProgramFolder &folder, const QString &file)
{
    return folder.path() + QStringLiteral("resources/") + file;
}

// A picture told apart from every other by its size.
bool WriteMarked(const QString &path, int marker)
{
    QImage img(7 + marker, 3, QImage::Format_RGB32);
    img.fill(Qt::red);
    return img.save(path, "BMP");
}
}

class TestPictureItems : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void eachItemReadsItsFile_data();
    void eachItemReadsItsFile();
    void readOnceThenShared();
    void missingFileTriedAgain();
    void compassIconsOnTheButtons();
};

void TestPictureItems::eachItemReadsItsFile_data()
{
    QTest::addColumn<Item>("item");
    QTest::addColumn<QString>("file");
    QTest::newRow("interference") << Item(&MainWin::interference) << "interference.bmp";
    QTest::newRow("exchangepic") << Item(&MainWin::exchangepic) << "exchange.bmp";
    QTest::newRow("dovecotespic") << Item(&MainWin::dovecotespic) << "dovecotespic.bmp";
    QTest::newRow("north") << Item(&MainWin::north) << "north.bmp";
    QTest::newRow("northeast") << Item(&MainWin::northeast) << "northeast.bmp";
    QTest::newRow("east") << Item(&MainWin::east) << "east.bmp";
    QTest::newRow("southeast") << Item(&MainWin::southeast) << "southeast.bmp";
    QTest::newRow("south") << Item(&MainWin::south) << "south.bmp";
    QTest::newRow("southwest") << Item(&MainWin::southwest) << "southwest.bmp";
    QTest::newRow("west") << Item(&MainWin::west) << "west.bmp";
    QTest::newRow("northwest") << Item(&MainWin::northwest) << "northwest.bmp";
    QTest::newRow("winlinks") << Item(&MainWin::winlinks) << "winlinks.bmp";
}

void TestPictureItems::eachItemReadsItsFile()
{
    QFETCH(Item, item);
    QFETCH(QString, file);
    MainWinFixture f;
    // Every one of the twelve files gets its own marker; the item must hand out its own.
    QStringList all;
    for (const char *name : {"interference", "exchange", "exchangepic", "dovecotespic", "north", "northeast", "east",
                             "southeast", "south", "southwest", "west", "northwest", "winlinks"})
        all << QLatin1String(name) + QStringLiteral(".bmp");
    for (int i = 0; i < all.size(); ++i)
        QVERIFY(WriteMarked(ResourcePath(f.folder, all.at(i)), i));
    MainWin win(f.fakes.platform(f.folder.path()));
    QCOMPARE((win.*item)().width(), 7 + int(all.indexOf(file)));
}

void TestPictureItems::readOnceThenShared()
{
    MainWinFixture f;
    MainWin win(f.fakes.platform(f.folder.path()));
    const QImage first = win.exchangepic();
    QVERIFY(!first.isNull());
    // A file replaced during the run is not read again: the same picture is handed out.
    QVERIFY(WriteMarked(ResourcePath(f.folder, QStringLiteral("exchange.bmp")), 50));
    const QImage second = win.exchangepic();
    QCOMPARE(second.cacheKey(), first.cacheKey());
    QCOMPARE(second.size(), first.size());
}

void TestPictureItems::missingFileTriedAgain()
{
    MainWinFixture f;
    const QString path = ResourcePath(f.folder, QStringLiteral("winlinks.bmp"));
    QFile::rename(path, path + QStringLiteral(".away"));
    MainWin win(f.fakes.platform(f.folder.path()));
    QVERIFY(win.winlinks().isNull());
    QVERIFY(win.winlinks().isNull());
    QVERIFY(QFile::rename(path + QStringLiteral(".away"), path));
    const QImage loaded = win.winlinks();
    QCOMPARE(loaded.size(), QSize(128, 16));

    // With no program folder known there is nothing to read.
    MainWin lost(f.fakes.platform(QString()));
    QVERIFY(lost.interference().isNull());
}

void TestPictureItems::compassIconsOnTheButtons()
{
    // Icons missing at the build leave the buttons without one, and nothing fails.
    MainWinFixture f;
    QFile::remove(ResourcePath(f.folder, QStringLiteral("north.bmp")));
    MainWin win(f.fakes.platform(f.folder.path()));
    QVERIFY(win.NorthBevelButton->icon().isNull());
    QVERIFY(!win.SouthBevelButton->icon().isNull());
}

QTEST_MAIN(TestPictureItems)
#include "tst_pictureitems.moc"
