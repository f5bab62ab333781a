/*
 * Data-driven Qt Test cases pin down the string helpers of XML_Parser and the free functions
 * StripAngleBrackets and ReplacePunctuationCodes. Each _data slot builds a table of named rows,
 * and its partner slot fetches the columns by name and compares the helper's answer with the
 * expected one. All slots share one const parser object. ReplacePunctuationCodes is also checked
 * against a local five-pass reference on twenty thousand random texts drawn from a fixed seed, so
 * any failing text comes back on every run. QTEST_GUILESS_MAIN runs the slots without a GUI
 * application.
 */
#include "protocol/TextCodes.h"

#include <QRandomGenerator>
#include "protocol/XML_Parser.h"

#include <QtTest>

class TestXmlParser : public QObject
{
    Q_OBJECT

private slots:
    void angleBrackets_data();
    void angleBrackets();
    void findDataFromAttrib_data();
    void findDataFromAttrib();
    void hasElements_data();
    void hasElements();
    void getFirstElement();
    void getTextAfterFirstElement_data();
    void getTextAfterFirstElement();
    void getTextBeforeLastElement_data();
    void getTextBeforeLastElement();
    void getTextBetweenElements_data();
    void getTextBetweenElements();
    void stripLineFeeds_data();
    void stripLineFeeds();
    void findDataFromElement_data();
    void findDataFromElement();
    void stripCR_data();
    void stripCR();
    void findText_data();
    void findText();
    void replacePunctuationCodes_data();
    void replacePunctuationCodes();
    void replacePunctuationCodesMatchesTheFivePasses();

private:
    // One const instance serves every slot, so each parser method called here must be declared
    // const.
    const XML_Parser parser {};
};

// RemoveAngleBrackets and StripAngleBrackets must agree on every input.
void TestXmlParser::angleBrackets_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("expected");

    QTest::newRow("empty") << "" << "";
    QTest::newRow("no brackets") << "Tau Ridge" << "Tau Ridge";
    // Each bracket becomes a blank rather than vanishing, so the slash of a self-closing tag
    // stays, framed by blanks.
    QTest::newRow("self-closing tag") << "<c-no-op/>" << " c-no-op/ ";
    QTest::newRow("element with text") << "<s-msg>hi</s-msg>" << " s-msg hi /s-msg ";
    // Four brackets give four blanks, so the length is kept: six characters in, six out.
    QTest::newRow("brackets in a row") << "a<<>>b" << "a    b";
    QTest::newRow("lone bracket") << ">" << " ";
    QTest::newRow("non-ASCII kept") << "<caf\u00e9>" << " caf\u00e9 ";
}

void TestXmlParser::angleBrackets()
{
    QFETCH(QString, line);
    QFETCH(QString, expected);
    // Both functions are compared with the same expected value, so a row failing for only one of
    // them shows where they part.
    QCOMPARE(parser.RemoveAngleBrackets(line), expected);
    QCOMPARE(StripAngleBrackets(line), expected);
}

