// The text panes: colours, routing, blank lines, clipping, the pane options and hostile text.
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTimer>

#include "mainwindow/Menus.h"
#include "settings/AlertOptions.h"
#include "settings/LookOptions.h"
#include "settings/PaneOptions.h"
#include "support/MainWinFixture.h"
#include "support/Patience.h"

namespace {
// The colour of the main-pane line that holds `needle`.
QColor ColourOfLine(QPlainTextEdit *pane, const QString &needle)
{
    // Blocks are scanned from the start, and the first that contains the needle decides; the
    // colour is that of its first fragment.
    for (QTextBlock b = pane->document()->begin(); b.isValid(); b = b.next())
        if (b.text().contains(needle))
            return b.begin().fragment().charFormat().foreground().color();
    // An invalid colour when no line matches, so a missing line fails the comparison instead of
    // crashing.
    return QColor();
}
}

// Each test function and data row gets a new window from init, so pane text, options and timers
// never carry over.
class TestPanes : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void commsColourByFirstMatch_data();
    void commsColourByFirstMatch();
    void setCommsColors_data();
    void setCommsColors();
    void priceLinesOnlyWhileRemotePrice();
    void blankLineSuppression();
    void copiesToSubAndStoryPanes();
    void markupStaysLiteral();
    void clipKeepsNewestCharacters_data();
    void clipKeepsNewestCharacters();
    void clipAtMostOnceInTwentySeconds();
    void floodInsideTheLockOutStaysBounded();
    void optionsCommands();
    void locationAndInputPanes();
    void hostileTextNeitherCrashesNorHangs_data();
    void hostileTextNeitherCrashesNorHangs();
    void hugeLineThroughTheReceiveLoop();
    void textGatheredInAWalkMatchesTextAddedAtOnce();
    void panesFollowTheNewestText();
    void hiddenPagesTakeTheirTextWhenShown();

private:
    MainWinFixture *f = nullptr;
    MainWin &win() { return *f->win; }
};

void TestPanes::init()
{
    f = new MainWinFixture;
    f->open();
}

void TestPanes::cleanup()
{
    delete f;
    f = nullptr;
}

void TestPanes::commsColourByFirstMatch_data()
{
    QTest::addColumn<QString>("line");
    // Other values index CommsColor.
    QTest::addColumn<int>("entry");   // -1: the text colour
    QTest::newRow("crackles") << "Your comm unit crackles: hello" << 0;
    QTest::newRow("relays") << "Your comm unit relays a message" << 1;
    QTest::newRow("signals") << "Your comm unit signals softly" << 2;
    QTest::newRow("says") << "Zed says, \"hi\"" << 3;
    QTest::newRow("winks") << "Zed winks, \"hi\"" << 3;
    QTest::newRow("smiles") << "Zed smiles, \"hi\"" << 3;
    QTest::newRow("frowns") << "Zed frowns, \"hi\"" << 3;
    QTest::newRow("bracket") << "[channel] news" << 4;
    QTest::newRow("plain") << "A quiet street." << -1;
    QTest::newRow("crackles beats speech") << "Your comm unit crackles: Zed says, \"hi\"" << 0;
    // The rows set the order of precedence: a comm-unit prefix at the very start wins, then a
    // speech verb followed by a quote, then a leading bracket; so "[x] Zed says, hi", lacking a
    // quote, falls to the bracket colour.
    QTest::newRow("speech beats bracket") << "[x] Zed says, \"hi\"" << 3;
    QTest::newRow("says without quote") << "Zed says, hi" << -1;
    QTest::newRow("bracket, says without quote") << "[x] Zed says, hi" << 4;
    // The entity form of the quote counts as the quote.
    QTest::newRow("quote arrives as entity") << "Zed says, &quot;hi&quot;" << 3;
    QTest::newRow("crackles not at start") << "Oh. Your comm unit crackles" << -1;
}

