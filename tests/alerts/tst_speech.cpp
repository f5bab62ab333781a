// The speech record: preferences from the mask, spoken forms from the dictionary, the
// dictionary file's bytes, and what a file that cannot be read is kept as.
#include <QDir>
#include <QFile>
#include <QTest>

#include "alerts/Speech_Stats.h"
#include "support/RecordFolder.h"

namespace {
// The exact bytes written before and after the entries, with CR LF line ends. The golden files are
// built from these plus each entry line.
const QByteArray kHead = "<?xml version=\"1.0\" ?>\r\n\r\n   <dict-file>\r\n\r\n";
const QByteArray kTail = "\r\n   </dict-file>\r\n";

// If the file cannot be opened, this returns a marker rather than empty bytes. A missing file then
// cannot match an expected empty body.
QByteArray Bytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void Put(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// The entries in the dictionary's own order, "word=spoken" each.
QStringList Entries(const Speech_Stats &s)
{
    QStringList out;
    for (qsizetype i = 0; i < s.Pronounciation.count(); ++i)
        out << s.Pronounciation.Key(i) + QLatin1Char('=') + s.Pronounciation.Value(i);
    return out;
}

QStringList Files(const RecordFolder &f)
{
    // AllEntries also lists folders. A kept-aside folder therefore shows up next to the new
    // dict.xml.
    return QDir(f.dataPath(QString(), QString())).entryList({"dict.xml*"}, QDir::AllEntries);
}

// The record as start-up makes it: over a data folder, with the dictionary read.
std::unique_ptr<Speech_Stats> Started(RecordFolder &f)
{
    // This builds the record with the folder and the tell callback, then reads any dict.xml, as
    // start-up does.
    auto speech = std::make_unique<Speech_Stats>(Speech_Stats::Host{f.folder(), f.tell()});
    speech->ReadDictionary();
    return speech;
}
}

class TestSpeech : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void preferencesFromMask_data();
    void preferencesFromMask();
    void parseWordTakesWholeNamesInAnyCase();
    void goldenBytes_data();
    void goldenBytes();
    void lineEndsReadAlike_data();
    void lineEndsReadAlike();
    void readingAddsAndLaterLinesWin();
    void unreadableFileIsKeptAside_data();
    void unreadableFileIsKeptAside();
    void writeWithoutDataFolderWritesNothing();
    void storableTexts_data();
    void storableTexts();
};

void TestSpeech::preferencesFromMask_data()
{
    QTest::addColumn<QString>("prefs");
    QTest::addColumn<QString>("set");   // Welcome Locations Friends Warnings Objects Players
    QTest::newRow("empty") << "" << "000000";
    QTest::newRow("0") << "0" << "000000";
    // The bits run from 1 for Welcome to 32 for Players. So 5 = 1 + 4 sets Welcome and Friends,
    // and 13 = 1 + 4 + 8 adds Warnings.
    QTest::newRow("5") << "5" << "101000";
    QTest::newRow("13") << "13" << "101100";
    QTest::newRow("63") << "63" << "111111";
    // A mask of 64 or more sets nothing here, so 127 sets all six. Text that is not a number, a
    // negative value, or a value past 64 bits also leaves every flag clear.
    QTest::newRow("64: seventh bit ignored") << "64" << "000000";
    QTest::newRow("127") << "127" << "111111";
    QTest::newRow("abc") << "abc" << "000000";
    QTest::newRow("negative") << "-1" << "000000";
    QTest::newRow("past 64 bits") << "99999999999999999999999" << "000000";
}

void TestSpeech::preferencesFromMask()
{
    QFETCH(QString, prefs);
    QFETCH(QString, set);
    Speech_Stats s;
    s.Prefs = prefs;
    s.SetPreferences();
    const QString got = QString("%1%2%3%4%5%6").arg(s.Welcome).arg(s.Locations).arg(s.Friends)
                            .arg(s.Warnings).arg(s.Objects).arg(s.Players);
    QCOMPARE(got, set);
    // Setting preferences never turns Status on, whatever the mask.
    QVERIFY(!s.Status);

    // A clear bit never sets a flag false.
    Speech_Stats on;
    // With every flag already true, each mask, even "0" or one that cannot be read, must leave all
    // six true.
    on.Welcome = on.Locations = on.Friends = on.Warnings = on.Objects = on.Players = true;
    on.Prefs = prefs;
    on.SetPreferences();
    QVERIFY(on.Welcome && on.Locations && on.Friends && on.Warnings && on.Objects && on.Players);
}

