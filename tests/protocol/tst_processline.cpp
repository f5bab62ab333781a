// The tag dispatcher: how in-game lines are told apart, routed to the panes and handed
// to their tag handlers, the keep-alive, and a whole recorded-style session.
#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTest>
#include <QWindow>

#include "mainwindow/Captions.h"
#include "protocol/TagLine.h"
#include "settings/PaneOptions.h"
#include "support/MainWinFixture.h"
#include "support/Patience.h"
#include "support/ReplaySession.h"

namespace {
// A pane's text as the player reads it, with its page in front.
QString PaneText(MainWin &win, const char *name)
{
    QWidget *pane = win.findChild<QWidget *>(QLatin1String(name));
    if (!pane)
        return QStringLiteral("<no pane %1>").arg(QLatin1String(name));
    MainWinFixture::ShowPageOf(win, pane);
    // Reads the text through the "plainText" property, so a missing pane gives a readable marker
    // instead of a null dereference, and any pane type that exposes this property (QPlainTextEdit
    // and QTextEdit both do) is read the same way.
    return pane->property("plainText").toString();
}

// Flags that steer the routing, set before a line is handled.
enum Flag { More2Come = 1, SuppressBlanks = 2, DescMain = 4, CargoActive = 8, CaptureJobs = 16,
            // Each flag is its own bit, so rows combine them with "|"; for example More2Come |
            // SuppressBlanks is 3, and CargoActive | CaptureJobs is 24.
            PremiumPrice = 32, RemotePrice = 64 };

// Every routing flag is assigned, so a bit missing from `flags` clears that state rather than
// leaving what enterGame set. For example, flags 12 turns on DescMain and cargoactive and turns
// off the other five.
void SetFlags(MainWin &w, int flags)
{
    w.more2come = flags & More2Come;
    w.Panes().SuppressBlanks = flags & SuppressBlanks;
    w.Panes().DescMain = flags & DescMain;
    w.cargoactive = flags & CargoActive;
    w.Cargo->capturejobs = flags & CaptureJobs;
    w.premiumprice = flags & PremiumPrice;
    w.remoteprice = flags & RemotePrice;
}
}

// Qt Test runs each private slot as a test. A slot ending in _data supplies the rows for the slot
// of the same name without the suffix, and each row is read there with QFETCH.
class TestProcessLine : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void words_data();
    void words();
    void everyNameIsFoundAtItsIndex();
    void lookupTakesAnyNames_data();
    void lookupTakesAnyNames();
    void plainRouting_data();
    void plainRouting();
    void descriptionLinesKeepTheirOwnDecoding();
    void defaultTag_data();
    void defaultTag();
    void tannoy_data();
    void tannoy();
    void unknownTagReportedOnlyUnderServerStream();
    void handlersTakeTheirValues_data();
    void handlersTakeTheirValues();
    void locationNumberOutsideTheGridNeverReachesTheMap();
    void serverTextOnCaptionsShowsAsSent_data();
    void serverTextOnCaptionsShowsAsSent();
    void windowTitleShowsTheNameAsSent();
    void keepAliveAnsweredInEveryState();
    void replaySession();
    void badInput_data();
    void badInput();
    void randomBytesInTagMode();
    void overlongTextsAreCutToWhatTheirControlShows();
};

// The rows pin the word splitter. After "<" and any leading white space, a word runs to the next
// space or ">". A "/" stays in the word, so "/s-default" (index 0) and "s-update-infra/" (index
// 12) are table names, while "s-default/" and "/s-new-loc" are not. An index of -1 means the word
// is not in the table.
void TestProcessLine::words_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    QTest::addColumn<int>("index");

    QTest::newRow("opening tag with attributes") << "<s-new-loc name='A' loc-num='1'>text" << "s-new-loc" << "text" << 2;
    QTest::newRow("empty element") << "<s-update-infra/>" << "s-update-infra/" << "s-update-infra/" << 12;
    QTest::newRow("closing default") << "</s-default>" << "/s-default" << "/s-default" << 0;
    QTest::newRow("tag, text, closing tag") << "<s-default>hello there</s-default>" << "s-default" << "/s-default" << 1;
    QTest::newRow("letter case ignored") << "<S-No-Op/>" << "S-No-Op/" << "S-No-Op/" << 24;
    QTest::newRow("empty-element s-default") << "<s-default/>" << "s-default/" << "s-default/" << -1;
    QTest::newRow("closing new-loc alone") << "</s-new-loc>" << "/s-new-loc" << "/s-new-loc" << -1;
    // A line that does not start with "<" still splits on blanks: the first word is "The", and the
    // last word comes from the closing tag.
    QTest::newRow("description end") << "The end.</s-loc>" << "The" << "/s-loc" << -1;
    QTest::newRow("lone bracket") << "<" << "" << "" << -1;
    QTest::newRow("empty brackets") << "<>" << "" << "" << -1;
    QTest::newRow("blank in brackets") << "< >" << "" << "" << -1;
    // A missing ">" does not stop the name from being found; "s-new-loc" still maps to 2.
    QTest::newRow("unterminated") << "<s-new-loc" << "s-new-loc" << "s-new-loc" << 2;
    // The empty word between the two blanks is never taken as the last word; "x" is.
    QTest::newRow("two blanks make an empty word") << "<s-tb  x>" << "s-tb" << "x" << 13;
    QTest::newRow("leading white space trimmed") << "< \t s-sound name='x'/>" << "s-sound" << "name='x'/" << 17;
    // Only a space separates words. The tab stays inside the word, so the whole string matches no
    // name.
    QTest::newRow("tab is not a separator") << "<s-sound\tname='x'>" << "s-sound\tname='x'" << "s-sound\tname='x'" << -1;
    // A word that starts like a table name but runs past it is not a prefix match; it gets -1.
    QTest::newRow("longer than every name") << "<s-remove-contentsXYZ>" << "s-remove-contentsXYZ" << "s-remove-contentsXYZ" << -1;
}

