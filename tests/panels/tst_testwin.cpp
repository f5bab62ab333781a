// The player actions window, driven the way a player drives it: buttons clicked, Return
// pressed, the close box, and the lists' selection changed while it floats.
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "mainwindow/FormWidgets.h"
#include "panels/TestWin.h"
#include "support/MainWinFixture.h"
#include "support/Patience.h"

namespace {
// Replaces the list's rows with one single-column row per name, added in the order given, so the
// tests can find each row again by its exact text.
void Fill(ListBox *list, const QStringList &names)
{
    list->clear();
    for (const QString &name : names)
        list->addTopLevelItem(new ListRow(QStringList{name}));
}

// Makes the row whose text equals name exactly the current item. QVERIFY only returns from this
// helper, so a missing row records a failure while the calling test carries on.
void Select(ListBox *list, const QString &name)
{
    const auto found = list->findItems(name, Qt::MatchExactly);
    QVERIFY(!found.isEmpty());
    list->setCurrentItem(found.first());
}

// Waits until the closed window is gone.
bool Gone(const QPointer<TestWin> &win)
{
    // The QPointer becomes null only when the window object is deleted, so this waits for
    // deletion, not merely hiding. The wait is bounded by Scaled(2000).
    return QTest::qWaitFor([&win] { return win.isNull(); }, Scaled(2000));
}
}

// Each slot gets a fresh fixture and main window from init(); cleanup() drops them, so no window,
// list row or received byte carries over between tests.
class TestTestWin : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void form();
    void sendingButtons_data();
    void sendingButtons();
    void selectionOfTheMomentCounts();
    void noSelectionSendsNothing();
    void chosenPlayerLeaving_data();
    void chosenPlayerLeaving();
    void tightBeamOpensAConversation();
    void inputTextTakesTheListOnShow();
    void returnAndCloseBoxSendNothing();
    void openingAgainKeepsThePlace();

private:
    TestWin *Open(bool players, const QString &name);
    // Owns the fixture. w points into it and dangles once f is reset.
    std::unique_ptr<MainWinFixture> f;
    MainWin *w = nullptr;
};

void TestTestWin::init()
{
    f = std::make_unique<MainWinFixture>();
    w = &f->open();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    // The lists use "Bob & Co" to check that a name with spaces and an ampersand goes unchanged
    // into the title and the sent command. "Zed" is in both lists.
    QVERIFY(f->connectInGame());
    Fill(w->PlayerListBox, {"Alice", "Bob & Co", "Zed"});
    Fill(w->FriendsListBox, {"Fay", "Zed"});
}

void TestTestWin::cleanup()
{
    f.reset();
}

TestWin *TestTestWin::Open(bool players, const QString &name)
{
    // What the lists' Control-click and double-click do.
    w->TabPanel4->setCurrentIndex(players ? 0 : 1);
    // The row must be current before ShowTestWin runs, and selPlayer tells the window which list
    // to read, players (true) or friends (false).
    Select(players ? w->PlayerListBox : w->FriendsListBox, name);
    w->selPlayer = players;
    TestWin *win = w->ShowTestWin(name);
    // Returns nullptr when the window never shows, so the tests' QVERIFY(win) fails instead of
    // waiting on a hidden window.
    if (win && !QTest::qWaitForWindowExposed(win))
        return nullptr;
    return win;
}

void TestTestWin::form()
{
    TestWin *win = Open(true, "Bob & Co");
    QVERIFY(win);
    QCOMPARE(win->windowTitle(), QString("Bob & Co"));
    QCOMPARE(win->size(), QSize(135, 282));
    QCOMPARE(w->findChild<TestWin *>("TestWin"), win);
    const QStringList captions{"Hug", "Kiss", "TightBeam", "Examine", "Spynet", "Input Text", "Cancel"};
    const QList<QPushButton *> buttons{win->HugPushButton,     win->KissPushButton,    win->TightBeamPushButton,
                                       win->ExaminePushButton, win->SpynetPushButton,  win->InputTextPushButton,
                                       win->CancelPushButton};
    for (int i = 0; i < buttons.size(); ++i) {
        QCOMPARE(buttons[i]->text(), captions[i]);
        // Buttons are stacked 38 pixels apart from y = 14. Cancel, at i = 6, sits at y = 14 + 228
        // = 242 and ends at 268, inside the 282-pixel height.
        QCOMPARE(buttons[i]->geometry(), QRect(11, 14 + 38 * i, 113, 26));
    }
    QVERIFY(win->CancelPushButton->isDefault());
    // Over the players and friends panel, 30 down and 50 across from its corner.
    const QPoint panel = w->TabPanel4->mapTo(w, QPoint(0, 0));
    // For example, with the main window at (100, 100) and the panel at (10, 200) inside it, the
    // window opens at (160, 330).
    QCOMPARE(win->pos(), w->geometry().topLeft() + panel + QPoint(50, 30));
}

