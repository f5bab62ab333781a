#pragma once
#include <QLatin1StringView>
#include <QStringView>

#include <array>
#include <span>
#include <vector>

// Words of a server line as the dispatcher sees them: every "<" and ">" counts as a
// blank, white space is trimmed from both ends, and single blanks separate words.
// Both look-ups work in place on the line, so dispatching a tag allocates nothing.
namespace TagLine {

// The tag names the dispatcher knows, in the order it tries them; a handler sits at the
// same index of the dispatcher's table. A tag with no attributes is named with its
// slash ("s-no-op/"), as the line's first word holds it. Written in lower case.
inline constexpr std::array kNames = {
    QLatin1StringView("/s-default"),        QLatin1StringView("s-default"),
    QLatin1StringView("s-new-loc"),         QLatin1StringView("s-contents"),
    QLatin1StringView("s-remove-contents"), QLatin1StringView("s-ship-stats"),
    QLatin1StringView("s-add-player"),      QLatin1StringView("s-remove-player"),
    QLatin1StringView("s-new-map"),         QLatin1StringView("s-map-info"),
    QLatin1StringView("s-add-factory"),     QLatin1StringView("s-delete-factory"),
    QLatin1StringView("s-update-infra/"),   QLatin1StringView("s-tb"),
    QLatin1StringView("s-examine"),         QLatin1StringView("s-spynet"),
    QLatin1StringView("s-player-stats"),    QLatin1StringView("s-sound"),
    QLatin1StringView("s-update-workers"),  QLatin1StringView("s-examine-start"),
    QLatin1StringView("s-spynet-start"),    QLatin1StringView("s-exch-buy"),
    QLatin1StringView("s-exch-sell"),       QLatin1StringView("s-exchange"),
    QLatin1StringView("s-no-op/"),          QLatin1StringView("s-rev-no-op/"),
};
inline constexpr int kTagCount = int(kNames.size());

// The first word: for a tag line, its tag name ("s-new-loc", "/s-default", "s-no-op/").
QStringView FirstWord(QStringView line);
// The last word: for a line that ends with a closing tag, that tag's name with its "/".
QStringView LastWord(QStringView line);
// Equality of a word with an ASCII name, letter case ignored.
bool SameName(QStringView word, QLatin1StringView name);

// Finds a word among names grouped by length, so a tag name meets only the names of its
// own length. Any names will do: the groups are sized from the names themselves.
class NameIndex {
public:
    explicit NameIndex(std::span<const QLatin1StringView> names);
    // The index of the first name equal to the word (letter case ignored), or -1.
    int indexOf(QStringView word) const;

private:
    std::span<const QLatin1StringView> names;
    // The names' indices ordered by length, then by index; the names of length n are
    // byLength[start[n]] up to byLength[start[n + 1]].
    std::vector<int> byLength;
    std::vector<qsizetype> start;
};

// Index of the tag name in kNames, or -1 for a name the dispatcher does not know.
int TagIndex(QStringView tagName);
QLatin1StringView TagNameAt(int index);

} // namespace TagLine