// The index is looked up on FirstWord's result, not on the raw line. So the index column checks
// the word exactly as extracted, slash and letter case included.
void TestProcessLine::words()
{
    QFETCH(QString, line);
    QFETCH(QString, first);
    QFETCH(QString, last);
    QFETCH(int, index);
    QCOMPARE(TagLine::FirstWord(line).toString(), first);
    QCOMPARE(TagLine::LastWord(line).toString(), last);
    QCOMPARE(TagLine::TagIndex(TagLine::FirstWord(line)), index);
}

// Each table name must map back to its own position, in lower case and in upper case. A name with
// one character added or removed must map to whatever a plain scan of the table says. For example,
// "s-tb" gives "s-tbx" and "s-t", and expected() decides whether either of these is itself a table
// name.
void TestProcessLine::everyNameIsFoundAtItsIndex()
{
    const auto &names = TagLine::kNames;
    // What the table itself says a word is: its first equal name, or none.
    auto expected = [&](const QString &word) {
        // This reference scan is linear and case-insensitive and returns the first equal entry, so
        // a name listed twice resolves to its lower index.
        for (size_t i = 0; i < names.size(); ++i)
            if (word.compare(names[i], Qt::CaseInsensitive) == 0)
                return int(i);
        return -1;
    };
    for (int i = 0; i < TagLine::kTagCount; ++i) {
        const QString name = TagLine::TagNameAt(i);
        QCOMPARE(TagLine::TagIndex(name), i);
        QCOMPARE(TagLine::TagIndex(name.toUpper()), i);
        // One character more or less is another name, or none.
        const QString longer = name + QLatin1Char('x'), shorter = name.chopped(1);
        QCOMPARE(TagLine::TagIndex(longer), expected(longer));
        QCOMPARE(TagLine::TagIndex(shorter), expected(shorter));
    }
}

// These rows build an index from lists outside the shipped table: a 22-character name longer than
// any table name, seven names of the same 6-character length plus "s-tb", a repeated name, and an
// empty list.
void TestProcessLine::lookupTakesAnyNames_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::newRow("a name longer than any of the table's")
        << QStringList{"s-default", "s-eighteen-letters", "s-a-name-of-twenty-one"};
    QTest::newRow("seven names of one length")
        << QStringList{"s-aaaa", "s-bbbb", "s-cccc", "s-dddd", "s-eeee", "s-ffff", "s-gggg", "s-tb"};
    // QStringList::indexOf returns the first position, so both "s-tb" entries expect index 0.
    QTest::newRow("a repeated name: the first wins") << QStringList{"s-tb", "s-sound", "s-tb"};
    QTest::newRow("no names") << QStringList{};
}

// A tag added to the table can never break the lookup, whatever its length.
void TestProcessLine::lookupTakesAnyNames()
{
    QFETCH(QStringList, names);
    // QLatin1StringView does not own its characters. The Latin-1 copies in `bytes` must therefore
    // stay alive for as long as `index` is used, and the views are made in a second loop only
    // after every copy exists.
    std::vector<QByteArray> bytes;
    for (const QString &n : names)
        bytes.push_back(n.toLatin1());
    std::vector<QLatin1StringView> views;
    for (const QByteArray &b : bytes)
        views.emplace_back(b);
    const TagLine::NameIndex index(views);
    for (qsizetype i = 0; i < names.size(); ++i) {
        // Upper-casing each name checks that the lookup ignores case. The expected value is the
        // first position of that name in the row's list.
        QCOMPARE(index.indexOf(names.at(i).toUpper()), int(names.indexOf(names.at(i))));
        // No row has a name that, with "x" added, is another name in its list, so "s-tbx" and the
        // like must miss.
        QCOMPARE(index.indexOf(QString(names.at(i) + QLatin1Char('x'))), -1);
    }
    // The empty word and a 300-character word both miss. The 300-character word is longer than
    // every name in every row, the longest being 22 characters.
    QCOMPARE(index.indexOf(u""), -1);
    QCOMPARE(index.indexOf(QString(300, QLatin1Char('s'))), -1);
}

