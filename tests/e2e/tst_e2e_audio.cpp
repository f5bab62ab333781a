// Sound and speech of the real program play in its audio program: the window's process never
// loads an audio layer, and Quit leaves no audio program running, even one stuck for good.
#include "E2eSupport.h"

namespace {
// A process that runs, a zombie not counted (nobody may be left to reap it).
bool Running(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray line = stat.readAll();
    const qsizetype close = line.lastIndexOf(')');
    return close >= 0 && line.mid(close + 2, 1) != "Z";
}

// The processes running the program at `path`.
QList<qint64> RunningProgram(const QString &path)
{
    QList<qint64> found;
    const QString wanted = QFileInfo(path).canonicalFilePath();
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool isPid = false;
        const qint64 pid = entry.toLongLong(&isPid);
        if (isPid && QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).canonicalFilePath() == wanted && Running(pid))
            found.append(pid);
    }
    return found;
}
}

class TestAudio : public QObject {
    Q_OBJECT
    PortLock portLock;
private Q_SLOTS:
    void initTestCase() { QVERIFY2(portLock.take(), "another run kept the game's port for four minutes"); }
    void soundAndSpeechStayOutOfTheWindowsProcess_data();
    void soundAndSpeechStayOutOfTheWindowsProcess();
};

void TestAudio::soundAndSpeechStayOutOfTheWindowsProcess_data()
{
    QTest::addColumn<bool>("stuck");
    QTest::newRow("the audio program") << false;
    QTest::newRow("an audio program stuck for good") << true;
}

void TestAudio::soundAndSpeechStayOutOfTheWindowsProcess()
{
    QFETCH(bool, stuck);
    QTemporaryDir fakeFolder;
    if (stuck) {
        qputenv("QUILLONX_FAKEAUDIO_DIR", QFile::encodeName(fakeFolder.path()));
        qputenv("QUILLONX_FAKEAUDIO_STUCK", "1");
    }
    const auto unset = qScopeGuard([] {
        qunsetenv("QUILLONX_FAKEAUDIO_DIR");
        qunsetenv("QUILLONX_FAKEAUDIO_STUCK");
    });
    QByteArray settings = PreparedSettings();
    settings.replace("</init-file>", "   <sounds-fx enabled='true'/>\r\n   <audio-alert enabled='true'/>\r\n"
                                     "   <speech enabled='true' prefs='63'/>\r\n</init-file>\r\n");
    GameRun play;
    const QString failed = play.start(settings, [&](const QString &) {
        if (stuck) {
            const QString audio = play.run.folder.path() + QStringLiteral("/quillonx-audio");
            QFile::remove(audio);
            QFile::copy(QStringLiteral(QUILLONX_FAKE_AUDIO), audio);
        }
    });
    QVERIFY2(failed.isEmpty(), qPrintable(failed));

    // The welcome was spoken at the logon; tannoys, a warning and sounds follow, and the
    // client answers the keep-alive behind them.
    play.game.send("<s-default>The tannoy;Gate two is now open.</s-default>\r\n"
                   "<s-sound name='landing'/>\r\n"
                   "<s-player-stats stat='sta' max='100' cur='3'/>\r\n"
                   "<s-default>The tannoy;The bar on deck three closes at midnight.</s-default>\r\n"
                   "<s-no-op/>\r\n");
    QVERIFY(play.game.waitFor("<c-no-op/>\r\n"));
    QFile maps(QStringLiteral("/proc/%1/maps").arg(play.run.client.processId()));
    QVERIFY(maps.open(QIODevice::ReadOnly));
    const QByteArray mapped = maps.readAll();
    QVERIFY(mapped.contains("libQt6Widgets"));
    for (const char *audioLayer : {"libpulse", "libQt6Multimedia", "libQt6TextToSpeech", "texttospeech"})
        QVERIFY2(!mapped.contains(audioLayer), audioLayer);

    const QString audio = play.run.folder.path() + QStringLiteral("/quillonx-audio");
    if (stuck) {
        // The program was started for the welcome, and stays, deaf to everything.
        WaitUntil([&] { return !RunningProgram(audio).isEmpty(); });
    }
    QVERIFY(play.run.quit(play.main) >= 0);
    QVERIFY2(QTest::qWaitFor([&] { return RunningProgram(audio).isEmpty(); }, Scaled(5000)),
             "an audio program was left running");
    QCOMPARE(play.run.client.exitCode(), 0);
}

QTEST_GUILESS_MAIN(TestAudio)
#include "tst_e2e_audio.moc"
