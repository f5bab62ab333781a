#pragma once
// The vote stamp: the local wall-clock time's seconds since 1904-01-01 00:00, the count
// settings files hold.
#include <QDateTime>
#include <QString>

namespace VoteStamp {
qint64 TotalSeconds(const QDateTime &moment);
// The stamp by its value, whole or decimal; empty or not a number counts as never voted.
double Read(const QString &voted);
// The reminder is due: the last vote is more than 12 hours before the start-up moment.
bool Due(const QString &voted, const QDateTime &startup);
// The last vote is less than 12 hours before the start-up moment.
bool Recent(const QString &voted, const QDateTime &startup);
}