void TestXmlParser::findDataFromAttrib_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");

    // Values here sit in double quotes, unlike the apostrophes that FindDataFromElement reads.
    const QString account = R"(<account id="bob" password="s3cret" current="1"/>)";
    QTest::newRow("first attribute") << account << "id" << "bob";
    QTest::newRow("middle attribute") << account << "password" << "s3cret";
    // The value "1" is followed by "/>", which must not end up in the result.
    QTest::newRow("last attribute, tag end after quote") << account << "current" << "1";
    QTest::newRow("absent") << account << "audio" << "";
    QTest::newRow("empty line") << "" << "id" << "";
    // "xid" holds "id" but does not begin with it, so nothing matches.
    QTest::newRow("name must begin the word") << R"(<a xid="1"/>)" << "id" << "";
    // The value ends where its blank-separated word ends, so "Ann Lee" yields only "Ann".
    QTest::newRow("value cut at its first blank")
        << R"(<friend name="Ann Lee" ranks="3"/>)" << "name" << "Ann";
    // "names" begins with "name", so that word matches too, and as the later match it gives "b".
    QTest::newRow("longer name matches, later wins")
        << R"(<f name="a" names="b"/>)" << "name" << "b";
    QTest::newRow("exact name later wins") << R"(<f names="b" name="a"/>)" << "name" << "a";
    QTest::newRow("same name twice, later wins") << R"(<f id="1" id="2"/>)" << "id" << "2";
    // The later unquoted match still replaces the earlier value, so the answer is empty rather
    // than "1".
    QTest::newRow("later match without quote gives empty")
        << R"(<f id="1" id=2/>)" << "id" << "";
    QTest::newRow("match without quote") << "<a current=yes>" << "current" << "";
    // With no closing quote the value runs to the end of the word, taking the tag end "/>" with
    // it.
    QTest::newRow("one quote runs to word end") << R"(<a id="abc/>)" << "id" << "abc/>";
    QTest::newRow("empty value") << R"(<a id="" b="2"/>)" << "id" << "";
    QTest::newRow("double blanks") << R"(<a  id="1"  b="2">)" << "id" << "1";
    // Only the key's case is ignored here; the value comes back as written.
    QTest::newRow("key case ignored") << R"(<A ID="x"/>)" << "id" << "x";
    // An empty key matches every word, so the last one wins: b="2"/> gives 2.
    QTest::newRow("empty key takes last word") << R"(<a id="1" b="2"/>)" << "" << "2";
    // The last word is a lone "/>" with no quote, so the answer is empty.
    QTest::newRow("empty key, last word unquoted") << R"(<a id="1" />)" << "" << "";
}

void TestXmlParser::findDataFromAttrib()
{
    QFETCH(QString, line);
    QFETCH(QString, key);
    QFETCH(QString, expected);
    QCOMPARE(parser.FindDataFromAttrib(line, key), expected);
}

void TestXmlParser::hasElements_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("expected");

    // Empty and bracket-free text share the code 50. Rows with the same code show which bracket
    // layouts the method treats alike; for example "<<" and "<s-prompt>Enter:" both give 51.
    QTest::newRow("empty") << "" << 50;
    QTest::newRow("no brackets") << "plain text" << 50;
    QTest::newRow("pair not at start") << "text <b>" << 52;
    QTest::newRow("two closing brackets") << "a>b>" << 52;
    QTest::newRow("leading < counted twice") << "<" << 52;
    QTest::newRow("open tag alone") << "<s-prompt>" << 53;
    QTest::newRow("empty brackets") << "<>" << 53;
    QTest::newRow("open tag then text") << "<s-prompt>Enter:" << 51;
    QTest::newRow("three without >") << "<<" << 51;
    QTest::newRow("text between tags") << "<s-msg>hello</s-msg>" << 54;
    QTest::newRow("two tags then text") << "<a><b>text" << 54;
    QTest::newRow("lone >") << ">" << 55;
    QTest::newRow("lone < not at start") << "a<b" << 55;
    QTest::newRow("four brackets not at start") << "x<a></a>" << 55;
    QTest::newRow("many brackets") << "<a>b</a><c>" << 55;
}

void TestXmlParser::hasElements()
{
    QFETCH(QString, line);
    QFETCH(int, expected);
    QCOMPARE(parser.HasElements(line), expected);
}

void TestXmlParser::getFirstElement()
{
    // An empty line, a complete element and plain text all give an empty string.
    for (const QString &line : {QString(), QStringLiteral("<s-msg>hi</s-msg>"), QStringLiteral("text")})
        QCOMPARE(parser.GetFirstElement(line), QString());
}

void TestXmlParser::getTextAfterFirstElement_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("expected");

    QTest::newRow("empty") << "" << "";
    QTest::newRow("no >") << "<partial" << "";
    QTest::newRow("only > is last") << "<s-prompt>" << "";
    QTest::newRow("element") << "<s-msg>hi</s-msg>" << "hi</s-msg>";
    // Only the first ">" splits the line; later ones stay in the result.
    QTest::newRow("first > only") << "a>b>c" << "b>c";
}

