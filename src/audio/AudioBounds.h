#pragma once
// How long the client lets its audio program and its speech take, how often it tries, and how
// much it gives them, each with its reason, in one place: the client (platform/AudioProgram,
// platform/SpeechQueue), the audio program and the test's stand-in all read these. Every bound
// is far beyond what a sound program needs on a busy machine, and short enough that a program
// stuck in the audio layer costs an alert seconds, never the rest of the session.
#include <QString>

#include <algorithm>

namespace AudioBounds {

// A program that speaks says so this often; it says nothing else while a text is under way.
inline constexpr int kAliveMs = 500;

// From the start of a program to its first answer: a fresh program loads Qt's audio layer and
// flite's voices first, slowly on a busy machine (seconds at nice 19 beside a build).
inline constexpr int kFirstAnswerMs = 10000;

// A running program that falls silent this long (eight `alive`s missed) is stuck.
inline constexpr int kSilentMs = 8 * kAliveMs;

// In the program: flite reports a failed text's error just after its Ready, so a text's end
// waits this long for one; an error this soon after the start comes before a word is heard.
inline constexpr int kErrorAfterReadyMs = 250;
inline constexpr int kUnheardMs = 500;

// In the program: a starved flite errs as it writes a text's last block and reports Ready once
// its thread is done with the text, a moment later (seconds at nice 19 on a starved machine);
// the next text waits for that Ready, or this long for an engine that never says it.
inline constexpr int kErrorToReadyMs = 10000;

// From the hand-over of a text to its `started`, whatever else the program says: flite starts
// on a text within a second, a fresh program within its first answer. `alive` proves that the
// program runs, not that the text is under way; one that never starts it is replaced.
inline constexpr int kStartWithinMs = kFirstAnswerMs;

// A program past one of these bounds is looked at before it is replaced: one that asked for the
// processor (ran, or waited its turn to run) for at least this share of the time since it last
// got on or was looked at, or that waits its turn as it is looked at, is slow, not stuck, and is
// looked at again after kSilentMs. (The kernel counts a thread's wait only once it runs, so a
// short while may show none of a starved program's asking: what it is doing now tells.) At nice 19 beside a busy loop
// on every core a program gets a fraction of a percent of a processor and needs minutes to load
// flite's voices, but it waits its turn all that time; one blocked in the audio layer, or that
// never starts a text or never ends one, asks for next to nothing.
inline constexpr int kAskedShareOfLook = 4;   // a quarter

// Looks at a program less than this apart are one look, and the first one's judgement holds:
// the watches past their bounds at one moment (its silence, a text's start or end, a sound's
// answer) share it, and one just after the program got on finds it slow, not stuck. A shorter
// look shows nothing: a starved thread's wait reaches its counters only when it next runs.
inline constexpr qint64 kShortestLookNs = 100'000'000;   // 100 ms

// ... unless it has used this much processor time since it was handed its text or started (or
// last started, ended or failed one) without doing so: a fresh program loads Qt's audio layer and
// flite's voices in about a second of it, flite makes a piece of kMostPerPiece characters in a few
// (three times that in the sanitizer build); one that spends this much is spinning, stuck.
inline constexpr int kMostWorkMs = 30000;

// A program replaced for being past its bounds (it showed no sign of work: it may be waiting on
// an audio server or a disk as starved as itself) gives its successor twice its time, up to this
// many times the bounds above (a first answer then waits 80 s), until a text is heard whole. So a
// slow machine delays speech but never silences it, and a program truly stuck costs the alerts
// behind it at most about a minute and a half each time.
inline constexpr int kMostPatience = 8;

// After a program's trouble (it ended, was stuck, found no output) the next one starts only
// after a back-off, 250 ms doubling to 3 s: a server that is back is heard from within about
// 4 s, and no server costs one short-lived process every 3 s while texts wait.
inline constexpr int kFirstBackOffMs = 250;
inline constexpr int kMostBackOffMs = 3000;

// Flite says about 13 characters a second; these bound a text at the rate it is said at (0
// and up, the retries' small steps), counting what the engine voices: the letters and digits
// of ASCII. A line of dashes says nothing, and flite's English voice skips the letters beyond
// ASCII (accented Latin-1 letters, the bytes 0x80-0xFF) or says them at once: counted, they
// made a text said whole look cut short.
inline int SpokenCharacters(const QString &text)
{
    return int(std::count_if(text.cbegin(), text.cend(), [](QChar c) {
        return c.unicode() < 0x80 && c.isLetterOrNumber();
    }));
}

// How long a started text may be heard before the program is taken to be stuck in it: far
// longer than flite takes, with room for a busy machine.
inline int HeardWithinMs(const QString &text, double rate)
{
    const double msPerCharacter = 150 / (1 + std::max(0.0, rate));
    return 5000 + int(msPerCharacter * double(text.size()));
}

// A text heard for less than this was cut short (its output lost under it, an engine error
// mid-way): more than twice flite's pace, which no whole text reaches. A text is said again
// for being short once at most: heard short a second time, it counts as heard.
inline int ShortestHeardMs(const QString &text, double rate)
{
    const double msPerCharacter = 1000.0 / 30 / (1 + std::max(0.0, rate));
    return int(msPerCharacter * SpokenCharacters(text));
}

// A text is spoken in pieces of at most about this many characters, each cut at a sentence
// or word end: the engine synthesises a piece at once (a megabyte took flite minutes and a
// gigabyte of memory, and its output broke off after a few seconds of 10,000 characters),
// and each piece is heard whole or said again.
inline constexpr int kMostPerPiece = 1000;

// Speech of one text stops after this many characters (about five minutes; the rest stands in
// its pane), so no text holds up the alerts behind it for long.
inline constexpr int kMostSpoken = 4000;

// How many times a text the engine fails is handed to it before it is let go. Flite (Qt 6.4)
// fails about one text in five: one whose sound fills its last 640-byte block exactly, for
// which it writes an empty block and takes the nothing written for an error, before the sound
// output has played any of it. The same text fails the same way again; said a little
// differently it is spoken (of 47 alerts measured, every one by its fourth try). An audio
// program that dies or hangs in a text fails it too, once for each time the audio server goes
// away under it. Beyond this many tries an engine that fails the text every time must not
// hold up every later one.
inline constexpr int kTries = 10;

// Each retry says the text this much faster (of the engine's rate, -1 to 1): a step too small
// to hear that changes the length of the sound the engine makes, and with it the last block
// flite fails on.
inline constexpr double kRetryRateStep = 0.02;

// A speech queue's own defaults: how long a text handed over may wait for the engine to start
// on it before the engine is taken to have passed it over (an engine starts within a second),
// and how long waiting texts are kept for an engine that reported an error to be ready again
// (one that fails a single text is ready a moment later).
inline constexpr int kStartTimeoutMs = 10000;
inline constexpr int kRecoverTimeoutMs = 2000;


// An alert belongs to its moment: a text that has waited longer than this for an audio
// server is let go, so after an outage the player hears the last minute, not an hour.
inline constexpr int kMostWaitForServerMs = 60000;

// As the client ends, the programs it killed are reaped within this, all of them together: a
// killed program ends at once unless the kernel holds it in the audio layer, and one held is
// left to end with the client rather than hold up its end.
inline constexpr int kReapWithinMs = 1000;

// The largest sound file the client reads and hands to its program: a short effect is a few
// hundred kilobytes; a minute and a half of CD sound fits.
inline constexpr qint64 kMostSoundBytes = qint64(16) << 20;

}
