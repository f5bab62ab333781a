// make-assets: draws the pictures and synthesises the sound effects that the
// client carries, so that no binary asset has to live in the repository.
//
//   make-assets <resourcesDir> <soundsDir>
//
// Everything is computed from fixed numbers and a private random generator,
// so two runs write the same bytes. Any failure to write exits non-zero.

#include <QByteArray>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QString>
#include <QTransform>
#include <QtEndian>

#include "alerts/SoundEffects.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string_view>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;

// A tiny xorshift generator: std:: distributions differ between standard
// libraries, and the assets must come out byte-identical everywhere.
class Rng {
public:
    explicit Rng(quint32 seed) : state_(seed ? seed : 0x9E3779B9u) {}
    quint32 next()
    {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    int below(int n) { return static_cast<int>(next() % static_cast<quint32>(n)); }
    double unit() { return (next() >> 8) * (1.0 / 16777216.0); } // [0, 1)
    double signedUnit() { return unit() * 2.0 - 1.0; }           // [-1, 1)

private:
    quint32 state_;
};

int clampByte(double v)
{
    return std::clamp(static_cast<int>(std::lround(v)), 0, 255);
}

// ---------------------------------------------------------------- file output

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "make-assets: cannot open %s for writing: %s\n",
                     qPrintable(QDir::toNativeSeparators(path)), qPrintable(f.errorString()));
        return false;
    }
    if (f.write(bytes) != bytes.size() || !f.flush()) {
        std::fprintf(stderr, "make-assets: cannot write %s: %s\n",
                     qPrintable(QDir::toNativeSeparators(path)), qPrintable(f.errorString()));
        return false;
    }
    f.close();
    if (f.error() != QFileDevice::NoError) {
        std::fprintf(stderr, "make-assets: cannot close %s: %s\n",
                     qPrintable(QDir::toNativeSeparators(path)), qPrintable(f.errorString()));
        return false;
    }
    return true;
}

void put16(QByteArray &b, quint16 v)
{
    char c[2];
    qToLittleEndian(v, c);
    b.append(c, 2);
}

void put32(QByteArray &b, quint32 v)
{
    char c[4];
    qToLittleEndian(v, c);
    b.append(c, 4);
}

constexpr quint32 kPixelsPerMetre = 2835; // 72 dpi

// Opaque pictures: the classic 24-bit BMP with a BITMAPINFOHEADER, which every
// reader understands and which keeps each channel value exact (the map tiles
// depend on that).
QByteArray encodeBmp24(const QImage &source)
{
    const QImage img = source.convertToFormat(QImage::Format_RGB32);
    const int w = img.width();
    const int h = img.height();
    const int rowBytes = (w * 3 + 3) & ~3;
    const quint32 dataOffset = 14 + 40;
    const quint32 dataSize = static_cast<quint32>(rowBytes * h);

    QByteArray b;
    b.reserve(static_cast<int>(dataOffset + dataSize));
    put16(b, 0x4D42); // "BM"
    put32(b, dataOffset + dataSize);
    put32(b, 0);
    put32(b, dataOffset);

    put32(b, 40);
    put32(b, static_cast<quint32>(w));
    put32(b, static_cast<quint32>(h)); // positive: rows run bottom-up
    put16(b, 1);
    put16(b, 24);
    put32(b, 0); // BI_RGB
    put32(b, dataSize);
    put32(b, kPixelsPerMetre);
    put32(b, kPixelsPerMetre);
    put32(b, 0);
    put32(b, 0);

    for (int y = h - 1; y >= 0; --y) {
        const auto *line = reinterpret_cast<const QRgb *>(img.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            b.append(static_cast<char>(qBlue(line[x])));
            b.append(static_cast<char>(qGreen(line[x])));
            b.append(static_cast<char>(qRed(line[x])));
        }
        for (int pad = w * 3; pad < rowBytes; ++pad)
            b.append('\0');
    }
    return b;
}

