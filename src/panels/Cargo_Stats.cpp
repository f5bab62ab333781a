#include "panels/Cargo_Stats.h"

const QString Cargo_Stats::SolPlanets = QStringLiteral(
    "Earth,Magellan,Selena,Mars,Venus,Mercury,Phobos,Pearl,Sumatra,Titan,Castillo,Rhea,Brass,"
    "The Lattice,Paradise,Doris,Silk");

namespace {

// Whether the text begins (after blanks) with a whole number above 0. Digits are read
// without converting them, so no length of number can overflow.
bool StartsWithNumberAboveZero(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    if (i < text.size() && text.at(i) == u'+')
        ++i;
    bool aboveZero = false;
    for (; i < text.size() && text.at(i) >= u'0' && text.at(i) <= u'9'; ++i)
        aboveZero = aboveZero || text.at(i) != u'0';
    return aboveZero;
}

// Markers are matched as written: a name that holds a marker's word in other letters
// ("Back To Earth", "HCRalloy") must not move a cut.
qsizetype Find(const QString &line, QLatin1StringView marker, qsizetype from = 0)
{
    return line.indexOf(marker, from, Qt::CaseSensitive);
}

// The characters from `begin` up to just before `end`. A field whose start marker is
// missing (begin < 0) is empty; one whose end marker is missing (end < 0) runs to the end
// of the line; one whose end lies before its start is empty. Nothing is read out of range.
QString Cut(const QString &line, qsizetype begin, qsizetype end)
{
    if (begin < 0)
        return QString();
    begin = qMin(begin, line.size());
    if (end < 0 || end > line.size())
        end = line.size();
    return end > begin ? line.mid(begin, end - begin) : QString();
}

// Where a field starts: `skip` characters after its marker, or -1 without the marker.
qsizetype After(qsizetype marker, qsizetype skip)
{
    return marker < 0 ? -1 : marker + skip;
}

// Where a field ends: one character before its marker (the blank in front of a dash is
// dropped), or -1 (the line's end) without the marker.
qsizetype Before(qsizetype marker)
{
    return marker < 0 ? -1 : qMax<qsizetype>(0, marker - 1);
}

} // namespace

bool Cargo_Stats::GetJob(const QString &text)
{
    const qsizetype dot = text.indexOf(u'.');
    if (StartsWithNumberAboveZero(dot < 0 ? QStringView(text) : QStringView(text).first(dot))) {
        const QString job = ParseJob(text);
        if (OfferJob)
            OfferJob(job);
        return true;
    }
    return text.contains(QLatin1String("Work available"), Qt::CaseInsensitive);
}

// N. From A to B - T tons of C - Ggtu Pig/tn Hhcr
QString Cargo_Stats::ParseJob(const QString &line)
{
    const qsizetype dot = line.indexOf(u'.');
    const qsizetype from = Find(line, QLatin1StringView("From"));
    const qsizetype to = Find(line, QLatin1StringView(" to "));
    const qsizetype dash = line.indexOf(u'-');
    const qsizetype tons = Find(line, QLatin1StringView(" tons "));
    const qsizetype of = Find(line, QLatin1StringView(" of "));
    const qsizetype dash2 = tons < 0 ? -1 : line.indexOf(u'-', tons);
    const qsizetype gtu = Find(line, QLatin1StringView("gtu "));
    const qsizetype ig = Find(line, QLatin1StringView("ig/tn"));
    const qsizetype hcr = Find(line, QLatin1StringView("hcr"));

    const QStringList fields{
        Cut(line, 0, dot),
        Cut(line, After(from, 5), to),
        Cut(line, After(to, 4), Before(dash)),
        Cut(line, After(dash, 2), tons),
        Cut(line, After(of, 4), Before(dash2)),
        Cut(line, After(dash2, 2), gtu),
        Cut(line, After(gtu, 4), ig),
        Cut(line, After(ig, 6), hcr),
    };
    return fields.join(u',');
}

void Cargo_Stats::ClearCurrentJob()
{
    CurrentJob.clear();
}

QStringList Cargo_Stats::JobCells(const QString &job)
{
    QStringList cells = job.split(u',');
    cells.resize(kFields);
    return cells;
}

bool Cargo_Stats::Admits(const QString &rank, const QString &from, const QString &to)
{
    if (rank != QLatin1String("Commander"))
        return true;
    // Any stretch of the list's text passes, as the board has always matched; an empty
    // name comes only from a damaged line and is no planet.
    auto inSol = [](const QString &planet) {
        return !planet.isEmpty() && SolPlanets.contains(planet, Qt::CaseInsensitive);
    };
    return inSol(from) && inSol(to);
}