void TestXmlParser::getTextAfterFirstElement()
{
    QFETCH(QString, line);
    QFETCH(QString, expected);
    QCOMPARE(parser.GetTextAfterFirstElement(line), expected);
}

void TestXmlParser::getTextBeforeLastElement_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("expected");

    QTest::newRow("empty") << "" << "";
    // Without a "<", the whole line comes back.
    QTest::newRow("no <, whole line") << "text>" << "text>";
    QTest::newRow("begins with <") << "<s-msg>hi</s-msg>" << "";
    QTest::newRow("text before closing tag") << "more text</s-msg>" << "more text";
    // The cut is at the first "<", and a ">" before it does not matter.
    QTest::newRow("first <, not last") << "a > b<c<d>" << "a > b";
}

void TestXmlParser::getTextBeforeLastElement()
{
    QFETCH(QString, line);
    QFETCH(QString, expected);
    QCOMPARE(parser.GetTextBeforeLastElement(line), expected);
}

void TestXmlParser::getTextBetweenElements_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("expected");

    QTest::newRow("empty") << "" << "";
    QTest::newRow("no >") << "a<b" << "";
    QTest::newRow("element") << "<s-msg>hello there</s-msg>" << "hello there";
    QTest::newRow("tags in a row") << "<a></a>" << "";
    // When no "<" follows the first ">", the text runs to the end of the line.
    QTest::newRow("no < after >") << "<s-msg>rest of line" << "rest of line";
    // A "<" before the first ">" does not end the text; only one after it does.
    QTest::newRow("< only before >") << "x<y>z" << "z";
    QTest::newRow("only > is last") << "<s-prompt>" << "";
    QTest::newRow("stops at next <") << "<a>b<c>d</c>" << "b";
    // The text runs from the first ">" to the next "<", so a ">" inside the message is kept: "5 >
    // 3".
    QTest::newRow("> inside text kept") << "<s-msg>5 > 3</s-msg>" << "5 > 3";
}

void TestXmlParser::getTextBetweenElements()
{
    QFETCH(QString, line);
    QFETCH(QString, expected);
    QCOMPARE(parser.GetTextBetweenElements(line), expected);
}

void TestXmlParser::stripLineFeeds_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    QTest::newRow("empty") << "" << "";
    QTest::newRow("one LF") << "\n" << "";
    // At most one LF goes, a leading one first: "\nlook\n" keeps its trailing LF.
    QTest::newRow("LF at both ends, leading goes") << "\nlook\n" << "look\n";
    QTest::newRow("leading LF") << "\nlook" << "look";
    QTest::newRow("trailing LF") << "look\n" << "look";
    QTest::newRow("only one trailing LF") << "look\n\n" << "look\n";
    QTest::newRow("inner LF kept") << "a\nb" << "a\nb";
    // Only "\n" counts; a trailing CR is left for StripCR.
    QTest::newRow("CR is not LF") << "look\r" << "look\r";
    QTest::newRow("none") << "look" << "look";
}

void TestXmlParser::stripLineFeeds()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(parser.StripLineFeeds(text), expected);
}

