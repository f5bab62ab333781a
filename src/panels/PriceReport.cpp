#include "panels/PriceReport.h"

#include <QStringList>

PriceReport ParsePriceReport(const QString &line)
{
    // Words are cut at every single blank, so two blanks in a row make an empty word.
    const QStringList words = line.split(QLatin1Char(' '));
    QString prefix;
    qsizetype anchor = 0;   // the number of words before the first "is"
    for (qsizetype i = 0; i < words.size(); ++i) {
        // Matched as written: a planet named "Is Land" is no anchor.
        if (words.at(i) == QLatin1String("is")) {
            anchor = i;
            break;
        }
        prefix += QLatin1Char(' ') + words.at(i);
    }
    auto word = [&words](qsizetype number) {   // numbered from 1
        return number >= 1 && number <= words.size() ? words.at(number - 1) : QString();
    };

    PriceReport r;
    r.System = prefix.section(QLatin1Char(':'), 0, 0);
    r.Planet = prefix.contains(QLatin1Char(':')) ? prefix.section(QLatin1Char(':'), 1, 1).trimmed() : QString();
    r.Tons = word(anchor + 3);
    const QString price = word(anchor + 6);
    const qsizetype cut = price.indexOf(QLatin1Char('i'));
    r.Price = cut < 0 ? price : price.first(cut);
    return r;
}

double LeadingValue(const QString &text, bool *isNumber)
{
    qsizetype end = 0;
    if (end < text.size() && (text.at(end) == u'-' || text.at(end) == u'+'))
        ++end;
    const qsizetype digitsFrom = end;
    auto digits = [&] {
        while (end < text.size() && text.at(end) >= u'0' && text.at(end) <= u'9')
            ++end;
    };
    digits();
    const bool whole = end > digitsFrom;
    if (end < text.size() && text.at(end) == u'.') {
        const qsizetype dot = end++;
        digits();
        if (end == dot + 1)   // a dot with no digits after it is not part of the number
            end = dot;
    }
    const bool found = whole || end > digitsFrom + 1;
    if (isNumber)
        *isNumber = found;
    // Only ASCII digits, a sign and one dot reach the conversion: it cannot fail or give NaN.
    return found ? text.first(end).toDouble() : 0.0;
}

int CompareCells(const QString &a, const QString &b)
{
    bool aNumber = false, bNumber = false;
    const double x = LeadingValue(a, &aNumber);
    const double y = LeadingValue(b, &bNumber);
    if (aNumber != bNumber)
        return aNumber ? -1 : 1;
    if (aNumber && x != y)
        return x < y ? -1 : 1;
    if (const int folded = a.compare(b, Qt::CaseInsensitive))
        return folded < 0 ? -1 : 1;
    return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
}
