#pragma once
// How the stored font choice (texts as the player typed them) becomes a font Qt can draw.
// The panes, the lists and the font window's sample all read the choice the same way.
#include <QFont>
#include <QString>
#include <optional>

// Sizes outside these bounds are drawn at the nearest bound: below the lower one text is
// unreadable, above the upper one a single glyph outgrows the panes and layout slows to a
// crawl. The stored text itself is never changed.
constexpr qreal kMinFontSize = 6;
constexpr qreal kMaxFontSize = 144;

// The number a size text begins with (blanks before it skipped, a sign and a fraction
// allowed): "12.5" is 12.5, "14pt" is 14; an empty text or one that begins with anything
// else is 0.
float FontSizeValue(const QString &text);

// The point size a size text draws at: 0 or less is the toolkit's standard size, anything
// else is held within the bounds above.
qreal DrawnFontSize(const QString &text);

// The standard text font and its size, the ones "System" and size 0 stand for.
QFont SystemFont();

// The family a stored font name stands for; "System" is the platform's own font.
QString FontFamily(const QString &name);

struct FontStyleSwitches {
    bool bold;
    bool italic;
};
// The switches a style name sets; none for a text other than the four names.
std::optional<FontStyleSwitches> StyleSwitches(const QString &style);

// `font` with the stored family and size; its bold and italic are left as they are.
QFont WithFamilyAndSize(QFont font, const QString &name, const QString &size);
// `font` with the style's bold and italic; an unknown style leaves them as they are.
QFont WithStyle(QFont font, const QString &style);