void TestPanes::commsColourByFirstMatch()
{
    QFETCH(QString, line);
    QFETCH(int, entry);
    win().Look().FontColor = QColor(10, 20, 30);
    // Distinct digits give each entry its own colour, so a line matched to the wrong entry shows.
    win().SetCommsColors(QStringLiteral("12345"));
    // A line before the tested one, so the tested line is not the first block and the check below
    // on earlier text means something.
    win().UpdateMainEditField(QStringLiteral("before\n"));
    win().UpdateMainEditField(line + QLatin1Char('\n'));
    const QColor expected = entry < 0 ? QColor(10, 20, 30) : win().CommsColor.at(entry);
    // The pane holds decoded text, so the needle is decoded the same way before the search.
    const QString shown = win().ReplacePunctuationCodes(line);
    QCOMPARE(ColourOfLine(win().MainEditField, shown), expected);
    // Earlier text keeps its own colour.
    QCOMPARE(ColourOfLine(win().MainEditField, QStringLiteral("before")), QColor(10, 20, 30));
}

void TestPanes::setCommsColors_data()
{
    QTest::addColumn<QString>("digits");
    QTest::addColumn<QList<QColor>>("colours");
    const QColor black(0, 0, 0), font(1, 2, 3);
    // Entries start black until digits are applied.
    QTest::newRow("never set") << QString() << QList<QColor>{black, black, black, black, black};
    QTest::newRow("five digits") << "12345"
        << QList<QColor>{{255, 0, 0}, {0, 0, 255}, {0, 255, 0}, {255, 215, 0}, {255, 0, 255}};
    QTest::newRow("upper digits") << "67890"
        << QList<QColor>{{0, 255, 255}, {210, 105, 30}, {152, 251, 152}, {190, 190, 190}, font};
    // A short digit string or a non-digit leaves its entry at black; a sixth character is ignored,
    // so "000002" sets all five from "0".
    QTest::newRow("four digits leave entry 4") << "1111" << QList<QColor>{{255, 0, 0}, {255, 0, 0}, {255, 0, 0}, {255, 0, 0}, black};
    QTest::newRow("letter leaves its entry") << "11x11" << QList<QColor>{{255, 0, 0}, {255, 0, 0}, black, {255, 0, 0}, {255, 0, 0}};
    QTest::newRow("sixth character ignored") << "000002" << QList<QColor>{font, font, font, font, font};
}

void TestPanes::setCommsColors()
{
    QFETCH(QString, digits);
    QFETCH(QList<QColor>, colours);
    // A known text colour, so "0" has a value to copy.
    win().Look().FontColor = QColor(1, 2, 3);
    if (!digits.isEmpty())
        win().SetCommsColors(digits);
    for (int k = 0; k < 5; ++k)
        QCOMPARE(win().CommsColor.at(k), colours.at(k));
    // "0" took a copy: a later text colour does not reach it until the digits are applied again.
    win().Look().FontColor = QColor(9, 9, 9);
    for (int k = 0; k < 5; ++k)
        QCOMPARE(win().CommsColor.at(k), colours.at(k));
}

void TestPanes::priceLinesOnlyWhileRemotePrice()
{
    win().Alerts().TextAlert = true;
    // With remoteprice off, a "+++" line stays out of the main pane but still reaches the sub and
    // story panes.
    win().UpdateMainEditField(QStringLiteral("+++ Wheat 12\n"));
    QVERIFY(!f->mainText().contains(QStringLiteral("Wheat")));
    QVERIFY(win().SubEditField->toPlainText().contains(QStringLiteral("+++ Wheat 12")));
    QVERIFY(win().StoryEditField->toPlainText().contains(QStringLiteral("+++ Wheat 12")));
    QCOMPARE(f->fakes.sound->played, QStringList{QStringLiteral("alert")});   // every line accepted asks for it

    // With remoteprice on, the same kind of line reaches the main pane too.
    win().remoteprice = true;
    win().UpdateMainEditField(QStringLiteral("+++ Ore 40\n"));
    QVERIFY(f->mainText().contains(QStringLiteral("+++ Ore 40")));
}

