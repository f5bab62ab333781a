#pragma once
// The client's own queue of texts to speak. A speech engine that is handed a new text
// while it speaks stops the old one, so a text waits here until the engine has finished
// the one before it.
#include <QObject>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <memory>

#include "platform/Platform.h"

// A speech synthesiser as the queue sees it.
class SpeechEngine {
public:
    enum class State { Ready, Speaking, Failed };
    virtual ~SpeechEngine() = default;
    virtual State state() const = 0;
    // Starts speaking; a text handed over while another is spoken cuts that one short.
    virtual void say(const QString &text) = 0;
    // The engine reports each change of its state here.
    std::function<void(State)> stateChanged;
};

class SpeechQueue : public QObject, public Speaker {
    Q_OBJECT
public:
    // `startTimeoutMs`: how long a text handed over may wait for the engine to start on it
    // before the engine is taken to have passed it over. `recoverTimeoutMs`: how long waiting
    // texts are kept for an engine that reported an error to be ready again.
    explicit SpeechQueue(std::unique_ptr<SpeechEngine> engine, int startTimeoutMs = 10000,
                         int recoverTimeoutMs = 2000);
    ~SpeechQueue() override;
    void say(const QString &text) override;
    // Texts not yet handed to the engine.
    qsizetype pending() const { return queue.size(); }
    // The engine is out of use (none, or no audio device): texts are let go, none is kept,
    // until it reports that it is ready again.
    bool failed() const { return broken; }

private:
    void engineState(SpeechEngine::State state);
    void handOver();
    void handOverLater();
    void fail();
    void giveUp();
    std::unique_ptr<SpeechEngine> engine;
    QStringList queue;
    bool handedOver = false;   // the engine has a text that it has not finished
    bool started = false;      // ... and has been seen speaking it
    bool broken = false;
    QTimer startTimeout;
    QTimer recoverTimeout;   // runs while an engine that reported an error may yet come back
};
