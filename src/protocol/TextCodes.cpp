#include "protocol/TextCodes.h"

#include "protocol/XML_Parser.h"

#include <QLatin1StringView>

namespace {

// One pass: every occurrence of entity, left to right, becomes replacement.
// The scan resumes just after the replaced entity, so a character produced
// here is never part of another match in this pass.
void decodePass(QString &text, QLatin1StringView entity, QChar replacement)
{
    qsizetype found = text.indexOf(entity);
    if (found < 0)
        return;

    const qsizetype n = text.size();
    const qsizetype step = entity.size();
    QString out;
    out.reserve(n);
    qsizetype from = 0;
    while (found >= 0) {
        out.append(QStringView(text).sliced(from, found - from));
        out.append(replacement);
        from = found + step;
        found = text.indexOf(entity, from);
    }
    out.append(QStringView(text).sliced(from));
    text = std::move(out);
}

} // namespace

QString ReplacePunctuationCodes(const QString &text)
{
    if (!text.contains(u'&'))
        return text;

    // The order matters: "&amp;" is decoded after "&quot;" but before the
    // others, so an escaped ampersand can still form "&lt;", "&gt;" or "&apos;".
    QString result = text;
    decodePass(result, QLatin1StringView("&quot;"), u'"');
    decodePass(result, QLatin1StringView("&amp;"), u'&');
    decodePass(result, QLatin1StringView("&apos;"), u'\'');
    decodePass(result, QLatin1StringView("&lt;"), u'<');
    decodePass(result, QLatin1StringView("&gt;"), u'>');
    return result;
}

QString StripAngleBrackets(const QString &text)
{
    return XML_Parser().RemoveAngleBrackets(text);
}
