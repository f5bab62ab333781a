// The settings file: its exact bytes, reading them back, line ends, escapes, bad files
// and failed writes.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRandomGenerator>
#include <QTest>

#include "app/ServerHost.h"
#include "settings/Init.h"
#include "settings/WindowOptions.h"
#include "support/FileSizeLimit.h"
#include "support/RecordFolder.h"

namespace {
// Joins the lines with CRLF and adds one more CRLF, so every line ends in CRLF, the last one
// included; for example {"a", "b"} gives "a\r\nb\r\n". The text is encoded as UTF-8, so literals
// with only ASCII characters keep their bytes.
QByteArray Crlf(const QStringList &lines)
{
    return (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
}

// The window as the settings file sees it: the options and records it keeps, and what it
// was asked to do, in order, with the options' values at that moment.
struct FakeWindow : InitWindow, WindowOptions {
    // Holds the folder by reference, so the folder must outlive the window; Fixture declares its
    // folder before the Init that owns this window, so the folder is destroyed last.
    explicit FakeWindow(RecordFolder &folder) : folder(folder) {}
    RecordFolder &folder;
    Speech_Stats speech;
    Friend_Stats friends;
    // Back pointer to the Init that owns this window, set by Fixture once ownership has moved;
    // tests use it to reach the account lists through the window.
    Init *Initiate = nullptr;
    // The starting size: the size element's first recorded call, "size 900x768", keeps this height
    // while only the width has changed.
    QSize content{1024, 768};
    // One entry per window action, in call order, holding the option values at that moment; a test
    // that compares this list checks both order and values.
    QStringList calls;
    // What NewAccount hands back; it is empty until a test sets it, and AddNewAccount then adds
    // nothing.
    std::optional<Account> account;

    WindowOptions &Options() override { return *this; }
    Speech_Stats &Speech() override { return speech; }
    Friend_Stats &Friends() override { return friends; }
    DataFolder Folder() const override { return folder.folder(); }
    // Messages are kept on the folder, so tests count them through f.folder.told and not through
    // the window.
    void Tell(const QString &text) override { folder.told.append(text); }
    QSize ContentSize() const override { return content; }
    void SetContentSize(int width, int height) override
    {
        content = QSize(width, height);
        // Recorded after the size is stored, so the entry shows the width and height as passed in.
        calls << QStringLiteral("size %1x%2").arg(width).arg(height);
    }
    // A fixed height; the written file shows it as the input-window element, and FullGolden takes
    // it from here.
    int InputHeight() const override { return 23; }
    // Each Set... call records the option as it stands when the window is asked, for example
    // "background #010203" after bkg='1,2,3'.
    void SetBackColors() override { calls << "background " + background.name(); }
    void SetMapColor() override { calls << "map " + MapColor.name(); }
    void SetCommsColors(const QString &digits) override { calls << "comms " + digits; }
    void ArrangeWindows() override { calls << QStringLiteral("arrange stats %1").arg(statspanel); }
    void SetEditFieldFonts() override { calls << "pane fonts " + FontName; }
    void SetListBoxFonts() override { calls << "list fonts " + FontName; }
    // An empty optional means the new-account window gave no account.
    std::optional<Account> NewAccount() const override { return account; }
};

// A data folder, the window and the settings record, as start-up makes them.
struct Fixture {
    // Declared first so that it is destroyed after init, whose window keeps a reference to it.
    RecordFolder folder;
    // Non-owning; the Init in `init` owns the window.
    FakeWindow *window = nullptr;
    std::unique_ptr<Init> init;
    Fixture()
    {
        // The raw pointer is taken before the unique_ptr is moved into Init, because afterwards
        // `w` is empty.
        auto w = std::make_unique<FakeWindow>(folder);
        window = w.get();
        init = std::make_unique<Init>(std::move(w));
        // Has to wait until Init exists, so the window can reach the Init that owns it.
        window->Initiate = init.get();
    }
    // Start-up's reading of the settings file.
    FakeWindow &open()
    {
        // Reads init.xml from the data folder into the window and the Init; call PutFile first to
        // give it a file, or leave none to start from defaults.
        init->Read();
        return *window;
    }
};

// Writes the bytes as init.xml in the data folder, over any file already there. The QFile closes
// when it goes out of scope, so the bytes are on disk before any later read. A failed open ends
// the function by way of QVERIFY and fails the test.
void PutFile(Fixture &f, const QByteArray &bytes)
{
    QFile file(f.folder.dataPath(QString(), QStringLiteral("init.xml")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Returns a "<missing>" marker when the file cannot be opened, so a comparison shows that the file
// is absent instead of matching empty bytes.
QByteArray FileBytes(Fixture &f)
{
    QFile file(f.folder.dataPath(QString(), QStringLiteral("init.xml")));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// A state with every option on that has one, two macros, two friends and three accounts
// of which one has no account ID.
void SetFullState(FakeWindow &w)
{
    // Goes through SetContentSize and not `content`, so this size is also recorded in `calls`.
    w.SetContentSize(1000, 762);
    w.background = QColor(255, 255, 255);
    w.MapColor = QColor(204, 204, 204);
    w.CommsColorString = QStringLiteral("01234");
    w.LargeBuffer = w.statspanel = w.statusboxes = w.TextAlert = w.SoundFX = true;
    w.SuppressBlanks = w.DescMain = w.Voting = true;
    w.movesbox = w.Twinkles = w.LogAll = false;
    w.Voted = QStringLiteral("3870000000");
    w.FontName = QStringLiteral("Courier New");
    w.FontColor = QColor(0, 0, 128);
    w.FontStyle = QStringLiteral("Bold");
    w.FontSize = QStringLiteral("12");
    w.Speech().Status = true;
    w.Speech().Prefs = QStringLiteral("31");
    w.Friends().FriendsRanks = QStringLiteral("65535");
    w.Friends().AudioAlert = QStringLiteral("true");
    w.Friends().FriendsList = QStringLiteral("Alice,Bob");
    // A CR divides a macro's commands: FullGolden writes this as the command lines "n" and "look".
    w.Macros[0] = QStringLiteral("n\rlook");
    // The leading LF does not survive: FullGolden writes "glance" and then an empty command, and
    // reading that back gives "glance\r".
    w.Macros[8] = QStringLiteral("\nglance\r");
    Init &a = *w.Initiate;
    // Five parallel lists, indexed by account. The middle account has an empty ID and FullGolden
    // writes no avatar for it. The third has SavePW "false", so its password is not written, and
    // its empty AccCurrent means no current attribute.
    a.AccName = {QStringLiteral("Vexer"), QString(), QStringLiteral("Other")};
    a.AccID = {QStringLiteral("acct1"), QString(), QStringLiteral("acct2")};
    a.AccPassword = {QStringLiteral("pw1"), QString(), QStringLiteral("secret")};
    a.AccCurrent = {QStringLiteral("true"), QStringLiteral("true"), QString()};
    a.AccSavePW = {QStringLiteral("true"), QStringLiteral("false"), QStringLiteral("false")};
}

// Every value a read of the settings file can set, and what the window was asked to do, as
// text: with the bytes written after the read, all that the reader and the writer show.
QString StateText(const FakeWindow &w, const RecordFolder &folder)
{
    QStringList t;
    // The backslash is escaped first. If it came after the CR and LF escapes, it would double the
    // backslashes those escapes add. With this order a real backslash followed by "r" shows as
    // "\\r" and a CR shows as "\r".
    auto text = [](QString v) {
        return v.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('\r'), QLatin1String("\\r"))
            .replace(QLatin1Char('\n'), QLatin1String("\\n"));
    };
    // Flags print as true/false and colours as their names, so a golden state file reads the same
    // on every platform.
    auto flag = [](bool on) { return on ? QStringLiteral("true") : QStringLiteral("false"); };
    auto colour = [](const QColor &c) { return c.name(); };
    t << QStringLiteral("content %1x%2").arg(w.content.width()).arg(w.content.height());
    t << "statspanel " + flag(w.statspanel) << "movesbox " + flag(w.movesbox)
      << "statusboxes " + flag(w.statusboxes) << "Twinkles " + flag(w.Twinkles)
      << "LargeBuffer " + flag(w.LargeBuffer) << "SuppressBlanks " + flag(w.SuppressBlanks)
      << "DescMain " + flag(w.DescMain) << "FontName " + text(w.FontName) << "FontStyle " + text(w.FontStyle)
      << "FontSize " + text(w.FontSize) << "FontColor " + colour(w.FontColor)
      << "background " + colour(w.background) << "CommsColorString " + text(w.CommsColorString)
      << "MapColor " + colour(w.MapColor) << "SoundFX " + flag(w.SoundFX) << "TextAlert " + flag(w.TextAlert)
      << "LogAll " + flag(w.LogAll) << "Voting " + flag(w.Voting) << "Voted " + text(w.Voted);
    for (int s = 0; s < w.Macros.size(); ++s)
        t << QStringLiteral("Macros[%1] ").arg(s) + text(w.Macros.at(s));
    t << "speech " + flag(w.speech.Status) + " " + text(w.speech.Prefs);
    t << "FriendsRanks " + text(w.friends.FriendsRanks) << "AudioAlert " + text(w.friends.AudioAlert)
      << "FriendsList " + text(w.friends.FriendsList);
    const Init &a = *w.Initiate;
    // Each list is paired with its name so all five print the same way. Every value is bracketed,
    // so an empty entry shows as "[]" and the list length can be seen.
    for (const auto &[name, list] : {std::pair{"AccName", &a.AccName}, {"AccID", &a.AccID},
                                     {"AccPassword", &a.AccPassword}, {"AccCurrent", &a.AccCurrent},
                                     {"AccSavePW", &a.AccSavePW}}) {
        QStringList values;
        for (const QString &v : *list)
            values << "[" + text(v) + "]";
        t << QLatin1String(name) + QLatin1Char(' ') + values.join(QLatin1Char(' '));
    }
    // Recorded along with the lists, so a change in how the current account is chosen shows up in
    // the golden state.
    t << "CurrentAccount " + QString::number(a.CurrentAccount());
    for (const QString &call : w.calls)
        t << "call " + text(call);
    // Only the number of messages is kept, not their text.
    t << "told " + QString::number(folder.told.size());
    return t.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

// The game's host is the build's: a golden file names it as HOST.
QByteArray WithoutHost(QByteArray written)
{
    // Only the exact start of the attribute with the build's host is replaced; any other host,
    // such as "elsewhere", stays in the bytes.
    return written.replace("<server host=\"" + ServerHost().toLatin1() + "\"", "<server host=\"HOST\"");
}

// True when two texts hold the same lines, their line ends included; else `why` shows the
// first line that differs.
bool SameLines(const QString &actual, const QString &expected, QString *why)
{
    // Splitting on LF alone leaves any CR at the end of its line, so a CRLF/LF difference counts
    // as a difference. A text ending in LF gives a final empty element, and both sides get one.
    const QStringList a = actual.split(QLatin1Char('\n')), e = expected.split(QLatin1Char('\n'));
    // Shows CR as "\r" so it is visible in the failure message, and shows "(no line)" past the end
    // of the shorter text.
    auto shown = [](const QStringList &lines, qsizetype i) {
        return i < lines.size() ? QString(lines.at(i)).replace(QLatin1Char('\r'), QLatin1String("\\r"))
                                : QStringLiteral("(no line)");
    };
    for (qsizetype i = 0; i < qMax(a.size(), e.size()); ++i) {
        if (i >= a.size() || i >= e.size() || a.at(i) != e.at(i)) {
            *why = QStringLiteral("line %1 is %2, not %3").arg(i + 1).arg(shown(a, i), shown(e, i));
            return false;
        }
    }
    return true;
}

// The exact bytes Write must produce for SetFullState. Macro keys are slot plus one (Macros[0] is
// key '1', Macros[8] is key '9'). Only the first written avatar carries password and
// current="true", because the other has SavePW "false" and an empty AccCurrent. The host is the
// build's, taken from ServerHost.
QByteArray FullGolden(const FakeWindow &w)
{
    const QString host = ServerHost();
    return Crlf({
        "<?xml version=\"1.0\" ?>", "",
        "<init-file>", "",
        "   <size width='1000' height='762'/>",
        "   <input-window height='" + QString::number(w.InputHeight()) + "'/>",
        "   <colour bkg='255,255,255' map='204,204,204'/>",
        "   <comms colours='01234'/>",
        "   <buffer size='large'/>",
        "   <stats-panel visible='true'/>",
        "   <moves-box visible='false'/>",
        "   <status-bars visible='true'/>",
        "   <audio-alert enabled='true'/>",
        "   <twinkles enabled='false'/>",
        "   <sounds-fx enabled='true'/>",
        "   <no-blank-lines/>",
        "   <autolog logging='false'/>",
        "   <desc2main/>",
        "   <voting vote='true' time='3870000000'/>",
        "   <font name='Courier New' color='0,0,128' style='Bold' size='12'/>", "",
        "   <speech enabled='true' prefs='31'/>", "",
        "   <friends-list ranks=\"65535\" audio=\"true\">",
        "      <friend name=\"Alice\"/>",
        "      <friend name=\"Bob\"/>",
        "   </friends-list>", "",
        "   <macro key='1'>",
        "      <command>n</command>",
        "      <command>look</command>",
        "   </macro>", "",
        "   <macro key='9'>",
        "      <command>glance</command>",
        "      <command></command>",
        "   </macro>", "",
        "   <avatar name=\"Vexer\">",
        "      <server host=\"" + host + "\" port=\"30003\"/>",
        "      <account id=\"acct1\" password=\"pw1\" current=\"true\"/>",
        "   </avatar>", "",
        "   <avatar name=\"Other\">",
        "      <server host=\"" + host + "\" port=\"30003\"/>",
        "      <account id=\"acct2\"/>",
        "   </avatar>", "",
        "</init-file>",
    });
}
}

// Each private slot is one test. A slot ending in _data supplies the rows of the test of the same
// name, which runs once per row.
class TestInit : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void writesExactBytes();
    void writesMinimalState();
    void readsBackToSameBytes_data();
    void readsBackToSameBytes();
    void readsFileWithoutEscapes();
    void escapedValuesRoundTrip();
    void macroLines_data();
    void macroLines();
    void accountLines();
    void badFilesLeaveDefaults_data();
    void badFilesLeaveDefaults();
    void largeValidFileIsReadWhole();
    void eightBitBytesSurviveReadAndWrite();
    void failedWriteIsReported_data();
    void failedWriteIsReported();
    void fileIsOwnerOnly();
    void addAndDeleteAccounts();
    void elementsReachTheWindowAsTheyAreMet();
    void corpusReadsAndWritesAsBefore_data();
    void corpusReadsAndWritesAsBefore();
};

void TestInit::writesExactBytes()
{
    // The file is read first, as at start-up; no file exists yet, so the read starts from
    // defaults.
    Fixture f;
    FakeWindow &w = f.open();
    SetFullState(w);
    w.Initiate->Write();
    QCOMPARE(FileBytes(f), FullGolden(w));
    // A second write with nothing changed gives the same bytes.
    w.Initiate->Write();
    QCOMPARE(FileBytes(f), FullGolden(w));
    // No message means that neither write reported a failure.
    QVERIFY(f.folder.told.isEmpty());
}

void TestInit::writesMinimalState()
{
    Fixture f;
    FakeWindow &w = f.open();
    w.SetContentSize(800, 700);
    // With voting off, the time attribute is left out: the file holds vote='false' and never
    // "123".
    w.Voting = false;
    w.Voted = QStringLiteral("123");
    // A first start: the friends list's audio attribute is empty, not "false".
    w.Initiate->Write();
    const QByteArray bytes = FileBytes(f);
    QVERIFY(bytes.contains("   <voting vote='false'/>\r\n"));
    QVERIFY(!bytes.contains("123"));
    QVERIFY(!bytes.contains("no-blank-lines"));
    QVERIFY(!bytes.contains("desc2main"));
    // LargeBuffer is off by default, so the buffer is written as small.
    QVERIFY(bytes.contains("   <buffer size='small'/>\r\n"));
    // Speech preferences never set are written empty, not as a number.
    QVERIFY(bytes.contains("   <speech enabled='false' prefs=''/>\r\n\r\n"));
    // Friends ranks and audio are never set, so both attributes are written empty; the
    // friends-list element is the last one before the closing tag.
    QVERIFY(bytes.endsWith("   <friends-list ranks=\"\" audio=\"\">\r\n   </friends-list>\r\n\r\n</init-file>\r\n"));
}

void TestInit::readsBackToSameBytes_data()
{
    // One row per line-end style: the reader has to accept all three, and the writer always writes
    // CRLF.
    QTest::addColumn<QByteArray>("lineEnd");
    QTest::newRow("crlf") << QByteArray("\r\n");
    QTest::newRow("lf") << QByteArray("\n");
    QTest::newRow("cr") << QByteArray("\r");
}

void TestInit::readsBackToSameBytes()
{
    QFETCH(QByteArray, lineEnd);
    // The golden bytes are built in a scope of their own, because FullGolden reads the input
    // height through a window, and that fixture must be gone before the real one uses the same
    // data folder.
    QByteArray golden;
    {
        Fixture f;
        FakeWindow &w = f.open();
        SetFullState(w);
        golden = FullGolden(w);
    }
    Fixture f;
    QByteArray file = golden;
    file.replace("\r\n", lineEnd);
    PutFile(f, file);
    FakeWindow &w = f.open();
    QCOMPARE(w.FontName, QStringLiteral("Courier New"));
    QCOMPARE(w.FontColor, QColor(0, 0, 128));
    QVERIFY(w.statspanel && w.SuppressBlanks && w.DescMain && !w.movesbox);
    QCOMPARE(w.Voted, QStringLiteral("3870000000"));
    QCOMPARE(w.Friends().FriendsList, QStringLiteral("Alice,Bob"));
    QCOMPARE(w.Macros[0], QStringLiteral("n\rlook"));
    // The write produced "glance" and then an empty command; on reading back, the leading LF is
    // gone and the trailing empty command becomes a trailing CR.
    QCOMPARE(w.Macros[8], QStringLiteral("glance\r"));
    // Only two accounts come back: the account with the empty ID was never written.
    QCOMPARE(w.Initiate->AccID, QStringList({"acct1", "acct2"}));
    QCOMPARE(w.Initiate->AccName, QStringList({"Vexer", "Other"}));
    // The second password is empty because SavePW "false" kept it out of the file.
    QCOMPARE(w.Initiate->AccPassword, QStringList({"pw1", ""}));
    QCOMPARE(w.Initiate->AccSavePW, QStringList({"true", "false"}));
    QCOMPARE(w.Initiate->AccCurrent, QStringList({"true", ""}));
    w.Initiate->Write();
    // Reading the state back and writing it again gives the golden bytes, whatever line ends the
    // file had.
    QCOMPARE(FileBytes(f), golden);
}

void TestInit::readsFileWithoutEscapes()
{
    // Values as an earlier writer left them: blanks and "&" unescaped.
    Fixture f;
    PutFile(f, Crlf({
        "<?xml version=\"1.0\" ?>",
        "<init-file>",
        "   <font name='Bits & Pieces Sans' color='10,20,30' style='Italic' size='14'/>",
        "   <speech enabled='false' prefs='6'/>",
        "   <friends-list ranks=\"3\" audio=\"false\">",
        "      <friend name=\"Mary Ann\"/>",
        "   </friends-list>",
        "   <macro key='2'>",
        "      <command>say a&b</command>",
        "   </macro>",
        "   <avatar name=\"Captain Jack\">",
        "      <server host=\"elsewhere\" port=\"1\"/>",
        "      <account id=\"jack\" password=\"p w&\" current=\"true\"/>",
        "   </avatar>",
        "</init-file>",
    }));
    // The reader takes the raw "&", blanks and unescaped quotes as they stand, instead of
    // rejecting the file.
    FakeWindow &w = f.open();
    QCOMPARE(w.FontName, QStringLiteral("Bits & Pieces Sans"));
    QCOMPARE(w.FontStyle, QStringLiteral("Italic"));
    QCOMPARE(w.FontColor, QColor(10, 20, 30));
    QCOMPARE(w.Speech().Prefs, QStringLiteral("6"));
    QCOMPARE(w.Friends().FriendsRanks, QStringLiteral("3"));
    QCOMPARE(w.Friends().FriendsList, QStringLiteral("Mary Ann"));
    QCOMPARE(w.Macros[1], QStringLiteral("say a&b"));
    QCOMPARE(w.Initiate->AccName, QStringList{"Captain Jack"});
    QCOMPARE(w.Initiate->AccPassword, QStringList{"p w&"});
    QCOMPARE(w.Initiate->AccCurrent, QStringList{"true"});
}

void TestInit::escapedValuesRoundTrip()
{
    // Holds all five XML special characters, an already escaped "&amp;" and a LF, so that every
    // escape path is used.
    const QString odd = QStringLiteral("a&b <c> \"d\" 'e' &amp; f\ng");
    QByteArray written;
    {
        Fixture f;
        FakeWindow &w = f.open();
        w.FontName = odd;
        w.Friends().FriendsList = QStringLiteral("Mary Ann,") + odd;
        w.Macros[15] = QStringLiteral("say ") + odd;
        w.Initiate->AppendAccount(odd, odd, odd, true);
        w.Initiate->Write();
        written = FileBytes(f);
    }
    // Each special character becomes its entity: "&amp;" is escaped again to "&amp;amp;" and the
    // LF becomes "&#10;".
    QVERIFY(written.contains("a&amp;b &lt;c&gt; &quot;d&quot; &apos;e&apos; &amp;amp; f&#10;g"));
    // No raw "<c>" may appear, since it would read as markup.
    QVERIFY(!written.contains("<c>"));
    Fixture f;
    PutFile(f, written);
    FakeWindow &w = f.open();
    // The read undoes every escape, giving back the exact text, the LF included.
    QCOMPARE(w.FontName, odd);
    QCOMPARE(w.Friends().FriendsList, QStringLiteral("Mary Ann,") + odd);
    QCOMPARE(w.Macros[15], QStringLiteral("say ") + odd);
    QCOMPARE(w.Initiate->AccID, QStringList{odd});
    QCOMPARE(w.Initiate->AccName, QStringList{odd});
    QCOMPARE(w.Initiate->AccPassword, QStringList{odd});
    w.Initiate->Write();
    // The rewrite matches byte for byte, so reading and writing are exact inverses for these
    // values.
    QCOMPARE(FileBytes(f), written);
}

using Slots = QHash<int, QString>;

// Slots maps a macro slot (key minus one) to its expected text; a slot that is absent must be
// empty.
void TestInit::macroLines_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<Slots>("macros");
    // Key 9 is slot 8; the two command lines are joined with CR.
    QTest::newRow("key 9 is Alt-F1") << QStringList{"<macro key='9'>", "<command>n</command>", "<command>look</command>"}
                                     << Slots{{8, "n\rlook"}};
    // Keys 1 to 16 fill slots 0 to 15; each key outside that range, or not a whole number, is
    // dropped with its commands.
    QTest::newRow("key 16 is the last slot") << QStringList{"<macro key='16'>", "<command>x</command>"} << Slots{{15, "x"}};
    QTest::newRow("key 99 ignored") << QStringList{"<macro key='99'>", "<command>x</command>"} << Slots{};
    QTest::newRow("key -1 ignored") << QStringList{"<macro key='-1'>", "<command>x</command>"} << Slots{};
    QTest::newRow("key 0 ignored") << QStringList{"<macro key='0'>", "<command>x</command>"} << Slots{};
    QTest::newRow("key not a number") << QStringList{"<macro key='1x'>", "<command>x</command>"} << Slots{};
    QTest::newRow("no macro line") << QStringList{"<command>x</command>"} << Slots{};
    // An empty command before any text adds nothing, so the macro starts at "a".
    QTest::newRow("leading empty lines lost") << QStringList{"<macro key='1'>", "<command></command>", "<command>a</command>"}
                                              << Slots{{0, "a"}};
    // An empty command after text adds a trailing CR, the same effect the SetFullState round trip
    // shows.
    QTest::newRow("trailing empty line kept") << QStringList{"<macro key='1'>", "<command>look</command>", "<command></command>"}
                                              << Slots{{0, "look\r"}};
    // A command after </macro> still joins the last key opened, so slot 1 becomes "a\rb".
    QTest::newRow("after close joins last key") << QStringList{"<macro key='2'>", "<command>a</command>", "</macro>", "<command>b</command>"}
                                                << Slots{{1, "a\rb"}};
    // Blanks are kept, and each angle bracket inside the command becomes a blank: " say <hi> " is
    // read as " say  hi  ".
    QTest::newRow("blanks kept, brackets blanked") << QStringList{"<macro key='3'>", "<command> say <hi> </command>"}
                                                   << Slots{{2, " say  hi  "}};
    // A command with no closing tag is not taken.
    QTest::newRow("truncated command") << QStringList{"<macro key='3'>", "<command>abc"} << Slots{};
}

void TestInit::macroLines()
{
    QFETCH(QStringList, lines);
    QFETCH(Slots, macros);
    Fixture f;
    PutFile(f, Crlf(lines));
    FakeWindow &w = f.open();
    // All sixteen slots are checked, so a stray write to any slot fails, not just a missing
    // expected one.
    for (int s = 0; s < 16; ++s)
        QCOMPARE(w.Macros.at(s), macros.value(s));
}

void TestInit::accountLines()
{
    // Avatar and account lines that do not pair up still give five parallel lists.
    Fixture f;
    // Read line by line: "Lost" is followed by another avatar and never paired. "Ann" pairs with
    // a1. a2 comes with no avatar, so its name is empty. The trailing avatar has no account and is
    // dropped.
    PutFile(f, Crlf({
        "<avatar name=\"Lost\">",
        "<avatar name=\"Ann\">",
        "<account id=\"a1\" current=\"true\"/>",
        "<account id=\"a2\" password=\"pw\"/>",
        "<avatar name=\"Trailing\">",
    }));
    FakeWindow &w = f.open();
    const Init &a = *w.Initiate;
    QCOMPARE(a.AccName, QStringList({"Ann", ""}));
    QCOMPARE(a.AccID, QStringList({"a1", "a2"}));
    QCOMPARE(a.AccPassword, QStringList({"", "pw"}));
    // An account with no password attribute gets SavePW "false" and an empty password; one with a
    // password gets "true".
    QCOMPARE(a.AccSavePW, QStringList({"false", "true"}));
    // A missing current attribute gives an empty entry, not "false".
    QCOMPARE(a.AccCurrent, QStringList({"true", ""}));
}

void TestInit::badFilesLeaveDefaults_data()
{
    // A file that cannot be read is kept beside its place, never written over.
    QTest::addColumn<QByteArray>("bytes");
    // `kept` says whether the bad file is moved aside and reported. Empty and truncated files are
    // not; the reader simply starts from defaults.
    QTest::addColumn<bool>("kept");
    QTest::newRow("empty") << QByteArray() << false;
    QTest::newRow("truncated mid-line")
        << QByteArray("<?xml version=\"1.0\" ?>\r\n\r\n<init-file>\r\n   <stats-pan") << false;
    QByteArray binary(64 * 1024, '\0');
    // A fixed seed, so the random bytes are the same on every run.
    QRandomGenerator rng(42);
    for (char &c : binary)
        c = char(rng.bounded(256));
    QTest::newRow("binary") << binary << true;
    QByteArray junk;
    // 64 KiB repeated until it reaches 8 MiB: 128 copies, exactly 8 MiB.
    while (junk.size() < 8 * 1024 * 1024)
        junk += binary;
    QTest::newRow("8 MiB of junk") << junk << true;
    // A marker, not content: the test makes a folder at the file's path instead of writing these
    // bytes.
    QTest::newRow("a folder in its place") << QByteArray("<folder>") << true;
}

void TestInit::badFilesLeaveDefaults()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, kept);
    Fixture f;
    const QString path = f.folder.dataPath(QString(), QStringLiteral("init.xml"));
    // The "<folder>" row puts a folder with a file inside at the settings file's path.
    const bool folder = bytes == "<folder>";
    if (folder) {
        QVERIFY(QDir().mkpath(path));
        QFile inside(path + QStringLiteral("/inside"));
        QVERIFY(inside.open(QIODevice::WriteOnly));
    } else {
        PutFile(f, bytes);
    }
    // A copy kept at an earlier start is never written over.
    QFile earlier(path + QStringLiteral(".unreadable"));
    QVERIFY(earlier.open(QIODevice::WriteOnly));
    earlier.write("earlier");
    earlier.close();

    FakeWindow &w = f.open();
    // After a bad read every option is left at its default.
    QVERIFY(!w.statspanel && !w.LargeBuffer && !w.Voting && !w.SuppressBlanks);
    QVERIFY(w.FontName.isEmpty());
    for (const QString &m : w.Macros)
        QVERIFY(m.isEmpty());
    QVERIFY(w.Initiate->AccID.isEmpty());
    QVERIFY(w.Friends().FriendsList.isEmpty());

    // The write replaces the bad file, or the folder, with a fresh settings file.
    w.Initiate->Write();   // as Quit does
    QVERIFY(QFileInfo(path).isFile());
    QVERIFY(FileBytes(f).startsWith("<?xml"));
    QCOMPARE(f.folder.told.size(), kept ? 1 : 0);
    QFile copy(path + QStringLiteral(".unreadable-2"));
    // The kept copy is a file or, for the folder row, a folder, and it exists only for rows where
    // `kept` is true.
    QCOMPARE(copy.exists() || QFileInfo(copy.fileName()).isDir(), kept);
    if (kept) {
        // The one message names where the copy went.
        QVERIFY(f.folder.told.first().contains(QStringLiteral("init.xml.unreadable-2")));
        if (folder)
            QVERIFY(QFile::exists(copy.fileName() + QStringLiteral("/inside")));
        else
            QVERIFY(copy.open(QIODevice::ReadOnly) && copy.readAll() == bytes);
    }
    // The copy from the earlier start still holds its bytes.
    QVERIFY(earlier.open(QIODevice::ReadOnly));
    QCOMPARE(earlier.readAll(), QByteArray("earlier"));
}

void TestInit::largeValidFileIsReadWhole()
{
    // 40,000 friends make a file of well over a megabyte; it is a settings file all the same.
    QByteArray file = "<?xml version=\"1.0\" ?>\r\n\r\n<init-file>\r\n\r\n   <stats-panel visible='true'/>\r\n"
                      "   <friends-list ranks=\"3\" audio=\"true\">\r\n";
    // Each friend line is about 36 bytes, so 40,000 of them make roughly 1.4 MB.
    for (int i = 0; i < 40000; ++i)
        file += "      <friend name=\"Friend" + QByteArray::number(i) + "\"/>\r\n";
    file += "   </friends-list>\r\n\r\n   <avatar name=\"Vexer\">\r\n"
            "      <account id=\"pilot\" password=\"pw\" current=\"true\"/>\r\n   </avatar>\r\n\r\n</init-file>\r\n";
    QVERIFY(file.size() > 1024 * 1024);
    Fixture f;
    PutFile(f, file);
    FakeWindow &w = f.open();
    QVERIFY(w.statspanel);
    // The friends are joined with commas, so splitting them gives one entry per friend line, in
    // file order.
    const QStringList friends = w.Friends().FriendsList.split(QLatin1Char(','));
    QCOMPARE(friends.size(), 40000);
    QCOMPARE(friends.last(), QStringLiteral("Friend39999"));
    QCOMPARE(w.Initiate->AccID, QStringList{"pilot"});
    QCOMPARE(w.Initiate->AccPassword, QStringList{"pw"});
    w.Initiate->Write();   // as Quit does
    const QByteArray written = FileBytes(f);
    QVERIFY(written.contains("      <friend name=\"Friend39999\"/>\r\n   </friends-list>\r\n"));
    QVERIFY(written.contains("      <account id=\"pilot\" password=\"pw\" current=\"true\"/>\r\n"));
    // No message, so a large valid file is not handled as a bad one.
    QVERIFY(f.folder.told.isEmpty());
}

void TestInit::eightBitBytesSurviveReadAndWrite()
{
    // An older file's accented name, password, font and macro: one character per byte.
    const QByteArray name = "J\xe9r\xf4me", password = "p\xe4ss\xff", font = "Caf\xe9 Sans",
                     macro = "say \xa1hola! \xb0";
    // The file has no XML declaration and is not valid UTF-8; each byte has to become one
    // character, as fromLatin1 maps it.
    const QByteArray file = "<init-file>\r\n   <font name='" + font + "' color='0,0,0' style='Normal' size='12'/>\r\n"
        "   <macro key='1'>\r\n      <command>" + macro + "</command>\r\n   </macro>\r\n"
        "   <avatar name=\"" + name + "\">\r\n      <account id=\"id\" password=\"" + password
        + "\" current=\"true\"/>\r\n   </avatar>\r\n</init-file>\r\n";
    Fixture f;
    PutFile(f, file);
    FakeWindow &w = f.open();
    QCOMPARE(w.Initiate->AccPassword, QStringList{QString::fromLatin1(password)});
    QCOMPARE(w.Initiate->AccName, QStringList{QString::fromLatin1(name)});
    QCOMPARE(w.Macros[0], QString::fromLatin1(macro));
    w.Initiate->Write();
    const QByteArray written = FileBytes(f);
    // The font is checked only in the written bytes, and each value has to come back as the same
    // bytes. The hex of any missing value is printed on failure.
    for (const QByteArray &bytes : {name, password, font, macro})
        QVERIFY2(written.contains(bytes), bytes.toHex().constData());
}

void TestInit::failedWriteIsReported_data()
{
    QTest::addColumn<QString>("cause");
    // An empty reason means only the form of the message is checked.
    QTest::addColumn<QString>("reason");   // "" where any reason will do
    QTest::newRow("data folder missing") << "no folder" << "";
    QTest::newRow("folder where the file should be") << "folder at file" << "a folder has the file's name";
    QTest::newRow("a limit on file sizes") << "size limit" << "the file would be larger than the system allows";
}

void TestInit::failedWriteIsReported()
{
    QFETCH(QString, cause);
    QFETCH(QString, reason);
    const bool folderAtFile = cause == "folder at file";
    Fixture f;
    FakeWindow &w = f.open();
    const QString path = f.folder.dataPath(QString(), QStringLiteral("init.xml"));
    if (folderAtFile) {
        QVERIFY(QDir().mkpath(path));
        QFile keep(path + QStringLiteral("/inside"));
        QVERIFY(keep.open(QIODevice::WriteOnly));
    } else if (cause == "no folder") {
        // Removes the whole data folder, so the write has nowhere to go.
        QVERIFY(QDir(f.folder.supportPath() + QStringLiteral("QuillonX")).removeRecursively());
    }
    if (cause == "size limit") {
        // The limit holds only while this object is in scope, so the write has to happen inside
        // this branch; 256 bytes is less than even the minimal file.
        const FileSizeLimit limit(256);   // the settings file is larger
        QVERIFY(limit.isSet());
        w.Initiate->Write();
    } else {
        w.Initiate->Write();
    }
    // Exactly one message, whatever the cause.
    QCOMPARE(f.folder.told.size(), 1);
    const QString message = f.folder.told.first();
    QVERIFY2(message.startsWith(QStringLiteral("Error - Settings not saved (")) && message.endsWith(')'),
             qPrintable(message));
    // The message has to give a real cause, not the generic one.
    QVERIFY2(!message.contains(QStringLiteral("Unknown error")), qPrintable(message));
    if (!reason.isEmpty())
        QCOMPARE(message, QStringLiteral("Error - Settings not saved (%1)").arg(reason));
    // A folder in the file's place is still a folder afterwards, with its contents.
    QCOMPARE(QFileInfo(path).isDir(), folderAtFile);
    if (folderAtFile)
        QVERIFY(QFile::exists(path + QStringLiteral("/inside")));
    // Nothing is left behind beside the file.
    const QDir data(f.folder.supportPath() + QStringLiteral("QuillonX"));
    // Only files are listed, hidden ones included, so a folder named init.xml does not count; no
    // temporary or partial file may remain.
    const QStringList left = data.entryList({QStringLiteral("init.xml*")}, QDir::Files | QDir::Hidden);
    QVERIFY2(left.isEmpty(), qPrintable(left.join(QLatin1Char(' '))));
}

void TestInit::fileIsOwnerOnly()
{
    Fixture f;
    PutFile(f, QByteArray("<init-file>\r\n"));
    const QString path = f.folder.dataPath(QString(), QStringLiteral("init.xml"));
    // Group and others start with read access, so the test shows that the write takes it away from
    // an existing file.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    FakeWindow &w = f.open();
    w.Initiate->AppendAccount(QStringLiteral("id"), QStringLiteral("n"), QStringLiteral("pw"), true);
    w.Initiate->Write();
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup
        | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    const QFile::Permissions p = QFile::permissions(path);
    QVERIFY(p & QFile::ReadOwner);
    QVERIFY(p & QFile::WriteOwner);
    // No group or other bit of any kind may remain after the write.
    QCOMPARE(p & others, QFile::Permissions());
}

void TestInit::addAndDeleteAccounts()
{
    Fixture f;
    FakeWindow &w = f.open();
    Init &a = *w.Initiate;
    // The fourth argument becomes SavePW, and each appended account is made current, which clears
    // the mark on earlier ones.
    a.AppendAccount(QStringLiteral("one"), QStringLiteral("A"), QStringLiteral("p1"), true);
    a.AppendAccount(QStringLiteral("two"), QStringLiteral("B"), QStringLiteral("p2"), false);
    a.AppendAccount(QStringLiteral("three"), QStringLiteral("C"), QStringLiteral("p3"), true);
    QCOMPARE(a.AccCurrent, QStringList({"false", "false", "true"}));
    QCOMPARE(a.CurrentAccount(), 2);
    w.Initiate->Write();
    const QByteArray bytes = FileBytes(f);
    // Account "two" has SavePW "false", so neither its password nor a current attribute is
    // written.
    QVERIFY(bytes.contains("<account id=\"two\"/>"));
    QVERIFY(!bytes.contains("p2"));
    QVERIFY(bytes.contains("<account id=\"three\" password=\"p3\" current=\"true\"/>"));

    // Index 0 removes "one" from all five lists together; 7 and -1 are out of range and change
    // nothing.
    a.DeleteAccount(0);
    a.DeleteAccount(7);
    a.DeleteAccount(-1);
    QCOMPARE(a.AccID, QStringList({"two", "three"}));
    QCOMPARE(a.AccName, QStringList({"B", "C"}));
    QCOMPARE(a.AccPassword, QStringList({"p2", "p3"}));
    QCOMPARE(a.AccSavePW, QStringList({"false", "true"}));
    QCOMPARE(a.AccCurrent, QStringList({"false", "true"}));
    // Removes "three", the marked account, which leaves "two" with current "false".
    a.DeleteAccount(1);
    QCOMPARE(a.CurrentAccount(), 0);   // none marked: the first counts
}

void TestInit::elementsReachTheWindowAsTheyAreMet()
{
    // Each element is applied, then the window acts on it, before the next line is read;
    // the layout is arranged once more when the file is done.
    Fixture f;
    // The expected `calls` trace this file line by line. The font gives two font calls. The size
    // gives two size calls, with the height of 20000 coming out as 10000. Stats-panel arranges the
    // layout. Colour sets background #010203, and the empty map leaves map #cccccc. Comms records
    // its digits. Buffer records no call. The end of the file arranges once more.
    PutFile(f, Crlf({
        "<init-file>",
        "   <font name='Courier' color='0,0,0' style='Normal' size='12'/>",
        "   <size width='900' height='20000'/>",
        "   <stats-panel visible='true'/>",
        "   <colour bkg='1,2,3' map=''/>",
        "   <comms colours='01234'/>",
        "   <buffer size='large'/>",
        "</init-file>",
    }));
    FakeWindow &w = f.open();
    QCOMPARE(w.calls, QStringList({"pane fonts Courier", "list fonts Courier", "size 900x768", "size 900x10000",
                                   "arrange stats 1", "background #010203", "map #cccccc", "comms 01234",
                                   "arrange stats 1"}));
    QCOMPARE(w.CommsColorString, QStringLiteral("01234"));
    QVERIFY(w.LargeBuffer);
    QVERIFY(f.folder.told.isEmpty());

    // The new-account window's account is appended as the current one; none, nothing.
    f.init->AddNewAccount();
    QVERIFY(f.init->AccID.isEmpty());
    w.account = InitWindow::Account{"id", "name", "pw", true};
    // The account is appended as current, with its save flag as SavePW.
    f.init->AddNewAccount();
    QCOMPARE(f.init->AccID, QStringList{"id"});
    QCOMPARE(f.init->AccSavePW, QStringList{"true"});
    QCOMPARE(f.init->AccCurrent, QStringList{"true"});
}

void TestInit::corpusReadsAndWritesAsBefore_data()
{
    QTest::addColumn<QString>("path");
    // QUILLONX_SOURCE_DIR comes from the build, so the seeds are read from the source tree and not
    // from the build folder.
    QDirIterator files(QStringLiteral(QUILLONX_SOURCE_DIR "/fuzz/corpus/fuzz_settings"), QDir::Files);
    QStringList paths;
    while (files.hasNext())
        paths << files.next();
    // Sorted, so the rows run in the same order everywhere.
    paths.sort();
    // Fewer than five seeds most likely means a wrong path, not an empty corpus.
    QVERIFY(paths.size() >= 5);
    for (const QString &path : paths)
        QTest::newRow(qPrintable(QFileInfo(path).fileName())) << path;
}

// Every seed of the settings fuzzer, read at start-up and written as Quit writes it: what the
// read set and asked of the window, and the bytes written, are those of the golden files in
// tests/settings/golden/ (<seed>.state, <seed>.written). With QUILLONX_WRITE_GOLDEN=1 in
// its environment the test writes those files from the code as it is instead:
//     QUILLONX_WRITE_GOLDEN=1 build/tests/tst_init corpusReadsAndWritesAsBefore
// A change to the reader or the writer that means to keep the file as it is leaves them as
// they are; one that means to change it shows its whole effect in their diff.
void TestInit::corpusReadsAndWritesAsBefore()
{
    QFETCH(QString, path);
    QFile seed(path);
    QVERIFY(seed.open(QIODevice::ReadOnly));
    Fixture f;
    PutFile(f, seed.readAll());
    FakeWindow &w = f.open();
    // Taken before Write, so the state shows only what the read set and asked of the window.
    const QByteArray state = StateText(w, f.folder).toUtf8();
    w.Initiate->Write();
    const QByteArray written = FileBytes(f);

    const QString golden = QStringLiteral(QUILLONX_SOURCE_DIR "/tests/settings/golden/") + QFileInfo(path).fileName();
    QFile goldenState(golden + QStringLiteral(".state")), goldenWritten(golden + QStringLiteral(".written"));
    QString why;
    // In golden mode the files are rewritten from the present output and nothing is compared.
    if (qEnvironmentVariableIntValue("QUILLONX_WRITE_GOLDEN")) {
        QVERIFY(QDir().mkpath(QFileInfo(golden).path()));
        QVERIFY(goldenState.open(QIODevice::WriteOnly) && goldenState.write(state) == state.size());
        // The written bytes are stored with the host replaced, so the golden file does not depend
        // on the build.
        QVERIFY(goldenWritten.open(QIODevice::WriteOnly) && goldenWritten.write(WithoutHost(written)) > 0);
    } else {
        QVERIFY2(goldenState.open(QIODevice::ReadOnly), qPrintable(goldenState.fileName()));
        QVERIFY2(goldenWritten.open(QIODevice::ReadOnly), qPrintable(goldenWritten.fileName()));
        QVERIFY2(SameLines(QString::fromUtf8(state), QString::fromUtf8(goldenState.readAll()), &why),
                 qPrintable(goldenState.fileName() + QStringLiteral(": ") + why));
        // Compared as Latin-1, because the written bytes need not be UTF-8; each byte maps to one
        // character, so any byte that differs shows.
        QVERIFY2(SameLines(QString::fromLatin1(WithoutHost(written)), QString::fromLatin1(goldenWritten.readAll()), &why),
                 qPrintable(goldenWritten.fileName() + QStringLiteral(": ") + why));
    }

    // What was written reads back to the same bytes.
    Fixture again;
    // The bytes as written, not the host-free ones, so the file reads back as a real one would.
    PutFile(again, written);
    again.open().Initiate->Write();
    // A file this code wrote has to read and write back to itself exactly, and with no message.
    QCOMPARE(FileBytes(again), written);
    QVERIFY(again.folder.told.isEmpty());
}

// Runs the tests under QCoreApplication, with no GUI application.
QTEST_GUILESS_MAIN(TestInit)
#include "tst_init.moc"
