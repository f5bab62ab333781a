// What the window speaks for each kind of alert, from the settings file and the dictionary
// file through start-up: the speech record's preferences gate each kind.
#include <QFile>
#include <QTest>

#include "support/MainWinFixture.h"

namespace {
// Truncate makes the file hold exactly these bytes, whatever was there before.
void Put(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}
}

class TestSpeechAlerts : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void preferencesGateEachKindOfAlert_data();
    void preferencesGateEachKindOfAlert();
};

void TestSpeechAlerts::preferencesGateEachKindOfAlert_data()
{
    QTest::addColumn<QString>("enabled");
    QTest::addColumn<QString>("prefs");
    QTest::addColumn<QStringList>("spoken");
    const QStringList welcome{"Attention please. gate open", "Welcome to planet tow ridge."};
    const QStringList location{"You location is Dock on planet tow ridge."};
    const QStringList warnings{"Warning, you are feeling hungry.", "Warning, your stamina is dangerously lo"};
    // Prefs is read as a sum of bits: 13 = 1 + 4 + 8 speaks the welcome and both warnings, while
    // the 4 (friends) adds nothing to these lines.
    QTest::newRow("13") << "true" << "13" << welcome + warnings;
    QTest::newRow("1") << "true" << "1" << welcome;
    QTest::newRow("2") << "true" << "2" << location;
    QTest::newRow("8") << "true" << "8" << warnings;
    QTest::newRow("63") << "true" << "63" << welcome + location + warnings;
    // 48 = 16 + 32 sets only the objects and players bits, which none of the lines below use.
    QTest::newRow("48: objects and players gate nothing") << "true" << "48" << QStringList{};
    QTest::newRow("64") << "true" << "64" << QStringList{};
    // A prefs text that is not a number, or is empty, lets nothing be spoken.
    QTest::newRow("abc") << "true" << "abc" << QStringList{};
    QTest::newRow("empty") << "true" << "" << QStringList{};
    // With speech disabled, not even 63 (every bit below 64) lets a phrase through.
    QTest::newRow("speech off") << "false" << "63" << QStringList{};
}

// From the settings file and the dictionary file through start-up to what is spoken.
void TestSpeechAlerts::preferencesGateEachKindOfAlert()
{
    QFETCH(QString, enabled);
    QFETCH(QString, prefs);
    QFETCH(QStringList, spoken);
    MainWinFixture f;
    // Both files are written before open(), so start-up reads the speech record and the dictionary
    // from them.
    Put(f.folder.dataPath(QString(), "init.xml"),
        QString("<?xml version=\"1.0\"?>\r\n<init-file>\r\n   <speech enabled='%1' prefs='%2'/>\r\n"
                "</init-file>\r\n").arg(enabled, prefs).toUtf8());
    // The dictionary word is lower case while the map is named Tau Ridge, so the expected welcome
    // shows the lookup ignores case.
    Put(f.folder.dataPath(QString(), "dict.xml"), "<?xml version=\"1.0\" ?>\r\n\r\n   <dict-file>\r\n\r\n"
        "      <speak word='tau ridge' like='tow ridge'/>\r\n"
        "\r\n   </dict-file>\r\n");
    MainWin &w = f.open();
    w.status = 6;
    w.initxml = false;
    // The text after the semicolon is what follows "Attention please." in the expected welcome.
    w.ProcessLine("<s-default>The tannoy crackles;gate open</s-default>");
    w.ProcessLine("<s-new-map name='Tau Ridge' system='Sol' owner='x'/>");
    w.SpeechParam = 100;
    w.ProcessLine("<s-new-loc name='Dock' loc-num='5'/>");
    w.ProcessLine("<s-player-stats stat='sta' max='100' cur='3'/>");
    // The whole list is compared in order, so an extra, missing or reordered phrase fails the row.
    QCOMPARE(f.fakes.speaker->spoken, spoken);
}

QTEST_MAIN(TestSpeechAlerts)
#include "tst_speechalerts.moc"