void TestPanes::blankLineSuppression()
{
    win().Panes().SuppressBlanks = true;
    // Each of the three bare line endings is dropped from every pane, not just the main one.
    for (const char *bare : {"\n", "\r", "\r\n"})
        win().UpdateMainEditField(QString::fromLatin1(bare));
    QCOMPARE(f->mainText(), QString());
    QCOMPARE(win().SubEditField->toPlainText(), QString());
    QCOMPARE(win().StoryEditField->toPlainText(), QString());
    // A line holding only a space is not blank and is kept.
    win().UpdateMainEditField(QStringLiteral(" \n"));
    QCOMPARE(f->mainText(), QStringLiteral(" \n"));

    win().Panes().SuppressBlanks = false;
    win().UpdateMainEditField(QStringLiteral("\n"));
    // With suppression off, a bare newline is kept after the earlier " \n", giving " \n\n".
    QCOMPARE(f->mainText(), QStringLiteral(" \n\n"));
}

void TestPanes::copiesToSubAndStoryPanes()
{
    // Decoded once on each road: the sub pane is handed the decoded text, the story pane
    // the text as given, which it decodes itself.
    win().UpdateMainEditField(QStringLiteral("a &amp;amp; b\n"));
    QCOMPARE(f->mainText(), QStringLiteral("a &amp; b\n"));
    QCOMPARE(win().SubEditField->toPlainText(), QStringLiteral("a &amp; b\n"));
    QCOMPARE(win().StoryEditField->toPlainText(), QStringLiteral("a &amp; b\n"));

    // The scrollback pane takes the text without decoding entities, and the carriage return
    // becomes a new line.
    win().UpdateScrollbackEditField(QStringLiteral("raw &amp;\r"));
    QCOMPARE(win().ScrollbackEditField->toPlainText(), QStringLiteral("raw &amp;\n"));

    // The empty text inserts nothing anywhere.
    win().UpdateMainEditField(QString());
    QCOMPARE(f->mainText(), QStringLiteral("a &amp; b\n"));
}

void TestPanes::markupStaysLiteral()
{
    win().UpdateMainEditField(QStringLiteral("&lt;b&gt;bold?&lt;/b&gt; <i>x</i>\n"));
    // Entities become literal angle brackets, and raw tags stay as text too: nothing is read as
    // rich text.
    QCOMPARE(f->mainText(), QStringLiteral("<b>bold?</b> <i>x</i>\n"));
    const QTextCharFormat fmt = win().MainEditField->document()->begin().begin().fragment().charFormat();
    // Default weight and no italic show that neither tag changed the format.
    QCOMPARE(fmt.fontWeight(), win().MainEditField->document()->defaultFont().weight());
    QVERIFY(!fmt.fontItalic());
    win().UpdateLocationEditField(QStringLiteral("&lt;h1&gt;Dock&lt;/h1&gt;"));
    QCOMPARE(win().LocationEditField->toPlainText(), QStringLiteral("<h1>Dock</h1>"));
}

void TestPanes::clipKeepsNewestCharacters_data()
{
    QTest::addColumn<QString>("pane");
    QTest::addColumn<bool>("large");
    QTest::addColumn<int>("limit");
    // Main, story and scrollback follow chars, 25000 or 50000; the sub pane keeps 5000 either way.
    QTest::newRow("main") << "MainEditField" << false << 25000;
    QTest::newRow("story") << "StoryEditField" << false << 25000;
    QTest::newRow("scrollback") << "ScrollbackEditField" << false << 25000;
    QTest::newRow("main, large buffer") << "MainEditField" << true << 50000;
    QTest::newRow("sub") << "SubEditField" << false << 5000;
    QTest::newRow("sub, large buffer") << "SubEditField" << true << 5000;
}

