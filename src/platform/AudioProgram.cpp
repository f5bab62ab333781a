#include "platform/AudioProgram.h"

#include "platform/ProcessEffort.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QProcess>

#include <algorithm>
#include <utility>

namespace {
qint64 NowNs()
{
    return QDeadlineTimer::current().deadlineNSecs();
}
}

AudioProgram::AudioProgram(QString program) : path(std::move(program))
{
    backOff.setSingleShot(true);
    connect(&backOff, &QTimer::timeout, this, &AudioProgram::back);
    answerDue.setSingleShot(true);
    connect(&answerDue, &QTimer::timeout, this, [this] {
        if (catchUp() || !process)
            return;
        if (slow()) {
            answerDue.start(AudioBounds::kSilentMs);
            return;
        }
        overdue("no answer to a sound");
        Q_EMIT ended();
    });
    // Quit and the signals end the client through the event loop's end; the program goes
    // with it. (The program also ends by itself once the client is gone.)
    if (QCoreApplication *app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, &AudioProgram::endAll);
}

AudioProgram::~AudioProgram()
{
    endAll();
    // Killed, they end at once, unless the kernel holds one in the audio layer: reaped here
    // within a second for them all, and one still held is left to end with the client
    // (never destroyed: QProcess's destructor would wait for it half a minute).
    const QDeadlineTimer deadline(AudioBounds::kReapWithinMs);
    for (QProcess *p : std::as_const(dying))
        if (!p->waitForFinished(int(deadline.remainingTime())))
            p->setParent(nullptr);
}

QString AudioProgram::DefaultPath()
{
    const QString folder = QCoreApplication::applicationDirPath();
    return folder.isEmpty() ? QString() : folder + QStringLiteral("/quillonx-audio");
}

bool AudioProgram::open()
{
    if (process)
        return true;
    if (noProgram || backOff.isActive())
        return false;
    if (!QFileInfo(path).isExecutable()) {
        noProgram = true;
        return false;
    }
    process = new QProcess(this);
    process->setProgram(path);
    process->setArguments({QString::number(QCoreApplication::applicationPid())});
    // Qt's audio layer talks a lot when the audio server is away; the client prints nothing.
    process->setStandardErrorFile(errorFile.isEmpty() ? QProcess::nullDevice() : errorFile, QIODevice::Append);
    connect(process, &QProcess::readyReadStandardOutput, this, &AudioProgram::read);
    connect(process, &QProcess::finished, this, &AudioProgram::programEnded);
    connect(process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return;
        noProgram = true;
        programEnded();
    });
    process->start();
    pid = process->processId();
    qCDebug(lcSpeech) << "program" << pid << "started, given" << patience << "times its bounds";
    answeredYet = false;
    askedAtLook.clear();
    usedAtGotOn = 0;
    lookedAt = NowNs();
    slowAtLook = false;
    for (auto s = sounds.cbegin(); s != sounds.cend(); ++s)
        send(AudioLines::LoadLine({s.key(), s.value()}));
    return process != nullptr;
}

void AudioProgram::send(const QByteArray &line)
{
    if (process)
        process->write(line + '\n');
}

void AudioProgram::awaitAnswer()
{
    if (!process || answerDue.isActive())
        return;
    lookFrom();
    answerDue.start(allowed(answeredYet ? AudioBounds::kSilentMs : AudioBounds::kFirstAnswerMs));
}

void AudioProgram::loadSound(const QString &name, const QString &file)
{
    sounds.insert(name, file);
    if (process)
        send(AudioLines::LoadLine({name, file}));
}

void AudioProgram::read()
{
    QProcess *from = process;
    if (!from)
        return;
    lines.append(from->readAllStandardOutput());
    // An answer may discard the program: what it wrote after that is no longer heard.
    while (process == from) {
        const std::optional<QByteArray> line = lines.next();
        if (!line)
            break;
        answeredYet = true;
        ++answersRead;
        if (answerDue.isActive())
            gotOn();   // the sound it was handed is past the audio layer
        answerDue.stop();
        Q_EMIT answered(*line);
    }
}

void AudioProgram::discard()
{
    QProcess *p = std::exchange(process, nullptr);
    lines.clear();
    answerDue.stop();
    if (p) {
        qCDebug(lcSpeech) << "program" << pid << "discarded";
        p->disconnect(this);
        if (p->state() == QProcess::NotRunning) {
            p->deleteLater();
        } else {
            dying.append(p);
            connect(p, &QProcess::finished, this, [this, p] {
                dying.removeOne(p);
                p->deleteLater();
            });
            p->kill();
        }
    }
    troubled();
}

