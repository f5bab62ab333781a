// The cargo workboard as a player uses it: opened from Workboards > Cargo, filled by Update
// through the scripted server, a job walked through Accept, Collect and Deliver, the list
// sorted by its headings, and planet pictures that never leave the pictures folder.
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "mainwindow/FormWidgets.h"
#include "mainwindow/Menus.h"
#include "panels/CargoWin.h"
#include "settings/LookOptions.h"
#include "support/ListClicks.h"
#include "support/MainWinFixture.h"

namespace {

// Builds one job line as the server sends it, wrapped in s-default tags, as Latin-1 bytes;
// JobLine(1, "Mars", "Titan") gives "1. From Mars to Titan - 10 tons of Gin - 3gtu 9ig/tn 1hcr"
// inside the tags.
QByteArray JobLine(int number, const char *from, const char *to, int tons = 10)
{
    return QStringLiteral("<s-default>%1. From %2 to %3 - %4 tons of Gin - 3gtu 9ig/tn 1hcr</s-default>")
        .arg(number).arg(QLatin1String(from), QLatin1String(to)).arg(tons).toLatin1();
}

// Reads one column of the top-level rows in their shown order, so tests can check both sorting and
// filtering.
QStringList Column(ListBox *list, int column)
{
    QStringList cells;
    for (int row = 0; row < list->topLevelItemCount(); ++row)
        cells << list->topLevelItem(row)->text(column);
    return cells;
}

// A solid 160x130 picture; a different colour per planet lets QImage equality show which backdrop
// is drawn.
QImage Picture(const QColor &color)
{
    QImage image(160, 130, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

} // namespace

class TestCargoWin : public QObject {
    Q_OBJECT
private slots:
    // Each test gets a fresh connected window; Captain is a rank that can open the board and that
    // Admits never filters.
    void init()
    {
        f = std::make_unique<MainWinFixture>();
        QVERIFY(f->connectInGame());
        f->win->Avatar->Rank = QStringLiteral("Captain");
    }
    // Dropping the fixture destroys the window and the scripted server before the next test.
    void cleanup() { f.reset(); }

    void menuOpensOneWorkboardAndClosingClearsIt()
    {
        MainWin &w = *f->win;
        CargoWin *board = Open();
        QVERIFY(board);
        QVERIFY(w.cargoactive);
        QCOMPARE(board->windowTitle(), QStringLiteral("Cargo Workboard"));
        QCOMPARE(board->size(), QSize(592, 240));
        QCOMPARE(board->minimumSize(), QSize(592, 240));
        QCOMPARE(board->WorkListBox->headerItem()->text(4), QStringLiteral("Commod"));
        // Before any job is chosen, the map canvas shows the dovecotes picture.
        QCOMPARE(board->ACLocCanvas->Backdrop, w.dovecotespic());
        // The menu state is refreshed by hand; while a board is open the Cargo item is disabled,
        // so only one board can exist.
        w.Event_EnableMenuItems();
        QVERIFY(!Menu("WorkCargo")->isEnabled());

        // A row is added so the reopened board can show that rows are not carried over.
        board->UpdateWorkListBox(QStringLiteral("1,Tarvo,Reach,5,Gin,1,2,3"));
        QVERIFY(board->close());
        QVERIFY(!w.cargoactive);
        w.Event_EnableMenuItems();
        QVERIFY(Menu("WorkCargo")->isEnabled());
        // Each opening starts afresh.
        CargoWin *again = Open();
        QVERIFY(again && again != board);
        QCOMPARE(again->WorkListBox->topLevelItemCount(), 0);
        QCOMPARE(again->WorkPushButton->text(), QStringLiteral("Accept"));
        QCOMPARE(again->FromBevelButton->text(), QStringLiteral("Collect From"));
    }

    // Cells take the panes' colours: the background filled, the text drawn in FontColor.
    void cellsPaintInThePaneColours()
    {
        MainWin &w = *f->win;
        w.Look().background = QColor(0, 0, 160);
        w.Look().FontColor = QColor(255, 255, 0);
        CargoWin *board = Open();
        board->UpdateWorkListBox(QStringLiteral("12,Tarvo,Reach,75,Glassweed,38,142,4"));
        const QRect cell = board->WorkListBox->visualRect(
            board->WorkListBox->model()->index(0, 1));
        const QImage picture = board->WorkListBox->viewport()->grab().toImage();
        QCOMPARE(picture.pixelColor(cell.right() - 1, cell.bottom() - 1), w.Look().background);
        bool textInColour = false;
        for (int x = cell.left(); x < cell.right() && !textInColour; ++x)
            for (int y = cell.top(); y < cell.bottom() && !textInColour; ++y)
                textInColour = picture.pixelColor(x, y) == w.Look().FontColor;
        QVERIFY(textInColour);
    }

    void groundhogGetsTheMessageAndNoWindow()
    {
        MainWin &w = *f->win;
        // The menu item still triggers, which is why the prompt below appears; only the board is
        // refused and cargoWin stays null.
        w.Avatar->Rank = QStringLiteral("Groundhog");
        QVERIFY(!Open());
        QVERIFY(!w.cargoactive);
        QVERIFY(!w.findChild<CargoWin *>());
        QCOMPARE(f->fakes.prompts->messages, QStringList{QStringLiteral("Groundhogs can't use the cargo workboard")});
    }

    // Update asks for the list; the job lines fill it (newest first, a Commander's
    // filtered) and reach the story pane only, until the marker's answer ends the capture.
    void updateCapturesTheJobList()
    {
        MainWin &w = *f->win;
        // As a Commander, the Mars-to-Tarvo job is filtered out, since Tarvo is not admitted.
        w.Avatar->Rank = QStringLiteral("Commander");
        CargoWin *board = Open();
        QTest::mouseClick(board->UpdatePushButton, Qt::LeftButton);
        // Update sends "work" followed by a no-op marker; the server's echo of that marker closes
        // the capture.
        QCOMPARE(f->server->receivedSettled("<c-rev-no-op/>\r\n"), QByteArray("work\r\n<c-rev-no-op/>\r\n"));
        // The command is echoed in the main pane, but the marker is hidden.
        QVERIFY(f->mainText().contains(QStringLiteral("> work\n")));
        QVERIFY(!f->mainText().contains(QStringLiteral("c-rev-no-op")));

        // Job 4 comes after the closing marker, so it must not be captured.
        f->server->sendLines({"<s-default>Work available at the board</s-default>",
                              JobLine(1, "Mars", "Titan"), JobLine(2, "Mars", "Tarvo"),
                              JobLine(3, "Earth", "Rhea"), "<s-rev-no-op/>",
                              JobLine(4, "Venus", "Rhea")});
        // Waiting for job 4 in the main pane proves that every earlier line has been handled.
        QTRY_VERIFY(f->mainText().contains(QStringLiteral("4. From Venus")));
        // Newest rows go on top and job 2 is filtered out, which leaves 3 above 1.
        QCOMPARE(Column(board->WorkListBox, 0), QStringList({"3", "1"}));
        QCOMPARE(Column(board->WorkListBox, 2), QStringList({"Rhea", "Titan"}));
        const QString story = w.StoryEditField->toPlainText();
        // Captured lines, the filtered job 2 among them, go to the story pane and are kept out of
        // the main pane.
        for (const char *text : {"Work available at the board", "1. From Mars", "2. From Mars", "3. From Earth"}) {
            QVERIFY2(story.contains(QLatin1String(text)), text);
            QVERIFY2(!f->mainText().contains(QLatin1String(text)), text);
        }
        QVERIFY(!w.Cargo->capturejobs);
    }

    void jobWalksThroughItsStages()
    {
        MainWin &w = *f->win;
        const QImage tarvo = Picture(Qt::red), reach = Picture(Qt::green);
        // A planet picture is looked up as "<name>-map.bmp" in the pictures folder.
        QVERIFY(tarvo.save(f->folder.dataPath("pictures", "Tarvo-map.bmp")));
        QVERIFY(reach.save(f->folder.dataPath("pictures", "Quennel Reach-map.bmp")));
        CargoWin *board = Open();
        // The second row added goes on top, so job 12 ends up at row 1.
        board->UpdateWorkListBox(QStringLiteral("12,Tarvo,Quennel Reach,75,Glassweed,38,142,4"));
        board->UpdateWorkListBox(QStringLiteral("13,Mars,A & B,1,Gin,1,1,1"));

        ClickRow(board->WorkListBox, 1);
        QCOMPARE(w.Cargo->CurrentJob, QStringLiteral("12,Tarvo,Quennel Reach,75,Glassweed,38,142,4"));
        QCOMPARE(board->FromBevelButton->text(), QStringLiteral("Collect from Tarvo"));
        QCOMPARE(board->ToBevelButton->text(), QStringLiteral("Deliver to Quennel Reach"));
        QCOMPARE(board->ACLocCanvas->Backdrop, tarvo);
        QCOMPARE(board->WorkPushButton->text(), QStringLiteral("Accept"));
        // The Deliver button switches the canvas to the destination picture.
        QTest::mouseClick(board->ToBevelButton, Qt::LeftButton);
        QCOMPARE(board->ACLocCanvas->Backdrop, reach);

        // Accept sends "ac" with the job number, moves the stage to Collect, turns Update into
        // Reset and shows the origin again.
        QTest::mouseClick(board->WorkPushButton, Qt::LeftButton);
        QCOMPARE(f->server->receivedSettled("ac 12\r\n"), QByteArray("ac 12\r\n"));
        QCOMPARE(board->WorkPushButton->text(), QStringLiteral("Collect"));
        QCOMPARE(board->UpdatePushButton->text(), QStringLiteral("Reset"));
        QCOMPARE(board->ACLocCanvas->Backdrop, tarvo);

        // Another row clicked mid-job: captions follow it, the stage does not; the server's
        // "&" is drawn as sent.
        ClickRow(board->WorkListBox, 0);
        // The button treats "&" as a mnemonic mark, so once the marks are stripped "A & B" reads
        // with two spaces.
        QCOMPARE(board->ToBevelButton->text().remove(u'&'), QStringLiteral("Deliver to A  B"));
        QCOMPARE(board->WorkPushButton->text(), QStringLiteral("Collect"));
        // Job 12 is chosen again so that Collect acts on the accepted job.
        ClickRow(board->WorkListBox, 1);

        // Old traffic is cleared so that only this step's bytes are compared.
        f->server->clearReceived();
        QTest::mouseClick(board->WorkPushButton, Qt::LeftButton);
        QCOMPARE(f->server->receivedSettled("collect\r\n"), QByteArray("collect\r\n"));
        QCOMPARE(board->WorkPushButton->text(), QStringLiteral("Deliver"));
        QCOMPARE(board->FromBevelButton->text(), QStringLiteral("Cargo collected"));
        QCOMPARE(board->ACLocCanvas->Backdrop, reach);

        f->server->clearReceived();
        QTest::mouseClick(board->WorkPushButton, Qt::LeftButton);
        // Delivering starts a fresh Update on its own, so the list is emptied, the job cleared and
        // the capture switched on.
        QCOMPARE(f->server->receivedSettled("<c-rev-no-op/>\r\n"),
                 QByteArray("deliver\r\nwork\r\n<c-rev-no-op/>\r\n"));
        QCOMPARE(board->WorkPushButton->text(), QStringLiteral("Accept"));
        QCOMPARE(board->UpdatePushButton->text(), QStringLiteral("Update"));
        QCOMPARE(board->WorkListBox->topLevelItemCount(), 0);
        QCOMPARE(w.Cargo->CurrentJob, QString());
        QVERIFY(w.Cargo->capturejobs);
        // With no current job the picture buttons do nothing.
        QTest::mouseClick(board->FromBevelButton, Qt::LeftButton);
        QCOMPARE(board->ACLocCanvas->Backdrop, w.dovecotespic());
    }

    // A job step or Update needs a chosen row and the game: otherwise nothing goes out.
    void nothingSentWithoutSelectionOrGame()
    {
        MainWin &w = *f->win;
        CargoWin *board = Open();
        board->UpdateWorkListBox(QStringLiteral("12,Tarvo,Reach,75,Gin,38,142,4"));
        QTest::mouseClick(board->WorkPushButton, Qt::LeftButton);
        // A list with rows but no chosen row gives this prompt and sends nothing.
        QCOMPARE(f->fakes.prompts->messages, QStringList{QStringLiteral("You haven't selected a job yet!")});
        // A row whose number is empty counts as none.
        board->UpdateWorkListBox(QStringLiteral(",Tarvo,Reach,75,Gin,38,142,4"));
        ClickRow(board->WorkListBox, 0);
        QTest::mouseClick(board->WorkPushButton, Qt::LeftButton);
        QCOMPARE(f->fakes.prompts->messages.size(), 2);
        QCOMPARE(board->WorkPushButton->text(), QStringLiteral("Accept"));

        w.status = 18;
        // Row 1 is job 12, the first row added.
        ClickRow(board->WorkListBox, 1);
        QTest::mouseClick(board->WorkPushButton, Qt::LeftButton);
        QTest::mouseClick(board->UpdatePushButton, Qt::LeftButton);
        // Out of the game, both buttons do nothing: there is no new prompt, the list is not
        // cleared, no capture starts and no bytes are sent.
        QCOMPARE(f->fakes.prompts->messages.size(), 2);
        QCOMPARE(board->WorkListBox->topLevelItemCount(), 2);
        QVERIFY(!w.Cargo->capturejobs);
        QCOMPARE(f->server->receivedSettled(), QByteArray());
    }

    // Sorting by a heading is a total order: numbers by value (9 before 10) ahead of texts,
    // texts by text; the reverse click gives the exact reverse.
    void headingSortsByValueThenText_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QStringList>("cells");
        QTest::addColumn<QStringList>("ascending");
        // Cells sort by their leading number, with equal numbers ordered by text: 14.2, 142, 142a,
        // 1420 and 04 before 4. Cells with no leading number, the empty one among them, come after
        // the numbers.
        QTest::newRow("No") << 0 << QStringList{"10", "9", "100", "1"} << QStringList{"1", "9", "10", "100"};
        QTest::newRow("Tons mixed") << 3 << QStringList{"10", "heavy", "9", "0", "", "Bulk"}
                                    << QStringList{"0", "9", "10", "", "Bulk", "heavy"};
        QTest::newRow("gtu") << 5 << QStringList{"38", "7", "x7", "-2"} << QStringList{"-2", "7", "38", "x7"};
        QTest::newRow("ig") << 6 << QStringList{"142", "1420", "14.2", "142a"} << QStringList{"14.2", "142", "142a", "1420"};
        QTest::newRow("hcr") << 7 << QStringList{"4", "40", "04", "zero"} << QStringList{"04", "4", "40", "zero"};
        // Text compares without regard to case, so "brass" comes before "Earth"; a tie is broken
        // with uppercase first, "Mars" before "mars", which keeps the order total.
        QTest::newRow("From as text") << 1 << QStringList{"mars", "Earth", "Mars", "brass"}
                                      << QStringList{"brass", "Earth", "Mars", "mars"};
    }
    void headingSortsByValueThenText()
    {
        QFETCH(int, column);
        QFETCH(QStringList, cells);
        QFETCH(QStringList, ascending);
        CargoWin *board = Open();
        for (const QString &cell : cells) {
            // Each row is eight "x" cells with the tested value in the chosen column.
            QStringList job(8, QStringLiteral("x"));
            job[column] = cell;
            board->UpdateWorkListBox(job.join(u','));
        }
        QHeaderView *heading = board->WorkListBox->header();
        // The click lands 5 pixels into the section at half the header height, which sorts by that
        // column.
        const QPoint at(heading->sectionViewportPosition(column) + 5, heading->height() / 2);
        QTest::mouseClick(heading->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(Column(board->WorkListBox, column), ascending);
        QTest::mouseClick(heading->viewport(), Qt::LeftButton, {}, at);
        QStringList descending(ascending.rbegin(), ascending.rend());
        QCOMPARE(Column(board->WorkListBox, column), descending);
    }

    // The arrow tells the truth: Update and Deliver refill the list newest on top and show
    // none; a sort shows it again.
    void refillInArrivalOrderShowsNoSortArrow()
    {
        CargoWin *board = Open();
        ListBox *list = board->WorkListBox;
        board->UpdateWorkListBox(QStringLiteral("1,Mars,Rhea,10,Gin,1,1,1"));
        board->UpdateWorkListBox(QStringLiteral("2,Venus,Titan,10,Gin,1,1,1"));
        // Arrow reads 0 after this sort and -1 when no arrow is shown.
        ClickHeading(list, 0);
        QCOMPARE(Column(list, 0), QStringList({"1", "2"}));
        QCOMPARE(Arrow(list), 0);

        QTest::mouseClick(board->UpdatePushButton, Qt::LeftButton);
        f->server->sendLines({JobLine(1, "Mars", "Rhea"), JobLine(2, "Venus", "Titan"), "<s-rev-no-op/>"});
        // The end of the capture means the whole refill has arrived.
        QTRY_VERIFY(!f->win->Cargo->capturejobs);
        QCOMPARE(Column(list, 0), QStringList({"2", "1"}));
        QCOMPARE(Arrow(list), -1);

        ClickHeading(list, 0);
        QCOMPARE(Column(list, 0), QStringList({"1", "2"}));
        QCOMPARE(Arrow(list), 0);
        // After the sort, row 0 is job 1.
        ClickRow(list, 0);
        for (int step = 0; step < 3; ++step)   // Accept, Collect, Deliver
            QTest::mouseClick(board->WorkPushButton, Qt::LeftButton);
        // Delivering sends its own Update; the new list is then sent and should again arrive
        // newest first with no arrow.
        QVERIFY(f->server->waitForReceived("deliver\r\nwork\r\n<c-rev-no-op/>\r\n"));
        f->server->sendLines({JobLine(2, "Venus", "Titan"), JobLine(3, "Earth", "Rhea"), "<s-rev-no-op/>"});
        QTRY_VERIFY(!f->win->Cargo->capturejobs);
        QCOMPARE(Column(list, 0), QStringList({"3", "2"}));
        QCOMPARE(Arrow(list), -1);
    }

    // Planet names from the server name no file outside the pictures folder: an unsafe
    // name shows the placeholder even where a file of that name lies outside it.
    void unsafePlanetNamesShowThePlaceholder_data()
    {
        QTest::addColumn<QString>("planet");
        QTest::addColumn<bool>("own");
        QTest::newRow("ordinary") << "Mars" << true;
        QTest::newRow("parent folder") << "../Mars" << false;
        QTest::newRow("dot dot") << ".." << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("slash") << "maps/Mars" << false;
        QTest::newRow("absolute") << "/tmp/Mars" << false;
        QTest::newRow("missing") << "Pluto" << false;
    }
    void unsafePlanetNamesShowThePlaceholder()
    {
        QFETCH(QString, planet);
        QFETCH(bool, own);
        MainWin &w = *f->win;
        const QImage mars = Picture(Qt::red), outside = Picture(Qt::blue);
        // Decoy files lie in the data root, in a maps folder, and in pictures under the names that
        // ".." and "" would form, so a loose lookup would pick up a blue picture.
        QVERIFY(mars.save(f->folder.dataPath("pictures", "Mars-map.bmp")));
        QVERIFY(outside.save(f->folder.dataPath("", "Mars-map.bmp")));
        QVERIFY(outside.save(f->folder.dataPath("maps", "Mars-map.bmp")));
        QVERIFY(outside.save(f->folder.dataPath("pictures", "..-map.bmp")));
        QVERIFY(outside.save(f->folder.dataPath("pictures", "-map.bmp")));
        CargoWin *board = Open();
        board->UpdateWorkListBox(QStringLiteral("1,") + planet + QStringLiteral(",Rhea,1,Gin,1,1,1"));
        ClickRow(board->WorkListBox, 0);
        // The caption shows the name exactly as sent, even when the picture is refused.
        QCOMPARE(board->FromBevelButton->text(), QStringLiteral("Collect from ") + planet);
        QCOMPARE(board->ACLocCanvas->Backdrop, own ? mars : w.dovecotespic());
    }

    // However a connection ends, a capture cut short does not divert the next one's text.
    void captureEndsWithTheConnection_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("log off") << "log off";
        QTest::newRow("lost") << "lost";
        QTest::newRow("connect") << "connect";
    }
    void captureEndsWithTheConnection()
    {
        QFETCH(QString, how);
        MainWin &w = *f->win;
        CargoWin *board = Open();
        QTest::mouseClick(board->UpdatePushButton, Qt::LeftButton);
        QVERIFY(w.Cargo->capturejobs);
        // Connecting again while connected must also end the capture.
        if (how == "connect") {
            w.Connect();
        } else {
            if (how == "log off")
                Menu("ConnectLogOff")->trigger();
            else
                f->server->closeClient();
            // The capture is checked only once the window has reached the disconnected status.
            QTRY_COMPARE(w.status, 18);
        }
        QVERIFY(!w.Cargo->capturejobs);
        QVERIFY(f->connectInGame());
        // This unrequested job line must go to the main pane and leave the list empty.
        f->server->sendLines({JobLine(5, "Mars", "Rhea")});
        QTRY_VERIFY(f->mainText().contains(QStringLiteral("5. From Mars")));
        QCOMPARE(board->WorkListBox->topLevelItemCount(), 0);
        // The workboard stayed open through it all.
        QVERIFY(w.cargoactive);
    }

private:
    std::unique_ptr<MainWinFixture> f;
    // Looks up a main-menu action by its object name.
    QAction *Menu(const char *name) { return f->win->MainMenuBar->Item(QLatin1String(name)); }
    // Workboards > Cargo, as the menu offers it.
    CargoWin *Open()
    {
        // The enabled state is refreshed first, because Open returns null when the item is
        // disabled rather than triggering it.
        f->win->Event_EnableMenuItems();
        if (!Menu("WorkCargo")->isEnabled())
            return nullptr;
        Menu("WorkCargo")->trigger();
        // Null when the trigger refused to open a board.
        return f->win->cargoWin;
    }
};

// The board is a widget, so a full QApplication is needed.
QTEST_MAIN(TestCargoWin)
#include "tst_cargowin.moc"
