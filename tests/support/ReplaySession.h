#pragma once
// A recorded-style in-game session: what the server sends after the handshake, and what
// each pane and the connection should hold once the client has handled all of it (with
// "Display Server Stream" and "Display Client Stream" on, "Suppress Blank Lines" and
// "Desc to Main" off, no capture running, and the handshake just completed).
#include <QByteArray>
#include <QList>
#include <QString>

struct ReplaySession {
    QList<QByteArray> lines;      // without line ends
    QString main, story, location, scrollback;
    QByteArray clientWrites;      // every byte the client writes in answer
    int keepAlives = 0;

    // `rounds` rounds of the same few dozen lines, each round at another location.
    static ReplaySession make(int rounds = 8);
    // All lines joined, each ended with CR LF, as they travel on the wire.
    QByteArray bytes() const;
};