void TestXmlParser::findDataFromElement_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");

    // Here values are in apostrophes and the key carries its "=".
    const QString loc = "<s-new-loc name='Tau Ridge' loc-num='1234'/>";
    QTest::newRow("first attribute") << loc << "name=" << "Tau Ridge";
    QTest::newRow("second attribute") << loc << "loc-num=" << "1234";
    QTest::newRow("absent") << loc << "colours=" << "";
    QTest::newRow("empty line") << "" << "name=" << "";
    QTest::newRow("no apostrophes") << "<x name=a/>" << "name=" << "";
    QTest::newRow("at line start") << "name='v'" << "name=" << "v";
    QTest::newRow("same name twice, later wins") << "<x name='a' name='b'/>" << "name=" << "b";
    QTest::newRow("longer name later wins") << "<x name='a' shipname='b'/>" << "name=" << "b";
    QTest::newRow("exact name later wins") << "<x shipname='b' name='a'/>" << "name=" << "a";
    QTest::newRow("empty value") << "<x name='' b='c'/>" << "name=" << "";
    // A key with nothing after it yields empty rather than reading past the line.
    QTest::newRow("last field ends with key") << "<x a='1' name=" << "name=" << "";
    QTest::newRow("later unquoted match wins") << "<x name='1' name=" << "name=" << "";
    QTest::newRow("empty key") << "<x name='a'/>" << "" << "";
    // The value ends at the next apostrophe, so "O'Brien" gives "O".
    QTest::newRow("apostrophe inside value") << "<x name='O'Brien' age='3'/>" << "name=" << "O";
    // The key "name=" is found at the end of the value 'name=', so the text between the following
    // apostrophes, " b=", comes back.
    QTest::newRow("value ending with key counts")
        << "<x a='name=' b='c'/>" << "name=" << " b=";
    // A key longer than the whole line gives an empty result.
    QTest::newRow("key longer than field") << "'a'" << "name=" << "";
    QTest::newRow("key case ignored") << "<X NAME='v'/>" << "name=" << "v";
    QTest::newRow("value case kept") << "<x name='MiXeD'/>" << "name=" << "MiXeD";
}

void TestXmlParser::findDataFromElement()
{
    QFETCH(QString, line);
    QFETCH(QString, key);
    QFETCH(QString, expected);
    QCOMPARE(parser.FindDataFromElement(line, key), expected);
}

void TestXmlParser::stripCR_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    QTest::newRow("empty") << "" << "";
    QTest::newRow("one CR") << "\r" << "";
    QTest::newRow("trailing CR") << "<s-msg>hi</s-msg>\r" << "<s-msg>hi</s-msg>";
    // Only one trailing CR is removed per call.
    QTest::newRow("only one CR") << "hi\r\r" << "hi\r";
    QTest::newRow("no trailing CR unchanged") << "hi" << "hi";
    // The CR is not the last character, so nothing is removed.
    QTest::newRow("CR before LF unchanged") << "hi\r\n" << "hi\r\n";
}

void TestXmlParser::stripCR()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(parser.StripCR(text), expected);
}

void TestXmlParser::findText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("part");
    QTest::addColumn<bool>("expected");

    QTest::newRow("empty text") << "" << "a" << false;
    // An empty part counts as found in any text, even an empty one.
    QTest::newRow("empty both") << "" << "" << true;
    QTest::newRow("empty part") << "abc" << "" << true;
    QTest::newRow("inside") << "hello world" << "lo w" << true;
    QTest::newRow("case ignored") << "Hello" << "hELLO" << true;
    QTest::newRow("longer part") << "abc" << "abcd" << false;
    QTest::newRow("absent") << "abc" << "x" << false;
}

void TestXmlParser::findText()
{
    QFETCH(QString, text);
    QFETCH(QString, part);
    QFETCH(bool, expected);
    QCOMPARE(parser.FindText(text, part), expected);
}

