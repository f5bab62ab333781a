#pragma once
// Long server text for tests and benchmarks of lines of megabytes.
#include <QByteArray>

// Words with blanks, as a description runs; no "<", ">", "'" or "&".
inline QByteArray LongWords(qsizetype n)
{
    static const QByteArray kPattern = "the quick brown fox jumps over a lazy dog near Tau Ridge ";
    QByteArray out;
    out.reserve(n + kPattern.size());
    while (out.size() < n)
        out += kPattern;
    out.truncate(n);
    return out;
}

// `unit` over and over, at least n bytes and whole units.
inline QByteArray Repeated(const QByteArray &unit, qsizetype n)
{
    QByteArray out;
    out.reserve(n + unit.size());
    while (out.size() < n)
        out += unit;
    return out;
}
