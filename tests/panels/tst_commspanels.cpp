// The examine, spynet and tight-beam pages: reports, pictures, the conversation pane and
// its limit, and End TB.
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

#include "settings/PaneOptions.h"
#include "support/MainWinFixture.h"

namespace {
QImage Picture(QColor color)
{
    QImage img(8, 8, QImage::Format_RGB32);
    img.fill(color);
    return img;
}

// Lines handed to the tag dispatcher one by one, as a walk hands them.
void Feed(MainWin &w, const QStringList &lines)
{
    for (const QString &line : lines)
        w.ProcessLine(line);
}
}

// Each slot gets a fresh main window from init() and loses it in cleanup(), so text, partner names
// and tab choices never carry over from one test or data row to the next.
class TestCommsPanels : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void reports_data();
    void reports();
    void reportPictures_data();
    void reportPictures();
    void tightBeamFromThePartner();
    void tightBeamFromAnyoneElse_data();
    void tightBeamFromAnyoneElse();
    void paneLimit_data();
    void paneLimit();
    void trimKeepsEveryCharacterAndColour();
    void endTB();
    void startsWithNoConversation();

private:
    // Owns the fixture and the window it opens; w points into it, so w is only usable between
    // init() and cleanup().
    std::unique_ptr<MainWinFixture> f;
    MainWin *w = nullptr;
};

void TestCommsPanels::init()
{
    f = std::make_unique<MainWinFixture>();
    w = &f->open();
    w->status = 6;
}

void TestCommsPanels::cleanup()
{
    // Destroying the fixture also destroys the window; w is left dangling until the next init()
    // sets it again.
    f.reset();
}

void TestCommsPanels::reports_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("caption");
    // The attribute's "&amp;" reaches the caption undecoded, and its ampersand is doubled, so the
    // button shows a literal "&" rather than taking it as a shortcut marker.
    QTest::newRow("examine") << "examine" << 1 << "Examine Captain Zed &&amp; Co";
    QTest::newRow("spynet") << "spynet" << 2 << "Spynet Report for Captain Zed &&amp; Co";
}

void TestCommsPanels::reports()
{
    QFETCH(QString, kind);
    QFETCH(int, page);
    QPlainTextEdit *field = kind == "examine" ? w->ExamineEditField : w->SpynetEditField;
    QPushButton *title = kind == "examine" ? w->ExamineBevelButton : w->SpynetBevelButton;
    // Text placed beforehand shows whether the start tag empties the field before the report lines
    // arrive.
    field->setPlainText("an older report");
    Feed(*w, {"<s-" + kind + "-start name='Zed &amp; Co' rank='Captain'/>",
              "<s-" + kind + ">Tall &amp;amp; thin &lt;b&gt;</s-" + kind + ">", "<s-" + kind + ">Rich</s-" + kind + ">"});
    QCOMPARE(w->TabPanel1->currentIndex(), page);
    // Decoded once: "&amp;amp;" shows as "&amp;", and markup stays text.
    QCOMPARE(field->toPlainText(), QString("\nTall &amp; thin <b>\nRich"));
    QTEST(title->text(), "caption");
    // The story pane gets the same decoded lines, this time each ending in a newline.
    QVERIFY(w->StoryEditField->toPlainText().endsWith("Tall &amp; thin <b>\nRich\n"));
    // A report without a rank keeps both blanks.
    Feed(*w, {"<s-" + kind + "-start name='Zed'/>"});
    QVERIFY(title->text().endsWith("  Zed"));
    // A second start tag empties the field even when no body lines follow it.
    QCOMPARE(field->toPlainText(), QString());
}

void TestCommsPanels::reportPictures_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("own");
    // Only the exact name "Zed" matches the saved picture; a name in another case, a missing file,
    // an empty name or a name that climbs out of the picture folder must all show the interference
    // image.
    QTest::newRow("examine, picture") << "examine-start" << "Zed" << true;
    QTest::newRow("spynet, picture") << "spynet-start" << "Zed" << true;
    QTest::newRow("examine, name as sent") << "examine-start" << "zed" << false;
    QTest::newRow("spynet, missing") << "spynet-start" << "Bob" << false;
    QTest::newRow("examine, climbs") << "examine-start" << "../x" << false;
    QTest::newRow("spynet, climbs far") << "spynet-start" << "../../x" << false;
    QTest::newRow("examine, no name") << "examine-start" << "" << false;
}

