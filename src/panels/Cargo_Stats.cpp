#include "panels/Cargo_Stats.h"

// The job itself is parsed into the workboard's list with the cargo workboard.
bool Cargo_Stats::GetJob(const QString &text)
{
    if (text.contains(QLatin1String("Work available"), Qt::CaseInsensitive))
        return true;
    const qsizetype dot = text.indexOf(QLatin1Char('.'));
    if (dot < 0)
        return false;
    bool ok = false;
    const int number = text.first(dot).trimmed().toInt(&ok);
    return ok && number > 0;
}
