#pragma once
// A game session as the server would play it, made up rather than recorded: text and every
// kind of tag the client handles, in rounds that walk the avatar around three planets.
#include <QByteArray>
#include <QList>

struct SessionEvent {
    QList<QByteArray> lines;   // sent together, without line ends
    int pauseMs = 0;           // what a live server would wait before the next event
};

class SessionScript {
public:
    // Live: the session as it is played. Dump: what a server pours out in a battle or a market
    // crash: each round followed by three times its length of game text, and one landing only,
    // at the start (nobody lands on a planet every second).
    enum class Mix { Live, Dump };

    // The same seed gives the same bytes, so every client of a run takes the same flood.
    explicit SessionScript(quint32 seed = 1, Mix mix = Mix::Live) : state(seed ? seed : 1), mix(mix) {}

    // The next round's events; rounds go on for ever.
    QList<SessionEvent> nextRound();

private:
    quint32 next();
    int pick(int n) { return int(next() % quint32(n)); }

    QList<QByteArray> textDump(qsizetype count);

    quint32 state;
    Mix mix;
    int round = 0;
};

// How many lines of each kind a block of lines holds.
struct LineMix {
    qint64 text = 0, keepAlives = 0, tags = 0, bytes = 0;
    void add(const QByteArray &line);
    qint64 lines() const { return text + keepAlives + tags; }
};

extern const QByteArray kKeepAlive;        // the server's keep-alive probe
extern const QByteArray kKeepAliveAnswer;  // the client's answer to it