bool AudioProgram::slow()
{
    if (!process)
        return false;
    const qint64 now = NowNs();
    // Watches past their bounds together share one look; one just after the program got on
    // finds it slow, not stuck.
    if (now - lookedAt < AudioBounds::kShortestLookNs)
        return slowAtLook;
    const ProcessEffort effort = ProcessEffort::Of(process->processId());
    const qint64 asked = effort.askedSince(askedAtLook);
    slowAtLook = effort.runs && effort.usedMs - usedAtGotOn < AudioBounds::kMostWorkMs
        && (effort.asksNow || asked * AudioBounds::kAskedShareOfLook >= now - lookedAt);
    qCDebug(lcSpeech) << "program" << pid << "looked at: asked" << asked / 1000000 << "ms in"
                      << (now - lookedAt) / 1000000 << "ms" << (effort.asksNow ? "and asks now," : "and not now,")
                      << "used" << effort.usedMs - usedAtGotOn << "ms since it got on:" << (slowAtLook ? "slow" : "stuck");
    askedAtLook = effort.askedNs;
    lookedAt = now;
    return slowAtLook;
}

bool AudioProgram::catchUp()
{
    if (!process)
        return false;
    const qint64 before = answersRead;
    process->waitForReadyRead(0);   // takes what waits in the pipe, never waits for more
    return answersRead != before;
}

void AudioProgram::lookFrom()
{
    if (!process)
        return;
    askedAtLook = ProcessEffort::Of(process->processId()).askedNs;
    lookedAt = NowNs();
}

void AudioProgram::overdue(const char *why)
{
    if (process)
        qCDebug(lcSpeech) << "program" << pid << "stuck:" << why;
    patience = std::min(2 * patience, AudioBounds::kMostPatience);
    discard();
}

void AudioProgram::gotOn()
{
    if (!process)
        return;
    const ProcessEffort effort = ProcessEffort::Of(process->processId());
    usedAtGotOn = effort.usedMs;
    askedAtLook = effort.askedNs;
    lookedAt = NowNs();
    slowAtLook = true;
}

void AudioProgram::programEnded()
{
    // Every end but the client's own is a trouble: a crash, a lost output, a program that
    // could not start.
    QProcess *p = std::exchange(process, nullptr);
    if (!p)
        return;
    p->disconnect(this);
    qCDebug(lcSpeech) << "program" << pid << "ended by itself, exit" << p->exitStatus() << p->exitCode();
    p->deleteLater();
    lines.clear();
    answerDue.stop();
    troubled();
    Q_EMIT ended();
}

void AudioProgram::troubled()
{
    noOutput = false;
    backOff.start(backOffMs);
    backOffMs = std::min(2 * backOffMs, AudioBounds::kMostBackOffMs);
}

void AudioProgram::endAll()
{
    // No new program after this: the client is ending.
    noProgram = true;
    answerDue.stop();
    if (process) {
        process->disconnect(this);
        dying.append(std::exchange(process, nullptr));
    }
    for (QProcess *p : std::as_const(dying))
        p->kill();
}

AudioSpeechEngine::AudioSpeechEngine(std::shared_ptr<AudioProgram> audio) : program(std::move(audio))
{
    silence.setSingleShot(true);
    starting.setSingleShot(true);
    heard.setSingleShot(true);
    // A program that stopped answering, never started a text or is stuck in one is ended,
    // and its text said again by the next one; one that is merely slow is looked at again.
    for (QTimer *watch : {&silence, &starting, &heard}) {
        connect(watch, &QTimer::timeout, this, [this, watch] {
            const QByteArray text = current;
            // What it answered in time is heard first: the window's thread, held up past the
            // bound, may find the answer and the timer both waiting, and take the timer first.
            program->catchUp();
            if (text.isEmpty() || current != text || watch->isActive() || (watch == &starting && heard.isActive()))
                return;
            if (program->slow()) {
                watch->start(AudioBounds::kSilentMs);
                return;
            }
            program->overdue(watch == &silence ? "silent" : watch == &starting ? "text not started" : "text not ended");
            lost(State::Failed);
        });
    }
    connect(program.get(), &AudioProgram::answered, this, &AudioSpeechEngine::answer);
    connect(program.get(), &AudioProgram::ended, this, [this] {
        if (!current.isEmpty())
            lost(State::Failed);
    });
    connect(program.get(), &AudioProgram::back, this, [this] {
        if (state() == State::Ready)
            report(State::Ready);
    });
}

