// The big map and the mini map on screen: tiles drawn from the tinted strip, the view
// following the avatar by whole cells, hover names, Map Color and the movement buttons.
#include "input/CommandWin.h"
#include "mainwindow/FormWidgets.h"
#include "mainwindow/Menus.h"
#include "settings/LookOptions.h"
#include "settings/PanelOptions.h"
#include "support/MainWinFixture.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QTabWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

namespace {

// The tile of a code as the strip holds it after tinting, in the shades a view picture of
// this format can hold.
QImage Tile(const MainWin &w, int code, const QImage &view)
{
    return w.MapLinks.copy(16 * code, 0, 16, 16).convertToFormat(view.format()).convertToFormat(QImage::Format_RGB32);
}

// The cell of a view picture in view column i, row j, as much of it as the picture holds.
QImage Cell(const QImage &view, int i, int j)
{
    const QRect r = QRect(16 * i, 16 * j, 16, 16) & view.rect();
    return r.isEmpty() ? QImage() : view.copy(r).convertToFormat(QImage::Format_RGB32);
}

// Each channel of the tinted strip is the untinted one's, moved by the colour's distance
// from 204, held in 0..255.
bool StripIsTintedWith(const MainWin &w, const QColor &colour)
{
    const QImage strip = w.Mapcopy.convertToFormat(QImage::Format_RGB32);
    for (int x = 0; x < 128; ++x) {
        for (int y = 0; y < 16; ++y) {
            const QRgb p = strip.pixel(x, y);
            const QRgb expected = qRgb(qBound(0, colour.red() + qRed(p) - 204, 255),
                                       qBound(0, colour.green() + qGreen(p) - 204, 255),
                                       qBound(0, colour.blue() + qBlue(p) - 204, 255));
            if (w.MapLinks.pixel(x, y) != expected) {
                qWarning("strip pixel %d,%d is %08x, not %08x", x, y, w.MapLinks.pixel(x, y), expected);
                return false;
            }
        }
    }
    return true;
}

// Thirty-odd rooms around 457 with exits in every direction.
void WalkFixtureMap(MainWin &w)
{
    w.ProcessLine("<s-new-map system='Sol' name='Tau Ridge' owner='Ann'/>");
    const int rooms[] = {455, 456, 457, 458, 459, 391, 392, 393, 394, 395, 519, 520, 521, 522, 523,
                         327, 328, 329, 330, 331, 583, 584, 585, 586, 587, 460, 461, 462, 396, 524, 332};
    for (const int n : rooms) {
        const QString name = n == 457 ? QStringLiteral("A &amp; B") : QStringLiteral("Room %1").arg(n);
        w.ProcessLine(QStringLiteral("<s-new-loc name='%1' loc-num='%2' n='' e='' s='' w='' ne='' sw=''>").arg(name).arg(n));
    }
    w.ProcessLine("<s-new-loc name='A &amp; B' loc-num='457' n='' e='' s='' w='' ne='' sw=''>");
}

}

class TestMapViews : public QObject {
    Q_OBJECT
    std::unique_ptr<MainWinFixture> f;
    MainWin &w() { return *f->win; }

private slots:
    void init()
    {
        f = MainWinFixture::openInGame();
        // A colour as a settings file gives it: the tiles as drawn.
        w().Look().MapColor = QColor(204, 204, 204);
        w().SetMapColor();
    }
    void cleanup() { f.reset(); }

    void startTintsTheMap_data();
    void startTintsTheMap();
    void pictureHasTheCanvasSize_data();
    void pictureHasTheCanvasSize();
    void cellsAreTheTintedTiles();
    void viewCentresAndClamps_data();
    void viewCentresAndClamps();
    void scrollingMovesByWholeCells();
    void placeholderWhileOffline();
    void mapColorRetintsBothMaps_data();
    void mapColorRetintsBothMaps();
    void hoverNamesTheRoom_data();
    void hoverNamesTheRoom();
    void hugeCanvasStaysInTheGrid_data();
    void hugeCanvasStaysInTheGrid();
    void movementButtonsSendTheirWords();
    void commandTwiceGivesOneWindow();
};

