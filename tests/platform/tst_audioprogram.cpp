// Sound and speech through the audio program: the speech queue on the program's engine, against
// a stand-in program that fails texts, dies in them, stops answering, never starts a text,
// cuts one short, hangs in a sound, has no output or is slower than its bounds
// (tests/platform/FakeAudio.cpp), and the
// real program with no audio server. Every text is heard once, in order, whole, or let go
// after a minute without a server; the window's thread never waits; nothing is left running.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

#include "platform/AudioProgram.h"
#include "support/Patience.h"

#include <csignal>
#include <cerrno>

namespace {
// The stand-in's folder: its log and the "away" switch.
struct FakeFolder {
    QTemporaryDir dir;
    FakeFolder() { qputenv("QUILLONX_FAKEAUDIO_DIR", QFile::encodeName(dir.path())); }
    ~FakeFolder() { qunsetenv("QUILLONX_FAKEAUDIO_DIR"); }
    QList<QByteArray> log(const QByteArray &kind) const
    {
        QFile file(dir.path() + QStringLiteral("/log"));
        QList<QByteArray> found;
        if (!file.open(QIODevice::ReadOnly))
            return found;
        for (const QByteArray &line : file.readAll().split('\n'))
            if (line.startsWith(kind + ' '))
                found.append(line.mid(kind.size() + 1));
        return found;
    }
    QStringList heard() const
    {
        QStringList texts;
        for (const QByteArray &t : log("heard"))
            texts.append(QString::fromUtf8(t));
        return texts;
    }
    QList<qint64> pids() const
    {
        QList<qint64> list;
        for (const QByteArray &s : log("start"))
            list.append(s.split(' ').first().toLongLong());
        return list;
    }
    void setAway(bool away) const
    {
        QFile file(dir.path() + QStringLiteral("/away"));
        if (away)
            QVERIFY(file.open(QIODevice::WriteOnly));
        else
            QVERIFY(file.remove());
    }
};

// The client's sound and speech on one audio program, as the program wires them, the age of
// waiting texts read on a clock the test drives.
struct Audio {
    explicit Audio(const QString &program) : program(std::make_shared<AudioProgram>(program))
    {
        speaker.setClock([this] { return now; });
    }
    qint64 now = 0;
    std::shared_ptr<AudioProgram> program;
    AudioSpeaker speaker{program};
    AudioSoundPlayer sound{program};
};

// The window's thread answering a keep-alive: how long a timer due every 50 ms waited at most.
struct KeepAlive {
    QTimer timer;
    QElapsedTimer since;
    qint64 longest = 0;
    KeepAlive()
    {
        timer.setInterval(50);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            longest = std::max(longest, since.restart());
        });
        since.start();
        timer.start();
    }
};

bool Running(qint64 pid)
{
    return ::kill(pid_t(pid), 0) == 0 || errno != ESRCH;
}

const QString kRealProgram = QStringLiteral(QUILLONX_BUILT_BIN_DIR "/quillonx-audio");
}

class TestAudioProgram : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyTextIsHeardOnceInOrder_data();
    void everyTextIsHeardOnceInOrder();
    void saidAgainOnlyWhenCutShort_data();
    void saidAgainOnlyWhenCutShort();
    void aSlowProgramIsHeardInTheEnd_data();
    void aSlowProgramIsHeardInTheEnd();
    void aStuckProgramsSuccessorIsGivenMoreTimeUntilATextIsHeardWhole();
    void anAnswerOnItsWayIsReadBeforeTheProgramIsJudged();
    void textsWaitForTheNextProgramHoweverLongItTakes();
    void textsWaitWhileNoOutputAndAreHeardWhenItIsBack();
    void noProgramCostsNothing();
    void theProgramEndsWithTheClient_data();
    void theProgramEndsWithTheClient();
    void aProgramStuckInASoundIsReplaced();
    void aMegabyteTextHoldsUpTheNextAlertLittle();
    void tenMinutesWithoutAServer();
    void nothingWaitingStartsNoProgram();
    void realProgramWithoutAnAudioServer();
    void realProgramEndsWhenItsPipeCloses();
};