void TestXmlParser::replacePunctuationCodes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    QTest::newRow("empty") << "" << "";
    QTest::newRow("plain") << "no codes here" << "no codes here";
    QTest::newRow("all five") << "&quot;&amp;&apos;&lt;&gt;" << "\"&'<>";
    QTest::newRow("in text") << "Tom &amp; Jerry say &quot;hi&quot;" << "Tom & Jerry say \"hi\"";
    QTest::newRow("consecutive") << "&lt;&lt;&gt;&gt;" << "<<>>";
    QTest::newRow("consecutive ampersands") << "&amp;&amp;" << "&&";
    // The "&" made by the amp pass is then met by the later lt pass, so two decodings happen.
    QTest::newRow("escaped lt decodes twice") << "&amp;lt;" << "<";
    QTest::newRow("escaped gt decodes twice") << "&amp;gt;" << ">";
    QTest::newRow("escaped apos decodes twice") << "&amp;apos;" << "'";
    // The quot pass runs before the amp pass, so the "&quot;" that amp produces is never decoded.
    QTest::newRow("escaped quot stays") << "&amp;quot;" << "&quot;";
    // The amp pass does not rescan its own output, so "&amp;amp;" loses only one level.
    QTest::newRow("escaped amp once") << "&amp;amp;" << "&amp;";
    QTest::newRow("doubly escaped lt once") << "&amp;amp;lt;" << "&amp;lt;";
    // A bare "&" with no entity after it stays, and the "&lt;" after it still decodes.
    QTest::newRow("bare & before entity") << "&&lt;" << "&<";
    QTest::newRow("truncated at end") << "a &lt" << "a &lt";
    QTest::newRow("truncated quot") << "say &quot" << "say &quot";
    QTest::newRow("lone & at end") << "x&" << "x&";
    // Numeric character references are not decoded.
    QTest::newRow("numeric unchanged") << "&#39;&#x3C;" << "&#39;&#x3C;";
    // Entity names are matched case-sensitively.
    QTest::newRow("upper case unchanged") << "&LT;&Amp;" << "&LT;&Amp;";
    QTest::newRow("non-ASCII kept") << "caf\u00e9 &amp; cr\u00e8me" << "caf\u00e9 & cr\u00e8me";
}

void TestXmlParser::replacePunctuationCodes()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(ReplacePunctuationCodes(text), expected);
}

namespace {
// The rule as stated: five passes, each left to right, never looking again at what it
// has just produced.
QString FivePasses(QString text)
{
    // The order of the passes fixes the results shown in the table: quot, amp, apos, lt, then gt.
    const std::pair<const char *, QChar> passes[] = {
        {"&quot;", u'"'}, {"&amp;", u'&'}, {"&apos;", u'\''}, {"&lt;", u'<'}, {"&gt;", u'>'}};
    for (const auto &[entity, replacement] : passes) {
        const QLatin1StringView e(entity);
        QString out;
        qsizetype from = 0;
        // Each search resumes just past the last match in the input, so a character this pass
        // inserts is never rescanned by the same pass.
        for (qsizetype at = text.indexOf(e); at >= 0; at = text.indexOf(e, from)) {
            // This copies the unchanged text between the previous match and this one.
            out += QStringView(text).sliced(from, at - from);
            out += replacement;
            from = at + e.size();
        }
        // Whatever follows the last match, or the whole text if nothing matched, is appended.
        out += QStringView(text).sliced(from);
        // Each pass's output becomes the next pass's input, which is how "&amp;lt;" ends up as
        // "<".
        text = out;
    }
    return text;
}
}

void TestXmlParser::replacePunctuationCodesMatchesTheFivePasses()
{
    // Random texts made of the pieces entities are built from, so matches touch, overlap
    // and nest in every way.
    static const char *const pieces[] = {"&", "amp;", "quot;", "apos;", "lt;", "gt;", "&amp;",
                                         "&lt;", "a", ";", "&quot", "q", "&apos;"};
    // A fixed seed gives the same twenty thousand texts on every run, so a failing text can be
    // reproduced.
    QRandomGenerator rng(211212);
    for (int round = 0; round < 20000; ++round) {
        QString text;
        // From zero to eleven pieces, so the empty text is tried as well.
        const int count = int(rng.bounded(12));
        for (int k = 0; k < count; ++k)
            text += QLatin1String(pieces[rng.bounded(int(std::size(pieces)))]);
        QCOMPARE(ReplacePunctuationCodes(text), FivePasses(text));
    }
}

QTEST_GUILESS_MAIN(TestXmlParser)
#include "tst_xmlparser.moc"