// Button icons: a 32-bit BMP with a BITMAPV5HEADER and an alpha mask, so the
// arrows sit on whatever face the button style draws.
QByteArray encodeBmp32Alpha(const QImage &source)
{
    const QImage img = source.convertToFormat(QImage::Format_ARGB32);
    const int w = img.width();
    const int h = img.height();
    const quint32 headerSize = 124;
    const quint32 dataOffset = 14 + headerSize;
    const quint32 dataSize = static_cast<quint32>(w * h * 4);

    QByteArray b;
    b.reserve(static_cast<int>(dataOffset + dataSize));
    put16(b, 0x4D42);
    put32(b, dataOffset + dataSize);
    put32(b, 0);
    put32(b, dataOffset);

    put32(b, headerSize);
    put32(b, static_cast<quint32>(w));
    put32(b, static_cast<quint32>(h));
    put16(b, 1);
    put16(b, 32);
    put32(b, 3); // BI_BITFIELDS
    put32(b, dataSize);
    put32(b, kPixelsPerMetre);
    put32(b, kPixelsPerMetre);
    put32(b, 0);
    put32(b, 0);
    put32(b, 0x00FF0000); // red mask
    put32(b, 0x0000FF00); // green mask
    put32(b, 0x000000FF); // blue mask
    put32(b, 0xFF000000); // alpha mask
    put32(b, 0x73524742); // LCS_sRGB ("sRGB")
    for (int i = 0; i < 9; ++i)
        put32(b, 0); // colour-space end points, unused with sRGB
    put32(b, 0);     // gamma red
    put32(b, 0);     // gamma green
    put32(b, 0);     // gamma blue
    put32(b, 4);     // LCS_GM_IMAGES
    put32(b, 0);     // profile data
    put32(b, 0);     // profile size
    put32(b, 0);     // reserved

    for (int y = h - 1; y >= 0; --y) {
        const auto *line = reinterpret_cast<const QRgb *>(img.constScanLine(y));
        for (int x = 0; x < w; ++x)
            put32(b, line[x]); // 0xAARRGGBB, matching the masks above
    }
    return b;
}

// ------------------------------------------------------------------ pictures

// 80 x 96: a dead channel, as on the avatar and comms panels before anyone
// is tuned in.
QImage makeInterference()
{
    const int w = 80, h = 96;
    QImage img(w, h, QImage::Format_RGB32);
    Rng rng(0x51A71Cu);

    // A bright roll bar drifting down the picture, and a few torn lines where
    // the noise smears sideways.
    const double barCentre = 58.0;
    const double barHalf = 9.0;
    std::array<bool, 96> torn{};
    for (int i = 0; i < 7; ++i)
        torn[static_cast<size_t>(rng.below(h))] = true;

    for (int y = 0; y < h; ++y) {
        auto *line = reinterpret_cast<QRgb *>(img.scanLine(y));
        const double scan = (y % 2 == 0) ? 1.0 : 0.78;
        const double d = std::fabs(y - barCentre) / barHalf;
        const double bar = d < 1.0 ? 46.0 * (1.0 - d * d) : 0.0;
        const int rowShift = rng.below(21) - 10; // each line's own brightness wobble
        int run = 0;
        double held = 0.0;
        for (int x = 0; x < w; ++x) {
            double v;
            if (torn[static_cast<size_t>(y)] && run > 0) {
                v = held;
                --run;
            } else {
                // Two draws averaged keep the grain from looking like pure salt.
                v = (rng.below(256) + rng.below(256) + rng.below(256)) / 3.0;
                v = (v - 128.0) * 1.55 + 118.0;
                if (torn[static_cast<size_t>(y)]) {
                    held = v;
                    run = 3 + rng.below(9);
                }
            }
            const double vignette = 1.0 - 0.28 * std::pow(std::fabs(x - 39.5) / 40.0, 2.0)
                                        - 0.22 * std::pow(std::fabs(y - 47.5) / 48.0, 2.0);
            const double lum = (v + bar + rowShift) * scan * vignette;
            line[x] = qRgb(clampByte(lum * 0.92), clampByte(lum * 1.0), clampByte(lum * 1.06 + 6));
        }
    }
    return img;
}