void TestAudioProgram::everyTextIsHeardOnceInOrder_data()
{
    QTest::addColumn<QStringList>("texts");
    const QString a = "Attention please. Gate two is now open.", b = "Warning, you are feeling hungry.",
                  c = "Warning, your stamina is dangerously lo";
    QTest::newRow("all well") << QStringList{a, b, c};
    QTest::newRow("fails at once") << QStringList{a, "fails:" + b, c};
    QTest::newRow("dies mid-text") << QStringList{"dies:" + a, b, c};
    QTest::newRow("stops answering") << QStringList{a, b, "hangs:" + c};
    QTest::newRow("never ends the text") << QStringList{"stalls:" + a, b};
    QTest::newRow("alive, never starts the text") << QStringList{a, "ignores:" + b, c};
    QTest::newRow("cut short") << QStringList{"cuts:" + a, b};
    QTest::newRow("all of them") << QStringList{"dies:" + a, "fails:" + b, "hangs:" + c, "stalls:" + a,
                                                "ignores:" + c, "cuts:" + b, "dies:" + b, c};
}

void TestAudioProgram::everyTextIsHeardOnceInOrder()
{
    QFETCH(QStringList, texts);
    FakeFolder fake;
    KeepAlive keepAlive;
    Audio audio(QStringLiteral(QUILLONX_FAKE_AUDIO));
    for (const QString &t : texts)
        audio.speaker.say(t);
    // A program that hangs is given up after its silence, one stuck in a text after the text's
    // bound: the program's own clocks, which the wait leaves to them.
    WaitUntil([&] { return audio.speaker.idle(); });
    QCOMPARE(fake.heard(), texts);
    QVERIFY2(keepAlive.longest < Scaled(1000), qPrintable(QString::number(keepAlive.longest)));
    QVERIFY(!audio.speaker.failed());
    // One program for each trouble that ended one, and the first.
    const auto troubles = std::count_if(texts.cbegin(), texts.cend(), [](const QString &t) {
        return t.startsWith("dies:") || t.startsWith("hangs:") || t.startsWith("stalls:")
            || t.startsWith("ignores:");
    });
    QCOMPARE(fake.pids().size(), troubles + 1);
}

void TestAudioProgram::saidAgainOnlyWhenCutShort_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("said");   // times a program started on it
    QString letters, bytes;
    for (char16_t c = 0xC0; c <= 0xFF; ++c)
        letters += QChar(c);
    for (char16_t c = 0x80; c <= 0xFF; ++c)
        bytes += QChar(c);
    // The stand-in says the letters beyond ASCII at once, as flite does: each text is said
    // whole, sooner than its letters would take, and heard once.
    QTest::newRow("accented Latin-1 letters") << "Attention please. The tannoy; " + letters << 1;
    QTest::newRow("the bytes 0x80-0xFF") << "Attention please. The tannoy; " + bytes << 1;
    QTest::newRow("a mix") << QStringLiteral("Gate \u00e9 \u00e9 \u00e9 \u00e9 open. Zo\u00eb in K\u00f6ln; ") + bytes.right(40)
                                  + letters.left(20) + QStringLiteral(" now.")
                           << 1;
    // Cut short every time: said again once, and the second short hearing counts as heard.
    QTest::newRow("cut short every time") << QStringLiteral("alwayscuts:Attention please. Gate two is now open.") << 2;
}

void TestAudioProgram::saidAgainOnlyWhenCutShort()
{
    QFETCH(QString, text);
    QFETCH(int, said);
    FakeFolder fake;
    Audio audio(QStringLiteral(QUILLONX_FAKE_AUDIO));
    const QString next = QStringLiteral("Warning, you are feeling hungry.");
    audio.speaker.say(text);
    audio.speaker.say(next);
    WaitUntil([&] { return audio.speaker.idle(); });
    QCOMPARE(fake.log("said").count(text.toUtf8()), said);
    QCOMPARE(fake.heard().count(next), 1);
    QCOMPARE(fake.heard().last(), next);
    // The program that cut it short says it again: it found its output as the text ended.
    QCOMPARE(fake.pids().size(), 1);
}