void TestPanes::clipKeepsNewestCharacters()
{
    QFETCH(QString, pane);
    QFETCH(bool, large);
    QFETCH(int, limit);
    // chars is set directly, since the option itself only takes effect at the next start, as
    // optionsCommands shows.
    win().chars = large ? 50000 : 25000;
    auto *edit = win().findChild<QPlainTextEdit *>(pane);
    QVERIFY(edit);

    // One over the limit loses exactly its first character, mid-line.
    QString text;
    // Numbered lines until the text passes the limit, then the last limit + 1 characters are kept,
    // so the cut falls mid-line; for 5000 the pane gets 5001 characters and keeps the last 5000.
    for (int i = 0; text.size() < limit + 1; ++i)
        text += QStringLiteral("line %1\n").arg(i);
    text = text.right(limit + 1);
    edit->setPlainText(text);
    win().ClipEditFields();
    QCOMPARE(edit->toPlainText(), text.mid(1));
    // The cursor ends at the end of the kept text, at position limit.
    QCOMPARE(edit->textCursor().position(), limit);

    // Exactly at the limit is left alone.
    win().ClipEditFields();
    QCOMPARE(edit->toPlainText(), text.mid(1));
}

void TestPanes::clipAtMostOnceInTwentySeconds()
{
    QVERIFY(f->connectInGame());
    // One line of 30000 characters is over every pane's limit.
    const QByteArray line(30000, 'x');
    f->server->send(line + "\r\n");
    // clipbuffer turning false marks a clip and the start of the lock-out.
    QTRY_VERIFY(!win().clipbuffer);
    QCOMPARE(f->mainText().size(), win().chars);
    QVERIFY(win().CharsTimer->isActive());
    QVERIFY(win().CharsTimer->isSingleShot());
    // The timer is single-shot at 20000 ms, so it ends the lock-out once rather than clipping
    // every 20 seconds.
    QCOMPARE(win().CharsTimer->interval(), 20000);

    // Within the lock-out a walk leaves the panes over their limit.
    f->server->send(line + "\r\n");
    QTRY_VERIFY(f->mainText().size() > win().chars);
    QVERIFY(!win().clipbuffer);

    // When the lock-out ends the next walk trims again.
    win().CharsTimer->start(1);
    QTRY_VERIFY(win().clipbuffer);
    f->server->send("y\r\n");
    QTRY_VERIFY(!win().clipbuffer);
    // The walk after the lock-out trims the pane to exactly chars again.
    QCOMPARE(f->mainText().size(), win().chars);
}

void TestPanes::floodInsideTheLockOutStaysBounded()
{
    QVERIFY(f->connectInGame());
    // Comms colours set, so the "crackles" lines have a known colour to check after the clip.
    win().SetCommsColors(QStringLiteral("12345"));
    f->server->send("first\r\n");
    // The first line clips and starts the lock-out, so the whole flood arrives inside it.
    QTRY_VERIFY(!win().clipbuffer);
    QVERIFY(win().CharsTimer->isActive());

    // Some forty times what the long panes keep, in the many walks of a flood.
    QByteArray flood;
    QString shown;
    // About 1,000,000 bytes of lines; shown gathers what the pane should show, each CRLF ending
    // becoming a single newline.
    for (int i = 0; flood.size() < 1000000; ++i) {
        const QByteArray line = "Your comm unit crackles: flood line " + QByteArray::number(i);
        flood += line + "\r\n";
        shown += QString::fromLatin1(line) + QLatin1Char('\n');
    }
    f->server->send(flood + "last\r\n");
    // Scaled comes from the shared patience helper, which adjusts the wait.
    QTRY_VERIFY_WITH_TIMEOUT(f->mainText().endsWith(QStringLiteral("\nlast\n")), Scaled(30000));
    QVERIFY(win().CharsTimer->isActive());
    // Between clips a pane holds at most its limit plus one walk's text, which is cut to
    // the limit as well.
    const struct { QPlainTextEdit *pane; int limit; } panes[] = {
        {win().MainEditField, win().chars}, {win().StoryEditField, win().chars},
        {win().ScrollbackEditField, win().chars}, {win().SubEditField, 5000},
    };
    for (const auto &p : panes)
        QVERIFY2(p.pane->document()->characterCount() - 1 <= 2 * p.limit,
                 qPrintable(p.pane->objectName()));

    // The clip after the lock-out leaves what appending line by line and clipping would.
    win().CharsTimer->start(1);
    QTRY_VERIFY(win().clipbuffer);
    f->server->send("y\r\n");
    QTRY_VERIFY(!win().clipbuffer);
    // After the lock-out the main pane equals the last chars characters of everything sent, as if
    // each line had been added and clipped one at a time.
    QCOMPARE(f->mainText(), (shown + QStringLiteral("last\ny\n")).right(win().chars));
    // The colour survives the cuts: the flood lines keep the first comms colour.
    QCOMPARE(ColourOfLine(win().MainEditField, QStringLiteral("flood line")), QColor(255, 0, 0));
}

