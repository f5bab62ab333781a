// Sound effects: the list's effects and their files, the three-second lock-out shared by all,
// the server's sound tag under "Sound FX", and requests that come before the sounds exist.
#include <QTest>
#include <QTimer>

#include "alerts/SoundEffects.h"
#include "settings/AlertOptions.h"
#include "support/MainWinFixture.h"

#include <sys/stat.h>

namespace {
// The lock-out's end, as its timer ends it.
void EndLockOut(MainWin &w)
{
    // The lock-out must be a single-shot timer of 3000 ms that is running. The timer is stopped
    // and its timeout is fired directly, so the slot runs at once rather than after three seconds.
    QVERIFY(w.SoundTimer->isActive());
    QVERIFY(w.SoundTimer->isSingleShot());
    QCOMPARE(w.SoundTimer->interval(), 3000);
    w.SoundTimer->stop();
    QVERIFY(QMetaObject::invokeMethod(w.SoundTimer, "timeout", Qt::DirectConnection));
}
}

class TestSounds : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void loadsEveryEffectOfTheList();
    void soundThatIsNoWholeFileStaysSilent_data();
    void soundThatIsNoWholeFileStaysSilent();
    void oneSoundInThreeSeconds();
    void unknownNamePlaysNothingAndLocksNothing();
    void serverSoundsOnlyUnderSoundFX_data();
    void serverSoundsOnlyUnderSoundFX();
    void requestBeforeTheSoundsAreLoaded();
};

// The fixture's folder holds the sounds the build made: every effect of the list has its
// file, and the client loads it under the list's name.
void TestSounds::loadsEveryEffectOfTheList()
{
    MainWinFixture f;
    f.open();
    // The fake sound player maps each loaded name to its file path. Its size must equal the list's
    // count, and each name must map to the sounds folder's file.
    QCOMPARE(f.fakes.sound->loaded.size(), qsizetype(SoundEffects::kAll.size()));
    for (const SoundEffects::Effect &effect : SoundEffects::kAll)
        QCOMPARE(f.fakes.sound->loaded.value(effect.name), f.folder.dataPath("sounds", effect.file));
}

void TestSounds::soundThatIsNoWholeFileStaysSilent_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("FIFO") << "fifo";
    QTest::newRow("link to /dev/zero") << "zero";
    QTest::newRow("folder") << "folder";
    QTest::newRow("truncated to 30 bytes") << "30 bytes";
    QTest::newRow("data chunk past the end") << "half";
    QTest::newRow("2 GB, sparse") << "huge";
    QTest::newRow("not a WAV") << "text";
}

void TestSounds::soundThatIsNoWholeFileStaysSilent()
{
    QFETCH(QString, kind);
    MainWinFixture f;
    // The real alert.wav is read first, and the check asks for RIFF bytes over 1000 long. The "30
    // bytes" and "half" cases then cut real sound data, and "huge" grows a real header.
    const QString path = f.folder.dataPath("sounds", "alert.wav");
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray whole = file.readAll();
    file.close();
    QVERIFY(whole.startsWith("RIFF") && whole.size() > 1000);
    QVERIFY(QFile::remove(path));
    const QByteArray name = QFile::encodeName(path);
    if (kind == "fifo") {
        QCOMPARE(::mkfifo(name.constData(), 0600), 0);
    } else if (kind == "zero") {
        QVERIFY(QFile::link("/dev/zero", path));
    } else if (kind == "folder") {
        QVERIFY(QDir().mkpath(path));
    } else {
        QVERIFY(file.open(QIODevice::WriteOnly));
        if (kind == "30 bytes")
            file.write(whole.left(30));
        else if (kind == "half")
            file.write(whole.left(whole.size() / 2));
        else if (kind == "huge")
            QVERIFY(file.write(whole) == whole.size() && file.resize(qint64(2) << 30));
        else
            file.write("This is not a sound.\n");
        file.close();
    }
    // Only alert must be refused. Every other effect still loads, so the count is the list's size
    // less one.
    f.open();
    QVERIFY(!f.fakes.sound->loaded.contains("alert"));
    QCOMPARE(f.fakes.sound->loaded.size(), qsizetype(SoundEffects::kAll.size()) - 1);
}