void TestMapViews::startTintsTheMap_data()
{
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<QByteArray>("stored");
    QTest::newRow("first start, no settings file") << QByteArray() << QColor(204, 204, 204)
                                                   << QByteArray("' map='204,204,204'/>\r\n");
    QTest::newRow("settings file without a colour element") << QByteArray("<init-file>\r\n</init-file>\r\n")
                                                            << QColor(204, 204, 204)
                                                            << QByteArray("' map='204,204,204'/>\r\n");
    // Black stored by the player's own choice stays the player's.
    QTest::newRow("black chosen") << QByteArray("<init-file>\r\n   <colour bkg='255,255,255' map='0,0,0'/>\r\n</init-file>\r\n")
                                  << QColor(0, 0, 0) << QByteArray("' map='0,0,0'/>\r\n");
}

void TestMapViews::startTintsTheMap()
{
    QFETCH(QByteArray, settings);
    QFETCH(QColor, colour);
    QFETCH(QByteArray, stored);
    MainWinFixture started;
    QFile init(started.folder.dataPath(QString(), QStringLiteral("init.xml")));
    if (!settings.isEmpty()) {
        QVERIFY(init.open(QIODevice::WriteOnly));
        init.write(settings);
        init.close();
    }
    MainWin &w = started.open();
    w.status = 6;
    QCOMPARE(w.Look().MapColor, colour);
    QVERIFY(StripIsTintedWith(w, colour));
    // Both maps show the explored cells from the start.
    WalkFixtureMap(w);
    const QImage room = Cell(w.MapImage, 19 - w.OriginX, 15 - w.OriginY);
    QCOMPARE(room, Tile(w, 1, w.MapImage));
    QCOMPARE(Cell(w.SmallMapImage, 19 - w.SmallOriginX, 15 - w.SmallOriginY), Tile(w, 1, w.SmallMapImage));
    if (colour != Qt::black)
        QCOMPARE(room, w.Mapcopy.copy(16, 0, 16, 16).convertToFormat(w.MapImage.format()).convertToFormat(QImage::Format_RGB32));
    // Quit stores the colour the map was drawn with.
    w.MainMenuBar->Item("FileQuit")->trigger();
    QVERIFY(init.open(QIODevice::ReadOnly));
    QVERIFY(init.readAll().contains(stored));
}

void TestMapViews::pictureHasTheCanvasSize_data()
{
    QTest::addColumn<bool>("statusBars");
    QTest::newRow("status bars off") << false;
    QTest::newRow("status bars on") << true;
}

void TestMapViews::pictureHasTheCanvasSize()
{
    QFETCH(bool, statusBars);
    MainWinFixture started;
    {
        QFile init(started.folder.dataPath(QString(), QStringLiteral("init.xml")));
        QVERIFY(init.open(QIODevice::WriteOnly));
        init.write("<init-file>\r\n   <colour bkg='255,255,255' map='204,204,204'/>\r\n"
                   "   <status-bars visible='" + QByteArray(statusBars ? "true" : "false") + "'/>\r\n</init-file>\r\n");
    }
    MainWin &w = started.open();
    QCOMPARE(w.Panels().statusboxes, statusBars);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.TabPanel2->setCurrentIndex(1);
    QTRY_COMPARE(w.MainMapCanvas->size(), w.MapImage.size());
    // The far corner: the last location, drawn whole in the canvas's last cells.
    w.status = 6;
    w.ProcessLine("<s-new-map system='Sol' name='Tau Ridge' owner='Ann'/>");
    w.ProcessLine("<s-new-loc name='Corner' loc-num='4095'>");
    const QSize canvas = w.MainMapCanvas->size();
    QCOMPARE(w.ScrollBar2->maximum(), 128 - canvas.height() / 16);
    const int i = 127 - w.OriginX, j = 127 - w.OriginY;
    QVERIFY(16 * (j + 1) <= canvas.height() && 16 * (i + 1) <= canvas.width());
    QCOMPARE(Cell(w.MapImage, i, j), Tile(w, 1, w.MapImage));
    const QImage shown = w.MainMapCanvas->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown.copy(16 * i, 16 * j, 16, 16), Tile(w, 1, w.MapImage));
}

