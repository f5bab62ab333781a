#pragma once
// The made-up session's first rounds as one recorded stream after the handshake, with what
// each pane and the connection should hold once the client has handled all of it (in the
// settings `SessionShown` names).
#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

struct ReplaySession {
    QList<QByteArray> lines;      // without line ends
    QString main, story, location, scrollback;
    QByteArray clientWrites;      // every byte the client writes in answer
    int keepAlives = 0;
    QMap<QString, QString> captions;   // objectName → caption shown

    // The session's first `rounds` rounds, each at another place.
    static ReplaySession make(int rounds = 8);
    // All lines joined, each ended with CR LF, as they travel on the wire.
    QByteArray bytes() const;
};