// Each row handles one line with the given flags, then compares the main, story and location panes
// and more2come. SuppressBlanks drops "" and " " but keeps "  ". Under More2Come, lines go to the
// location and story panes, and to main only with DescMain. A closing </s-new-loc> or </s-loc>, in
// any letter case, ends the description and keeps the text before it.
void TestProcessLine::plainRouting_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("main");
    QTest::addColumn<QString>("story");
    QTest::addColumn<QString>("location");
    QTest::addColumn<bool>("more2come");

    // The story pane also receives every line of the main pane.
    QTest::newRow("text") << 0 << "Hello" << "Hello\n" << "Hello\n" << "" << false;
    QTest::newRow("empty line") << 0 << "" << "\n" << "\n" << "" << false;
    QTest::newRow("one blank") << 0 << " " << " \n" << " \n" << "" << false;
    // Suppression drops at most a single blank; the "two blanks" row below shows "  " is kept as
    // text.
    QTest::newRow("empty line suppressed") << int(SuppressBlanks) << "" << "" << "" << "" << false;
    QTest::newRow("one blank suppressed") << int(SuppressBlanks) << " " << "" << "" << "" << false;
    QTest::newRow("two blanks are text") << int(SuppressBlanks) << "  " << "  \n" << "  \n" << "" << false;
    QTest::newRow("description line") << int(More2Come) << "Trees." << "" << "Trees.\n" << "Trees.\n" << true;
    // Description lines are never suppressed; a blank one still reaches the location and story
    // panes.
    QTest::newRow("description blank line, suppressed or not") << int(More2Come | SuppressBlanks) << "" << "" << "\n" << "\n" << true;
    QTest::newRow("description +++ line") << int(More2Come) << "+++ x" << "" << "+++ x\n" << "+++ x\n" << true;
    QTest::newRow("description to main") << int(More2Come | DescMain) << "Trees." << "Trees.\n" << "Trees.\n" << "Trees.\n" << true;
    QTest::newRow("description end") << int(More2Come) << "Last.</s-new-loc>" << "" << "Last.\n" << "Last.\n" << false;
    QTest::newRow("description end s-loc") << int(More2Come) << "Last. </s-loc>" << "" << "Last. \n" << "Last. \n" << false;
    // A closing description tag with no description running still sends its text to the location
    // and story panes.
    QTest::newRow("end without a description running") << 0 << "Last.</s-new-loc>" << "" << "Last.\n" << "Last.\n" << false;
    QTest::newRow("end, letter case ignored") << int(More2Come) << "x</S-LOC>" << "" << "x\n" << "x\n" << false;
    QTest::newRow("text then a tag: leading text only") << 0 << "Look <s-contents name='x'>" << "Look \n" << "Look \n" << "" << false;
    // Text in front of a tag goes to main even while a description runs. The description is not
    // ended, so more2come stays true and the location pane gets nothing.
    QTest::newRow("text then a tag ends a description's line too") << int(More2Come) << "Look <s-contents name='x'>" << "Look \n" << "Look \n" << "" << true;
    // A plain line under an active cargo capture is shown in main like other text. Compare the
    // s-default rows, where job lines are captured into the story pane.
    QTest::newRow("under cargo to main") << int(CargoActive | CaptureJobs) << "1. Job <x>" << "1. Job \n" << "1. Job \n" << "" << false;
    // Under premium pricing, the leading text goes to the story pane only, whether the line says
    // buying or sells.
    QTest::newRow("under premium to story") << int(PremiumPrice) << "Ceres is buying <x>" << "" << "Ceres is buying \n" << "" << false;
    QTest::newRow("under premium, kind 0, still story") << int(PremiumPrice) << "Ceres sells <x>" << "" << "Ceres sells \n" << "" << false;
    // A "+++" line reaches only the story pane unless a remote price report is running, when it
    // also shows in main.
    QTest::newRow("+++ hidden outside a remote report") << 0 << "+++ price +++" << "" << "+++ price +++\n" << "" << false;
    QTest::newRow("+++ shown in a remote report") << int(RemotePrice) << "+++ price +++" << "+++ price +++\n" << "+++ price +++\n" << "" << false;
}

// The flags are set after enterGame, so they replace whatever state entering the game left behind.
// Exactly one line is handled before the three panes are read.
void TestProcessLine::plainRouting()
{
    QFETCH(int, flags);
    QFETCH(QString, line);
    QFETCH(QString, main);
    QFETCH(QString, story);
    QFETCH(QString, location);
    QFETCH(bool, more2come);
    MainWinFixture f;
    MainWin &w = f.enterGame();
    SetFlags(w, flags);
    w.ProcessLine(line);
    QCOMPARE(f.mainText(), main);
    QCOMPARE(PaneText(w, "StoryEditField"), story);
    QCOMPARE(PaneText(w, "LocationEditField"), location);
    QCOMPARE(w.more2come, more2come);
}

void TestProcessLine::descriptionLinesKeepTheirOwnDecoding()
{
    MainWinFixture f;
    MainWin &w = f.enterGame();
    // This tag has no closing ">", yet it still starts a description; the next two lines are its
    // body.
    w.ProcessLine(QStringLiteral("<s-new-loc name='Dock' loc-num='5' n='1'"));
    w.ProcessLine(QStringLiteral("A sign reads &amp;lt;open&amp;gt; and &amp;quot;hi&amp;quot;"));
    w.ProcessLine(QStringLiteral("A crate.</s-new-loc>"));
    // Each line is decoded once, when it arrives; a later line never re-decodes earlier ones.
    QVERIFY(PaneText(w, "LocationEditField").contains(QStringLiteral("A sign reads <open> and &quot;hi&quot;\n")));
    // The closing line is added last, with its closing tag stripped and a newline put in its
    // place.
    QVERIFY(PaneText(w, "LocationEditField").endsWith(QStringLiteral("A crate.\n")));

    // A description that never ends grows line by line, not by rebuilding the pane.
    w.ProcessLine(QStringLiteral("<s-new-loc name='Hall' loc-num='6' s='5'"));
    // No closing tag is ever sent, so more2come must still be true after all 20000 lines. The
    // count makes the run slow if each line costs time in proportion to the pane's length.
    for (int i = 0; i < 20000; ++i)
        w.ProcessLine(QStringLiteral("more of it"));
    QVERIFY(w.more2come);
}