void TestMapViews::cellsAreTheTintedTiles()
{
    WalkFixtureMap(w());
    // Every drawn cell of both views is the strip's tile for its grid code, pixel for pixel.
    const auto check = [this](const QImage &view, int ox, int oy) {
        for (int i = 0; i <= view.width() / 16; ++i) {
            for (int j = 0; j <= view.height() / 16; ++j) {
                const int code = w().Map->MapGrid[ox + i][oy + j];
                const QImage cell = Cell(view, i, j);
                if (cell.isNull())
                    continue;   // the extra column or row lies wholly outside the picture
                const QImage tile = Tile(w(), code, view).copy(0, 0, cell.width(), cell.height());
                QVERIFY2(cell == tile, qPrintable(QStringLiteral("cell %1,%2").arg(i).arg(j)));
            }
        }
    };
    check(w().MapImage, w().OriginX, w().OriginY);
    check(w().SmallMapImage, w().SmallOriginX, w().SmallOriginY);
    // The tiles differ, so the comparison says something.
    QVERIFY(Tile(w(), 1, w().MapImage) != Tile(w(), 2, w().MapImage));
    QVERIFY(Tile(w(), 0, w().MapImage) != Tile(w(), 3, w().MapImage));
}

void TestMapViews::viewCentresAndClamps_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QPoint>("origin");
    QTest::addColumn<QPoint>("smallOrigin");
    // The canvas as start-up lays it out without status bars: 33 x 29 whole cells; the mini
    // map 11 x 11.
    QTest::newRow("middle") << "457" << QPoint(19 - 16, 15 - 14) << QPoint(19 - 5, 15 - 5);
    QTest::newRow("location 0") << "0" << QPoint(0, 0) << QPoint(0, 0);
    QTest::newRow("location 4095") << "4095" << QPoint(95, 99) << QPoint(117, 117);
    QTest::newRow("column 123") << "61" << QPoint(95, 0) << QPoint(117, 0);
    QTest::newRow("row 3") << "2000" << QPoint(2 * 16 + 1 - 16, 2 * 31 + 1 - 14) << QPoint(28, 58);
}

void TestMapViews::viewCentresAndClamps()
{
    QFETCH(QString, number);
    QFETCH(QPoint, origin);
    QFETCH(QPoint, smallOrigin);
    QCOMPARE(w().MapImage.size(), QSize(530, 464));
    w().ProcessLine("<s-new-map system='Sol' name='Tau Ridge' owner='Ann'/>");
    w().ProcessLine(QStringLiteral("<s-new-loc name='Here' loc-num='%1'>").arg(number));
    QCOMPARE(QPoint(w().OriginX, w().OriginY), origin);
    QCOMPARE(QPoint(w().SmallOriginX, w().SmallOriginY), smallOrigin);
    QCOMPARE(w().ScrollBar1->value(), origin.x());
    QCOMPARE(w().ScrollBar2->value(), origin.y());
    // The current cell is drawn where the origin puts it.
    const int x = w().Map->GetXfromLocNum(number), y = w().Map->GetYfromLocNum(number);
    QCOMPARE(Cell(w().MapImage, x - origin.x(), y - origin.y()), Tile(w(), 1, w().MapImage));
    QCOMPARE(Cell(w().SmallMapImage, x - smallOrigin.x(), y - smallOrigin.y()), Tile(w(), 1, w().SmallMapImage));
}

void TestMapViews::scrollingMovesByWholeCells()
{
    WalkFixtureMap(w());
    QScrollBar *bar = w().ScrollBar1;
    QCOMPARE(bar->maximum(), 128 - 530 / 16);
    QCOMPARE(w().ScrollBar2->maximum(), 128 - 464 / 16);
    QCOMPARE(bar->singleStep(), 1);
    QCOMPARE(bar->pageStep(), 5);
    const int before = w().OriginX;
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    QCOMPARE(w().OriginX, before + 1);
    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    QCOMPARE(w().OriginX, before + 6);
    // The picture now shows the grid from the new origin, one cell to the left per step.
    QCOMPARE(Cell(w().MapImage, 19 - w().OriginX, 15 - w().OriginY), Tile(w(), 1, w().MapImage));
    // To the end: grid column 127 in the last whole column, 128 in the partial one.
    bar->triggerAction(QAbstractSlider::SliderToMaximum);
    QCOMPARE(w().OriginX, 95);
    // The next location report centres the view again.
    w().ProcessLine("<s-new-loc name='Room 458' loc-num='458'>");
    QCOMPARE(w().OriginX, 21 - 16);
}