// 100 x 60: a price chart beside stacked cargo crates and a pair of trade arrows.
QImage makeExchange()
{
    const int w = 100, h = 60;
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);

    QLinearGradient sky(0, 0, 0, h);
    sky.setColorAt(0.0, QColor(14, 27, 46));
    sky.setColorAt(1.0, QColor(30, 44, 66));
    p.fillRect(QRect(0, 0, w, h), sky);

    // Chart panel with a faint grid.
    const QRectF chart(3.5, 5.5, 56, 49);
    p.setPen(QPen(QColor(70, 92, 124), 1));
    p.setBrush(QColor(9, 18, 32));
    p.drawRect(chart);
    p.setPen(QPen(QColor(38, 56, 82), 1));
    for (int gy = 15; gy < 54; gy += 10)
        p.drawLine(QPointF(4.5, gy + 0.5), QPointF(58.5, gy + 0.5));
    for (int gx = 14; gx < 59; gx += 10)
        p.drawLine(QPointF(gx + 0.5, 6.5), QPointF(gx + 0.5, 53.5));

    // Candles, trending upwards: open, close, high, low as pixel rows.
    struct Candle { int open, close, high, low; };
    const std::array<Candle, 8> candles{{
        {46, 41, 39, 49}, {41, 44, 38, 47}, {44, 36, 33, 46}, {36, 32, 29, 39},
        {32, 35, 30, 38}, {35, 26, 23, 37}, {26, 21, 17, 29}, {21, 15, 11, 24},
    }};
    const QColor up(74, 201, 104);
    const QColor down(222, 84, 78);
    p.setRenderHint(QPainter::Antialiasing, false);
    for (size_t i = 0; i < candles.size(); ++i) {
        const Candle &c = candles[i];
        const int x = 7 + static_cast<int>(i) * 6;
        const QColor col = c.close < c.open ? up : down; // rows grow downwards
        p.setPen(col);
        p.drawLine(x + 2, c.high, x + 2, c.low);
        const int top = std::min(c.open, c.close);
        const int bottom = std::max(c.open, c.close);
        p.fillRect(QRect(x, top, 5, std::max(2, bottom - top)), col);
    }
    p.setRenderHint(QPainter::Antialiasing, true);

    // Moving average over the closes.
    QPolygonF trend;
    for (size_t i = 0; i < candles.size(); ++i)
        trend << QPointF(9.5 + static_cast<double>(i) * 6, candles[i].close + 2.5);
    p.setPen(QPen(QColor(240, 196, 76, 200), 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(trend);

    // Trade arrows: goods out, goods in.
    auto arrow = [&p](double x0, double x1, double y, const QColor &col) {
        const double dir = x1 > x0 ? 1.0 : -1.0;
        p.setPen(QPen(col, 2.2, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(QPointF(x0, y), QPointF(x1 - dir * 4.0, y));
        p.setPen(Qt::NoPen);
        p.setBrush(col);
        p.drawPolygon(QPolygonF{QPointF(x1, y), QPointF(x1 - dir * 6.0, y - 4.0),
                                QPointF(x1 - dir * 6.0, y + 4.0)});
    };
    arrow(66.0, 95.0, 8.5, QColor(240, 196, 76));
    arrow(95.0, 66.0, 17.5, QColor(120, 180, 240));

    // Crates: a wooden box with a frame and a diagonal brace.
    auto crate = [&p](const QRectF &r, const QColor &wood) {
        p.setPen(QPen(wood.darker(190), 1));
        p.setBrush(wood);
        p.drawRect(r);
        p.setPen(QPen(wood.darker(150), 1.6));
        p.setBrush(Qt::NoBrush);
        p.drawRect(r.adjusted(1.8, 1.8, -1.8, -1.8));
        p.drawLine(r.topLeft() + QPointF(2.5, 2.5), r.bottomRight() - QPointF(2.5, 2.5));
        p.setPen(QPen(wood.lighter(125), 1));
        p.drawLine(r.topLeft() + QPointF(1.0, 0.6), r.topRight() + QPointF(-1.0, 0.6));
    };
    crate(QRectF(63.5, 37.5, 17, 17), QColor(168, 112, 58));
    crate(QRectF(80.5, 37.5, 17, 17), QColor(150, 98, 50));
    crate(QRectF(72.5, 22.5, 16, 15), QColor(182, 126, 66));

    // Floor line under the crates.
    p.setPen(QPen(QColor(70, 92, 124), 1));
    p.drawLine(QPointF(62, 55.5), QPointF(99, 55.5));
    p.end();
    return img;
}

// Smooth 3D value noise for the planet's continents.
double latticeValue(int x, int y, int z)
{
    quint32 n = static_cast<quint32>(x) * 73856093u ^ static_cast<quint32>(y) * 19349663u
              ^ static_cast<quint32>(z) * 83492791u;
    n = (n << 13) ^ n;
    n = n * (n * n * 15731u + 789221u) + 1376312589u;
    return (n & 0x7FFFFFFFu) / 2147483647.0;
}

double valueNoise(double x, double y, double z)
{
    const int xi = static_cast<int>(std::floor(x));
    const int yi = static_cast<int>(std::floor(y));
    const int zi = static_cast<int>(std::floor(z));
    auto fade = [](double t) { return t * t * (3.0 - 2.0 * t); };
    const double fx = fade(x - xi), fy = fade(y - yi), fz = fade(z - zi);
    auto lerp = [](double a, double b, double t) { return a + (b - a) * t; };
    const double c00 = lerp(latticeValue(xi, yi, zi), latticeValue(xi + 1, yi, zi), fx);
    const double c10 = lerp(latticeValue(xi, yi + 1, zi), latticeValue(xi + 1, yi + 1, zi), fx);
    const double c01 = lerp(latticeValue(xi, yi, zi + 1), latticeValue(xi + 1, yi, zi + 1), fx);
    const double c11 = lerp(latticeValue(xi, yi + 1, zi + 1), latticeValue(xi + 1, yi + 1, zi + 1), fx);
    return lerp(lerp(c00, c10, fy), lerp(c01, c11, fy), fz);
}

double fractalNoise(double x, double y, double z)
{
    double sum = 0.0, amp = 0.5, freq = 1.0;
    for (int octave = 0; octave < 5; ++octave) {
        sum += amp * valueNoise(x * freq + 17.0 * octave, y * freq, z * freq);
        amp *= 0.5;
        freq *= 2.03;
    }
    return sum / 0.96875;
}

// 160 x 130, the cargo workboard's location picture: a lit planet over a
// starfield, for planets the data folder has no map picture of.
QImage makeDovecotes()
{
    const int w = 160, h = 130;
    QImage img(w, h, QImage::Format_RGB32);

    // Deep-space backdrop, a little lighter towards the planet.
    for (int y = 0; y < h; ++y) {
        auto *line = reinterpret_cast<QRgb *>(img.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const double d = std::hypot(x - 92.0, y - 70.0) / 120.0;
            const double glow = std::max(0.0, 1.0 - d);
            line[x] = qRgb(clampByte(4 + 10 * glow), clampByte(6 + 14 * glow), clampByte(14 + 26 * glow));
        }
    }
    Rng rng(0xD0FEC07Eu);
    for (int i = 0; i < 110; ++i) {
        const int x = rng.below(w);
        const int y = rng.below(h);
        const int b = 90 + rng.below(166);
        const int tint = rng.below(3);
        const QRgb star = tint == 0 ? qRgb(b, b, std::min(255, b + 30))
                        : tint == 1 ? qRgb(std::min(255, b + 25), b, std::max(0, b - 20))
                                    : qRgb(b, b, b);
        img.setPixel(x, y, star);
        if (b > 235 && x + 1 < w && y + 1 < h) { // a few bright ones get a cross
            const QRgb dim = qRgb(b / 3, b / 3, b / 3 + 10);
            img.setPixel(x + 1, y, dim);
            if (x > 0) img.setPixel(x - 1, y, dim);
            img.setPixel(x, y + 1, dim);
            if (y > 0) img.setPixel(x, y - 1, dim);
        }
    }

    // The planet, supersampled for a clean limb.
    const double cx = 92.0, cy = 72.0, r = 50.0;
    const double lx = -0.55, ly = -0.45, lz = 0.70; // light from the upper left
    const double ll = std::sqrt(lx * lx + ly * ly + lz * lz);
    const int ss = 3;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            double accR = 0, accG = 0, accB = 0;
            int covered = 0;
            double glowR = 0, glowG = 0, glowB = 0;
            for (int sy = 0; sy < ss; ++sy) {
                for (int sx = 0; sx < ss; ++sx) {
                    const double px = (x + (sx + 0.5) / ss - cx) / r;
                    const double py = (y + (sy + 0.5) / ss - cy) / r;
                    const double rr = px * px + py * py;
                    if (rr > 1.0) {
                        // Thin atmosphere halo just outside the limb.
                        const double out = std::sqrt(rr) - 1.0;
                        if (out < 0.08) {
                            const double a = (1.0 - out / 0.08);
                            const double lit = std::max(0.0, (-px * 0.6 - py * 0.5) + 0.3);
                            glowR += 40 * a * a * lit;
                            glowG += 110 * a * a * lit;
                            glowB += 200 * a * a * lit;
                        }
                        continue;
                    }
                    const double pz = std::sqrt(1.0 - rr);
                    // Tip the north pole towards the viewer, into the light.
                    const double nx = px, ny = py * 0.94 - pz * 0.34, nz = py * 0.34 + pz * 0.94;
                    const double n = fractalNoise(nx * 2.2 + 5.0, ny * 2.2 + 1.0, nz * 2.2 + 9.0);
                    const double lat = std::fabs(ny);
                    double cr, cg, cb;
                    const double ice = std::clamp((lat - 0.9 + 0.25 * (n - 0.5)) / 0.05, 0.0, 1.0);
                    if (n > 0.53) {
                        const double hgt = std::min(1.0, (n - 0.53) / 0.25);
                        cr = 70 + 90 * hgt;  // lowland green to highland ochre
                        cg = 120 + 20 * hgt;
                        cb = 60 + 20 * hgt;
                    } else {
                        const double depth = std::min(1.0, (0.53 - n) / 0.3);
                        cr = 24 - 12 * depth;
                        cg = 78 - 36 * depth;
                        cb = 150 - 40 * depth;
                    }
                    // Ragged polar ice, blended in over a narrow band.
                    cr += (222 - cr) * ice;
                    cg += (230 - cg) * ice;
                    cb += (238 - cb) * ice;
                    const double diffuse = std::max(0.0, (px * lx + py * ly + pz * lz) / ll);
                    const double light = 0.08 + 0.92 * diffuse;
                    const double rim = std::pow(1.0 - pz, 3.0); // atmosphere scattering at the edge
                    accR += cr * light + 30 * rim * diffuse;
                    accG += cg * light + 80 * rim * diffuse;
                    accB += cb * light + 150 * rim * diffuse;
                    ++covered;
                }
            }
            if (covered == 0 && glowR + glowG + glowB == 0)
                continue;
            const int samples = ss * ss;
            const QRgb bg = img.pixel(x, y);
            const double cover = static_cast<double>(covered) / samples;
            const double outR = (accR + glowR) / samples + qRed(bg) * (1.0 - cover);
            const double outG = (accG + glowG) / samples + qGreen(bg) * (1.0 - cover);
            const double outB = (accB + glowB) / samples + qBlue(bg) * (1.0 - cover);
            img.setPixel(x, y, qRgb(clampByte(outR), clampByte(outG), clampByte(outB)));
        }
    }
    return img;
}

// 24 x 24 compass arrow for a 28 x 28 movement button; eighths counts
// clockwise from north in 45-degree steps.
QImage makeArrow(int eighths)
{
    const int size = 24;
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);

    QPainterPath arrow; // pointing north, centred on the origin
    arrow.moveTo(0, -10);
    arrow.lineTo(8, -2);
    arrow.lineTo(3, -2);
    arrow.lineTo(3, 10);
    arrow.lineTo(-3, 10);
    arrow.lineTo(-3, -2);
    arrow.lineTo(-8, -2);
    arrow.closeSubpath();

    QTransform t;
    t.translate(size / 2.0, size / 2.0);
    t.rotate(45.0 * eighths);
    const QPainterPath placed = t.map(arrow);

    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    // A pale rim under the arrow keeps it readable on dark button faces and
    // disappears into light ones.
    p.setPen(QPen(QColor(255, 255, 255, 150), 2.0, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(placed);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(28, 36, 52));
    p.drawPath(placed);
    p.end();
    return img;
}

// 128 x 16: the eight 16 x 16 map tiles, tile k for grid code k. The map is
// tinted by adding (map colour - 204) to every channel, so every pixel that
// should take the map colour is exactly (204, 204, 204), and everything drawn
// on it is darker, staying at or below 204 in every channel so that the tint
// never needs clamping upwards.
QImage makeWinlinks()
{
    const QRgb ground = qRgb(204, 204, 204); // becomes the map colour itself
    const QRgb ink = qRgb(0, 0, 0);          // links and room borders
    const QRgb room = qRgb(136, 136, 136);   // inside of a known location
    const QRgb here = qRgb(204, 0, 0);       // inside of the current location

    QImage img(128, 16, QImage::Format_RGB32);
    img.fill(ground);

    auto set = [&img](int tile, int x, int y, QRgb c) { img.setPixel(tile * 16 + x, y, c); };

    // Rooms fill their whole cell, so links, which run to the cell edges, meet
    // the room borders without a gap.
    auto drawRoom = [&](int tile, QRgb fill) {
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                const bool border = x < 2 || x > 13 || y < 2 || y > 13;
                set(tile, x, y, border ? ink : fill);
            }
    };

    // 0: empty cell, left as ground.
    // 1: the current location: a red room with a hollow centre, told from a
    //    known room by shape as well as by colour.
    drawRoom(1, here);
    for (int y = 6; y < 10; ++y)
        for (int x = 6; x < 10; ++x)
            set(1, x, y, ground);
    // 2: a known location.
    drawRoom(2, room);
    for (int i = 0; i < 16; ++i) {
        // 3: north-south link, two pixels wide down the middle.
        set(3, 7, i, ink);
        set(3, 8, i, ink);
        // 4: east-west link.
        set(4, i, 7, ink);
        set(4, i, 8, ink);
    }
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const bool slash = std::abs(x + y - 15) <= 1; // south-west to north-east
            const bool backslash = std::abs(x - y) <= 1;  // north-west to south-east
            if (slash) set(5, x, y, ink);
            if (backslash) set(6, x, y, ink);
            if (slash || backslash) set(7, x, y, ink);
        }
    return img;
}

