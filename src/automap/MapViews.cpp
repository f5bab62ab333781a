// The big map and the mini map: the grid drawn tile by tile from the tinted strip into
// off-screen pictures, which the canvases only copy when they paint.
#include "app/MainWin.h"
#include "mainwindow/Captions.h"
#include "mainwindow/Form.h"
#include "mainwindow/FormWidgets.h"
#include "settings/LookOptions.h"
#include "settings/PanelOptions.h"

#include <QFileInfo>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <cstring>

namespace {

constexpr int kCell = 16;
constexpr int kTiles = 8;

// The origin that puts grid index `at` in the middle of a view `cells` wide, kept so the
// view never runs past the grid; a view wider than the grid starts at 0.
int ClampedOrigin(int at, int half, int cells)
{
    const int origin = at - half;
    return qBound(0, origin, qMax(0, 128 - cells));
}

// Copies tile `code` of the strip into the picture with its top-left at (x, y), clipped to
// the picture. The strip has the picture's format, so a tile row is one copy.
void DrawTile(QImage &target, const QImage &strip, int code, int x, int y)
{
    if (code < 0 || code >= kTiles)
        code = 0;
    const int w = qMin(kCell, target.width() - x);
    const int h = qMin(kCell, target.height() - y);
    if (w <= 0 || h <= 0 || x < 0 || y < 0 || strip.height() < h || strip.width() < kCell * kTiles)
        return;
    const int pixel = target.depth() / 8;
    for (int row = 0; row < h; ++row) {
        const uchar *from = strip.constScanLine(row) + code * kCell * pixel;
        uchar *to = target.scanLine(y + row) + x * pixel;
        std::memcpy(to, from, size_t(w * pixel));
    }
}

// The tinted strip in the format of the picture it is drawn into (the big map's picture
// holds 16 bits a pixel); a picture of an odd format becomes 32 bits first.
QImage StripFor(QImage &target, const QImage &strip)
{
    if (target.format() != QImage::Format_RGB16 && target.format() != QImage::Format_RGB32)
        target = target.convertToFormat(QImage::Format_RGB32);
    return strip.format() == target.format() ? strip : strip.convertToFormat(target.format());
}

// Draws the view of the grid whose top-left cell is (ox, oy): one more column and row
// than whole cells fit, for the picture's partial edge; cells beyond the grid are empty.
void DrawView(QImage &target, const QImage &links, const VexMap &map, int ox, int oy)
{
    const QImage strip = StripFor(target, links);
    const int cols = target.width() / kCell, rows = target.height() / kCell;
    for (int i = 0; i <= cols; ++i) {
        const int gx = ox + i;
        for (int j = 0; j <= rows; ++j) {
            const int gy = oy + j;
            const bool inside = gx >= 0 && gy >= 0 && gx < VexMap::GridSize && gy < VexMap::GridSize;
            DrawTile(target, strip, inside ? map.MapGrid[gx][gy] : 0, i * kCell, j * kCell);
        }
    }
}

}

bool MainWin::FollowsCurrentLoc() const
{
    // A report whose number names no cell leaves the views where they are; a planet just
    // entered, with no location yet, shows from location 0.
    return VexMap::IsLocationNumber(CurrentLoc) || (CurrentLoc.isEmpty() && LastLoc.isEmpty());
}

void MainWin::UpdateMapAll(bool keepOrigin)
{
    if (!Map)
        return;
    // The canvas, not the picture, says how many cells the player sees.
    const QRect canvas = Locks->Placed(MainMapCanvas);
    const int cols = canvas.width() / kCell, rows = canvas.height() / kCell;
    if (!keepOrigin && FollowsCurrentLoc()) {
        OriginX = ClampedOrigin(Map->GetXfromLocNum(CurrentLoc), cols / 2, cols);
        OriginY = ClampedOrigin(Map->GetYfromLocNum(CurrentLoc), rows / 2, rows);
    }
    // A walk that moves the player many times draws only where the walk ends.
    if (busy)
        mapDrawPending = true;
    else
        DrawView(MapImage, MapLinks, *Map, OriginX, OriginY);
    {
        // The picture already shows this origin: the bars only follow it.
        const QSignalBlocker b1(ScrollBar1), b2(ScrollBar2);
        ScrollBar1->setValue(OriginX);
        ScrollBar2->setValue(OriginY);
    }
    MainMapCanvas->update();
}

void MainWin::DrawPendingMaps()
{
    if (!Map)
        return;
    if (mapDrawPending) {
        mapDrawPending = false;
        DrawView(MapImage, MapLinks, *Map, OriginX, OriginY);
    }
    if (smallMapDrawPending) {
        smallMapDrawPending = false;
        DrawView(SmallMapImage, MapLinks, *Map, SmallOriginX, SmallOriginY);
    }
}

void MainWin::UpdateMapLocation(const QString &number)
{
    // A whole view still to be drawn will show this cell too.
    if (!Map || !VexMap::IsLocationNumber(number) || mapDrawPending)
        return;
    const int x = Map->GetXfromLocNum(number), y = Map->GetYfromLocNum(number);
    const QImage strip = StripFor(MapImage, MapLinks);
    DrawTile(MapImage, strip, Map->MapGrid[x][y], kCell * (x - OriginX), kCell * (y - OriginY));
}

void MainWin::UpdateSmallMap()
{
    if (!Map)
        return;
    const int w = SmallMapImage.width(), h = SmallMapImage.height();
    if (FollowsCurrentLoc()) {
        SmallOriginX = ClampedOrigin(Map->GetXfromLocNum(CurrentLoc), w / 32, w / kCell);
        SmallOriginY = ClampedOrigin(Map->GetYfromLocNum(CurrentLoc), h / 32, h / kCell);
    }
    if (busy)
        smallMapDrawPending = true;
    else
        DrawView(SmallMapImage, MapLinks, *Map, SmallOriginX, SmallOriginY);
    LocMapCanvas->update();
}

void MainWin::UpdateLocMapCanvas()
{
    const QString path = DataPath(QStringLiteral("pictures"), QStringLiteral("saturn.bmp"));
    if (QFileInfo(path).isFile()) {
        const QImage picture(path);
        if (!picture.isNull())
            Saturn = picture;
    }
    LocMapCanvas->update();
}

void MainWin::SetMapColor()
{
    // 204 in a strip channel takes the map colour's channel exactly; brighter and darker
    // pixels keep their difference, held within 0 to 255.
    const QImage strip = Mapcopy.convertToFormat(QImage::Format_RGB32);
    MapLinks = QImage(strip.size(), QImage::Format_RGB32);
    const int r = Look().MapColor.red(), g = Look().MapColor.green(), b = Look().MapColor.blue();
    for (int y = 0; y < strip.height(); ++y) {
        const QRgb *from = reinterpret_cast<const QRgb *>(strip.constScanLine(y));
        QRgb *to = reinterpret_cast<QRgb *>(MapLinks.scanLine(y));
        for (int x = 0; x < strip.width(); ++x) {
            const QRgb p = from[x];
            to[x] = qRgb(qBound(0, r + qRed(p) - 204, 255), qBound(0, g + qGreen(p) - 204, 255),
                         qBound(0, b + qBlue(p) - 204, 255));
        }
    }
    UpdateMapAll(false);
    UpdateSmallMap();
}

void MainWin::UpdateRoomName(const QString &name)
{
    SetCaption(Panels().statusboxes ? StatusBevelButton4 : RoomNameBevelButton, ReplacePunctuationCodes(name));
}
