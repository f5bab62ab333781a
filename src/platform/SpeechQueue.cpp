#include "platform/SpeechQueue.h"

#include "audio/AudioBounds.h"

#include <QDeadlineTimer>

#include <utility>

namespace {
// Where a piece of at most `most` characters from `from` ends: after a sentence's end in its
// second half, else at a word's end, else (one endless word) at `most`, never inside a
// character's surrogate pair.
qsizetype PieceEnd(const QString &text, qsizetype from, qsizetype most, bool sentence)
{
    const qsizetype limit = from + most;
    if (limit >= text.size())
        return text.size();
    const auto cutAt = [&](auto fits) -> qsizetype {
        for (qsizetype end = limit; end > from + most / 2; --end)
            if (text.at(end).isSpace() && fits(text.at(end - 1)))
                return end;
        return -1;
    };
    if (sentence) {
        const qsizetype end = cutAt([](QChar c) { return c == u'.' || c == u'!' || c == u'?' || c == u';'; });
        if (end > 0)
            return end;
    }
    const qsizetype end = cutAt([](QChar c) { return !c.isSpace(); });
    if (end > 0)
        return end;
    return text.at(limit - 1).isHighSurrogate() ? limit - 1 : limit;
}
}

SpeechQueue::SpeechQueue(std::unique_ptr<SpeechEngine> speechEngine, int startTimeoutMs,
                         int recoverTimeoutMs)
    : engine(std::move(speechEngine))
{
    clock = [] { return QDeadlineTimer::current().deadline(); };
    recoverTimeout.setSingleShot(true);
    recoverTimeout.setInterval(recoverTimeoutMs);
    connect(&recoverTimeout, &QTimer::timeout, this, &SpeechQueue::giveUp);
    startTimeout.setSingleShot(true);
    startTimeout.setInterval(startTimeoutMs);
    connect(&startTimeout, &QTimer::timeout, this, [this] {
        if (handedOver && !started) {
            handedOver = false;
            handOver();
        }
    });
    if (!engine) {
        broken = true;
        return;
    }
    engine->stateChanged = [this](SpeechEngine::State state) { engineState(state); };
    if (engine->state() == SpeechEngine::State::Failed)
        broken = true;
}

SpeechQueue::~SpeechQueue()
{
    // The engine may report while it winds down; nothing here is left to hear it.
    if (engine)
        engine->stateChanged = nullptr;
}

QStringList SpeechQueue::Pieces(const QString &text)
{
    if (text.size() <= AudioBounds::kMostPerPiece)
        return {text};
    const QString spoken = text.left(PieceEnd(text, 0, AudioBounds::kMostSpoken, false));
    QStringList pieces;
    for (qsizetype from = 0; from < spoken.size();) {
        const qsizetype end = PieceEnd(spoken, from, AudioBounds::kMostPerPiece, true);
        const QString piece = spoken.mid(from, end - from).trimmed();
        if (!piece.isEmpty())
            pieces.append(piece);
        from = end;
    }
    return pieces;
}

void SpeechQueue::say(const QString &text)
{
    if (broken || text.trimmed().isEmpty())
        return;
    const qint64 now = clock();
    for (const QString &piece : Pieces(text)) {
        queue.append({piece, now, ++lastSerial});
        qCDebug(lcSpeech) << "queued" << lastSerial << piece.left(60);
    }
    handOver();
}

void SpeechQueue::dropOld()
{
    // Only while no output is found: a text waiting behind others that are heard is kept.
    if (!awaySince)
        return;
    const qint64 now = clock();
    // The queue runs oldest first: what goes is at its front, the tries counted with it.
    const auto old = queue.removeIf([&](const Waiting &w) {
        const bool tooOld = now - std::max(w.since, *awaySince) > AudioBounds::kMostWaitForServerMs;
        if (tooOld)
            qCDebug(lcSpeech) << "dropped" << w.serial << "after waiting for an output";
        return tooOld;
    });
    if (old > 0)
        frontRetries = 0;
}

void SpeechQueue::handOver()
{
    dropOld();
    if (broken || handedOver || queue.isEmpty())
        return;
    switch (engine->state()) {
    case SpeechEngine::State::Ready:
        break;
    case SpeechEngine::State::Speaking:
        return;   // the engine says when it is ready
    case SpeechEngine::State::Away:
        if (!awaySince)
            awaySince = clock();
        return;
    case SpeechEngine::State::Failed:
        fail();
        return;
    }
    // The engine takes a moment to start: until it has spoken this text and is ready again,
    // nothing else is handed over, or it would cut this one short.
    handedOver = true;
    started = false;
    if (startTimeout.interval() > 0)
        startTimeout.start();
    current = queue.takeFirst();
    currentRetries = std::exchange(frontRetries, 0);
    qCDebug(lcSpeech) << "handed" << current.serial << "try" << currentRetries + 1;
    engine->say(current.text, currentRetries);
}

void SpeechQueue::handOverLater()
{
    // Not from inside the engine's own report: the engine may still be winding down.
    QMetaObject::invokeMethod(this, &SpeechQueue::handOver, Qt::QueuedConnection);
}

void SpeechQueue::engineState(SpeechEngine::State state)
{
    switch (state) {
    case SpeechEngine::State::Speaking:
        // An output is there: what waited too long for it goes now, the rest is heard.
        dropOld();
        awaySince.reset();
        if (handedOver) {
            started = true;
            startTimeout.stop();
        }
        break;
    case SpeechEngine::State::Ready:
        // An engine back from an error speaks again.
        broken = false;
        recoverTimeout.stop();
        // A Ready before the engine has started on the text handed over is not its end.
        if (handedOver && !started)
            break;
        if (handedOver)
            qCDebug(lcSpeech) << "heard" << current.serial;
        handedOver = false;
        handOverLater();
        break;
    case SpeechEngine::State::Failed:
        // A failed text goes back to the front and is handed on once the engine is ready
        // again (flite reports Ready straight after such an error and takes it at once).
        if (handedOver && currentRetries + 1 < AudioBounds::kTries) {
            queue.prepend(current);
            frontRetries = currentRetries + 1;
            qCDebug(lcSpeech) << "failed" << current.serial << "to be said again";
        } else if (handedOver) {
            qCDebug(lcSpeech) << "let go" << current.serial << "after" << AudioBounds::kTries << "tries";
        }
        fail();
        break;
    case SpeechEngine::State::Away:
        // Not the text's fault: it waits, with its tries, for an output to come back, for
        // a while.
        if (!awaySince)
            awaySince = clock();
        if (handedOver) {
            qCDebug(lcSpeech) << "waits" << current.serial << "for an output";
            queue.prepend(current);
            frontRetries = currentRetries;
            handedOver = false;
            startTimeout.stop();
        }
        break;
    }
}

void SpeechQueue::fail()
{
    // An error ends the text under way only: engines report one for a single text and are
    // ready again a moment later, and the texts behind it wait for that.
    handedOver = false;
    startTimeout.stop();
    if (!broken && !recoverTimeout.isActive())
        recoverTimeout.start();
}

void SpeechQueue::giveUp()
{
    // No engine or no audio device: it stays in error, nothing can be spoken, and waiting
    // texts would pile up. It may still come back, and then speaks again.
    if (engine->state() != SpeechEngine::State::Failed) {
        handOver();
        return;
    }
    broken = true;
    qCDebug(lcSpeech) << "let go" << queue.size() << "waiting texts: nothing to speak with";
    queue.clear();
    frontRetries = 0;
}