void TestAudioProgram::aSlowProgramIsHeardInTheEnd_data()
{
    QTest::addColumn<QByteArray>("slow");
    QTest::addColumn<int>("most");   // programs started at most
    // Every program is silent past the first answer's bound as it starts.
    const QByteArray beyond = QByteArray::number(AudioBounds::kFirstAnswerMs * 6 / 5);
    // One that works all the while is given time: a starved machine's program loading its voices.
    QTest::newRow("working") << "busy " + beyond << 1;
    // ... also when the work is done by threads that end one after another: what an ended thread
    // asked leaves with it, and the one that works as the program is looked at shows it.
    QTest::newRow("working in threads that come and go") << "relay " + beyond << 1;
    // One that shows no sign of work is replaced, its successor given twice the time.
    QTest::newRow("asleep") << "asleep " + beyond << 2;
}

void TestAudioProgram::aSlowProgramIsHeardInTheEnd()
{
    QFETCH(QByteArray, slow);
    QFETCH(int, most);
    FakeFolder fake;
    qputenv("QUILLONX_FAKEAUDIO_SLOW", slow);
    KeepAlive keepAlive;
    Audio audio(QStringLiteral(QUILLONX_FAKE_AUDIO));
    const QStringList texts{"Attention please. Gate two is now open.", "Warning, you are feeling hungry."};
    for (const QString &t : texts)
        audio.speaker.say(t);
    audio.sound.load("alert", "/nowhere/alert.wav");
    audio.sound.play("alert");
    // A program replaced more often than it may be shows the fault: left to go on, programs
    // asleep past bounds that never grow would be replaced for ever.
    WaitUntil([&] { return audio.speaker.idle() || fake.pids().size() > most; });
    qunsetenv("QUILLONX_FAKEAUDIO_SLOW");
    QVERIFY2(fake.pids().size() <= most, qPrintable(QString::number(fake.pids().size())));
    QCOMPARE(fake.heard(), texts);
    QVERIFY(!audio.speaker.failed());
    QVERIFY2(keepAlive.longest < Scaled(1000), qPrintable(QString::number(keepAlive.longest)));
}

// What each program is given: twice its bounds after one replaced as stuck, up to the most
// that keeps a stuck program's cost to about a minute and a half, and its bounds as they are
// again once a text is heard whole. Each program here is stuck from the start and replaced at
// once, as a watch past its bound does it: waiting out the bounds would take minutes.
void TestAudioProgram::aStuckProgramsSuccessorIsGivenMoreTimeUntilATextIsHeardWhole()
{
    FakeFolder fake;
    Audio audio(QStringLiteral(QUILLONX_FAKE_AUDIO));
    AudioProgram &program = *audio.program;
    const auto firstAnswerMs = [&] { return program.allowed(AudioBounds::kFirstAnswerMs); };
    qputenv("QUILLONX_FAKEAUDIO_STUCK", "1");
    QList<int> given;   // each program's wait for its first answer, in seconds
    constexpr int kMinuteAndAHalfMs = 90000;
    while (given.size() < 2 || (given.last() != given[given.size() - 2] && firstAnswerMs() <= kMinuteAndAHalfMs)) {
        WaitUntil([&] { return program.open(); });   // once the back-off is over
        given.append(firstAnswerMs() / 1000);
        program.overdue("stuck, as the test has it");
    }
    qunsetenv("QUILLONX_FAKEAUDIO_STUCK");
    QByteArray seen;
    for (int s : given)
        seen += QByteArray::number(s) + " s ";
    QVERIFY2(given[0] * 1000 == AudioBounds::kFirstAnswerMs, seen.constData());
    QVERIFY2(given[1] == 2 * given[0], seen.constData());
    for (qsizetype i = 1; i < given.size(); ++i)
        QVERIFY2(given[i] == std::min(2 * given[i - 1], given.last()), seen.constData());
    QVERIFY2(given.last() == given[given.size() - 2], seen.constData());   // no more than the most
    QVERIFY2(given.last() * 1000 <= kMinuteAndAHalfMs, seen.constData());
    QVERIFY2(given.last() * 1000 == AudioBounds::kMostPatience * AudioBounds::kFirstAnswerMs, seen.constData());

    // A text heard whole: the next program is given its bounds as they are.
    const QString text = "Attention please. Gate two is now open.";
    audio.speaker.say(text);
    WaitUntil([&] { return audio.speaker.idle(); });
    QCOMPARE(fake.heard(), QStringList{text});
    QCOMPARE(firstAnswerMs(), AudioBounds::kFirstAnswerMs);
    program.overdue("stuck, as the test has it");
    WaitUntil([&] { return program.open(); });
    QCOMPARE(firstAnswerMs(), 2 * AudioBounds::kFirstAnswerMs);
}