void TestCommsPanels::reportPictures()
{
    QFETCH(QString, tag);
    QFETCH(QString, name);
    QFETCH(bool, own);
    const QImage zed = Picture(Qt::red);
    QVERIFY(zed.save(f->folder.dataPath("pictures", "Zed.bmp"), "BMP"));
    // Decoy pictures sit where the climbing names in the table point, so loading either one would
    // make the comparison fail.
    QVERIFY(Picture(Qt::green).save(f->folder.dataPath("", "x.bmp"), "BMP"));
    QVERIFY(Picture(Qt::blue).save(f->folder.path() + "x.bmp", "BMP"));
    Feed(*w, {"<s-" + tag + " name='" + name + "' rank='Captain'/>"});
    const QImage &shown = tag.startsWith("examine") ? w->ExamineImage : w->SpynetIMage;
    // The whole image is compared, so the window must show either the saved red picture or the
    // interference picture, pixel for pixel.
    QCOMPARE(shown, own ? zed : w->interference());
}

void TestCommsPanels::tightBeamFromThePartner()
{
    // The partner is stored as "Zed" while the tag sends "zed", so the sender is matched to the
    // partner regardless of letter case.
    w->TBName = "Zed";
    w->TabPanel1->setCurrentIndex(0);
    Feed(*w, {"<s-tb name='zed'>hi &lt;there&gt; &amp;amp;</s-tb>"});
    // The message switches the tabs to the tight-beam page, index 4.
    QCOMPARE(w->TabPanel1->currentIndex(), 4);
    // The line carries the sender's name exactly as sent, and the text is decoded once, so
    // "&amp;amp;" becomes "&amp;".
    QCOMPARE(w->TightBeamEditField->toPlainText(), QString("zed> hi <there> &amp;\n"));
    QVERIFY(f->mainText().contains("Your comm unit signals a tight beam message from zed, \"hi <there> &amp;\""));
}

void TestCommsPanels::tightBeamFromAnyoneElse_data()
{
    QTest::addColumn<QString>("partner");
    QTest::addColumn<QString>("line");
    QTest::newRow("another player") << "Zed" << "<s-tb name='Bob'>psst</s-tb>";
    QTest::newRow("no sender, a partner") << "Zed" << "<s-tb>psst</s-tb>";
    // No partner: a message with no sender is nobody's conversation.
    QTest::newRow("no sender, no partner") << "" << "<s-tb>psst</s-tb>";
    QTest::newRow("empty sender, no partner") << "" << "<s-tb name=''>psst</s-tb>";
}

void TestCommsPanels::tightBeamFromAnyoneElse()
{
    QFETCH(QString, partner);
    QFETCH(QString, line);
    w->TBName = partner;
    // Starting on page 3 shows that a message from anyone other than the partner leaves the tabs
    // alone.
    w->TabPanel1->setCurrentIndex(3);
    Feed(*w, {line});
    QCOMPARE(w->TabPanel1->currentIndex(), 3);
    QCOMPARE(w->TightBeamEditField->toPlainText(), QString());
    // Even a message kept out of the pane is still announced in the main text.
    QVERIFY(f->mainText().contains("Your comm unit signals a tight beam message from "));
}

void TestCommsPanels::paneLimit_data()
{
    QTest::addColumn<bool>("large");
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("kept");
    QTest::addColumn<int>("length");   // of the new message's text, 0 for a short one
    // The pane keeps at most 5000 characters, or 10000 with LargeBuffer; only the old text is cut,
    // from its front, and the new message is never shortened.
    QTest::newRow("5000 stays whole") << false << 5000 << 5000 << 0;
    QTest::newRow("5001 keeps its last 5000") << false << 5001 << 5000 << 0;
    QTest::newRow("large: 10000 stays whole") << true << 10000 << 10000 << 0;
    QTest::newRow("large: 9000 stays whole") << true << 9000 << 9000 << 0;
    QTest::newRow("large: 12000 keeps 10000") << true << 12000 << 10000 << 0;
    QTest::newRow("a 6004-character message shows whole") << false << 0 << 0 << 6004;
    QTest::newRow("after a trim, a 6004-character message shows whole") << false << 5001 << 5000 << 6004;
    QTest::newRow("large: a 25000-character message shows whole") << true << 10001 << 10000 << 25000;
}