// -------------------------------------------------------------------- sounds

constexpr int kRate = 22050;

// peakLevel is the loudest sample as a fraction of full scale: steady tones
// get a lower peak than sparse clicks so the effects sound about as loud.
QByteArray encodeWav(const std::vector<double> &signal, double peakLevel)
{
    double peak = 0.0;
    for (double s : signal)
        peak = std::max(peak, std::fabs(s));
    const double gain = peak > 0.0 ? peakLevel / peak : 0.0;

    const quint32 dataSize = static_cast<quint32>(signal.size() * 2);
    QByteArray b;
    b.reserve(static_cast<int>(44 + dataSize));
    b.append("RIFF", 4);
    put32(b, 36 + dataSize);
    b.append("WAVE", 4);
    b.append("fmt ", 4);
    put32(b, 16);
    put16(b, 1); // PCM
    put16(b, 1); // mono
    put32(b, kRate);
    put32(b, kRate * 2); // bytes per second
    put16(b, 2);         // block align
    put16(b, 16);        // bits per sample
    b.append("data", 4);
    put32(b, dataSize);
    for (double s : signal) {
        const long v = std::lround(s * gain * 32767.0);
        put16(b, static_cast<quint16>(static_cast<qint16>(std::clamp(v, -32768L, 32767L))));
    }
    return b;
}