void TestSpeech::parseWordTakesWholeNamesInAnyCase()
{
    Speech_Stats s;
    // With no entry, ParseWord gives back its input unchanged.
    QCOMPARE(s.ParseWord("Tau Ridge"), QString("Tau Ridge"));
    s.Pronounciation.Insert("Tau Ridge", "tow ridge");
    s.Pronounciation.Insert("Xyl", "zil");
    QCOMPARE(s.ParseWord("Tau Ridge"), QString("tow ridge"));
    QCOMPARE(s.ParseWord("TAU RIDGE"), QString("tow ridge"));
    QCOMPARE(s.ParseWord("tau ridge"), QString("tow ridge"));
    // Only the whole text matches, in any case. A longer text, a shorter one, or an empty one
    // comes back as it was.
    QCOMPARE(s.ParseWord("Tau Ridge North"), QString("Tau Ridge North"));
    QCOMPARE(s.ParseWord("Tau"), QString("Tau"));
    QCOMPARE(s.ParseWord(""), QString(""));
    // A word stored again in other letters replaces the entry in its place.
    s.Pronounciation.Insert("xyl", "zyle");
    // The key takes the new spelling "xyl" and keeps its place after Tau Ridge. The old "Xyl" does
    // not linger.
    QCOMPARE(Entries(s), (QStringList{"Tau Ridge=tow ridge", "xyl=zyle"}));
    QCOMPARE(s.ParseWord("XYL"), QString("zyle"));
}

void TestSpeech::goldenBytes_data()
{
    QTest::addColumn<QStringList>("entries");   // word, spoken, word, spoken ...
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("empty") << QStringList{} << QByteArray();
    // Blanks around a word or a spoken form are written as they are, and an empty word is still
    // written. The accented letter goes out as UTF-8.
    QTest::newRow("entries in order, blanks kept")
        << QStringList{"Tau Ridge", "tow ridge", "  Xyl ", " zil  ", "Gh\u00e9r", "gair", "", "nothing"}
        << QByteArray("      <speak word='Tau Ridge' like='tow ridge'/>\r\n"
                      "      <speak word='  Xyl ' like=' zil  '/>\r\n"
                      "      <speak word='Gh\xc3\xa9r' like='gair'/>\r\n"
                      "      <speak word='' like='nothing'/>\r\n");
}

void TestSpeech::goldenBytes()
{
    QFETCH(QStringList, entries);
    QFETCH(QByteArray, body);
    RecordFolder f;
    const auto speech = Started(f);
    // Entries are taken two at a time, and i + 1 < size drops any odd last item.
    for (qsizetype i = 0; i + 1 < entries.size(); i += 2)
        speech->Pronounciation.Insert(entries.at(i), entries.at(i + 1));
    const QStringList before = Entries(*speech);
    speech->WriteDictionary();
    const QString path = f.dataPath(QString(), "dict.xml");
    QCOMPARE(Bytes(path), kHead + body + kTail);

    // Read back the same, and written again the same.
    RecordFolder g;
    // The written bytes are copied into a fresh folder. Reading them there must give the same
    // entries in the same order, and writing again must give identical bytes.
    Put(g.dataPath(QString(), "dict.xml"), Bytes(path));
    const auto again = Started(g);
    QCOMPARE(Entries(*again), before);
    again->WriteDictionary();
    QCOMPARE(Bytes(g.dataPath(QString(), "dict.xml")), kHead + body + kTail);
    // A plain read and write tells the user nothing.
    QVERIFY(f.told.isEmpty() && g.told.isEmpty());
}

void TestSpeech::lineEndsReadAlike_data()
{
    QTest::addColumn<QByteArray>("lineEnd");
    QTest::newRow("CR LF") << QByteArray("\r\n");
    QTest::newRow("CR") << QByteArray("\r");
    QTest::newRow("LF") << QByteArray("\n");
}

void TestSpeech::lineEndsReadAlike()
{
    QFETCH(QByteArray, lineEnd);
    // The second line is tab-indented with its attributes reversed. Neither change affects how the
    // line is read.
    QByteArray file = kHead + "      <speak word='Tau Ridge' like='tow ridge'/>\r\n"
                              "\t<speak like='zil' word='Xyl'/>\r\n" + kTail;
    // Every CR LF is replaced, including those in kHead and kTail. The whole file then uses the
    // row's line end.
    file.replace("\r\n", lineEnd);
    RecordFolder f;
    Put(f.dataPath(QString(), "dict.xml"), file);
    QCOMPARE(Entries(*Started(f)), (QStringList{"Tau Ridge=tow ridge", "Xyl=zil"}));
}

void TestSpeech::readingAddsAndLaterLinesWin()
{
    RecordFolder f;
    const auto speech = Started(f);
    speech->Pronounciation.Insert("Kept", "kept");
    speech->Pronounciation.Insert("Mars", "old");
    Put(f.dataPath(QString(), "dict.xml"),
        "<speak word='mars' like='first'/>\r\n<speak word='Mars' like='second'/>\r\n"
        "<speak word='NoLike'/>\r\n<speak like='orphan'/>\r\n<other word='x' like='y'/>\r\n");
    // Reading adds to what is held. Here "Mars" is set three times: the later line wins, the key
    // takes that line's spelling, and the entry keeps its first place.
    speech->ReadDictionary();
    // A speak tag without like gives an empty spoken form, and one without word gives an empty
    // word. Tags other than speak are skipped.
    QCOMPARE(Entries(*speech), (QStringList{"Kept=kept", "Mars=second", "NoLike=", "=orphan"}));
}

void TestSpeech::unreadableFileIsKeptAside_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("garbled text") << "text";
    QTest::newRow("binary") << "binary";
    QTest::newRow("too large") << "large";
    QTest::newRow("a folder") << "folder";
}