// The window's thread held up on a busy desktop while a text ends: when it runs again, the
// text's `done` waits in the pipe and every bound of the text has run out. The answer is read
// before the program is judged, so the text is heard once and the program kept.
void TestAudioProgram::anAnswerOnItsWayIsReadBeforeTheProgramIsJudged()
{
    FakeFolder fake;
    Audio audio(QStringLiteral(QUILLONX_FAKE_AUDIO));
    const QString text = "Gate two is now open.", next = "Warning, you are feeling hungry.";
    bool held = false;
    QObject::connect(audio.program.get(), &AudioProgram::answered, [&](const QByteArray &line) {
        if (held || !line.startsWith("started"))
            return;
        held = true;
        while (!fake.heard().contains(text))
            QThread::msleep(50);
        QThread::msleep(AudioBounds::HeardWithinMs(text, 0) + 1000);
    });
    audio.speaker.say(text);
    audio.speaker.say(next);
    WaitUntil([&] { return audio.speaker.idle(); });
    QVERIFY(held);
    QCOMPARE(fake.heard(), (QStringList{text, next}));
    QCOMPARE(fake.pids().size(), 1);
}

// Only an audio server that is away lets an alert go after its minute. After any other trouble
// (a program that died, or one replaced on a starved machine) the next program is on its way,
// and the texts wait for it however long it takes to start: a minute and more on the test's
// clock passes while it comes.
void TestAudioProgram::textsWaitForTheNextProgramHoweverLongItTakes()
{
    FakeFolder fake;
    Audio audio(QStringLiteral(QUILLONX_FAKE_AUDIO));
    const QStringList texts{"dies:Gate two is now open.", "Warning, you are feeling hungry."};
    bool said = false;
    QObject::connect(audio.program.get(), &AudioProgram::ended, [&] {
        if (std::exchange(said, true))
            return;
        audio.speaker.say(texts[1]);
        audio.now += AudioBounds::kMostWaitForServerMs + 1;
    });
    audio.speaker.say(texts[0]);
    WaitUntil([&] { return audio.speaker.idle(); });
    QVERIFY(said);
    QCOMPARE(fake.heard(), texts);
    QCOMPARE(fake.pids().size(), 2);
}

void TestAudioProgram::textsWaitWhileNoOutputAndAreHeardWhenItIsBack()
{
    FakeFolder fake;
    fake.setAway(true);
    KeepAlive keepAlive;
    Audio audio(QStringLiteral(QUILLONX_FAKE_AUDIO));
    audio.sound.load("alert", "/nowhere/alert.wav");
    const QStringList texts{"one", "two", "three"};
    audio.speaker.say(texts[0]);
    audio.sound.play("alert");
    // Programs are tried, each finding no output, further and further apart, up to the
    // longest back-off.
    WaitUntil([&] { return fake.pids().size() >= 6; });
    audio.speaker.say(texts[1]);
    audio.speaker.say(texts[2]);
    audio.sound.play("alert");
    QVERIFY(fake.heard().isEmpty());
    QVERIFY(fake.log("play").isEmpty());
    QList<qint64> starts;
    for (const QByteArray &s : fake.log("start"))
        starts.append(s.split(' ').last().toLongLong());
    for (qsizetype i = 1; i < starts.size(); ++i)
        QVERIFY2(starts[i] - starts[i - 1] >= AudioBounds::kFirstBackOffMs, "a busy restart loop");

    // The output is back: the texts are heard within the longest back-off and a start.
    fake.setAway(false);
    QTRY_COMPARE_WITH_TIMEOUT(fake.heard(), texts, Scaled(5000));
    audio.sound.play("alert");
    QTRY_COMPARE(fake.log("play"), QList<QByteArray>{"alert"});
    QVERIFY2(keepAlive.longest < Scaled(1000), qPrintable(QString::number(keepAlive.longest)));
}

