#include "platform/AudioProgram.h"

#include "audio/AudioLines.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>

#include <algorithm>
#include <utility>

AudioProgram::AudioProgram(QString program) : path(std::move(program))
{
    backOff.setSingleShot(true);
    connect(&backOff, &QTimer::timeout, this, &AudioProgram::back);
    // Quit and the signals end the client through the event loop's end; the program goes
    // with it. (The program also ends by itself once the client is gone.)
    if (QCoreApplication *app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, &AudioProgram::endAll);
}

AudioProgram::~AudioProgram()
{
    endAll();
    // Killed, they end at once; reaped here, Qt has nothing to warn about.
    for (QProcess *p : std::as_const(dying))
        p->waitForFinished(1000);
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
    for (auto s = sounds.cbegin(); s != sounds.cend(); ++s)
        send("load " + s.key().toUtf8() + ' ' + AudioLines::Escaped(s.value()));
    return process != nullptr;
}

void AudioProgram::send(const QByteArray &line)
{
    if (process)
        process->write(line + '\n');
}

void AudioProgram::loadSound(const QString &name, const QString &file)
{
    sounds.insert(name, file);
    if (process)
        send("load " + name.toUtf8() + ' ' + AudioLines::Escaped(file));
}

void AudioProgram::read()
{
    QProcess *from = process;
    if (!from)
        return;
    partial += from->readAllStandardOutput();
    qsizetype end;
    // An answer may discard the program: what it wrote after that is no longer heard.
    while (process == from && (end = partial.indexOf('\n')) >= 0) {
        const QByteArray line = partial.left(end);
        partial.remove(0, end + 1);
        Q_EMIT answered(line);
    }
}

void AudioProgram::discard()
{
    QProcess *p = std::exchange(process, nullptr);
    partial.clear();
    if (p) {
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

void AudioProgram::programEnded()
{
    // Every end but the client's own is a trouble: a crash, a lost output, a program that
    // could not start.
    QProcess *p = std::exchange(process, nullptr);
    if (!p)
        return;
    p->disconnect(this);
    p->deleteLater();
    partial.clear();
    troubled();
    Q_EMIT ended();
}

void AudioProgram::troubled()
{
    backOff.start(backOffMs);
    backOffMs = std::min(2 * backOffMs, kMostBackOffMs);
}

void AudioProgram::endAll()
{
    // No new program after this: the client is ending.
    noProgram = true;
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
    heard.setSingleShot(true);
    // A program that stopped answering, or is stuck in a text, is ended and its text said
    // again by the next one.
    const auto stuck = [this] {
        if (current.isEmpty())
            return;
        program->discard();
        lost(State::Failed);
    };
    connect(&silence, &QTimer::timeout, this, stuck);
    connect(&heard, &QTimer::timeout, this, stuck);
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
    return program->away() ? State::Away : State::Ready;
}

int AudioSpeechEngine::HeardWithinMs(const QString &text, double rate)
{
    const double msPerCharacter = 150 / (1 + std::max(0.0, rate));
    return 5000 + int(msPerCharacter * double(text.size()));
}

void AudioSpeechEngine::say(const QString &text, int retry)
{
    if (!program->open()) {
        report(state());
        return;
    }
    current = QByteArray::number(++lastId);
    currentText = text;
    currentRate = RetryRate(retry);
    silence.start(kFirstAnswerMs);
    program->send("say " + current + ' ' + QByteArray::number(currentRate) + ' ' + AudioLines::Escaped(text));
}

void AudioSpeechEngine::answer(const QByteArray &line)
{
    const QList<QByteArray> words = AudioLines::Fields(line, 1);
    const QByteArray &verb = words.first();
    const bool ours = !current.isEmpty() && words.size() == 2 && words[1] == current;
    if (!current.isEmpty())
        silence.start(kSilentMs);   // any answer says the program is alive
    if (verb == "started" && ours) {
        program->healthy();
        heard.start(HeardWithinMs(currentText, currentRate));
        report(State::Speaking);
    } else if (verb == "done" && ours) {
        program->healthy();
        lost(State::Ready);
    } else if (verb == "failed" && ours) {
        // Flite fails a text now and then and is ready again at once.
        lost(State::Failed);
        report(state());
    } else if (verb == "nooutput") {
        // No audio server: the program ends; a fresh one tries again after the back-off,
        // and the text waits for it.
        program->discard();
        lost(State::Away);
    } else if (verb == "nospeech") {
        noSpeech = true;
        program->discard();
        lost(State::Failed);
    }
}

void AudioSpeechEngine::lost(State report)
{
    current.clear();
    silence.stop();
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
    if (loaded.contains(name) && program->open())
        program->send("play " + name.toUtf8());
}