std::vector<double> silence(double seconds)
{
    return std::vector<double>(static_cast<size_t>(std::lround(seconds * kRate)), 0.0);
}

// Short linear ramps at both ends so no effect starts or stops with a click.
void softenEdges(std::vector<double> &s, double seconds)
{
    const size_t n = std::min(s.size() / 2, static_cast<size_t>(seconds * kRate));
    for (size_t i = 0; i < n; ++i) {
        const double g = static_cast<double>(i) / static_cast<double>(n);
        s[i] *= g;
        s[s.size() - 1 - i] *= g;
    }
}

// A friend arrives: a two-note bell chime, rising.
std::vector<double> makeFriends()
{
    auto s = silence(0.9);
    auto bell = [&s](double start, double freq, double level) {
        // Slightly inharmonic partials give the struck-metal colour.
        const std::array<std::pair<double, double>, 4> partials{{
            {1.0, 1.0}, {2.0, 0.35}, {2.76, 0.22}, {5.4, 0.08},
        }};
        const size_t first = static_cast<size_t>(start * kRate);
        for (size_t i = first; i < s.size(); ++i) {
            const double t = static_cast<double>(i - first) / kRate;
            const double attack = std::min(1.0, t / 0.004);
            double v = 0.0;
            for (const auto &[ratio, amp] : partials)
                v += amp * std::exp(-t * (3.5 + 2.5 * ratio)) * std::sin(2.0 * kPi * freq * ratio * t);
            s[i] += level * attack * v;
        }
    };
    bell(0.0, 880.0, 0.8);
    bell(0.16, 1318.5, 1.0);
    softenEdges(s, 0.004);
    return s;
}

