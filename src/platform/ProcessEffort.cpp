#include "platform/ProcessEffort.h"

#include <QByteArrayView>
#include <QDir>
#include <QFile>
#include <QList>

#include <algorithm>
#include <unistd.h>

namespace {
// The fields of a /proc stat line after the name (which may hold spaces and parentheses): the
// state first. None when the file is gone (its thread or process ended).
QList<QByteArray> StatFields(const QString &file)
{
    QFile stat(file);
    if (!stat.open(QIODevice::ReadOnly))
        return {};
    const QByteArray line = stat.readAll();
    const qsizetype name = line.lastIndexOf(')');
    return name < 0 ? QList<QByteArray>{} : line.mid(name + 2).split(' ');
}
}

ProcessEffort ProcessEffort::Of(qint64 pid, const QString &proc)
{
    ProcessEffort effort;
    if (pid <= 0)
        return effort;
    const QString dir = QStringLiteral("%1/%2").arg(proc).arg(pid);
    // From the line's 14th field on, the user and system time in clock ticks.
    const QList<QByteArray> f = StatFields(dir + QStringLiteral("/stat"));
    if (f.size() < 13 || f[0].isEmpty())
        return effort;
    effort.runs = !QByteArrayView("ZXxTt").contains(f[0].at(0));
    effort.usedMs = (f[11].toLongLong() + f[12].toLongLong()) * 1000 / std::max(::sysconf(_SC_CLK_TCK), 1L);
    const QString tasks = dir + QStringLiteral("/task/");
    for (const QString &task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        // The kernel adds a thread's wait to these only when it gets the processor: a thread
        // starved for seconds shows nothing of it until then, but its state says it waits.
        const QList<QByteArray> t = StatFields(tasks + task + QStringLiteral("/stat"));
        // A thread listed a moment ago and gone now was on the processor in between: a thread
        // runs to end. (Without this, a look made as one thread hands its work to the next
        // could find the first gone, the next not yet listed and the one that joins them
        // asleep, and take a working program for a stuck one.)
        if (t.isEmpty() || t[0] == "R")
            effort.asksNow = true;
        QFile sched(tasks + task + QStringLiteral("/schedstat"));
        if (!sched.open(QIODevice::ReadOnly))
            continue;
        const QList<QByteArray> n = sched.readAll().split(' ');
        if (n.size() >= 2)
            effort.askedNs.insert(task.toLongLong(), n[0].toLongLong() + n[1].toLongLong());
    }
    return effort;
}

qint64 ProcessEffort::askedSince(const QHash<qint64, qint64> &before) const
{
    qint64 asked = 0;
    for (auto t = askedNs.cbegin(); t != askedNs.cend(); ++t)
        asked += std::max<qint64>(0, t.value() - before.value(t.key(), 0));
    return asked;
}
