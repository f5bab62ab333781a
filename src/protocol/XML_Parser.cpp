#include "protocol/XML_Parser.h"

#include <QStringView>

// These run on every line the server sends, so they scan the text directly
// and allocate only the result instead of cutting the line into lists.

namespace {

constexpr QChar kCR = u'\r';
constexpr QChar kLF = u'\n';
constexpr QChar kBlank = u' ';
constexpr QChar kDoubleQuote = u'"';
constexpr QChar kApostrophe = u'\'';

// Position of the last c in view before `end`, or -1. QStringView::lastIndexOf
// reads a negative start as "from the end", so an empty range is handled here.
qsizetype lastIndexBefore(QStringView view, QChar c, qsizetype end)
{
    return end > 0 ? view.lastIndexOf(c, end - 1) : -1;
}

} // namespace

QString XML_Parser::RemoveAngleBrackets(const QString &line) const
{
    const qsizetype n = line.size();
    const QChar *src = line.constData();
    qsizetype first = 0;
    while (first < n && src[first] != u'<' && src[first] != u'>')
        ++first;
    if (first == n)
        return line; // shares the data, nothing to copy

    QString result = line;
    QChar *dst = result.data();
    for (qsizetype i = first; i < n; ++i) {
        if (dst[i] == u'<' || dst[i] == u'>')
            dst[i] = kBlank;
    }
    return result;
}

QString XML_Parser::FindDataFromAttrib(const QString &line, const QString &key) const
{
    // The last word that begins with key decides, so walk the words from the end.
    const QStringView view(line);
    qsizetype end = view.size();
    for (;;) {
        const qsizetype blank = lastIndexBefore(view, kBlank, end);
        const qsizetype start = blank + 1;
        const QStringView word = view.sliced(start, end - start);
        if (word.startsWith(key, Qt::CaseInsensitive)) {
            const qsizetype open = word.indexOf(kDoubleQuote);
            if (open < 0)
                return QString();
            const qsizetype close = word.indexOf(kDoubleQuote, open + 1);
            const qsizetype valueEnd = close < 0 ? word.size() : close;
            return word.sliced(open + 1, valueEnd - open - 1).toString();
        }
        if (blank < 0)
            return QString();
        end = blank;
    }
}

int XML_Parser::HasElements(const QString &line) const
{
    const qsizetype n = line.size();
    const QChar *src = line.constData();
    qsizetype brackets = 0;
    qsizetype lastClose = 0; // 1-based position of the last ">", 0 when none
    for (qsizetype i = 0; i < n; ++i) {
        if (src[i] == u'<') {
            ++brackets;
        } else if (src[i] == u'>') {
            ++brackets;
            lastClose = i + 1;
        }
    }
    if (n > 0 && src[0] == u'<')
        ++brackets;

    switch (brackets) {
    case 0:
        return 50;
    case 2:
        return 52;
    case 3:
        return lastClose < n ? 51 : 53;
    case 5:
        return 54;
    default:
        return 55;
    }
}

QString XML_Parser::GetFirstElement(const QString &) const
{
    return QString();
}

QString XML_Parser::GetTextAfterFirstElement(const QString &line) const
{
    const qsizetype close = line.indexOf(u'>');
    return close < 0 ? QString() : line.sliced(close + 1);
}

QString XML_Parser::GetTextBeforeLastElement(const QString &line) const
{
    const qsizetype open = line.indexOf(u'<');
    return open < 0 ? line : line.first(open);
}

QString XML_Parser::GetTextBetweenElements(const QString &line) const
{
    const qsizetype close = line.indexOf(u'>');
    if (close < 0)
        return QString();
    const qsizetype open = line.indexOf(u'<', close + 1);
    if (open < 0)
        return line.sliced(close + 1);
    return line.sliced(close + 1, open - close - 1);
}

QString XML_Parser::StripLineFeeds(const QString &text) const
{
    if (text.isEmpty())
        return text;
    if (text.front() == kLF)
        return text.sliced(1);
    if (text.back() == kLF)
        return text.first(text.size() - 1);
    return text;
}

QString XML_Parser::FindDataFromElement(const QString &line, const QString &key) const
{
    // Fields are the pieces between apostrophes. The last field ending with
    // key decides, so walk them from the end, remembering the field after the
    // one being looked at.
    const QStringView view(line);
    qsizetype end = view.size();
    qsizetype nextStart = -1;
    qsizetype nextEnd = -1;
    for (;;) {
        const qsizetype quote = lastIndexBefore(view, kApostrophe, end);
        const qsizetype start = quote + 1;
        if (view.sliced(start, end - start).endsWith(key, Qt::CaseInsensitive)) {
            if (nextStart < 0)
                return QString(); // the last field matched: nothing follows it
            return line.sliced(nextStart, nextEnd - nextStart);
        }
        if (quote < 0)
            return QString();
        nextStart = start;
        nextEnd = end;
        end = quote;
    }
}

QString XML_Parser::StripCR(const QString &text) const
{
    if (!text.isEmpty() && text.back() == kCR)
        return text.first(text.size() - 1);
    return text;
}

bool XML_Parser::FindText(const QString &text, const QString &part) const
{
    if (part.isEmpty())
        return true;
    return text.contains(part, Qt::CaseInsensitive);
}