// Incoming text: two short soft beeps.
std::vector<double> makeAlert()
{
    auto s = silence(0.25);
    auto beep = [&s](double start, double length) {
        const size_t first = static_cast<size_t>(start * kRate);
        const size_t count = static_cast<size_t>(length * kRate);
        for (size_t k = 0; k < count && first + k < s.size(); ++k) {
            const double t = static_cast<double>(k) / kRate;
            const double ramp = std::min({1.0, t / 0.006, (length - t) / 0.012});
            const double v = std::sin(2.0 * kPi * 1046.5 * t) + 0.18 * std::sin(2.0 * kPi * 3139.5 * t);
            s[first + k] += std::max(0.0, ramp) * v;
        }
    };
    beep(0.0, 0.085);
    beep(0.13, 0.085);
    softenEdges(s, 0.002);
    return s;
}

// Teletype: a run of irregular mechanical clicks with a platen knock now and then.
std::vector<double> makeTeletype()
{
    auto s = silence(0.7);
    Rng rng(0x7E1E7E1Eu);
    double t = 0.01;
    int strike = 0;
    while (t < 0.66) {
        const size_t first = static_cast<size_t>(t * kRate);
        const double level = 0.7 + 0.3 * rng.unit();
        const double ping = 2300.0 + 500.0 * rng.unit();
        for (size_t k = 0; k < static_cast<size_t>(0.03 * kRate) && first + k < s.size(); ++k) {
            const double dt = static_cast<double>(k) / kRate;
            const double noise = rng.signedUnit() * std::exp(-dt / 0.0015);
            const double body = std::sin(2.0 * kPi * ping * dt) * std::exp(-dt / 0.006);
            double knock = 0.0;
            if (strike % 5 == 4)
                knock = 0.8 * std::sin(2.0 * kPi * 180.0 * dt) * std::exp(-dt / 0.012);
            s[first + k] += level * (0.8 * noise + 0.5 * body + knock);
        }
        ++strike;
        t += 0.032 + 0.03 * rng.unit();
    }
    softenEdges(s, 0.002);
    return s;
}