// storyOnly is what the story pane holds beyond its copy of main. The element text up to
// </s-default> is shown, and anything after it is dropped from the panes. "requested spot market
// prices" sets remoteprice, and "exchange display shows the prices" clears it. With both phrases
// in one line, starting from false, the result is true.
void TestProcessLine::defaultTag_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("main");
    QTest::addColumn<QString>("storyOnly");   // story text beyond the copy of the main pane
    QTest::addColumn<bool>("remoteprice");

    QTest::newRow("element text, the rest dropped") << 0 << "<s-default>Hi</s-default> tail" << "Hi\n" << "" << false;
    QTest::newRow("unclosed element text") << 0 << "<s-default>Hi there" << "Hi there\n" << "" << false;
    QTest::newRow("closing tag alone dropped") << 0 << "</s-default>" << "" << "" << false;
    QTest::newRow("spot market starts a remote report") << 0 << "<s-default>You requested spot market prices</s-default>" << "You requested spot market prices\n" << "" << true;
    QTest::newRow("exchange display ends it") << int(RemotePrice) << "<s-default>The exchange display shows the prices</s-default>" << "The exchange display shows the prices\n" << "" << false;
    QTest::newRow("both texts start it") << 0 << "<s-default>requested spot market prices; exchange display shows the prices</s-default>" << "requested spot market prices; exchange display shows the prices\n" << "" << true;
    // The dropped tail after </s-default> is still scanned for the remote-report phrase.
    QTest::newRow("text after the element still counts") << 0 << "<s-default>x</s-default>requested spot market prices" << "x\n" << "" << true;
    // With a cargo capture on, a numbered job line and the "Work available:" header go to the
    // story pane only. Other text still goes to main, and with capture off, everything goes to
    // main.
    QTest::newRow("cargo job captured") << int(CargoActive | CaptureJobs) << "<s-default>3. Haul ore</s-default>" << "" << "3. Haul ore\n" << false;
    QTest::newRow("cargo header captured") << int(CargoActive | CaptureJobs) << "<s-default>Work available:</s-default>" << "" << "Work available:\n" << false;
    QTest::newRow("cargo other text to main") << int(CargoActive | CaptureJobs) << "<s-default>Nothing</s-default>" << "Nothing\n" << "" << false;
    QTest::newRow("cargo open, capture off") << int(CargoActive) << "<s-default>3. Haul ore</s-default>" << "3. Haul ore\n" << "" << false;
    QTest::newRow("premium selling to story") << int(PremiumPrice) << "<s-default>Mars is selling Cereals</s-default>" << "" << "Mars is selling Cereals\n" << false;
    QTest::newRow("premium access text to main") << int(PremiumPrice) << "<s-default>You have access to the premium line</s-default>" << "You have access to the premium line\n" << "" << false;
    // With both cargo and premium set, the text goes to main, as for cargo alone, instead of to
    // the story pane as premium alone would send it.
    QTest::newRow("cargo before premium") << int(CargoActive | PremiumPrice) << "<s-default>Mars is buying</s-default>" << "Mars is buying\n" << "" << false;
}

void TestProcessLine::defaultTag()
{
    QFETCH(int, flags);
    QFETCH(QString, line);
    QFETCH(QString, main);
    QFETCH(QString, storyOnly);
    QFETCH(bool, remoteprice);
    MainWinFixture f;
    MainWin &w = f.enterGame();
    SetFlags(w, flags);
    w.ProcessLine(line);
    QCOMPARE(f.mainText(), main);
    // The story pane copies main first, so for one line it holds main followed by any story-only
    // text.
    QCOMPARE(PaneText(w, "StoryEditField"), main + storyOnly);
    QCOMPARE(w.remoteprice, remoteprice);
}

// Only text starting with "The tannoy" is spoken: "Attention please. " followed by the second
// ";"-separated field. The split happens before entities are decoded, so "&amp;" is cut at its own
// ";" and "Ship &amp" is spoken. Without a ";", the field is empty.
void TestProcessLine::tannoy_data()
{
    QTest::addColumn<bool>("welcome");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("spoken");

    QTest::newRow("second field, split before decoding") << true << "<s-default>The tannoy crackles;Ship &amp; crew leave;now</s-default>" << QStringList{"Attention please. Ship &amp"};
    QTest::newRow("to the end") << true << "<s-default>The tannoy: ;gate 4 open</s-default>" << QStringList{"Attention please. gate 4 open"};
    QTest::newRow("without ;") << true << "<s-default>The tannoy hums</s-default>" << QStringList{"Attention please. "};
    QTest::newRow("not at the start") << true << "<s-default>Hear the tannoy;x</s-default>" << QStringList{};
    QTest::newRow("welcomes off") << false << "<s-default>The tannoy;x</s-default>" << QStringList{};
    // This row runs with premium pricing on (see tannoy()); the announcement is still spoken,
    // though the text itself is routed to the story pane.
    QTest::newRow("also under a capture") << true << "<s-default>The tannoy;x</s-default>" << QStringList{"Attention please. x"};
}

void TestProcessLine::tannoy()
{
    QFETCH(bool, welcome);
    QFETCH(QString, line);
    QFETCH(QStringList, spoken);
    MainWinFixture f;
    MainWin &w = f.enterGame();
    w.Speech->Status = true;
    w.Speech->Welcome = welcome;
    // The row is recognised by its data tag, so renaming that row silently drops its PremiumPrice
    // setup.
    if (QByteArray(QTest::currentDataTag()) == "also under a capture")
        SetFlags(w, PremiumPrice);
    w.ProcessLine(line);
    QCOMPARE(f.fakes.speaker->spoken, spoken);
}

void TestProcessLine::unknownTagReportedOnlyUnderServerStream()
{
    MainWinFixture f;
    MainWin &w = f.enterGame();
    // These are a tag not in the table, a closing tag alone, "s-default/" (which words_data shows
    // is no table name), empty or blank brackets, and a lone "<".
    const QStringList unknown = {"<s-weather/>", "</s-new-loc>", "<s-default/>", "<>", "< >", "<"};
    for (const QString &l : unknown)
        w.ProcessLine(l);
    // On the first pass scrollback_receive is still as enterGame left it, and no report may
    // appear.
    QCOMPARE(PaneText(w, "ScrollbackEditField"), QString());
    w.scrollback_receive = true;
    QString expected;
    for (const QString &l : unknown) {
        w.ProcessLine(l);
        // Each unknown line gets one report that carries the raw line unchanged, and nothing
        // reaches main.
        expected += QStringLiteral("ERROR - Unknown xml element in - ") + l + QLatin1Char('\n');
    }
    QCOMPARE(PaneText(w, "ScrollbackEditField"), expected);
    QCOMPARE(f.mainText(), QString());
    QVERIFY(w.more2come == false);
}

