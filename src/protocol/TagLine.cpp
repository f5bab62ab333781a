/*
 * Implements the word look-ups and the tag-name index declared in TagLine.h. Trimmed finds the
 * span left once brackets and white space are cut from both ends, and FirstWord and LastWord scan
 * inward from that span to the nearest separator, returning views of the line. NameIndex buckets
 * the names' indices by length with a counting pass and a running sum, so indexOf compares a word
 * only with names of its own length. TagIndex builds one index over kNames on its first call and
 * reuses it after that.
 */
#include "protocol/TagLine.h"

#include <algorithm>

namespace {

constexpr bool IsBracket(QChar c) { return c == u'<' || c == u'>'; }
constexpr bool IsSeparator(QChar c) { return c == u' ' || IsBracket(c); }
// What the trim at both ends removes once the brackets have become blanks.
bool IsTrimmed(QChar c) { return IsBracket(c) || c.isSpace(); }

struct Span {
    qsizetype begin, end;
};

Span Trimmed(QStringView line)
{
    qsizetype b = 0, e = line.size();
    while (b < e && IsTrimmed(line[b]))
        ++b;
    while (e > b && IsTrimmed(line[e - 1]))
        --e;
    return {b, e};
}

// Only A–Z are folded; the names are written in lower case, so "S-NEW-LOC" matches "s-new-loc".
char16_t AsciiLower(char16_t c) { return (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c; }

} // namespace

namespace TagLine {

QStringView FirstWord(QStringView line)
{
    const Span s = Trimmed(line);
    qsizetype i = s.begin;
    while (i < s.end && !IsSeparator(line[i]))
        ++i;
    return line.sliced(s.begin, i - s.begin);
}

QStringView LastWord(QStringView line)
{
    const Span s = Trimmed(line);
    qsizetype i = s.end;
    while (i > s.begin && !IsSeparator(line[i - 1]))
        --i;
    return line.sliced(i, s.end - i);
}

bool SameName(QStringView word, QLatin1StringView name)
{
    if (word.size() != name.size())
        return false;
    const char16_t *w = word.utf16();
    const char *n = name.data();
    for (qsizetype i = 0; i < word.size(); ++i) {
        if (AsciiLower(w[i]) != char16_t(uchar(n[i])))
            return false;
    }
    return true;
}

NameIndex::NameIndex(std::span<const QLatin1StringView> names) : names(names)
{
    qsizetype longest = 0;
    for (const QLatin1StringView &name : names)
        longest = std::max(longest, name.size());
    byLength.resize(names.size());
    for (size_t i = 0; i < names.size(); ++i)
        byLength[i] = int(i);
    // Stable, so the names of one length keep the table's order and the first equal name wins.
    std::stable_sort(byLength.begin(), byLength.end(),
                     [&](int a, int b) { return names[size_t(a)].size() < names[size_t(b)].size(); });
    // The table has longest + 2 entries, so start[n + 1] exists for the longest n. Counts go in at
    // n + 1 and the running sum turns them into starts: for name lengths 2, 2 and 3, the counts
    // [0,0,0,2,1] become [0,0,0,2,3], so length 2 covers byLength[0..2) and length 3 covers
    // byLength[2..3).
    start.assign(size_t(longest) + 2, 0);
    for (const QLatin1StringView &name : names)
        ++start[size_t(name.size()) + 1];
    for (size_t n = 1; n < start.size(); ++n)
        start[n] += start[n - 1];
}

int NameIndex::indexOf(QStringView word) const
{
    const qsizetype n = word.size();
    // A word longer than every name has no bucket; an empty word meets an empty range unless some
    // name is empty.
    if (n + 1 >= qsizetype(start.size()))
        return -1;
    for (qsizetype k = start[size_t(n)]; k < start[size_t(n) + 1]; ++k) {
        const int i = byLength[size_t(k)];
        if (SameName(word, names[size_t(i)]))
            return i;
    }
    return -1;
}

int TagIndex(QStringView tagName)
{
    static const NameIndex index(kNames);
    return index.indexOf(tagName);
}

QLatin1StringView TagNameAt(int index)
{
    return kNames.at(size_t(index));
}

} // namespace TagLine
