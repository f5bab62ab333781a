// Sound and speech through the audio program: the speech queue on the program's engine, against
// a stand-in program that fails texts, dies in them, stops answering or has no output
// (tests/platform/FakeAudio.cpp), and the real program with no audio server. Every text is
// heard once, in order, whole; the window's thread never waits; nothing is left running.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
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

// The client's sound and speech on one audio program, as the program wires them.
struct Audio {
    explicit Audio(const QString &program) : program(std::make_shared<AudioProgram>(program)) {}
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
    void textsWaitWhileNoOutputAndAreHeardWhenItIsBack();
    void noProgramCostsNothing();
    void theProgramEndsWithTheClient_data();
    void theProgramEndsWithTheClient();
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
    QTest::newRow("all of them") << QStringList{"dies:" + a, "fails:" + b, "hangs:" + c, "stalls:" + a, "dies:" + b, c};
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
        return t.startsWith("dies:") || t.startsWith("hangs:") || t.startsWith("stalls:");
    });
    QCOMPARE(fake.pids().size(), troubles + 1);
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
        QVERIFY2(starts[i] - starts[i - 1] >= AudioProgram::kFirstBackOffMs, "a busy restart loop");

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
