// quillonx-audio: the client's sound effects and speech, in a process of their own.
//
// Qt's audio layer ties a process to the PulseAudio connection it made first: once the audio
// server goes away, the layer never connects again, and an output lost while a text is handed
// over can crash or freeze whoever holds it. So the window never touches it; this program
// does, and when its output is gone it ends, and the client starts a fresh one (with a fresh
// connection) when the server may be back. The lines it reads and writes are those of
// AudioLines.h. Its one argument is the client's process id: it never outlives the client.
#include "audio/AudioBounds.h"
#include "audio/AudioInput.h"
#include "audio/AudioLines.h"
#include "audio/SpeechLog.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QTextToSpeech>
#include <QTimer>
#include <QUrl>

#include <csignal>
#include <unistd.h>
#ifdef Q_OS_LINUX
#include <sys/prctl.h>
#endif

// What the engine does with each text goes to the speech log, beside the client's (this
// program's standard error goes nowhere unless the client names a file for it).
namespace {
// Whether a sound output opens now on the default device, in the format flite plays. Flite
// (Qt 6.4) opens its own output as it starts on a text, and when that fails it goes on to use
// the output it could not make, on its own thread, and the program crashes: so nothing is
// handed to it, nor to a sound effect, unless an output opens first.
//
// The probe is made once for the device and never destroyed, only started and stopped: on a
// starved machine the program crashed with PulseAudio's thread calling an output back as a new
// probe was made, most likely one destroyed before (Qt 6.4's audio layer, called late). With
// one probe for good, the crash came far more seldom.
bool SoundOutputOpens()
{
    static QAudioSink *probe = nullptr;
    static QAudioDevice probed;
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull())
        return false;
    if (!probe || device != probed) {
        QAudioFormat format;
        format.setSampleRate(16000);
        format.setChannelCount(1);
        format.setSampleFormat(QAudioFormat::Int16);
        probe = new QAudioSink(device, format);   // the one before is kept, for the same reason
        probed = device;
    }
    const bool opens = probe->start() != nullptr;
    probe->stop();
    return opens;
}

void Answer(AudioLines::Said said, const QByteArray &id = {}, qint64 heardMs = 0)
{
    // A client gone away ends this program through SIGPIPE, as it should.
    const QByteArray bytes = AudioLines::AnswerLine({said, id, heardMs}) + '\n';
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t n = ::write(STDOUT_FILENO, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0)
            ::_exit(0);
        done += n;
    }
}

class Output : public QObject {
public:
    Output()
    {
        alive.setInterval(AudioBounds::kAliveMs);
        connect(&alive, &QTimer::timeout, this, [] { Answer(AudioLines::Said::Alive); });
        afterError.setSingleShot(true);
        afterError.setInterval(AudioBounds::kErrorToReadyMs);
        connect(&afterError, &QTimer::timeout, this, [this] {
            if (errorPending)
                endAfterError();
        });
    }

    void command(const QByteArray &line)
    {
        if (const auto s = AudioLines::ParseSay(line)) {
            say(s->id, s->rate, s->text);
        } else if (const auto l = AudioLines::ParseLoad(line)) {
            load(l->name, l->path);
        } else if (const auto name = AudioLines::ParsePlay(line)) {
            play(*name);
        }
    }

private:
    void load(const QString &name, const QString &path)
    {
        QSoundEffect *&effect = effects[name];
        if (!effect)
            effect = new QSoundEffect(this);
        effect->setSource(QUrl::fromLocalFile(path));
    }

    void play(const QString &name)
    {
        // The client hears that the sound got past the audio layer: a program stuck in it
        // falls silent, and is replaced as one stuck in a text is.
        if (QSoundEffect *effect = effects.value(name)) {
            if (!SoundOutputOpens())
                outputGone();
            effect->play();
        }
        Answer(AudioLines::Said::Alive);
    }

    void say(const QByteArray &id, double rate, const QString &text)
    {
        if (!speech) {
            // Flite's voices load with the engine: not before there is something to say.
            speech = new QTextToSpeech(this);
            connect(speech, &QTextToSpeech::stateChanged, this, &Output::speechState);
            // An engine that starts in its error state (later, the state tells of the last
            // text only): speech is off for the run only when no engine is installed. Flite
            // also starts so when the audio server goes away as it starts, which a fresh
            // program, with a fresh connection, need not meet.
            if (speech->state() == QTextToSpeech::Error) {
                if (!QTextToSpeech::availableEngines().isEmpty())
                    outputGone();
                Answer(AudioLines::Said::NoSpeech);
                return;
            }
        }
        // From here on the client hears from the program every kAliveMs until the text ends:
        // a program stuck in the audio layer falls silent.
        Answer(AudioLines::Said::Alive);
        alive.start();
        if (!SoundOutputOpens())
            outputGone();
        speaking = id;
        started = false;
        readySeen = false;
        errorPending = false;
        afterError.stop();
        speech->setRate(rate);
        speech->say(text);
    }