// A sweep between two frequencies, exponential in pitch, over an engine rumble
// that swells (take-off) or dies away (landing).
std::vector<double> makeSweep(double fromHz, double toHz, double seconds, quint32 seed, bool rumbleRises)
{
    auto s = silence(seconds);
    Rng rng(seed);
    double phase = 0.0;
    double low = 0.0; // one-pole low-pass state for the rumble
    const size_t n = s.size();
    for (size_t i = 0; i < n; ++i) {
        const double x = static_cast<double>(i) / static_cast<double>(n); // 0..1
        const double freq = fromHz * std::pow(toHz / fromHz, x);
        phase += 2.0 * kPi * freq / kRate;
        const double tone = std::sin(phase) + 0.3 * std::sin(2.0 * phase) + 0.12 * std::sin(3.0 * phase);
        low += 0.06 * (rng.signedUnit() - low);
        const double rumbleLevel = rumbleRises ? 0.3 + 0.9 * x : 1.2 - 0.9 * x;
        const double envelope = std::min({1.0, x / 0.05, (1.0 - x) / 0.25});
        s[i] = std::max(0.0, envelope) * (0.55 * tone + rumbleLevel * 2.2 * low);
    }
    softenEdges(s, 0.003);
    return s;
}

// How each effect of the client's list is made: 16-bit PCM mono at 22050 Hz.
struct Synthesis {
    std::string_view effect;
    std::vector<double> (*make)();
    double peakLevel;
};
constexpr std::array kSyntheses{
    Synthesis{"friends", makeFriends, 0.7},
    Synthesis{"alert", makeAlert, 0.4},
    Synthesis{"teletype", makeTeletype, 0.8},
    // Landing falls and its rumble dies away; take-off rises and its rumble swells.
    Synthesis{"landing", [] { return makeSweep(1100.0, 180.0, 1.0, 0x1A4D1A4Du, false); }, 0.55},
    Synthesis{"takeoff", [] { return makeSweep(180.0, 1100.0, 1.0, 0x7AC0FF00u, true); }, 0.55},
};