void TestTestWin::sendingButtons_data()
{
    QTest::addColumn<bool>("players");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QByteArray>("line");
    QTest::newRow("hug, players") << true << "HugPushButton" << QByteArray("hug Bob & Co");
    QTest::newRow("kiss, players") << true << "KissPushButton" << QByteArray("kiss Bob & Co");
    QTest::newRow("examine, players") << true << "ExaminePushButton" << QByteArray("examine Bob & Co");
    QTest::newRow("spynet, players") << true << "SpynetPushButton" << QByteArray("spynet report Bob & Co");
    QTest::newRow("hug, friends") << false << "HugPushButton" << QByteArray("hug Fay");
    QTest::newRow("examine, friends") << false << "ExaminePushButton" << QByteArray("examine Fay");
    // The friends row expects "Spynet" with a capital S where the players row has lower case, so
    // both spellings are pinned.
    QTest::newRow("spynet, friends") << false << "SpynetPushButton" << QByteArray("Spynet report Fay");
}

void TestTestWin::sendingButtons()
{
    QFETCH(bool, players);
    QFETCH(QString, button);
    QFETCH(QByteArray, line);
    QPointer<TestWin> win = Open(players, players ? "Bob & Co" : "Fay");
    QTest::mouseClick(win->findChild<QPushButton *>(button), Qt::LeftButton);
    // The command has to reach the server as one CRLF-ended line and be echoed in the main text
    // after "> ". The window then deletes itself.
    QCOMPARE(f->server->receivedSettled(line + "\r\n"), line + "\r\n");
    QVERIFY(f->mainText().contains("> " + line));
    QVERIFY(Gone(win));
}

void TestTestWin::selectionOfTheMomentCounts()
{
    QPointer<TestWin> win = Open(true, "Alice");
    // The window was opened for Alice, but the click goes to the row selected when it happens, so
    // "Zed" is hugged.
    Select(w->PlayerListBox, "Zed");
    QTest::mouseClick(win->HugPushButton, Qt::LeftButton);
    QCOMPARE(f->server->receivedSettled("\r\n"), QByteArray("hug Zed\r\n"));
}

void TestTestWin::noSelectionSendsNothing()
{
    QPointer<TestWin> win = Open(true, "Alice");
    w->PlayerListBox->clearSelection();
    // A running conversation with Fay shows that a press with no row selected leaves the tight
    // beam partner alone.
    w->TBName = "Fay";
    for (QPushButton *b : {win->HugPushButton, win->KissPushButton, win->ExaminePushButton, win->SpynetPushButton,
                           win->TightBeamPushButton, win->InputTextPushButton})
        QTest::mouseClick(b, Qt::LeftButton);
    // None of the six buttons sends anything or writes into the input field.
    QCOMPARE(f->server->receivedSettled(), QByteArray());
    QCOMPARE(w->InputEditField->text(), QString());
    QCOMPARE(w->TBName, QString("Fay"));   // the open conversation is not ended for nobody
    // The window stays, so the player can choose a row and press again.
    QVERIFY(win && win->isVisible());
    Select(w->PlayerListBox, "Alice");
    QTest::mouseClick(win->KissPushButton, Qt::LeftButton);
    QCOMPARE(f->server->receivedSettled("\r\n"), QByteArray("kiss Alice\r\n"));
}

void TestTestWin::chosenPlayerLeaving_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("tight beam") << "TightBeamPushButton";
    QTest::newRow("hug") << "HugPushButton";
}

// Opened for Hob, who then walks out: the buttons reach nobody, least of all the player
// listed after him.
void TestTestWin::chosenPlayerLeaving()
{
    QFETCH(QString, button);
    // Players are added and removed through the server's own tags, so the removal runs through the
    // client's list handling. Hob sits between Gale and Kerr, so after he leaves, Kerr could take
    // his place in the list.
    w->PlayerListBox->clear();
    f->server->sendLines({"<s-add-player name='Gale' rank='3'/>", "<s-add-player name='Hob' rank='3'/>",
                          "<s-add-player name='Kerr' rank='3'/>"});
    QTRY_COMPARE(w->PlayerListBox->topLevelItemCount(), 3);
    QPointer<TestWin> win = Open(true, "Hob");
    w->TBName = "Fay";
    f->server->sendLines({"<s-remove-player name='Hob'/>"});
    QTRY_COMPARE(w->PlayerListBox->topLevelItemCount(), 2);
    QTest::mouseClick(win->findChild<QPushButton *>(button), Qt::LeftButton);
    QCOMPARE(f->server->receivedSettled(), QByteArray());
    QCOMPARE(w->TBName, QString("Fay"));
    QCOMPARE(w->InputEditField->text(), QString());
    QVERIFY(win && win->isVisible());
}