void TestCommsPanels::paneLimit()
{
    QFETCH(bool, large);
    QFETCH(int, before);
    QFETCH(int, kept);
    QFETCH(int, length);
    w->Panes().LargeBuffer = large;
    w->TBName = "Zed";
    // The old text is exactly "before" characters long, with distinct first and last letters, so
    // right(kept) shows which end survives; with 5001 characters, only the leading "A" is dropped.
    const QString old = before ? "A" + QString(before - 2, 'x') + "Z" : QString();
    w->TightBeamEditField->setPlainText(old);
    // Every position tells itself apart, so a cut anywhere shows.
    QString body = "&lt;new&gt;";
    // With a length of 0 the loop never runs, because "&lt;new&gt;" already has 11 characters, so
    // the message stays short.
    for (int i = 0; body.size() < length; ++i)
        body += " " + QString::number(i);
    if (length)
        body.truncate(length);
    // The message is passed in still encoded; the pane decodes "&lt;" and "&gt;" when it shows it.
    w->UpdateTightBeamEditField("Zed> " + body + "\n");
    const QString shown = "Zed> " + QString(body).replace("&lt;", "<").replace("&gt;", ">") + "\n";
    QCOMPARE(w->TightBeamEditField->toPlainText(), old.right(kept) + shown);
    // A flood of messages: the pane never grows past the limit and one message.
    for (int i = 0; i < 300; ++i)
        Feed(*w, {"<s-tb name='Zed'>" + QString(97, 'm') + "</s-tb>"});
    // Each flooded line is "Zed> " (5) plus 97 letters plus a newline, 103 characters, so the
    // bound allows the limit plus one whole message.
    QVERIFY(w->TightBeamEditField->toPlainText().size() <= (large ? 10000 : 5000) + 103);
}

void TestCommsPanels::trimKeepsEveryCharacterAndColour()
{
    // A no-break space (server byte 0xA0) stays one, and text coloured in the pane keeps
    // its colour, when the oldest text goes.
    w->TBName = "Zed";
    QTextDocument *doc = w->TightBeamEditField->document();
    QTextCursor cursor(doc);
    // The pane starts with 5500 characters: 500 plain "o", 2000 red no-break spaces and 3000 "x".
    // Trimming back to 5000 should remove exactly the 500 "o".
    cursor.insertText(QString(500, 'o'));
    QTextCharFormat red;
    red.setForeground(QColor(255, 0, 0));
    cursor.insertText(QString(2000, QChar(0xA0)), red);
    cursor.insertText(QString(3000, 'x'), QTextCharFormat());
    Feed(*w, {"<s-tb name='Zed'>a" + QString(QChar(0xA0)) + "b</s-tb>"});
    const QChar para(QChar::ParagraphSeparator);
    // toRawText keeps 0xA0 as it is and shows the message's newline as a paragraph separator.
    QCOMPARE(doc->toRawText(), QString(2000, QChar(0xA0)) + QString(3000, 'x') + "Zed> a" + QChar(0xA0) + "b" + para);
    QTextCursor at(doc);
    // charFormat() reads the character before the cursor, so position 1 checks the first no-break
    // space and position 2001 checks the first "x".
    at.setPosition(1);
    QCOMPARE(at.charFormat().foreground().color(), QColor(255, 0, 0));
    at.setPosition(2001);
    QVERIFY(at.charFormat().foreground().color() != QColor(255, 0, 0));
}

void TestCommsPanels::endTB()
{
    // The fixture is connected and the window exposed, so the button click and the tell both take
    // effect.
    f->connectInGame();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    w->TBName = "Zed";
    w->TightBeamBevelButton->setText("Tight Beam Comms - Zed");
    w->SendLine("tell Zed hello");
    // The player's own tell to the partner is echoed into the pane with a ">" prefix.
    QCOMPARE(w->TightBeamEditField->toPlainText(), QString(">tell Zed hello\n"));
    w->TabPanel1->setCurrentIndex(4);
    QTest::mouseClick(w->EndTBPushButton, Qt::LeftButton);
    QCOMPARE(w->TabPanel1->currentIndex(), 0);
    QCOMPARE(w->TBName, QString());
    QCOMPARE(w->TightBeamEditField->toPlainText(), QString());
    QCOMPARE(w->TightBeamBevelButton->text(), QString("Tight Beam Comms not initiated"));
    QCOMPARE(w->TBImage, w->interference());
    // The former partner's tells and messages no longer reach the pane.
    w->SendLine("tell Zed still there?");
    Feed(*w, {"<s-tb name='Zed'>yes</s-tb>"});
    QCOMPARE(w->TightBeamEditField->toPlainText(), QString());
    QCOMPARE(w->TabPanel1->currentIndex(), 0);
}

void TestCommsPanels::startsWithNoConversation()
{
    // The "no-one" picture stands for the empty conversation when the folder has one.
    MainWinFixture g;
    const QImage nobody = Picture(Qt::gray);
    // The picture is saved before the window opens, so it is read when the window starts up.
    QVERIFY(nobody.save(g.folder.dataPath("pictures", "no-one.bmp"), "BMP"));
    MainWin &fresh = g.open();
    QCOMPARE(fresh.TBName, QString());
    QCOMPARE(fresh.TightBeamBevelButton->text(), QString("Tight Beam Comms not initiated"));
    QCOMPARE(fresh.TBImage, nobody);
    QCOMPARE(fresh.ExamineImage, fresh.interference());
}

QTEST_MAIN(TestCommsPanels)
#include "tst_commspanels.moc"
