#include "alerts/VoteStamp.h"

#include <cmath>

namespace VoteStamp {
namespace {
constexpr qint64 kHalfDay = 43200;
constexpr qint64 kDay = 86400;
}

qint64 TotalSeconds(const QDateTime &moment)
{
    // The local date and time as they read, counted from the epoch's date: a zone's history
    // (its old offsets, a summer hour) would move a stamp against the ones settings files hold.
    const QDateTime local = moment.toLocalTime();
    return QDate(1904, 1, 1).daysTo(local.date()) * kDay + local.time().msecsSinceStartOfDay() / 1000;
}

double Read(const QString &voted)
{
    // Older clients wrote the count as a decimal, "3865752000.0" or "3.879986e+9".
    bool ok = false;
    const double stamp = voted.trimmed().toDouble(&ok);
    return ok && std::isfinite(stamp) ? stamp : 0;
}

// Due and Recent are strict both ways: a stamp exactly 12 hours old is neither.
bool Due(const QString &voted, const QDateTime &startup)
{
    return Read(voted) < double(TotalSeconds(startup) - kHalfDay);
}

bool Recent(const QString &voted, const QDateTime &startup)
{
    return double(TotalSeconds(startup) - kHalfDay) < Read(voted);
}
}