void TestAudioProgram::noProgramCostsNothing()
{
    Audio audio(QStringLiteral("/nowhere/quillonx-audio"));
    audio.sound.load("alert", "/nowhere/alert.wav");
    audio.sound.play("alert");
    audio.speaker.say("one");
    audio.speaker.say("two");
    QTRY_VERIFY(audio.speaker.failed());
    QCOMPARE(audio.speaker.pending(), 0);
    audio.speaker.say("three");
    QCOMPARE(audio.speaker.pending(), 0);
}

void TestAudioProgram::theProgramEndsWithTheClient_data()
{
    QTest::addColumn<bool>("stuck");
    QTest::newRow("speaking") << false;
    QTest::newRow("stuck, deaf to SIGTERM") << true;
}

void TestAudioProgram::theProgramEndsWithTheClient()
{
    QFETCH(bool, stuck);
    FakeFolder fake;
    if (stuck)
        qputenv("QUILLONX_FAKEAUDIO_STUCK", "1");
    auto audio = std::make_unique<Audio>(QStringLiteral(QUILLONX_FAKE_AUDIO));
    audio->speaker.say("stalls:one");
    WaitUntil([&] { return !fake.pids().isEmpty(); });
    qunsetenv("QUILLONX_FAKEAUDIO_STUCK");
    const qint64 pid = fake.pids().first();
    QVERIFY(Running(pid));
    audio.reset();
    QVERIFY(!Running(pid));
}

void TestAudioProgram::aProgramStuckInASoundIsReplaced()
{
    FakeFolder fake;
    KeepAlive keepAlive;
    Audio audio(QStringLiteral(QUILLONX_FAKE_AUDIO));
    audio.sound.load("hangs", "/nowhere/hangs.wav");
    audio.sound.play("hangs");
    WaitUntil([&] { return !fake.pids().isEmpty(); });
    const qint64 stuck = fake.pids().first();
    // Silent past its first answer's bound, it is ended; the next one plays and speaks.
    WaitUntil([&] { return !Running(stuck); });
    audio.speaker.say("one");
    WaitUntil([&] { return audio.speaker.idle(); });
    audio.sound.play("hangs");
    WaitUntil([&] { return !fake.log("play").isEmpty(); });
    QCOMPARE(fake.heard(), QStringList{"one"});
    QCOMPARE(fake.pids().size(), 2);
    QVERIFY2(keepAlive.longest < Scaled(1000), qPrintable(QString::number(keepAlive.longest)));
}

void TestAudioProgram::aMegabyteTextHoldsUpTheNextAlertLittle()
{
    FakeFolder fake;
    KeepAlive keepAlive;
    Audio audio(QStringLiteral(QUILLONX_FAKE_AUDIO));
    const QString sentence = "The shuttle to Tau Ridge leaves from the space port in ten minutes. ";
    const QString megabyte = sentence.repeated((1 << 20) / sentence.size());
    const QString tenThousand = sentence.repeated(10000 / sentence.size());
    audio.speaker.say(megabyte);
    audio.speaker.say("Gate two is now open.");
    audio.speaker.say("cuts:" + tenThousand);
    WaitUntil([&] { return audio.speaker.idle(); });
    // Each text's first 4,000 characters, each piece heard whole, and the alert between them.
    const QStringList first = SpeechQueue::Pieces(megabyte), last = SpeechQueue::Pieces("cuts:" + tenThousand);
    QCOMPARE(fake.heard(), first + QStringList{"Gate two is now open."} + last);
    QVERIFY(first.join(' ').size() <= AudioBounds::kMostSpoken);
    QVERIFY2(keepAlive.longest < Scaled(1000), qPrintable(QString::number(keepAlive.longest)));
}

