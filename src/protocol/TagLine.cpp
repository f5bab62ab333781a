#include "protocol/TagLine.h"

#include <array>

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

// The 26 tag names, in the order the dispatcher tries them.
constexpr std::array<QLatin1StringView, TagLine::kTagCount> kNames = {
    QLatin1StringView("/s-default"),      QLatin1StringView("s-default"),
    QLatin1StringView("s-new-loc"),       QLatin1StringView("s-contents"),
    QLatin1StringView("s-remove-contents"), QLatin1StringView("s-ship-stats"),
    QLatin1StringView("s-add-player"),    QLatin1StringView("s-remove-player"),
    QLatin1StringView("s-new-map"),       QLatin1StringView("s-map-info"),
    QLatin1StringView("s-add-factory"),   QLatin1StringView("s-delete-factory"),
    QLatin1StringView("s-update-infra/"), QLatin1StringView("s-tb"),
    QLatin1StringView("s-examine"),       QLatin1StringView("s-spynet"),
    QLatin1StringView("s-player-stats"),  QLatin1StringView("s-sound"),
    QLatin1StringView("s-update-workers"), QLatin1StringView("s-examine-start"),
    QLatin1StringView("s-spynet-start"),  QLatin1StringView("s-exch-buy"),
    QLatin1StringView("s-exch-sell"),     QLatin1StringView("s-exchange"),
    QLatin1StringView("s-no-op/"),        QLatin1StringView("s-rev-no-op/"),
};

// Candidates by length, so a tag name meets at most five comparisons. The names are
// all different, so trying a bucket in table order still finds the first equal name.
constexpr qsizetype kLongest = 17;
struct Buckets {
    std::array<std::array<signed char, 6>, kLongest + 1> index{};
    Buckets()
    {
        for (auto &b : index)
            b.fill(-1);
        for (int i = 0; i < TagLine::kTagCount; ++i) {
            auto &b = index[size_t(kNames[size_t(i)].size())];
            size_t k = 0;
            while (b[k] >= 0)
                ++k;
            b[k] = static_cast<signed char>(i);
        }
    }
};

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

int TagIndex(QStringView tagName)
{
    static const Buckets buckets;
    if (tagName.size() > kLongest)
        return -1;
    for (signed char i : buckets.index[size_t(tagName.size())]) {
        if (i < 0)
            break;
        if (SameName(tagName, kNames[size_t(i)]))
            return i;
    }
    return -1;
}

QLatin1StringView TagNameAt(int index)
{
    return kNames.at(size_t(index));
}

} // namespace TagLine