void TestSounds::oneSoundInThreeSeconds()
{
    MainWinFixture f;
    MainWin &w = f.open();
    // The first request plays. The repeat and a different name within the lock-out are both
    // dropped, so the one lock-out covers every effect.
    w.PlaySound(QStringLiteral("friends"));
    w.PlaySound(QStringLiteral("friends"));
    w.PlaySound(QStringLiteral("alert"));
    QCOMPARE(f.fakes.sound->played, QStringList{"friends"});
    EndLockOut(w);
    // Ending the lock-out allows sound again. Playing alert then clears allowsound once more.
    QVERIFY(w.allowsound);
    w.PlaySound(QStringLiteral("alert"));
    QCOMPARE(f.fakes.sound->played, (QStringList{"friends", "alert"}));
    QVERIFY(!w.allowsound);
}

void TestSounds::unknownNamePlaysNothingAndLocksNothing()
{
    MainWinFixture f;
    MainWin &w = f.open();
    // An unknown name, an empty name, a name with its extension and a relative path all play
    // nothing. None of them starts the lock-out timer.
    for (const char *name : {"bell", "", "friends.wav", "../alert"})
        w.PlaySound(QLatin1String(name));
    QVERIFY(f.fakes.sound->played.isEmpty());
    QVERIFY(!w.SoundTimer->isActive());
    // Names match in any case. The effect is played, and recorded, under the list's lower-case
    // name.
    w.PlaySound(QStringLiteral("Landing"));
    QCOMPARE(f.fakes.sound->played, QStringList{"landing"});
}

void TestSounds::serverSoundsOnlyUnderSoundFX_data()
{
    QTest::addColumn<bool>("soundFX");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("played");
    QTest::newRow("on") << true << "<s-sound name='teletype'/>" << QStringList{"teletype"};
    QTest::newRow("off") << false << "<s-sound name='teletype'/>" << QStringList{};
    QTest::newRow("unknown") << true << "<s-sound name='gong'/>" << QStringList{};
    QTest::newRow("no name") << true << "<s-sound/>" << QStringList{};
}

void TestSounds::serverSoundsOnlyUnderSoundFX()
{
    QFETCH(bool, soundFX);
    QFETCH(QString, line);
    QFETCH(QStringList, played);
    MainWinFixture f;
    MainWin &w = f.open();
    w.status = 6;
    w.Alerts().SoundFX = soundFX;
    w.ProcessLine(line);
    QCOMPARE(f.fakes.sound->played, played);
    // When the tag played nothing, a text alert must still play alert. That shows no lock-out
    // began, and that Sound FX off does not silence the client's own alerts.
    if (played.isEmpty()) {
        // No lock-out started, and Sound FX gates the server's sounds only.
        w.Alerts().TextAlert = true;
        w.UpdateMainEditField(QStringLiteral("text\n"));
        QCOMPARE(f.fakes.sound->played, QStringList{"alert"});
    }
}

void TestSounds::requestBeforeTheSoundsAreLoaded()
{
    // The settings reader can apply a font, and so ask for "alert", before the sounds exist.
    MainWinFixture f;
    // This init.xml turns the audio alert on and sets a font before the window opens. Applying the
    // font asks for alert while no sound is loaded yet.
    QDir().mkpath(f.folder.dataPath("", ""));
    QFile file(f.folder.dataPath("", "init.xml"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("<init-file>\r\n   <audio-alert enabled='true'/>\r\n"
               "   <font name='Sans' color='0,0,0' style='Normal' size='12'/>\r\n</init-file>\r\n");
    file.close();
    MainWin &w = f.open();
    QVERIFY(w.Alerts().TextAlert);
    // That early request plays nothing and leaves allowsound true. The first text after start-up
    // therefore plays alert.
    QVERIFY(f.fakes.sound->played.isEmpty());
    QVERIFY(w.allowsound);
    w.UpdateMainEditField(QStringLiteral("hello\n"));
    QCOMPARE(f.fakes.sound->played, QStringList{"alert"});
}

QTEST_MAIN(TestSounds)
#include "tst_sounds.moc"