void TestMapViews::placeholderWhileOffline()
{
    QImage saturn(40, 30, QImage::Format_RGB32);
    saturn.fill(QColor(200, 100, 50));
    QVERIFY(saturn.save(f->folder.dataPath("pictures", "saturn.bmp")));
    WalkFixtureMap(w());
    w().show();
    QVERIFY(QTest::qWaitForWindowExposed(&w()));
    Canvas *mini = w().LocMapCanvas;
    QImage shown = mini->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown.copy(0, 0, 176, 176), w().SmallMapImage);
    // The connection ends: the placeholder file is read and shown, at its own size.
    w().status = 18;
    w().UpdateLocMapCanvas();
    shown = mini->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown.copy(0, 0, 40, 30), saturn);
    // Hovering it still names rooms, reckoned from the mini map's last origin.
    w().LocMapCanvas_MouseMove(16 * (19 - w().SmallOriginX) + 3, 16 * (15 - w().SmallOriginY) + 3);
    QCOMPARE(w().RoomNameBevelButton->text(), QString("A && B"));   // drawn as "A & B"
}

void TestMapViews::mapColorRetintsBothMaps_data()
{
    QTest::addColumn<bool>("useBackground");
    QTest::addColumn<QColor>("picked");
    QTest::addColumn<QColor>("expected");
    QTest::newRow("Set takes the background") << true << QColor() << QColor(10, 200, 30);
    QTest::newRow("white") << false << QColor(255, 255, 255) << QColor(255, 255, 255);
    QTest::newRow("black") << false << QColor(0, 0, 0) << QColor(0, 0, 0);
    QTest::newRow("picker cancelled") << false << QColor() << QColor(204, 204, 204);
}

void TestMapViews::mapColorRetintsBothMaps()
{
    QFETCH(bool, useBackground);
    QFETCH(QColor, picked);
    QFETCH(QColor, expected);
    WalkFixtureMap(w());

    w().Look().background = QColor(10, 200, 30);
    f->fakes.prompts->doDontAnswers = {useBackground};
    f->fakes.prompts->colorAnswer = picked.isValid() ? std::optional<QColor>(picked) : std::nullopt;
    w().Event_EnableMenuItems();
    w().MainMenuBar->Item("OptionsMapColor")->trigger();
    QCOMPARE(f->fakes.prompts->questions, QStringList{"Set map color to match the background color?|Set"});
    QCOMPARE(w().Look().MapColor, expected);

    QVERIFY(StripIsTintedWith(w(), expected));
    // Both pictures are drawn again with the new tiles.
    QCOMPARE(Cell(w().MapImage, 19 - w().OriginX, 15 - w().OriginY), Tile(w(), 1, w().MapImage));
    QCOMPARE(Cell(w().SmallMapImage, 19 - w().SmallOriginX, 15 - w().SmallOriginY), Tile(w(), 1, w().SmallMapImage));
}

void TestMapViews::hoverNamesTheRoom_data()
{
    QTest::addColumn<bool>("statusboxes");
    QTest::addColumn<bool>("mini");
    QTest::newRow("big map, plates") << false << false;
    QTest::newRow("big map, status bars") << true << false;
    QTest::newRow("mini map, status bars") << true << true;
}

void TestMapViews::hoverNamesTheRoom()
{
    QFETCH(bool, statusboxes);
    QFETCH(bool, mini);
    w().Panels().statusboxes = statusboxes;
    w().ArrangeWindows();
    WalkFixtureMap(w());
    w().show();
    QVERIFY(QTest::qWaitForWindowExposed(&w()));
    w().TabPanel2->setCurrentIndex(1);
    QWidget *canvas = mini ? static_cast<QWidget *>(w().LocMapCanvas) : w().MainMapCanvas;
    const int ox = mini ? w().SmallOriginX : w().OriginX, oy = mini ? w().SmallOriginY : w().OriginY;
    QPushButton *shown = statusboxes ? w().StatusBevelButton4 : w().RoomNameBevelButton;
    QPushButton *other = statusboxes ? w().RoomNameBevelButton : w().StatusBevelButton4;
    const QString otherText = other->text();
    // The pointer may already rest where the last test left it: move it in from elsewhere.
    QTest::mouseMove(canvas, QPoint(1, 1));
    QTest::mouseMove(canvas, QPoint(16 * (19 - ox) + 8, 16 * (15 - oy) + 8));
    QTRY_COMPARE(shown->text(), QString("A && B"));   // drawn as "A & B"
    QCOMPARE(other->text(), otherText);
    // A link cell names nothing; leaving the canvas clears the name.
    QTest::mouseMove(canvas, QPoint(16 * (20 - ox) + 8, 16 * (15 - oy) + 8));
    QTRY_COMPARE(shown->text(), QString());
    QTest::mouseMove(canvas, QPoint(16 * (19 - ox) + 8, 16 * (15 - oy) + 8));
    QTRY_COMPARE(shown->text(), QString("A && B"));
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(canvas, &leave);
    QCOMPARE(shown->text(), QString());
}