constexpr const Synthesis *SynthesisOf(std::string_view effect)
{
    for (const Synthesis &synthesis : kSyntheses)
        if (synthesis.effect == effect)
            return &synthesis;
    return nullptr;
}

constexpr bool EveryEffectIsMade()
{
    for (const SoundEffects::Effect &effect : SoundEffects::kAll)
        if (!SynthesisOf(effect.name))
            return false;
    return true;
}
static_assert(EveryEffectIsMade(), "an effect of alerts/SoundEffects.h has no synthesis in kSyntheses");

struct Picture {
    QString file;
    QImage image;
    bool alpha; // button icons keep their transparency
};

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: make-assets <resourcesDir> <soundsDir>\n");
        return 2;
    }
    const QString resourcesDir = QString::fromLocal8Bit(argv[1]);
    const QString soundsDir = QString::fromLocal8Bit(argv[2]);
    for (const QString &dir : {resourcesDir, soundsDir}) {
        if (!QDir().mkpath(dir)) {
            std::fprintf(stderr, "make-assets: cannot create folder %s\n",
                         qPrintable(QDir::toNativeSeparators(dir)));
            return 1;
        }
    }

    static const std::array<const char *, 8> compass{
        "north", "northeast", "east", "southeast", "south", "southwest", "west", "northwest",
    };

    std::vector<Picture> pictures;
    pictures.push_back({QStringLiteral("interference.bmp"), makeInterference(), false});
    pictures.push_back({QStringLiteral("exchange.bmp"), makeExchange(), false});
    pictures.push_back({QStringLiteral("dovecotespic.bmp"), makeDovecotes(), false});
    for (size_t i = 0; i < compass.size(); ++i)
        pictures.push_back({QString::fromLatin1(compass[i]) + QStringLiteral(".bmp"),
                            makeArrow(static_cast<int>(i)), true});
    pictures.push_back({QStringLiteral("winlinks.bmp"), makeWinlinks(), false});

    bool ok = true;
    for (const Picture &pic : pictures) {
        const QByteArray bytes = pic.alpha ? encodeBmp32Alpha(pic.image) : encodeBmp24(pic.image);
        ok = writeFile(QDir(resourcesDir).filePath(pic.file), bytes) && ok;
    }

    for (const SoundEffects::Effect &effect : SoundEffects::kAll) {
        const Synthesis &synthesis = *SynthesisOf(effect.name);
        ok = writeFile(QDir(soundsDir).filePath(QString::fromLatin1(effect.file)),
                       encodeWav(synthesis.make(), synthesis.peakLevel)) && ok;
    }

    return ok ? 0 : 1;
}