void TestPanes::optionsCommands()
{
    // Pairs each command with the flag it flips, so one loop checks all three.
    struct Flip { bool (MainWin::*command)(); bool PaneOptions::*flag; };
    const Flip flips[] = {
        {&MainWin::_OptionsSuppressBlanks_Action, &PaneOptions::SuppressBlanks},
        {&MainWin::_OptionsDescToMain_Action, &PaneOptions::DescMain},
        {&MainWin::_OptionsLargeBuffer_Action, &PaneOptions::LargeBuffer},
    };
    for (const Flip &flip : flips) {
        const bool before = win().Panes().*flip.flag;
        // Each command returns false and inverts its flag; a second call restores it.
        QCOMPARE((win().*flip.command)(), false);
        QCOMPARE(win().Panes().*flip.flag, !before);
        (win().*flip.command)();
        QCOMPARE(win().Panes().*flip.flag, before);
    }
    // The text limit follows "Large Text Buffer" only at the next start.
    win()._OptionsLargeBuffer_Action();
    QCOMPARE(win().chars, 25000);

    // Scrollback starts with other text, so the dump is seen to replace it rather than append.
    win().UpdateScrollbackEditField(QStringLiteral("old\n"));
    win().UpdateMainEditField(QStringLiteral("Zed says, \"hi\"\n"));
    win()._OptionsDumpScrollback_Action();
    QCOMPARE(win().ScrollbackEditField->toPlainText(), QStringLiteral("Zed says, \"hi\"\n"));
    win().MainEditField->clear();
    // An empty main pane empties the scrollback pane too.
    win()._OptionsDumpScrollback_Action();
    QCOMPARE(win().ScrollbackEditField->toPlainText(), QString());
}

void TestPanes::locationAndInputPanes()
{
    // The location pane is replaced, not added to, and a carriage return becomes a new line.
    win().UpdateLocationEditField(QStringLiteral("Dock\r"));
    QCOMPARE(win().LocationEditField->toPlainText(), QStringLiteral("Dock\n"));
    win().UpdateLocationEditField(QString());
    // An empty text clears the pane.
    QCOMPARE(win().LocationEditField->toPlainText(), QString());

    win().InputEditField->setText(QStringLiteral("say"));
    // The input line is added to, not replaced.
    win().UpdateInputEditField(QStringLiteral(" hello"));
    QCOMPARE(win().InputEditField->text(), QStringLiteral("say hello"));

    // After a line the input line holds the focus.
    win().show();
    // The window must be active for the focus checks to mean anything.
    QVERIFY(QTest::qWaitForWindowActive(&win()));
    win().ScrollBar1->setFocus();
    win().UpdateMainEditField(QStringLiteral("hello\n"));
    // Adding a line moves the focus from the scroll bar back to the input line.
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(win().InputEditField));
    // Lines that arrive from the server do the same, once their walk ends.
    win().status = 6;
    win().ScrollBar1->setFocus();
    win().ReceiveBytes("first\r\nsecond\r\n");
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(win().InputEditField));
}