// Each row's lines go through ProcessLine in order. Then `field` picks the state that
// handlersTakeTheirValues() reads back, joined with "|" or ",", and compares it to `value`.
void TestProcessLine::handlersTakeTheirValues_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");

    // The text "x>" after the tag does not change the location number taken from loc-num.
    QTest::newRow("s-new-loc") << QStringList{"<s-new-loc name='Gate' loc-num='77' n='' sw='' u=''>x>"} << "CurrentLoc" << "77";
    // The exits are the attribute names that carry empty values, stored under the location number
    // as "n,sw,u".
    QTest::newRow("s-new-loc exits") << QStringList{"<s-new-loc name='Gate' loc-num='77' n='' sw='' u=''>"} << "exits 77" << "n,sw,u";
    QTest::newRow("s-new-loc moves the last location") << QStringList{"<s-new-loc loc-num='1'>", "<s-new-loc loc-num='2'>"} << "LastLoc" << "1";
    // With no earlier location, the first s-new-loc makes the last location equal to the new one,
    // 5.
    QTest::newRow("s-new-loc first location is also the last") << QStringList{"<s-new-loc loc-num='5'>"} << "LastLoc" << "5";
    QTest::newRow("s-new-map") << QStringList{"<s-new-map system='Sol' name='Mars' owner='Ann'/>"} << "Infra" << "Sol|Mars|Ann";
    QTest::newRow("s-map-info") << QStringList{"<s-map-info economy='Tech' workers='9' yard='3' fleet='2'/>"} << "InfraInfo" << "Tech|9|3|2";
    // Only the worker count changes; the other three fields stay empty, giving "|42||".
    QTest::newRow("s-update-workers") << QStringList{"<s-update-workers workers='42'/>"} << "InfraInfo" << "|42||";
    // Duplicates are kept, and one delete removes one entry. [Ore, Ore, Gin] minus one Ore leaves
    // "Ore,Gin".
    QTest::newRow("factories") << QStringList{"<s-add-factory output='Ore'/>", "<s-add-factory output='Ore'/>", "<s-add-factory output='Gin'/>", "<s-delete-factory output='Ore'/>"} << "Factories" << "Ore,Gin";
    QTest::newRow("s-new-map clears factories") << QStringList{"<s-add-factory output='Ore'/>", "<s-new-map name='Venus'/>"} << "Factories" << "";
    QTest::newRow("s-player-stats") << QStringList{"<s-player-stats name='Ava' rank='Captain' stat='sta' max='50' cur='40'/>"} << "Avatar" << "Ava|Captain|40|50";
    // The second line names no player, so "Ava" is kept. A cash stat fills neither rank nor
    // stamina.
    QTest::newRow("s-player-stats keeps a name not sent") << QStringList{"<s-player-stats name='Ava'/>", "<s-player-stats stat='cash' amount='7'/>"} << "Avatar" << "Ava|||";
    QTest::newRow("s-ship-stats") << QStringList{"<s-ship-stats class='Dart' stat='fuel' max='90' cur='30'/>"} << "Ship" << "Dart|30|90";
    // "Cy", sent without a rank, does not appear in the list, and "Bo" is removed, which leaves
    // "Al" alone.
    QTest::newRow("players come and go") << QStringList{"<s-add-player name='Bo' rank='2'/>", "<s-add-player name='Al' rank='1'/>", "<s-add-player name='Cy'/>", "<s-remove-player name='Bo'/>"} << "Players" << "Al";
    QTest::newRow("s-exchange") << QStringList{"<s-exchange name='Ceres'/>"} << "Exchange" << "Ceres|true";
    // Arriving at a new location clears InExch but keeps the exchange's name.
    QTest::newRow("s-new-loc leaves the exchange") << QStringList{"<s-exchange name='Ceres'/>", "<s-new-loc loc-num='3'>"} << "Exchange" << "Ceres|false";
    QTest::newRow("s-exch-sell") << QStringList{"<s-exch-sell name='Cereals' stock='5' price='12'/>"} << "LastCommod" << "Cereals";
    // During a remote price report, an s-exch-buy line leaves LastCommod untouched, so it stays
    // empty.
    QTest::newRow("s-exch-buy ignored in a remote report") << QStringList{"<s-default>requested spot market prices</s-default>", "<s-exch-buy name='Gin' price='1'/>"} << "LastCommod" << "";
    // Element text is entity-decoded here: "&amp;" becomes "&" in main.
    QTest::newRow("s-tb to main") << QStringList{"<s-tb name='Zed'>hi &amp; bye</s-tb>"} << "main" << "Your comm unit signals a tight beam message from Zed, \"hi & bye\"\n";
    QTest::newRow("s-examine to story, decoded") << QStringList{"<s-examine-start name='Zed' rank='Captain'/>", "<s-examine>A &amp; B</s-examine>", "<s-spynet>C</s-spynet>"} << "story" << "A & B\nC\n";
    QTest::newRow("s-contents element text") << QStringList{"<s-contents name='x'>A box.</s-contents>", "<s-contents name='y'></s-contents>", "<s-remove-contents name='x'>Gone.</s-remove-contents>"} << "main" << "A box.\nGone.\n";
    // Caption text is not decoded; "&amp;" reaches the drawn caption as sent.
    QTest::newRow("s-spynet-start caption, as sent") << QStringList{"<s-spynet-start name='Zed &amp; Co' rank='Merchant'/>"}
                                                    << "caption SpynetBevelButton" << "Spynet Report for Merchant Zed &amp; Co";
    // handlersTakeTheirValues() turns both captures on before any line, so this row checks that
    // one tag clears both.
    QTest::newRow("s-rev-no-op/ ends both captures") << QStringList{"<s-rev-no-op/>"} << "captures" << "false|false";
}

