#pragma once
// A game session as the server would play it, made up rather than recorded: text and every
// kind of tag the client handles, with stray lines a real server lets through, in rounds that
// walk the avatar along a street of ten places on each of three planets while players of a
// pool of sixteen come and go.
//
// One script serves everything that needs a session: the loopback server plays it at a live
// pace for soaks and pours it out for floods, and the tests and benchmarks replay its first
// rounds with what the client must show for them. A new tag goes into the made-up game here.
#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

struct SessionEvent {
    QList<QByteArray> lines;   // sent together, without line ends
    int pauseMs = 0;           // what a live server would wait before the next event
};

// What a client shows and answers for the session's lines, with "Display Server Stream" and
// "Display Client Stream" on, "Suppress Blank Lines" and "Desc to Main" off, no capture
// running, no friends, no tight-beam partner, and the handshake just completed.
struct SessionShown {
    QString main, story, location, scrollback;
    QByteArray clientWrites;   // every byte the client writes in answer
    int keepAlives = 0;
    // What a tag shows outside the panes: the caption a control (by its objectName) shows
    // once the lines are handled, as the player reads it.
    QMap<QString, QString> captions;
};

class SessionScript {
public:
    // Live: the session as it is played. Dump: what a server pours out in a battle or a market
    // crash: each round followed by three times its length of game text, and one landing only,
    // at the start (nobody lands on a planet every second).
    enum class Mix { Live, Dump };

    // The same seed gives the same bytes, so every client of a run takes the same flood.
    // With `shown`, what the client shows for each line is added to it as the line is made.
    explicit SessionScript(quint32 seed = 1, Mix mix = Mix::Live, SessionShown *shown = nullptr)
        : state(seed ? seed : 1), mix(mix), shown(shown)
    {
    }

    // The next round's events; rounds go on for ever.
    QList<SessionEvent> nextRound();

private:
    quint32 next();
    int pick(int n) { return int(next() % quint32(n)); }

    // Starts an event that a live server follows with a pause of `minPause` to `maxPause` ms.
    void event(int minPause, int maxPause);
    // A line the server sends; its raw copy reaches the scrollback pane first.
    void recv(const QByteArray &line);
    // Text the main pane takes (a price line only within a remote price report); the story
    // pane takes a copy of it.
    void main(const QString &text);
    void story(const QString &text);
    // A tag the client does not know, which it reports in the scrollback pane.
    void unknown(const QByteArray &line);
    // The caption a control shows from now on.
    void caption(const char *control, const QString &text);
    void keepAlive();

    void landing(const QByteArray &planet, int k);
    void location(const QByteArray &planet, int k);
    void stats();
    void players(const QByteArray &planet, int k);
    void strayLines(int k);
    void exchange(const QByteArray &planet, int k);
    void comms();
    void workBoard(const QByteArray &planet);
    void keepAlives();
    QList<QByteArray> textDump(qsizetype count);

    quint32 state;
    Mix mix;
    SessionShown *shown;
    int round = 0;
    bool located = false;        // a location has come: the client no longer looks on its own
    bool remotePrices = false;   // within a remote price report
    QList<SessionEvent> events;  // the round being made
};

// How many lines of each kind a block of lines holds.
struct LineMix {
    qint64 text = 0, keepAlives = 0, tags = 0, bytes = 0;
    void add(const QByteArray &line);
    qint64 lines() const { return text + keepAlives + tags; }
};

extern const QByteArray kKeepAlive;        // the server's keep-alive probe
extern const QByteArray kKeepAliveAnswer;  // the client's answer to it
