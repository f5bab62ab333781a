#pragma once
// Sound and speech through the client's audio program (quillonx-audio, src/audio/), a child
// process spoken to over a pipe in the lines of audio/AudioLines.h. The window's process
// never opens an audio output and never waits on one: it writes a line and goes on, and the
// answers arrive as events. A program that hangs, dies or finds no output is ended and, when
// something is next to be heard, a fresh one started after a back-off, with a fresh
// connection to whatever audio server is there by then.
#include "audio/AudioBounds.h"
#include "audio/AudioLines.h"
#include "platform/Platform.h"
#include "platform/SpeechQueue.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QObject>
#include <QTimer>

class QProcess;

// The one audio program of the client: started when something is to be heard, ended with
// the client.
class AudioProgram : public QObject {
    Q_OBJECT
public:
    // `path`: the program to run; the client's own lies beside its executable.
    explicit AudioProgram(QString path);
    ~AudioProgram() override;
    static QString DefaultPath();

    // A program runs, one having been started now if none did; false while the back-off
    // after a program's trouble lasts, and when there is no program to run.
    bool open();
    void send(const QByteArray &line);
    // An answer of the running program is due (a sound was handed to it): one that stays
    // silent past its bound is stuck, and is ended as if it had ended by itself.
    void awaitAnswer();
    // The running program is of no more use (it hangs, or has no output): it is ended, and
    // none is started until the back-off is over.
    void discard();
    // The running program is past a bound of its own (an answer, a text's start or end, each
    // stretched by `allowed`): whether it is slow rather than stuck. A starved machine gives
    // it little time, but it asks for the processor (a thread waits to run as it is looked at,
    // or its threads asked kAskedShareOfLook of the time since it last got on or was looked at)
    // and has not spun through kMostWorkMs of it since it last got on (`gotOn`); one blocked,
    // or idle while it should speak, is stuck.
    bool slow();
    // Answers the running program has written, still in the pipe, are read now (never waiting
    // for more): true when there were any. A watch past its bound hears them before it judges.
    bool catchUp();
    // The running program is stuck (`why`, for the speech log): it is discarded, and its
    // successor given twice its time.
    void overdue(const char *why);
    // A bound of the running program's, in the time given it (kMostPatience).
    int allowed(int ms) const { return ms * patience; }
    // The running program started, ended or failed a text: it got on with its work.
    void gotOn();
    // Something was heard: the next trouble waits the shortest back-off again.
    void healthy() { backOffMs = AudioBounds::kFirstBackOffMs; }
    // A text was heard whole: the machine keeps up, and a program is given its bounds as they are.
    void keptUp() { patience = 1; }
    bool away() const { return backOff.isActive(); }
    // The back-off under way followed a program that found no sound output.
    void foundNoOutput() { noOutput = true; }
    bool outputMissing() const { return noOutput; }
    bool missing() const { return noProgram; }
    // A sound that every program is given as it starts (the files were checked by the client).
    void loadSound(const QString &name, const QString &path);
    // What the program writes on its standard error goes to this file instead of nowhere
    // (the speech check records flite's log through it; the client never calls it).
    void setErrorFile(const QString &path) { errorFile = path; }

Q_SIGNALS:
    void answered(const QByteArray &line);
    void ended();   // the running program ended or was ended
    void back();    // the back-off is over: a program may be started again

private:
    void read();
    void lookFrom();   // the next look at the running program judges it from now
    void programEnded();
    void troubled();
    void endAll();
    QString path;
    QString errorFile;
    QProcess *process = nullptr;
    QList<QProcess *> dying;   // ended, not yet reaped
    AudioLines::Reader lines;
    QHash<QString, QString> sounds;
    QTimer backOff;
    QTimer answerDue;
    bool answeredYet = false;   // the running program has said anything since it started
    int backOffMs = AudioBounds::kFirstBackOffMs;
    int patience = 1;           // times the bounds a program is given
    bool noOutput = false;      // the last trouble was a program without a sound output
    qint64 answersRead = 0;
    bool noProgram = false;
    qint64 pid = 0;             // the running program's, kept for the log once it has ended
    // What the running program's threads had asked of the processor (ns) when it was last
    // looked at, and when
    QHash<qint64, qint64> askedAtLook;
    qint64 lookedAt = 0;
    bool slowAtLook = false;
    qint64 usedAtGotOn = 0;     // the processor time it had used (ms) when it last got on
};

// The speech engine the queue drives: the audio program's, watched.
class AudioSpeechEngine : public QObject, public SpeechEngine {
    Q_OBJECT
public:
    explicit AudioSpeechEngine(std::shared_ptr<AudioProgram> program);
    State state() const override;
    void say(const QString &text, int retry) override;
    // The rate a text is said at after `retry` failures: a step too small to hear that
    // changes the length of the sound the engine makes.
    static double RetryRate(int retry) { return AudioBounds::kRetryRateStep * retry; }

private:
    void answer(const QByteArray &line);
    void lost(State report);
    void report(State s);
    std::shared_ptr<AudioProgram> program;
    QByteArray current;    // the id of the text under way, empty when none
    qint64 lastId = 0;
    QString currentText;
    double currentRate = 0;
    bool heardShort = false;   // the text under way was heard short once already
    bool noSpeech = false;
    QTimer silence;    // runs while an answer of the program is due
    QTimer starting;   // from the hand-over until the text has started
    QTimer heard;      // runs while a started text is heard
};

// The speech queue of the program, on the audio program's engine.
class AudioSpeaker : public SpeechQueue {
    Q_OBJECT
public:
    // No start limit of the queue's own: the engine watches the program and ends every text
    // it hands over, and a slow program is waited for as long as it works.
    explicit AudioSpeaker(std::shared_ptr<AudioProgram> program)
        : SpeechQueue(std::make_unique<AudioSpeechEngine>(std::move(program)), 0)
    {
    }
};

// A sound belongs to its moment: one played while the audio program is away is dropped.
class AudioSoundPlayer : public SoundPlayer {
public:
    explicit AudioSoundPlayer(std::shared_ptr<AudioProgram> program) : program(std::move(program)) {}
    void load(const QString &name, const QString &path) override;
    void play(const QString &name) override;

private:
    std::shared_ptr<AudioProgram> program;
    QSet<QString> loaded;
};
