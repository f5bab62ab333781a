/*
 * Checks text typed into the fields: counts the characters a person sees by grapheme boundaries,
 * tests that each character fits one Latin-1 byte, and words the refusal that names the field.
 */
#include "settings/FieldText.h"

#include <QTextBoundaryFinder>
#include <algorithm>

namespace FieldText {
qsizetype VisibleLength(const QString &text)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype count = 0;
    // Each boundary after the start closes one grapheme, and the loop stops on -1 at the end, so
    // empty text counts 0.
    while (finder.toNextBoundary() > 0)
        ++count;
    return count;
}

bool Sendable(const QString &text)
{
    // Anything else would go out, and be stored, as "?": every such password the same.
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() <= 0xFF; });
}

QString Unsendable(const QString &field)
{
    return QStringLiteral("The %1 field holds a character that cannot be sent to the game or kept in the "
                          "settings file; only Western European (Latin-1) letters and signs can be used.")
        .arg(field);
}
}