void TestPanes::hostileTextNeitherCrashesNorHangs_data()
{
    QTest::addColumn<QString>("line");
    // A 1 MiB line, every C0 control character plus DEL and 0xFF, malformed entities, 40000
    // "&amp;" entities (200000 x's in groups of five), and a lone high surrogate.
    QTest::newRow("1 MiB") << QString(1 << 20, QLatin1Char('a'));
    QString controls;
    for (int c = 0; c < 32; ++c)
        controls += QChar(c);
    QTest::newRow("control characters") << controls + QChar(0x7f) + QChar(0xff);
    QTest::newRow("invalid entities") << "&#99999999; &bogus; & &; &#; &amp &lt &#x110000;";
    QTest::newRow("entity flood") << QString(200000 / 5 * 5, QLatin1Char('x')).replace(QLatin1String("xxxxx"), QLatin1String("&amp;"));
    QTest::newRow("lone surrogate") << QString(QChar(0xd800));
}

void TestPanes::hostileTextNeitherCrashesNorHangs()
{
    QFETCH(QString, line);
    win().SetCommsColors(QStringLiteral("12345"));
    win().UpdateMainEditField(line + QLatin1Char('\n'));
    win().UpdateLocationEditField(line);
    win().UpdateScrollbackEditField(line);
    win().ClipEditFields();
    // After a clip every pane is within its limit, and the main pane is not empty, so some of the
    // text came through.
    QVERIFY(f->mainText().size() <= win().chars);
    QVERIFY(win().SubEditField->toPlainText().size() <= 5000);
    QVERIFY(!f->mainText().isEmpty());
}

void TestPanes::hugeLineThroughTheReceiveLoop()
{
    QVERIFY(f->connectInGame());
    // A line of 1,048,576 bytes followed by a short one; the short one must still arrive, so the
    // receive loop does not stall on the long line.
    f->server->send(QByteArray(1 << 20, 'z') + "\r\nafter\r\n");
    QTRY_VERIFY_WITH_TIMEOUT(f->mainText().contains(QStringLiteral("after")), Scaled(20000));
}

void TestPanes::textGatheredInAWalkMatchesTextAddedAtOnce()
{
    // Enough text that what a walk gathers must be cut before it reaches the pane.
    const QStringList kinds = {
        QStringLiteral("Your comm unit crackles: %1"), QStringLiteral("+++ price %1"),
        QStringLiteral("Zed says, \"%1\""), QStringLiteral("plain text %1"),
        QStringLiteral("[chan] %1"), QStringLiteral("+++ another price %1"),
    };
    QStringList lines;
    // 4000 lines cycling through the six kinds, line i using kind i mod 6.
    for (int i = 0; i < 4000; ++i)
        lines.append(kinds.at(i % kinds.size()).arg(i) + QLatin1Char('\n'));

    // A second window takes the same lines one at a time outside a walk, giving the result the
    // gathered text must match.
    MainWinFixture other;
    other.open();
    for (MainWin *w : {&win(), other.win.get()}) {
        w->SetCommsColors(QStringLiteral("12345"));
        // remoteprice on in both, so price lines reach the main pane as well.
        w->remoteprice = true;
    }
    win().busy = true;   // as inside a walk
    for (const QString &line : lines)
        win().UpdateMainEditField(line);
    win().busy = false;
    // The clip comes after the walk ends, as it would after a real one.
    win().ClipEditFields();
    for (const QString &line : lines)
        other.win->UpdateMainEditField(line);
    other.win->ClipEditFields();

    QCOMPARE(f->mainText(), other.mainText());
    QCOMPARE(win().SubEditField->toPlainText(), other.win->SubEditField->toPlainText());
    QCOMPARE(win().StoryEditField->toPlainText(), other.win->StoryEditField->toPlainText());
    // A pane whose text is replaced during the walk keeps nothing gathered before that.
    win().busy = true;
    win().AppendLocationText(QStringLiteral("old description"));
    win().UpdateLocationEditField(QStringLiteral("New place\n"));
    win().AppendLocationText(QStringLiteral("its description"));
    win().busy = false;
    // FlushPanes writes the gathered text: "old description" is dropped because the pane was
    // replaced after it, and each appended text gets its own line.
    win().FlushPanes();
    QCOMPARE(win().LocationEditField->toPlainText(), QStringLiteral("New place\nits description\n"));

    QTextBlock a = win().MainEditField->document()->begin();
    QTextBlock b = other.win->MainEditField->document()->begin();
    for (; a.isValid() && b.isValid(); a = a.next(), b = b.next()) {
        // Empty blocks have no fragment to compare.
        if (a.text().isEmpty())
            continue;
        QCOMPARE(a.begin().fragment().charFormat().foreground().color(),
                 b.begin().fragment().charFormat().foreground().color());
    }
}

