#pragma once
// The client's own queue of texts to speak. A speech engine that is handed a new text
// while it speaks stops the old one, so a text waits here until the engine has finished
// the one before it.
#include <QObject>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>

#include "audio/AudioBounds.h"
#include "audio/SpeechLog.h"
#include "platform/Platform.h"

// A speech synthesiser as the queue sees it.
class SpeechEngine {
public:
    // Failed: reported when a text failed; as the state, there is nothing to speak with.
    // Away: there is no sound output now; a text handed over was not heard and waits, as do
    // the texts behind it, until the engine is Ready again.
    enum class State { Ready, Speaking, Failed, Away };
    virtual ~SpeechEngine() = default;
    virtual State state() const = 0;
    // Starts speaking; a text handed over while another is spoken cuts that one short.
    // `retry` counts the times the engine has already failed this text: an engine whose
    // failure depends on what it makes of a text says it a little differently, so the
    // listener hears the same words.
    virtual void say(const QString &text, int retry) = 0;
    // The engine reports each change of its state here.
    std::function<void(State)> stateChanged;
};

class SpeechQueue : public QObject, public Speaker {
    Q_OBJECT
public:
    // `startTimeoutMs`: how long a text handed over may wait for the engine to start on it
    // before the engine is taken to have passed it over (0: never, the engine watches itself and
    // reports every text's end). `recoverTimeoutMs`: how long waiting
    // texts are kept for an engine that reported an error to be ready again.
    explicit SpeechQueue(std::unique_ptr<SpeechEngine> engine, int startTimeoutMs = AudioBounds::kStartTimeoutMs,
                         int recoverTimeoutMs = AudioBounds::kRecoverTimeoutMs);
    // A text the engine fails is handed on again, up to AudioBounds::kTries tries.
    ~SpeechQueue() override;
    // A text goes to the engine in pieces (Pieces); each piece is one text to the queue.
    void say(const QString &text) override;
    // What of a text is spoken, and in which pieces: at most AudioBounds::kMostSpoken
    // characters, in pieces of at most AudioBounds::kMostPerPiece, cut at a sentence's end
    // where one lies in a piece's second half, else at a word's end.
    static QStringList Pieces(const QString &text);
    // The clock the age of waiting texts is read on, in milliseconds (a test drives its own).
    void setClock(std::function<qint64()> now) { clock = std::move(now); }
    // Texts not yet handed to the engine.
    qsizetype pending() const { return queue.size(); }
    // Nothing waits and nothing handed over is unfinished.
    bool idle() const { return queue.isEmpty() && !handedOver; }
    // There is nothing to speak with (no speech engine, no audio program): texts are let go,
    // none is kept, until the engine reports that it is ready again.
    bool failed() const { return broken; }

private:
    void engineState(SpeechEngine::State state);
    void handOver();
    void handOverLater();
    void fail();
    void giveUp();
    void dropOld();
    struct Waiting {
        QString text;
        qint64 since = 0;   // on `clock`, when it was said
        qint64 serial = 0;  // the how-manieth text queued, as the speech log names it
    };
    std::unique_ptr<SpeechEngine> engine;
    std::function<qint64()> clock;
    QList<Waiting> queue;
    qint64 lastSerial = 0;
    int frontRetries = 0;      // failures, none of it heard, of the text at the queue's front
    Waiting current;           // the text handed over
    int currentRetries = 0;
    bool handedOver = false;   // the engine has a text that it has not finished
    bool started = false;      // ... and has been seen speaking it
    bool broken = false;
    std::optional<qint64> awaySince;   // the engine has found no output since, nor spoken
    QTimer startTimeout;
    QTimer recoverTimeout;   // runs while an engine that reported an error may yet come back
};