void TestMapViews::hugeCanvasStaysInTheGrid_data()
{
    QTest::addColumn<QSize>("content");
    QTest::addColumn<bool>("maximise");
    QTest::newRow("2100 wide") << QSize(2600, 800) << false;
    QTest::newRow("3000 by 2500") << QSize(3500, 2800) << false;
    QTest::newRow("maximised, no resize event") << QSize(3000, 2400) << true;
}

void TestMapViews::hugeCanvasStaysInTheGrid()
{
    QFETCH(QSize, content);
    QFETCH(bool, maximise);
    WalkFixtureMap(w());
    w().ProcessLine("<s-new-loc name='Corner' loc-num='4095' s='' e='' se=''>");
    if (maximise) {
        // Only the picture grows: the bars keep their old maxima, the drawing must still hold.
        w().MapImage = QImage(content, QImage::Format_RGB16);
        w().Event_Maximize();
    } else {
        w().SetContentSize(content.width(), content.height());
        w().Event_Resized();
    }
    w().UpdateMapAll(false);
    QVERIFY(w().ScrollBar1->maximum() >= 0);
    QVERIFY(w().ScrollBar2->maximum() >= 0);
    QVERIFY(w().OriginX >= 0 && w().OriginY >= 0);
    w().ScrollBar1->triggerAction(QAbstractSlider::SliderToMaximum);
    w().ScrollBar2->triggerAction(QAbstractSlider::SliderToMaximum);
    w().UpdateMapAll(true);
    w().UpdateSmallMap();
    w().MainMapCanvas_MouseMove(content.width() - 1, content.height() - 1);
    // The corner room's cell is drawn where its origin puts it.
    QCOMPARE(Cell(w().MapImage, 127 - w().OriginX, 127 - w().OriginY), Tile(w(), 1, w().MapImage));
}

void TestMapViews::movementButtonsSendTheirWords()
{
    QVERIFY(f->connectInGame());
    w().show();
    QVERIFY(QTest::qWaitForWindowExposed(&w()));
    w().InputEditField->setFocus();
    const QList<std::pair<QPushButton *, QByteArray>> buttons = {
        {w().NorthwestBevelButton, "nw"}, {w().NorthBevelButton, "n"}, {w().NortheastBevelButton, "ne"},
        {w().WestBevelButton, "w"}, {w().BoardBevelButton, "board"}, {w().EastBevelButton, "e"},
        {w().SouthwestBevelButton, "sw"}, {w().SouthBevelButton, "s"}, {w().SoutheastBevelButton, "se"},
        {w().UpBevelButton, "u"}, {w().InBevelButton, "in"}, {w().DownBevelButton, "d"},
        {w().OutBevelButton, "out"}};
    QByteArray expected;
    for (const auto &[button, word] : buttons) {
        QTest::mouseClick(button, Qt::LeftButton);
        expected += word + "\r\n";
        QVERIFY(button->focusPolicy() == Qt::NoFocus);
    }
    QCOMPARE(f->server->receivedSettled(expected), expected);
    QVERIFY(f->mainText().contains("> board"));
    QVERIFY(w().InputEditField->hasFocus());
}

void TestMapViews::commandTwiceGivesOneWindow()
{
    w().show();
    QVERIFY(QTest::qWaitForWindowExposed(&w()));
    QTest::mouseClick(w().CommandBevelButton, Qt::LeftButton);
    QTest::mouseClick(w().CommandBevelButton, Qt::LeftButton);
    QCOMPARE(w().findChildren<CommandWin *>().size(), 1);
    QVERIFY(w().commandWin && w().commandWin->isVisible());
}

QTEST_MAIN(TestMapViews)
#include "tst_mapviews.moc"