void TestTestWin::tightBeamOpensAConversation()
{
    // The picture is saved under the lower-case name "zed.bmp" while the player is "Zed".
    QImage lower(8, 8, QImage::Format_RGB32);
    lower.fill(Qt::red);
    QVERIFY(lower.save(f->folder.dataPath("pictures", "zed.bmp"), "BMP"));
    // A conversation with someone else is open, and the player has typed something.
    w->TBName = "Fay";
    // Old pane text, typed input and another tab are set up so the assertions below show the
    // button replacing each one.
    w->TightBeamEditField->setPlainText("Fay> hello\n");
    w->InputEditField->setText("look ");
    w->TabPanel1->setCurrentIndex(0);

    QPointer<TestWin> win = Open(true, "Zed");
    QTest::mouseClick(win->TightBeamPushButton, Qt::LeftButton);
    QVERIFY(Gone(win));
    QCOMPARE(w->TBName, QString("Zed"));
    QCOMPARE(w->TightBeamBevelButton->text(), QString("Tight Beam Comms - Zed"));
    QCOMPARE(w->TightBeamEditField->toPlainText(), QString());
    QCOMPARE(w->TabPanel1->currentIndex(), 4);
    // "tell Zed" is added after the text already typed, with no separator added.
    QCOMPARE(w->InputEditField->text(), QString("look tell Zed"));
    QCOMPARE(w->TBImage, lower);   // looked up in lower case
    QCOMPARE(f->server->receivedSettled(), QByteArray());   // nothing is sent

    // The conversation runs: the partner's message and the player's tell reach the pane.
    w->ProcessLine("<s-tb name='Zed'>hi</s-tb>");
    w->SendLine("tell Zed hi back");
    // The partner's line comes out as "Zed> hi" and the player's tell as ">tell Zed hi back".
    QCOMPARE(w->TightBeamEditField->toPlainText(), QString("Zed> hi\n>tell Zed hi back\n"));
}

void TestTestWin::inputTextTakesTheListOnShow()
{
    QPointer<TestWin> win = Open(true, "Alice");
    Select(w->FriendsListBox, "Fay");
    // The window was opened from the players tab, but Input Text reads the list on the tab shown
    // at click time, so Fay is used.
    w->TabPanel4->setCurrentIndex(1);
    w->InputEditField->setText("give ");
    QTest::mouseClick(win->InputTextPushButton, Qt::LeftButton);
    QCOMPARE(w->InputEditField->text(), QString("give Fay"));
    QCOMPARE(f->server->receivedSettled(), QByteArray());
    QVERIFY(Gone(win));
}

void TestTestWin::returnAndCloseBoxSendNothing()
{
    QPointer<TestWin> win = Open(true, "Alice");
    win->HugPushButton->setFocus();
    QTest::keyClick(win, Qt::Key_Escape);
    QVERIFY(win && win->isVisible());   // no button answers Escape
    // Return closes the window with nothing sent, as the final check confirms.
    QTest::keyClick(win->HugPushButton, Qt::Key_Return);
    QVERIFY(Gone(win));
    win = Open(false, "Fay");
    // The close box closes the window too, again without sending anything.
    win->close();
    QVERIFY(Gone(win));
    QCOMPARE(f->server->receivedSettled(), QByteArray());
}

void TestTestWin::openingAgainKeepsThePlace()
{
    QPointer<TestWin> win = Open(true, "Alice");
    win->move(win->pos() + QPoint(40, 25));
    const QPoint moved = win->pos();
    // Opening while a window exists returns the same window. It keeps the place the player moved
    // it to and takes the new name as its title.
    QCOMPARE(Open(false, "Fay"), win.data());
    QCOMPARE(win->pos(), moved);
    QCOMPARE(win->windowTitle(), QString("Fay"));
    QTest::mouseClick(win->SpynetPushButton, Qt::LeftButton);
    QCOMPARE(f->server->receivedSettled("\r\n"), QByteArray("Spynet report Fay\r\n"));
    QVERIFY(Gone(win));
    // Closed, the next opening starts afresh at its place over the panel.
    TestWin *fresh = Open(true, "Zed");
    // After the window has closed, a new one goes back to the default place: 50 across and 30 down
    // from the panel's corner.
    QCOMPARE(fresh->pos(), w->geometry().topLeft() + w->TabPanel4->mapTo(w, QPoint(0, 0)) + QPoint(50, 30));
}

QTEST_MAIN(TestTestWin)
#include "tst_testwin.moc"