void TestProcessLine::handlersTakeTheirValues()
{
    QFETCH(QStringList, lines);
    QFETCH(QString, field);
    QFETCH(QString, value);
    MainWinFixture f;
    MainWin &w = f.enterGame();
    // Every row runs with both captures on. That gives the "captures" row something to clear, and
    // it means every other row's expected value holds under that state.
    w.premiumprice = true;
    w.Cargo->capturejobs = true;
    for (const QString &l : lines)
        w.ProcessLine(l);
    const QString bar = QStringLiteral("|");
    QString got;
    if (field == "CurrentLoc") got = w.CurrentLoc;
    else if (field == "LastLoc") got = w.LastLoc;
    else if (field == "exits 77") got = w.Map->LocExits.value("77");
    else if (field == "Infra") got = w.Infra->SystemName + bar + w.Infra->PlanetName + bar + w.Infra->Owner;
    else if (field == "InfraInfo") got = w.Infra->Economy + bar + w.Infra->Workers + bar + w.Infra->YardMarkUp + bar + w.Infra->Fleet;
    else if (field == "Factories") got = w.Infra->Factories().join(',');
    else if (field == "Avatar") got = w.Avatar->Name + bar + w.Avatar->Rank + bar + w.Avatar->Stamina + bar + w.Avatar->MaxStamina;
    else if (field == "Ship") got = w.Ship->Type + bar + w.Ship->Fuel + bar + w.Ship->MaxFuel;
    else if (field == "Players") got = QStringList(w.Players->PlayerName.begin(), w.Players->PlayerName.end()).join(',');
    else if (field == "Exchange") got = w.Exchange->Name + bar + (w.Exchange->InExch ? "true" : "false");
    else if (field == "LastCommod") got = w.Exchange->LastCommod;
    else if (field == "main") got = f.mainText();
    else if (field == "story") got = PaneText(w, "StoryEditField");
    else if (field == "captures") got = QString(w.premiumprice ? "true" : "false") + bar + (w.Cargo->capturejobs ? "true" : "false");
    // "caption <objectName>": the caption that control shows, as the player reads it.
    else if (field.startsWith("caption ")) {
        // mid(8) skips the eight characters of "caption " to leave the control's object name.
        const QWidget *control = w.findChild<QWidget *>(field.mid(8));
        QVERIFY2(control, qPrintable(field));
        got = DrawnCaption(control);
    } else
        QFAIL(qPrintable("no such field: " + field));
    // QVERIFY2 and QFAIL return from the test on failure, so `got` is only compared once a branch
    // has set it.
    QCOMPARE(got, value);
}

void TestProcessLine::locationNumberOutsideTheGridNeverReachesTheMap()
{
    MainWinFixture f;
    MainWin &w = f.enterGame();
    // None of these strings is a map number: above the top, negative, not all digits, empty, led
    // by a blank, or past any integer range.
    for (const char *number : {"4096", "-1", "12a", "", " 7", "99999999999999999999"}) {
        w.ProcessLine(QStringLiteral("<s-new-loc name='Nowhere' loc-num='%1' n=''>Fog.").arg(QLatin1String(number)));
        // The raw string is still taken as the current location, whatever it holds.
        QCOMPARE(w.CurrentLoc, QLatin1String(number));
    }
    QVERIFY(w.Map->LocName.isEmpty());
    QVERIFY(w.Map->LocExits.isEmpty());
    // 4095 is accepted where 4096 is not, so it is the highest number that reaches the map.
    w.ProcessLine(QStringLiteral("<s-new-loc name='Edge' loc-num='4095'>"));
    QCOMPARE(w.Map->LocName.keys(), QStringList{"4095"});
    // The first rejected location's name still shows in main; only the map ignores it.
    QVERIFY(f.mainText().startsWith(QLatin1String("Nowhere\n")));
}

void TestProcessLine::keepAliveAnsweredInEveryState()
{
    MainWinFixture f;
    QVERIFY(f.connectInGame());
    MainWin &w = *f.win;
    w.scrollback_send = true;
    // Five direct calls, each under a different flag state, must each produce one answer.
    for (int flags : {0, int(CargoActive | CaptureJobs), int(PremiumPrice), int(More2Come), int(RemotePrice)}) {
        SetFlags(w, flags);
        w.ProcessLine(QStringLiteral("<s-no-op/>"));
    }
    // Answered within the walk that handles the probe, before the next line.
    f.server->sendLines({"<s-no-op/>", "<S-NO-OP/>"});
    // Each answer is the 12 bytes "<c-no-op/>\r\n": five come from the direct calls and two from
    // the lines sent, one of them in upper case, for 7 × 12 in all.
    QVERIFY(QTest::qWaitFor([&] { return f.server->received().size() >= 7 * 12; }, Scaled(5000)));
    // Settling after the count is reached lets any extra answer arrive, so the exact comparison
    // below also catches a duplicate.
    f.server->settle();
    QCOMPARE(f.server->received(), QByteArray("<c-no-op/>\r\n").repeated(7));
    // The scrollback logs each sent answer with "\n" in place of "\r\n".
    QCOMPARE(PaneText(w, "ScrollbackEditField"), QString("<c-no-op/>\n").repeated(7));
    QCOMPARE(f.mainText(), QString());   // never echoed
}