void TestPanes::panesFollowTheNewestText()
{
    win().show();
    QVERIFY(QTest::qWaitForWindowExposed(&win()));
    // 500 lines, enough that the pane has to scroll.
    for (int i = 0; i < 500; ++i)
        win().UpdateMainEditField(QStringLiteral("line %1\n").arg(i));
    QScrollBar *bar = win().MainEditField->verticalScrollBar();
    QVERIFY(bar->maximum() > 0);
    // QTRY because the scroll to the end may happen only once events are processed.
    QTRY_COMPARE(bar->value(), bar->maximum());
}

void TestPanes::hiddenPagesTakeTheirTextWhenShown()
{
    MainWin &w = win();
    w.status = 6;
    // Received text also goes to the scrollback pane, which the save below reads.
    w.scrollback_receive = true;
    w.clipbuffer = false;   // inside the lock-out, so no clip takes everything in
    w.ReceiveBytes("one\r\n");
    QCOMPARE(f->mainText(), QStringLiteral("one\n"));
    // The story page is out of view: its text waits, and what comes outside a walk still
    // follows it.
    QCOMPARE(w.StoryEditField->toPlainText(), QString());
    w.UpdateStoryEditField(QStringLiteral(">look\n"));
    w.ReceiveBytes("two\r\n");
    // shownText brings the story page into view; its waiting text must join in the order it
    // arrived, with the typed line between the two received ones.
    QCOMPARE(f->shownText(w.StoryEditField), QStringLiteral("one\n>look\ntwo\n"));

    // With the story page in front, the main pane is the one out of view.
    w.ReceiveBytes("three\r\n");
    QCOMPARE(w.StoryEditField->toPlainText(), QStringLiteral("one\n>look\ntwo\nthree\n"));
    QCOMPARE(f->mainText(), QStringLiteral("one\ntwo\n"));
    // Line three waited for the main page, now out of view, and appears once that page is shown.
    QCOMPARE(f->shownText(w.MainEditField), QStringLiteral("one\ntwo\nthree\n"));

    // Saving the screen buffer saves what the hidden scrollback pane waits to show.
    const QString path = f->folder.dataPath(QStringLiteral("logs"), QStringLiteral("screen.log"));
    f->fakes.prompts->saveAnswer = path;
    w.MainMenuBar->Item(QStringLiteral("FileSaveScreenBuffer"))->trigger();
    QFile saved(path);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    // The saved file holds all three lines, including text the hidden scrollback pane had not yet
    // taken in.
    QCOMPARE(saved.readAll(), QByteArray("one\ntwo\nthree\n"));

    // A flood into the hidden story pane is cut as the pane would cut it, and the clip
    // after the lock-out takes it in with the rest.
    QByteArray flood;
    QString story = w.StoryEditField->toPlainText();
    // A flood of 4 × chars bytes, with the text the story pane should end with built alongside.
    for (int i = 0; flood.size() < 4 * w.chars; ++i) {
        flood += "flood line " + QByteArray::number(i) + "\r\n";
        story += QStringLiteral("flood line %1\n").arg(i);
    }
    w.ReceiveBytes(flood);
    // Setting clipbuffer by hand ends the lock-out, so the next walk clips.
    w.clipbuffer = true;
    w.ReceiveBytes("end\r\n");
    // The story pane ends as the last chars characters of all its text, the same as a pane in view
    // would keep.
    QCOMPARE(w.StoryEditField->toPlainText(), (story + QStringLiteral("end\n")).right(w.chars));
}

QTEST_MAIN(TestPanes)
#include "tst_panes.moc"
