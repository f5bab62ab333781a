#pragma once

#include <QString>

// Decodes "&quot;", "&amp;", "&apos;", "&lt;" and "&gt;" (matched exactly as
// written) in five passes, in that order. A pass never looks again at a
// character it has just produced, but later passes do: "&amp;lt;" gives "<",
// while "&amp;quot;" gives "&quot;" and "&amp;amp;" gives "&amp;".
QString ReplacePunctuationCodes(const QString &text);

// Every "<" and ">" becomes one blank; the length is unchanged.
QString StripAngleBrackets(const QString &text);
