#pragma once
#include <QLatin1StringView>
#include <QStringView>

// Words of a server line as the dispatcher sees them: every "<" and ">" counts as a
// blank, white space is trimmed from both ends, and single blanks separate words.
// Both look-ups work in place on the line, so dispatching a tag allocates nothing.
namespace TagLine {

// The first word: for a tag line, its tag name ("s-new-loc", "/s-default", "s-no-op/").
QStringView FirstWord(QStringView line);
// The last word: for a line that ends with a closing tag, that tag's name with its "/".
QStringView LastWord(QStringView line);
// Equality of a word with an ASCII name, letter case ignored.
bool SameName(QStringView word, QLatin1StringView name);

// Index 0..25 of the tag name in the dispatcher's table, or -1 for a name it does not know.
int TagIndex(QStringView tagName);
// The table's names, in dispatch order.
QLatin1StringView TagNameAt(int index);
constexpr int kTagCount = 26;

} // namespace TagLine