void TestSpeech::unreadableFileIsKeptAside()
{
    QFETCH(QString, kind);
    RecordFolder f;
    const QString path = f.dataPath(QString(), "dict.xml");
    QByteArray original;
    if (kind == "text") {
        original = "This is not a dictionary.\r\nword='Tau' like='tow'\r\n";
    } else if (kind == "binary") {
        // The length is given as 35, so the NUL and the bytes after it are kept. The text alone is
        // 32 bytes, and the three trailing bytes make 35.
        original = QByteArray("<speak word='Tau' like='tow'/>\r\n\0\x01\xff", 35);
    }
    if (kind == "large") {
        QFile big(path);
        QVERIFY(big.open(QIODevice::WriteOnly));
        // 600 << 20 is 629145600 bytes.
        QVERIFY(big.resize(qint64(600) << 20));   // sparse: costs no disk
    } else if (kind == "folder") {
        QVERIFY(QDir().mkpath(path));
        Put(path + "/inside", "kept");
    } else {
        Put(path, original);
    }
    const auto speech = Started(f);
    // Reading a file that cannot be used gives an empty dictionary and tells nothing yet. The user
    // is told only when the file is replaced.
    QCOMPARE(speech->Pronounciation.count(), 0);
    QVERIFY(f.told.isEmpty());

    speech->Pronounciation.Insert("Mars", "mahz");
    speech->WriteDictionary();
    // The first write moves the old entry to dict.xml.unreadable and tells the user once, naming
    // it. The old size, folder contents or bytes must survive unchanged.
    QCOMPARE(f.told.size(), 1);
    QVERIFY(f.told.first().contains("dict.xml.unreadable"));
    const QString kept = path + ".unreadable";
    if (kind == "large")
        QCOMPARE(QFileInfo(kept).size(), qint64(600) << 20);
    else if (kind == "folder")
        QCOMPARE(Bytes(kept + "/inside"), QByteArray("kept"));
    else
        QCOMPARE(Bytes(kept), original);
    QCOMPARE(Bytes(path), kHead + "      <speak word='Mars' like='mahz'/>\r\n" + kTail);

    // Told once: the new file is the client's own.
    speech->WriteDictionary();
    QCOMPARE(f.told.size(), 1);
    // The second write tells nothing more. Exactly the new file and the kept-aside one exist.
    QCOMPARE(Files(f), (QStringList{"dict.xml", "dict.xml.unreadable"}));
}

void TestSpeech::writeWithoutDataFolderWritesNothing()
{
    RecordFolder f;
    const auto speech = Started(f);
    // The data folder is removed after start-up. The write must neither recreate it nor tell
    // anything, and the entry still works in memory.
    QVERIFY(QDir(f.dataPath(QString(), QString())).removeRecursively());
    speech->Pronounciation.Insert("Mars", "mahz");
    speech->WriteDictionary();
    QVERIFY(!QFileInfo::exists(f.dataPath(QString(), QString())));
    QVERIFY(f.told.isEmpty());
    QCOMPARE(speech->ParseWord("Mars"), QString("mahz"));
}

void TestSpeech::storableTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("storable");
    QTest::newRow("plain") << "Tau Ridge" << true;
    QTest::newRow("blanks and ampersand") << " a & b " << true;
    QTest::newRow("apostrophe") << "O'Brien" << false;
    QTest::newRow("less than") << "a<b" << false;
    QTest::newRow("greater than") << "a>b" << false;
    QTest::newRow("line end") << "a\nb" << false;
    // Texts that end in word= or like=, in any case, are refused. "like=" elsewhere in the text is
    // allowed.
    QTest::newRow("ends in word=") << "sword=" << false;
    QTest::newRow("ends in LIKE=") << "aLIKE=" << false;
    QTest::newRow("like= inside") << "like=this" << true;
}

// What Storable lets through survives the file as a word and as a spoken form; what it
// refuses would come back changed in one of the two places.
void TestSpeech::storableTexts()
{
    QFETCH(QString, text);
    QFETCH(bool, storable);
    QCOMPARE(Speech_Stats::Storable(text), storable);
    bool survives = true;
    // Each text is tried once as a word and once as a spoken form. Each try goes through
    // DictionaryText and back through AddEntries into a fresh record.
    for (const auto &[word, spoken] : {std::pair{text, QString("x")}, std::pair{QString("x"), text}}) {
        Speech_Stats s, back;
        s.Pronounciation.Insert(word, spoken);
        QVERIFY(back.AddEntries(QString::fromUtf8(s.DictionaryText())));
        // A text survives only if exactly one entry returns with both its word and its spoken form
        // unchanged.
        survives = survives && back.Pronounciation.count() == 1 && back.Pronounciation.Key(0) == word
            && back.Pronounciation.Value(0) == spoken;
    }
    // Storable's answer must agree with the round trip in both directions. A refused text must
    // come back changed, and an allowed one must come back intact.
    QCOMPARE(survives, storable);
}

QTEST_GUILESS_MAIN(TestSpeech)
#include "tst_speech.moc"
