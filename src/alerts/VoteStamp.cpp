#include "alerts/VoteStamp.h"

namespace VoteStamp {
namespace {
constexpr qint64 kHalfDay = 43200;
}

qint64 TotalSeconds(const QDateTime &moment)
{
    return QDateTime(QDate(1904, 1, 1), QTime(0, 0)).secsTo(moment);
}

qint64 Read(const QString &voted)
{
    bool ok = false;
    const qint64 stamp = voted.trimmed().toLongLong(&ok);
    return ok ? stamp : 0;
}

// Due and Recent are strict both ways: a stamp exactly 12 hours old is neither.
bool Due(const QString &voted, const QDateTime &startup)
{
    return Read(voted) < TotalSeconds(startup) - kHalfDay;
}

bool Recent(const QString &voted, const QDateTime &startup)
{
    return TotalSeconds(startup) - kHalfDay < Read(voted);
}
}