void TestAudioProgram::tenMinutesWithoutAServer()
{
    FakeFolder fake;
    fake.setAway(true);
    KeepAlive keepAlive;
    Audio audio(QStringLiteral(QUILLONX_FAKE_AUDIO));
    // A tannoy every 5 s for 10 minutes of the test's clock, while programs find no output;
    // no more than a minute's texts are kept (those said before the first program found no
    // output, for a minute from then).
    QStringList texts;
    for (int i = 0; i < 120; ++i) {
        texts.append(QStringLiteral("Tannoy number %1.").arg(i + 1));
        audio.speaker.say(texts.last());
        audio.now += 5000;
        if (i % 10 == 0)
            WaitUntil([&] { return fake.pids().size() > i / 10; });
        if (i >= 2 * AudioBounds::kMostWaitForServerMs / 5000)
            QVERIFY2(audio.speaker.pending() <= 1 + AudioBounds::kMostWaitForServerMs / 5000,
                     qPrintable(QString::number(audio.speaker.pending())));
    }
    QVERIFY(fake.heard().isEmpty());
    // The server is back: the last minute's texts are heard, in order, once each, and no older
    // one but the one a program had in hand (it was handed over within its minute, and the
    // test's clock runs far ahead of the programs' real time).
    fake.setAway(false);
    WaitUntil([&] { return audio.speaker.idle(); });
    const qsizetype firstOfMinute = std::count_if(texts.cbegin(), texts.cend(), [&, i = 0](const QString &) mutable {
        return audio.now - 5000 * i++ > AudioBounds::kMostWaitForServerMs;
    });
    const QStringList heard = fake.heard();
    const qsizetype older = heard.isEmpty() || heard.first() == texts[firstOfMinute] ? 0 : 1;
    QVERIFY2(heard.size() > older, qPrintable(heard.join(' ')));
    QVERIFY2(older == 0 || texts.indexOf(heard.first()) < firstOfMinute, qPrintable(heard.join(' ')));
    QCOMPARE(heard.mid(older), texts.mid(firstOfMinute));
    QVERIFY2(keepAlive.longest < Scaled(1000), qPrintable(QString::number(keepAlive.longest)));
}

void TestAudioProgram::nothingWaitingStartsNoProgram()
{
    FakeFolder fake;
    fake.setAway(true);
    Audio audio(QStringLiteral(QUILLONX_FAKE_AUDIO));
    audio.speaker.say("one");
    WaitUntil([&] { return audio.program->away(); });
    // A minute later the text is let go, and with it the reason to start a program.
    audio.now += AudioBounds::kMostWaitForServerMs + 1;
    WaitUntil([&] { return audio.speaker.idle() && !audio.program->away(); });
    const auto started = fake.pids().size();
    QTest::qWait(AudioBounds::kMostBackOffMs);
    QCOMPARE(fake.pids().size(), started);
    QCOMPARE(audio.speaker.pending(), 0);
}

void TestAudioProgram::realProgramWithoutAnAudioServer()
{
    if (!qEnvironmentVariableIsEmpty("PULSE_SERVER") || QFile::exists(qEnvironmentVariable("XDG_RUNTIME_DIR") + "/pulse/native"))
        QSKIP("an audio server is here: this is the test of a machine without one");
    KeepAlive keepAlive;
    Audio audio(kRealProgram);
    audio.sound.load("alert", QStringLiteral(QUILLONX_BUILT_BIN_DIR "/QuillonX/sounds/alert.wav"));
    audio.sound.play("alert");
    for (int i = 0; i < 5; ++i)
        audio.speaker.say(QStringLiteral("Alert number %1.").arg(i + 1));
    // The program finds no output and ends; the texts wait for one, none is lost.
    WaitUntil([&] { return audio.program->away(); });
    QCOMPARE(audio.speaker.pending(), 5);
    QVERIFY(!audio.speaker.failed());
    QVERIFY2(keepAlive.longest < Scaled(1000), qPrintable(QString::number(keepAlive.longest)));
}

void TestAudioProgram::realProgramEndsWhenItsPipeCloses()
{
    QProcess program;
    program.setStandardErrorFile(QProcess::nullDevice());
    program.start(kRealProgram, {QString::number(QCoreApplication::applicationPid())});
    QVERIFY(program.waitForStarted());
    program.write("load alert " QUILLONX_BUILT_BIN_DIR "/QuillonX/sounds/alert.wav\n");
    program.closeWriteChannel();
    WaitUntil([&] { return program.state() == QProcess::NotRunning; });
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);

    // Started by anyone but the client it names, it ends at once.
    program.start(kRealProgram, {QStringLiteral("1")});
    WaitUntil([&] { return program.state() == QProcess::NotRunning; });
    QCOMPARE(program.exitCode(), 0);
}

QTEST_GUILESS_MAIN(TestAudioProgram)
#include "tst_audioprogram.moc"
