#pragma once
#include <QByteArray>
#include <QStringList>

// Cuts the server's byte stream into lines. CR LF, a lone CR and a lone LF each end a
// line, also when the CR ends one read and the LF starts the next. Every complete line
// is handed out as soon as its line end arrives, ending with exactly one CR; bytes map
// to characters one to one (Latin-1). An unfinished line that grows past the cap is
// handed out as a line of its own so a server can never make the buffer grow unbounded.
class LineFramer {
public:
    static constexpr qsizetype kMaxLine = 1024 * 1024;

    // Appends the complete lines found in the received bytes to `out`; returns how many.
    int feed(const QByteArray &bytes, QStringList &out);
    void reset();
    // The bytes of the unfinished line held back so far.
    qsizetype pending() const { return tail.size(); }

private:
    QByteArray tail;
    bool skipLF = false;   // the last read ended with CR: an LF that starts the next is its pair
};
