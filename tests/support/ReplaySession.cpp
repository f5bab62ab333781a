/*
 * Runs a SessionScript seeded with 1 for the given number of rounds and gathers every event's
 * lines into one list. It then copies what the script recorded in its SessionShown into the
 * expected panes, client writes, keep-alive count and captions.
 */
#include "support/ReplaySession.h"

#include "session/SessionScript.h"

ReplaySession ReplaySession::make(int rounds)
{
    SessionShown shown;
    SessionScript script(1, SessionScript::Mix::Live, &shown);
    ReplaySession s;
    for (int k = 0; k < rounds; ++k)
        for (const SessionEvent &e : script.nextRound())
            s.lines += e.lines;
    s.main = shown.main;
    s.story = shown.story;
    s.location = shown.location;
    s.scrollback = shown.scrollback;
    s.clientWrites = shown.clientWrites;
    s.keepAlives = shown.keepAlives;
    s.captions = shown.captions;
    return s;
}

QByteArray ReplaySession::bytes() const
{
    QByteArray all;
    for (const QByteArray &l : lines)
        all += l + "\r\n";
    return all;
}