void TestProcessLine::replaySession()
{
    const ReplaySession session = ReplaySession::make();
    // The recording must be long enough to cross the split points chosen below in several places.
    QVERIFY(session.lines.size() >= 300);
    MainWinFixture f;
    QVERIFY(f.connectInGame());
    MainWin &w = *f.win;
    // The expected pane texts are shorter than w.chars, so the comparisons below do not depend on
    // any length cut.
    QVERIFY(session.scrollback.size() < w.chars && session.story.size() < w.chars);
    w.scrollback_receive = true;
    w.scrollback_send = true;
    w.initxml = true;
    // Cut at awkward places: inside a tag, between CR and LF, inside a description.
    const QByteArray bytes = session.bytes();
    // Split points 1 and 17 fall near the start. indexOf("\r\n") + 1 falls between the first CR
    // and its LF. The last two points fall at a third and just past half the stream.
    f.server->sendSplit(bytes, {1, 17, int(bytes.indexOf("\r\n") + 1), int(bytes.size() / 3), int(bytes.size() / 2 + 5)});
    // Every answer is the same few bytes, so wait for all of them, not for the last ones seen.
    QVERIFY(QTest::qWaitFor([&] { return f.server->received().size() >= session.clientWrites.size(); }, Scaled(60000)));
    // The wait ends on a byte count, so settling first ensures nothing more arrives before the
    // exact comparison.
    f.server->settle();
    QCOMPARE(f.server->received(), session.clientWrites);
    QCOMPARE(f.mainText(), session.main);
    QCOMPARE(PaneText(w, "StoryEditField"), session.story);
    QCOMPARE(PaneText(w, "LocationEditField"), session.location);
    QCOMPARE(PaneText(w, "ScrollbackEditField"), session.scrollback);
    QVERIFY(!session.captions.isEmpty());
    for (auto c = session.captions.cbegin(); c != session.captions.cend(); ++c) {
        const QWidget *control = w.findChild<QWidget *>(c.key());
        QVERIFY2(control, qPrintable(c.key()));
        QCOMPARE(DrawnCaption(control), c.value());
    }
    // After the whole recording, no description or remote report is left running, initxml has been
    // cleared, and the location is the recording's last one.
    QVERIFY(!w.more2come);
    QVERIFY(!w.remoteprice);
    QVERIFY(!w.initxml);
    QCOMPARE(w.CurrentLoc, QStringLiteral("108"));
}

void TestProcessLine::badInput_data()
{
    // Each row is one malformed or huge line. The 1 MiB rows stress the scanning of a tag line, of
    // brackets, of quotes and of an unknown name.
    QTest::addColumn<QByteArray>("line");
    QTest::newRow("<") << QByteArray("<");
    QTest::newRow("<>") << QByteArray("<>");
    QTest::newRow("< >") << QByteArray("< >");
    QTest::newRow("<s-new-loc") << QByteArray("<s-new-loc");
    QTest::newRow("unterminated quote") << QByteArray("<s-new-loc name='Gate loc-num='1 n='>");
    QTest::newRow("attributes without values") << QByteArray("<s-exch-sell name= stock price=>");
    QTest::newRow("quote at the end") << QByteArray("<s-tb name='");
    QTest::newRow("s-default without >") << QByteArray("<s-default");
    QTest::newRow("1 MiB tag line") << (QByteArray("<s-new-loc name='") + QByteArray(1024 * 1024, 'x') + "' loc-num='1'>");
    QTest::newRow("1 MiB of brackets") << QByteArray(1024 * 1024, '<');
    QTest::newRow("1 MiB of quotes") << ("<s-default>" + QByteArray(1024 * 1024, '\''));
    QTest::newRow("1 MiB unknown tag") << ("<s-" + QByteArray(1024 * 1024, 'q') + ">");
}

void TestProcessLine::badInput()
{
    QFETCH(QByteArray, line);
    MainWinFixture f;
    QVERIFY(f.connectInGame());
    f.win->scrollback_receive = true;
    // The bad line and a keep-alive probe go in one write, so the probe is answered only if
    // reading continues after the bad line.
    f.server->send(line + "\r\n<s-no-op/>\r\n");
    // Still alive and still answering.
    QVERIFY(f.server->waitForReceived("<c-no-op/>\r\n", 20000));
}

void TestProcessLine::randomBytesInTagMode()
{
    MainWinFixture f;
    QVERIFY(f.connectInGame());
    f.win->scrollback_receive = true;
    f.win->scrollback_send = true;
    // A fixed seed makes the noise the same on every run, so a failure can be reproduced.
    QRandomGenerator rng(20261212);
    QByteArray noise;
    for (int i = 0; i < 4000; ++i) {
        // Mostly the characters that steer the dispatcher, and every other byte now and then.
        static const char steer[] = "<>/'= s-\r\n";
        // bounded(4) yields 0 to 3; on 0 (about a quarter of the picks) any byte from 0 to 255 is
        // taken, otherwise one of the steering characters.
        const quint32 r = rng.bounded(4);
        // sizeof steer - 1 leaves out the string's terminating NUL; a zero byte can still come
        // from the random branch.
        noise += r == 0 ? char(rng.bounded(256)) : steer[rng.bounded(int(sizeof steer - 1))];
        // From i = 0, every 97th step also opens an unterminated s-new-loc name quote, 42 times in
        // all.
        if (i % 97 == 0)
            noise += "<s-new-loc name='";
    }
    // The noise arrives in four reads split at bytes 100, 1000 and 2500, and the probe after it
    // must still be answered.
    f.server->sendSplit(noise + "\r\n<s-no-op/>\r\n", {100, 1000, 2500});
    QVERIFY(f.server->waitForReceived("<c-no-op/>\r\n"));
}

namespace {
// What a caption shows: "&&" draws one "&", a lone "&" marks the next letter as a shortcut
// and is not drawn.
QString Shown(const QWidget *control)
{
    // A label counts only as plain text with no buddy, since a buddy label treats "&" as a
    // shortcut marker. Otherwise the marker string makes the comparison fail.
    if (const auto *label = qobject_cast<const QLabel *>(control))
        return label->textFormat() == Qt::PlainText && !label->buddy() ? label->text() : QStringLiteral("<not plain>");
    QString text = qobject_cast<const QAbstractButton *>(control)->text();
    QString shown;
    // An "&" is skipped and the character after it is taken as is, and a trailing lone "&" is
    // dropped. For example, "A&&&&B" shows "A&&B" and "Tom&Jerry" shows "TomJerry".
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('&') && ++i >= text.size())
            break;
        shown += text.at(i);
    }
    return shown;
}
}