SpeechEngine::State AudioSpeechEngine::state() const
{
    if (noSpeech || program->missing())
        return State::Failed;
    if (!current.isEmpty())
        return State::Speaking;
    if (!program->away())
        return State::Ready;
    // Only a program that found no output makes the texts wait for a server, and lets an
    // alert go after its minute; after any other trouble the next program is on its way
    // (however slowly a starved machine starts it), and the engine is as busy as in a text.
    return program->outputMissing() ? State::Away : State::Speaking;
}

void AudioSpeechEngine::say(const QString &text, int retry)
{
    if (!program->open()) {
        report(state());
        return;
    }
    // A text said again after a hearing judged short may be judged so once more, no more.
    if (retry == 0 || text != currentText)
        heardShort = false;
    current = QByteArray::number(++lastId);
    currentText = text;
    currentRate = RetryRate(retry);
    qCDebug(lcSpeech) << "say" << current << "at rate" << currentRate;
    program->gotOn();
    silence.start(program->allowed(AudioBounds::kFirstAnswerMs));
    starting.start(program->allowed(AudioBounds::kStartWithinMs));
    program->send(AudioLines::SayLine({current, currentRate, text}));
}

void AudioSpeechEngine::answer(const QByteArray &line)
{
    const std::optional<AudioLines::Answer> answer = AudioLines::ParseAnswer(line);
    if (!answer)
        return;
    if (answer->said != AudioLines::Said::Alive)
        qCDebug(lcSpeech) << "answer" << line << "to" << current;
    if (!current.isEmpty())
        silence.start(program->allowed(AudioBounds::kSilentMs));   // any answer says the program is alive
    const bool ours = !current.isEmpty() && answer->id == current;
    switch (answer->said) {
    case AudioLines::Said::Started:
        if (!ours)
            break;
        program->healthy();
        program->gotOn();
        starting.stop();
        heard.start(program->allowed(AudioBounds::HeardWithinMs(currentText, currentRate)));
        report(State::Speaking);
        break;
    case AudioLines::Said::Done:
        if (!ours)
            break;
        if (answer->heardMs < AudioBounds::ShortestHeardMs(currentText, currentRate) && !std::exchange(heardShort, true)) {
            // Its sound ended far sooner than the text allows: the engine broke off (flite's
            // output errs mid-text on a starved machine). Not heard whole; the same program says
            // it again: it found its output open as the text ended (one that lost it answers
            // `nooutput` and ends), and a fresh one would load flite's voices again, which takes
            // minutes on a starved machine. Said short a second time, it is taken as heard: an
            // engine that says a text faster than the bound allows would otherwise say it again
            // and again.
            qCDebug(lcSpeech) << "heard" << answer->heardMs << "ms, shorter than"
                              << AudioBounds::ShortestHeardMs(currentText, currentRate) << "ms: cut short";
            program->gotOn();
            lost(State::Failed);
            report(state());
            break;
        }
        program->healthy();
        program->keptUp();
        program->gotOn();
        lost(State::Ready);
        break;
    case AudioLines::Said::Failed:
        if (!ours)
            break;
        // Flite fails a text now and then and is ready again at once.
        program->gotOn();
        lost(State::Failed);
        report(state());
        break;
    case AudioLines::Said::NoOutput:
        // No audio server: the program ends; a fresh one tries again after the back-off,
        // and the text waits for it.
        program->discard();
        program->foundNoOutput();
        lost(State::Away);
        break;
    case AudioLines::Said::NoSpeech:
        noSpeech = true;
        program->discard();
        lost(State::Failed);
        break;
    case AudioLines::Said::Alive:
        break;
    }
}

void AudioSpeechEngine::lost(State report)
{
    current.clear();
    silence.stop();
    starting.stop();
    heard.stop();
    this->report(report);
}

void AudioSpeechEngine::report(State s)
{
    if (stateChanged)
        stateChanged(s);
}

void AudioSoundPlayer::load(const QString &name, const QString &path)
{
    program->loadSound(name, path);
    loaded.insert(name);
}

void AudioSoundPlayer::play(const QString &name)
{
    if (loaded.contains(name) && program->open()) {
        program->send(AudioLines::PlayLine(name));
        program->awaitAnswer();
    }
}
