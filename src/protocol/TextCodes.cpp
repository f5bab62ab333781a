#include "protocol/TextCodes.h"

#include "protocol/XML_Parser.h"

#include <QLatin1StringView>

namespace {

bool At(QStringView text, qsizetype i, QLatin1StringView what)
{
    return text.sliced(i).startsWith(what);
}

} // namespace

QString ReplacePunctuationCodes(const QString &text)
{
    qsizetype first = text.indexOf(u'&');
    if (first < 0)
        return text;

    // One walk gives what the five passes give in their order ("&quot;", "&amp;",
    // "&apos;", "&lt;", "&gt;"): an entity holds no "&" but its first, so each "&" of the
    // text starts at most one match, and only the "&" that "&amp;" leaves can start another,
    // for the three passes that come after it. Five passes over a line of a million
    // entities would copy it five times and search it a million times each.
    const QStringView in(text);
    const qsizetype n = in.size();
    QString out;
    out.reserve(n);
    out.append(in.first(first));
    for (qsizetype i = first; i < n;) {
        if (in[i] != u'&') {
            const qsizetype next = in.indexOf(u'&', i);
            const qsizetype end = next < 0 ? n : next;
            out.append(in.sliced(i, end - i));
            i = end;
            continue;
        }
        if (At(in, i, QLatin1StringView("&quot;"))) {
            out.append(u'"');
            i += 6;
            continue;
        }
        // Where the text after this "&" starts, or after the "&" that "&amp;" leaves.
        const qsizetype after = i + (At(in, i, QLatin1StringView("&amp;")) ? 5 : 1);
        if (At(in, after, QLatin1StringView("apos;"))) {
            out.append(u'\'');
            i = after + 5;
        } else if (At(in, after, QLatin1StringView("lt;"))) {
            out.append(u'<');
            i = after + 3;
        } else if (At(in, after, QLatin1StringView("gt;"))) {
            out.append(u'>');
            i = after + 3;
        } else {
            out.append(u'&');
            i = after;
        }
    }
    return out;
}

QString StripAngleBrackets(const QString &text)
{
    return XML_Parser().RemoveAngleBrackets(text);
}