    void speechState(QTextToSpeech::State state)
    {
        qCDebug(lcSpeech) << "engine" << state << "in text" << speaking;
        if (speaking.isEmpty())
            return;
        switch (state) {
        case QTextToSpeech::Speaking:
            if (!started) {
                started = true;
                speakingFor.start();
                Answer(AudioLines::Said::Started, speaking);
            }
            break;
        case QTextToSpeech::Ready:
            // A starved flite errs before its Ready (below): the text ends now that it is done.
            if (errorPending) {
                endAfterError();
                break;
            }
            // Some engines repeat Ready before they start on a text. Flite reports a failed
            // text's error just after its Ready, so the end waits a moment for one. It also
            // ends a text as if it was spoken when its output is lost under it: what it had
            // left to say was not heard.
            if (started) {
                readySeen = true;
                // The client judges from this whether the text was heard whole.
                const qint64 heardMs = speakingFor.elapsed();
                QTimer::singleShot(AudioBounds::kErrorAfterReadyMs, this, [this, heardMs, id = speaking] {
                    if (speaking != id)
                        return;
                    if (!SoundOutputOpens())
                        outputGone();
                    finish(AudioLines::Said::Done, heardMs);
                });
            }
            break;
        case QTextToSpeech::Error: {
            if (errorPending)
                break;
            // Flite's own failures come before a word is heard; one later ends the text as
            // far as it was heard, and the client judges from its time whether that was whole.
            // Heard up to now: the output's probe takes seconds on a starved machine.
            const qint64 heardMs = started ? speakingFor.elapsed() : 0;
            errorSaid = started && heardMs >= AudioBounds::kUnheardMs ? AudioLines::Said::Done : AudioLines::Said::Failed;
            errorHeardMs = errorSaid == AudioLines::Said::Done ? heardMs : 0;
            if (!started || readySeen) {
                endAfterError();
                break;
            }
            // On a starved machine flite errs in a text it has started as it writes the text's
            // last block, while its thread still works on the text and its output, and reports
            // Ready only once it is done with them: an output opened, or a text handed to it,
            // before then meets flite's thread in the audio layer, and the program crashes. The
            // probe and the text's end wait for that Ready (or kErrorToReadyMs).
            errorPending = true;
            afterError.start();
            break;
        }
        case QTextToSpeech::Paused:
            break;
        }
    }

    // A text the engine erred in ends, once the output is known to be there.
    void endAfterError()
    {
        errorPending = false;
        afterError.stop();
        if (speaking.isEmpty())
            return;
        if (!SoundOutputOpens())
            outputGone();
        finish(errorSaid, errorHeardMs);
    }

    // The text under way ends with this answer.
    void finish(AudioLines::Said said, qint64 heardMs = 0)
    {
        Answer(said, speaking, heardMs);
        speaking.clear();
        alive.stop();
    }

    [[noreturn]] void outputGone()
    {
        Answer(AudioLines::Said::NoOutput);
        // Nothing of the audio layer is torn down: bound to a lost server it can hang.
        ::_exit(0);
    }

    QElapsedTimer speakingFor;
    QTextToSpeech *speech = nullptr;
    QHash<QString, QSoundEffect *> effects;
    QByteArray speaking;   // the id of the text under way
    bool started = false;
    bool readySeen = false;      // the engine said Ready since it started on the text
    bool errorPending = false;   // the engine erred in the text, and its Ready is awaited
    AudioLines::Said errorSaid = AudioLines::Said::Failed;
    qint64 errorHeardMs = 0;
    QTimer afterError;
    QTimer alive;
};
}

int main(int argc, char **argv)
{
#ifdef Q_OS_LINUX
    // Belt and braces beside the pipe's end: a program stuck in the audio layer reads no
    // more input, and ends with the client all the same.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
#endif
    if (argc < 2 || QByteArray(argv[1]) != QByteArray::number(qint64(::getppid())))
        return 0;   // the client that started it is gone already
    QCoreApplication app(argc, argv);
    Output output;
    ClientLines lines([&output](const QByteArray &line) { output.command(line); });
    return app.exec();
}
