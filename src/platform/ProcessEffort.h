#pragma once

#include <QHash>
#include <QString>

// What a program has asked of the processor: for each of its threads, the time it ran or waited
// its turn to run (ns); the processor time the program has used (ms, its ended threads
// included); whether one of its threads runs or waits to run now; and whether it can run at all
// (a zombie or a stopped process cannot). Read from Linux's /proc; where nothing is known, a
// program past its bounds is stuck, as it always was.
struct ProcessEffort {
    bool runs = false;
    bool asksNow = false;
    qint64 usedMs = 0;
    QHash<qint64, qint64> askedNs;   // by thread

    // `proc` is where the kernel's process folders are (another folder only in tests).
    static ProcessEffort Of(qint64 pid, const QString &proc = QStringLiteral("/proc"));
    // What the threads asked since `before`: a thread born since counts whole, one that ended
    // takes what it asked with it (never counted against the others).
    qint64 askedSince(const QHash<qint64, qint64> &before) const;
};