// Each expected caption holds the server's text exactly, "&" included. The control's raw text must
// therefore have each "&" doubled, so that Shown() gives it back unchanged.
void TestProcessLine::serverTextOnCaptionsShowsAsSent_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("shown");
    QTest::newRow("examine") << "<s-examine-start name='Tom&Jerry' rank='Captain'/>"
                             << "ExamineBevelButton" << "Examine Captain Tom&Jerry";
    QTest::newRow("spynet") << "<s-spynet-start name='A&&B' rank='Trader'/>"
                            << "SpynetBevelButton" << "Spynet Report for Trader A&&B";
    // The exchange caption begins with a space before the name.
    QTest::newRow("exchange") << "<s-exchange name='Mac&Co'/>"
                              << "ExchangeNameBevelButton" << " Mac&Co Trading Exchange";
    QTest::newRow("avatar name") << "<s-player-stats name='R&D' stat='x' value='1'/>"
                                 << "NameStaticText" << "R&D";
    QTest::newRow("ship class") << "<s-ship-stats class='B&Q' stat='x' value='1'/>"
                                << "ShipTypeStaticText" << "-B&Q Class-";
}

void TestProcessLine::serverTextOnCaptionsShowsAsSent()
{
    QFETCH(QString, line);
    QFETCH(QString, control);
    QFETCH(QString, shown);
    MainWinFixture f;
    MainWin &w = f.enterGame();
    w.ProcessLine(line);
    const QWidget *c = w.findChild<QWidget *>(control);
    QVERIFY(c);
    // Shown() applies the same "&" rules a label or button uses when it draws its text.
    QCOMPARE(Shown(c), shown);
    // No letter of server text becomes a keyboard shortcut.
    if (const auto *button = qobject_cast<const QAbstractButton *>(c))
        QVERIFY(QKeySequence::mnemonic(button->text()).isEmpty());
}

void TestProcessLine::windowTitleShowsTheNameAsSent()
{
    MainWinFixture f;
    MainWin &w = f.enterGame();
    w.show();
    // Waiting for exposure ensures the native window exists, so its title can be read.
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.ProcessLine(QStringLiteral("<s-player-stats name='Bo[*]&Jo' stat='x' value='1'/>"));
    // The title is read from the native window instead of windowTitle(), so the check sees it
    // after the "[*]" placeholder is processed, and the name must appear with "[*]" and "&" as
    // sent.
    QVERIFY(w.windowHandle()->title().startsWith(QStringLiteral("QuillonX - Version 1.10 - Bo[*]&Jo logged into ")));
}

void TestProcessLine::overlongTextsAreCutToWhatTheirControlShows()
{
    MainWinFixture f;
    MainWin &w = f.enterGame();
    // The tight-beam row below sends from "Ann", matching the name set here.
    w.TBName = QStringLiteral("Ann");
    // Every position tells itself apart, so a cut in the wrong place shows.
    QString longText;
    // The text is "0 1 2 3 …", so every cut position ends in a different tail. It is at least 5000
    // characters longer than the limit.
    for (int i = 0; longText.size() < w.chars + 5000; ++i)
        longText += QString::number(i) + QLatin1Char(' ');
    // shownStart is the first w.chars characters: what a control keeps of a text cut to the limit.
    const QString shownStart = longText.first(w.chars);

    w.ProcessLine(QStringLiteral("<s-new-loc name='") + longText + QStringLiteral("' loc-num='12'>Here."));
    // The location pane starts with the name cut to the limit, then a newline and the first
    // description line.
    QVERIFY(PaneText(w, "LocationEditField").startsWith(shownStart + QStringLiteral("\nHere.\n")));
    // The description runs on; a long line of it is cut the same way, and the next is whole.
    w.ProcessLine(longText);
    w.ProcessLine(QStringLiteral("The end.</s-new-loc>"));
    // A long description line is cut to the same start, and the closing line after it stays whole.
    QVERIFY(PaneText(w, "LocationEditField").endsWith(QStringLiteral("\nHere.\n") + shownStart
                                                       + QStringLiteral("\nThe end.\n")));
    // The story pane keeps the newest text, as it always has.
    QVERIFY(PaneText(w, "StoryEditField").contains(longText.right(1000) + QStringLiteral("\nThe end.")));

    w.ProcessLine(QStringLiteral("<s-examine-start name='Zed' rank='Captain'/>"));
    w.ProcessLine(QStringLiteral("<s-examine>") + longText + QStringLiteral("</s-examine>"));
    // The examine pane holds an empty first line, then the examined text cut to the limit.
    QCOMPARE(PaneText(w, "ExamineEditField"), QStringLiteral("\n") + shownStart);

    // A tight-beam message longer than the pane's limit shows whole.
    w.ProcessLine(QStringLiteral("<s-tb name='Ann'>") + longText + QStringLiteral("</s-tb>"));
    // A tight-beam message is shown whole after "Ann> ", with no cut at the limit.
    QCOMPARE(PaneText(w, "TightBeamEditField"), QStringLiteral("Ann> ") + longText + QStringLiteral("\n"));

    // A caption shows the start of what it is given, "&" as sent.
    w.ProcessLine(QStringLiteral("<s-exchange name='A&B ") + longText + QStringLiteral("'/>"));
    // The raw button text is read, not the drawn caption, so it holds "&" doubled as "&&".
    const QString caption = w.ExchangeNameBevelButton->text();
    QVERIFY(caption.startsWith(QStringLiteral(" A&&B 0 1 2 ")));
    // The caption stays under 4200 characters, well short of the full text, which is longer than
    // w.chars + 5000.
    QVERIFY(caption.size() < 4200);
}

// QTEST_MAIN supplies main(), which creates the application object and runs every test slot. The
// .moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestProcessLine)
#include "tst_processline.moc"
