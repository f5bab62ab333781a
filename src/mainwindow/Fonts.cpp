/*
 * Turns the stored font texts into drawable settings: FontSizeValue reads a leading number,
 * DrawnFontSize turns it into a bounded point size or the system size, FontFamily and
 * StyleSwitches resolve the special names, and WithFamilyAndSize and WithStyle apply them to a
 * font.
 */
#include "mainwindow/Fonts.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <cmath>
#include <limits>

float FontSizeValue(const QString &text)
{
    int i = 0;
    const int n = text.size();
    while (i < n && (text.at(i) == QLatin1Char(' ') || text.at(i) == QLatin1Char('\t')))
        ++i;
    const int start = i;
    if (i < n && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+')))
        ++i;
    bool digits = false;
    // Only ASCII digits count: " +12.5pt" skips the blank, keeps the sign and stops at "p", giving
    // "+12.5".
    while (i < n && text.at(i).isDigit() && text.at(i).unicode() < 128) {
        ++i;
        digits = true;
    }
    if (i < n && text.at(i) == QLatin1Char('.')) {
        ++i;
        while (i < n && text.at(i).isDigit() && text.at(i).unicode() < 128) {
            ++i;
            digits = true;
        }
    }
    // A sign or point with no digit after it, as in "-" or ".", reads as 0.
    if (!digits)
        return 0;
    // Read wide, so a number too long for a float reads as the largest one rather than none.
    bool ok = false;
    const double value = text.mid(start, i - start).toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return 0;
    constexpr double kLargest = std::numeric_limits<float>::max();
    return float(qBound(-kLargest, value, kLargest));
}

QFont SystemFont()
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    // A font set in pixels reports a point size of -1; the application font's size is tried next,
    // then 12.
    if (font.pointSizeF() <= 0)
        font.setPointSizeF(QGuiApplication::font().pointSizeF() > 0 ? QGuiApplication::font().pointSizeF() : 12);
    return font;
}

qreal DrawnFontSize(const QString &text)
{
    const qreal size = FontSizeValue(text);
    // Zero and negative sizes mean the system size; others are clamped, so "3" draws at 6 and
    // "500" at 144.
    if (size <= 0)
        return SystemFont().pointSizeF();
    return qBound(kMinFontSize, size, kMaxFontSize);
}

QString FontFamily(const QString &name)
{
    return name == QLatin1String("System") ? SystemFont().family() : name;
}

std::optional<FontStyleSwitches> StyleSwitches(const QString &style)
{
    if (style == QLatin1String("Normal"))
        return FontStyleSwitches{false, false};
    if (style == QLatin1String("Bold"))
        return FontStyleSwitches{true, false};
    if (style == QLatin1String("Italic"))
        return FontStyleSwitches{false, true};
    if (style == QLatin1String("Bold Italic"))
        return FontStyleSwitches{true, true};
    return std::nullopt;
}

QFont WithFamilyAndSize(QFont font, const QString &name, const QString &size)
{
    font.setFamily(FontFamily(name));
    font.setPointSizeF(DrawnFontSize(size));
    return font;
}

QFont WithStyle(QFont font, const QString &style)
{
    if (const auto s = StyleSwitches(style)) {
        font.setBold(s->bold);
        font.setItalic(s->italic);
    }
    return font;
}
