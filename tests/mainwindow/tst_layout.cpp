// The layout modes, the window's resize, maximise and activation events, the main tab
// panel's page change and the three Options commands that switch the modes.
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include "FontTestSupport.h"
#include "mainwindow/FormWidgets.h"
#include "settings/PanelOptions.h"
#include "support/MainWinFixture.h"
#include "support/Patience.h"

#include <QTextCursor>

#include <functional>

namespace {
QRect InContent(MainWin &w, QWidget *c)
{
    return QRect(c->mapTo(w.Content, QPoint(0, 0)), c->size());
}

struct Flags {
    bool strip, panel, moves;
};

// Every named control, page by page: where it lies and whether it is hidden.
QMap<QString, QString> Snapshot(MainWin &w)
{
    QMap<QString, QString> shot;
    auto take = [&] {
        QCoreApplication::processEvents();
        for (QWidget *c : w.Content->findChildren<QWidget *>()) {
            const QString name = c->objectName();
            if (name.isEmpty() || name.startsWith(QLatin1String("qt_")) || !c->isVisible())
                continue;
            const QRect r = InContent(w, c);
            shot[name + QLatin1Char('@') + QString::number(r.x()) + QLatin1Char(',') + QString::number(r.y())]
                = QStringLiteral("%1x%2").arg(r.width()).arg(r.height());
        }
        for (QWidget *c : w.Content->findChildren<QWidget *>())
            if (!c->objectName().isEmpty() && c->isHidden())
                shot[c->objectName() + QStringLiteral(" hidden")] = QString();
    };
    for (QTabWidget *tab : {w.TabPanel1, w.TabPanel2, w.TabPanel3, w.TabPanel4}) {
        const int was = tab->currentIndex();
        for (int page = 0; page < tab->count(); ++page) {
            tab->setCurrentIndex(page);
            take();
        }
        tab->setCurrentIndex(was);
    }
    return shot;
}

// Whether the pane shows its end: scrolled all the way down, its last line whole in view.
bool ShowsItsEnd(QPlainTextEdit *pane)
{
    const QScrollBar *bar = pane->verticalScrollBar();
    if (bar->value() != bar->maximum())
        return false;
    QTextCursor end(pane->document());
    end.movePosition(QTextCursor::End);
    return pane->viewport()->rect().contains(pane->cursorRect(end));
}

// A line into the pane the way its text comes.
void Fill(MainWin &w, const QString &pane, const QString &t)
{
    if (pane == QLatin1String("MainEditField"))
        w.UpdateMainEditField(t + u'\n');
    else if (pane == QLatin1String("StoryEditField"))
        w.UpdateStoryEditField(t + u'\n');
    else if (pane == QLatin1String("ScrollbackEditField"))
        w.UpdateScrollbackEditField(t + u'\n');
    else if (pane == QLatin1String("SubEditField"))
        w.UpdateSubEditField(t + u'\n');
    else if (pane == QLatin1String("TightBeamEditField"))
        w.UpdateTightBeamEditField(t + u'\n');
    else if (pane == QLatin1String("ExamineEditField"))
        w.ProcessLine(QStringLiteral("<s-examine>%1</s-examine>").arg(t));
    else
        w.ProcessLine(QStringLiteral("<s-spynet>%1</s-spynet>").arg(t));
}

const char *const kEndPanes[] = {"MainEditField", "StoryEditField", "ScrollbackEditField", "SubEditField",
                                 "TightBeamEditField", "ExamineEditField", "SpynetEditField"};

// Chooses a menu item the way the menu does: from the running event loop.
void Trigger(MainWin &w, const char *item)
{
    QAction *action = w.MainMenuBar->Item(QLatin1String(item));
    QVERIFY(action && action->isEnabled());
    QTimer::singleShot(0, action, &QAction::trigger);
}

// Options > Fonts, the size typed in, and OK pressed; the window may still be closing.
void ChooseSize(MainWin &w, const QString &size)
{
    Trigger(w, "OptionsFonts");
    QTRY_VERIFY(w.fontWin);
    QVERIFY(QTest::qWaitForWindowExposed(w.fontWin));
    Retype(w.fontWin->SizeEditField, size);
    Retype(w.fontWin->CommTextColorEditField, QStringLiteral("00000"));
    QTest::mouseClick(w.fontWin->OKPushButton, Qt::LeftButton);
}
}

class TestLayout : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void modes_data();
    void modes();
    void heightThresholds_data();
    void heightThresholds();
    void startsWithoutPanelBelow780();
    void settingsGiveTheFirstLayout();
    void maximiseShowsPanel();
    void resizeAndBackRestores();
    void extremeSizesKeepIndexesInRange_data();
    void extremeSizesKeepIndexesInRange();
    void statsPanelCommand_data();
    void statsPanelCommand();
    void statusBarsCommand_data();
    void statusBarsCommand();
    void movementCommand();
    void mainTabFocus();
    void activationRunsKeyPoll();
    void everyPaneShowsItsEnd_data();
    void everyPaneShowsItsEnd();
    void fontWindowKeepsThePaneAtItsEnd_data();
    void fontWindowKeepsThePaneAtItsEnd();
    void fontChangeKeepsEveryPaneAtItsEnd_data();
    void fontChangeKeepsEveryPaneAtItsEnd();
    void dumpedScrollbackShowsItsEnd_data();
    void dumpedScrollbackShowsItsEnd();
    void locationReportShowsItsFirstLine();

private:
    MainWinFixture *f = nullptr;
    MainWin &win() { return *f->win; }
    // Opens the window with these options as the settings would give them, shown at 1000 x 762.
    void openWith(const Flags &flags, int height = 762);
    void resizeTo(int width, int height);
    // The window opened, the pane's page in front and 120 lines and a last one in the pane,
    // `words(i)` after line i's number; the pane once it shows its end, or null.
    QPlainTextEdit *filledPane(const QString &pane, const std::function<QString(int)> &words);
};

void TestLayout::init()
{
    f = new MainWinFixture;
}

void TestLayout::cleanup()
{
    delete f;
    f = nullptr;
}

void TestLayout::openWith(const Flags &flags, int height)
{
    MainWin &w = f->make();
    w.Panels().statusboxes = flags.strip;
    w.Panels().statspanel = flags.panel;
    w.Panels().movesbox = flags.moves;
    w.SetContentSize(1000, height);
    w.Event_Open();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QTRY_COMPARE(w.ContentSize(), QSize(1000, height));
}

QPlainTextEdit *TestLayout::filledPane(const QString &pane, const std::function<QString(int)> &words)
{
    openWith({false, false, false}, 800);
    MainWin &w = win();
    auto *field = w.findChild<QPlainTextEdit *>(pane);
    if (!field)
        return nullptr;
    MainWinFixture::ShowPageOf(w, field);
    for (int i = 0; i < 120; ++i)
        Fill(w, pane, QStringLiteral("Line %1: ").arg(i) + words(i));
    Fill(w, pane, QStringLiteral("The last line."));
    if (!field->isVisible() || !QTest::qWaitFor([&] { return ShowsItsEnd(field); }, Scaled(5000)))
        return nullptr;
    return field;
}

void TestLayout::resizeTo(int width, int height)
{
    win().SetContentSize(width, height);
    QTRY_COMPARE(win().ContentSize(), QSize(width, height));
    QCoreApplication::processEvents();
}

void TestLayout::modes_data()
{
    QTest::addColumn<bool>("strip");
    QTest::addColumn<bool>("panel");
    QTest::addColumn<bool>("moves");
    QTest::addColumn<int>("tab2Height");
    QTest::addColumn<int>("movesTop");
    QTest::addColumn<int>("locationHeight");
    QTest::addColumn<QRect>("mainPane");
    QTest::addColumn<int>("inputTop");
    QTest::addColumn<int>("tab4Height");
    // The window at its form size, 1000 x 762.
    for (bool moves : {true, false}) {
        const char *m = moves ? "moves" : "no moves";
        QTest::addRow("strip, panel, %s", m) << true << true << moves << 495 << 555 << 168
                                             << QRect(228, 260, 550, 390) << 665 << (moves ? 320 : 495);
        QTest::addRow("strip, no panel, %s", m) << true << false << moves << 495 << 555 << 168
                                                << QRect(26, 260, 752, 390) << 665 << (moves ? 320 : 495);
        QTest::addRow("no strip, panel, %s", m) << false << true << moves << 530 << 590 << 148
                                                << QRect(228, 260, 550, 425) << 700 << (moves ? 355 : 530);
        QTest::addRow("no strip, no panel, %s", m) << false << false << moves << 530 << 590 << 148
                                                   << QRect(26, 260, 752, 425) << 700 << (moves ? 355 : 530);
    }
}

void TestLayout::modes()
{
    QFETCH(bool, strip);
    QFETCH(bool, panel);
    QFETCH(bool, moves);
    QFETCH(int, tab2Height);
    QFETCH(int, movesTop);
    QFETCH(int, locationHeight);
    QFETCH(QRect, mainPane);
    QFETCH(int, inputTop);
    QFETCH(int, tab4Height);
    openWith({strip, panel, moves});
    MainWin &w = win();
    w.smallwindow = false;
    w.ArrangeWindows();
    w.ArrangeWindows();   // applying a mode twice changes nothing
    QCoreApplication::processEvents();

    QCOMPARE(InContent(w, w.TabPanel2), QRect(14, 225, 776, tab2Height));
    QCOMPARE(InContent(w, w.MovementGroupBox).top(), movesTop);
    QCOMPARE(InContent(w, w.LocationEditField), QRect(230, 37, 542, locationHeight));
    QCOMPARE(InContent(w, w.MainEditField), mainPane);
    QCOMPARE(InContent(w, w.InputEditField), QRect(mainPane.left(), inputTop, mainPane.width(), 40));
    QCOMPARE(InContent(w, w.TabPanel4), QRect(802, 227, 184, tab4Height));
    for (QWidget *b : std::initializer_list<QWidget *>{w.StatusBevelButton1, w.StatusBevelButton2,
                                                       w.StatusBevelButton3, w.StatusBevelButton4})
        QCOMPARE(b->isHidden(), !strip);
    for (QWidget *b : std::initializer_list<QWidget *>{w.PlayersBevelButton, w.InfoBevelButton, w.RoomNameBevelButton})
        QCOMPARE(b->isHidden(), strip);
    QCOMPARE(w.TabPanel3->isHidden(), !panel);
    QCOMPARE(w.MovementGroupBox->isHidden(), !moves);
    // The movement buttons travel with their group box.
    QCOMPARE(InContent(w, w.NorthBevelButton).top() - InContent(w, w.MovementGroupBox).top(), 590 - 559);
}

void TestLayout::heightThresholds_data()
{
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("panel");
    QTest::addColumn<bool>("bars");
    QTest::newRow("659") << 659 << false << false;
    QTest::newRow("660") << 660 << true << false;
    QTest::newRow("719") << 719 << true << false;
    QTest::newRow("720") << 720 << true << true;
    QTest::newRow("779") << 779 << true << true;
    QTest::newRow("780") << 780 << true << true;
}

void TestLayout::heightThresholds()
{
    QFETCH(int, height);
    QFETCH(bool, panel);
    QFETCH(bool, bars);
    openWith({true, true, true});
    resizeTo(1000, height);
    MainWin &w = win();
    QCOMPARE(w.smallwindow, !panel);
    QCOMPARE(w.TabPanel3->isHidden(), !panel);
    for (QWidget *bar : std::initializer_list<QWidget *>{w.StaminaGroupBox, w.StaminaProgressBar, w.FuelGroupBox,
                                                         w.FuelProgressBar})
        QCOMPARE(bar->isHidden(), !bars);
    // The foot of the main area follows the strip at every height.
    QCOMPARE(InContent(w, w.TabPanel2).bottom(), InContent(w, w.StatusBevelButton1).top() - 11);
    QCOMPARE(InContent(w, w.StatusBevelButton1).top(), height - 32);
}

void TestLayout::startsWithoutPanelBelow780()
{
    openWith({true, true, true});
    MainWin &w = win();
    QVERIFY(w.smallwindow);
    QVERIFY(w.TabPanel3->isHidden());
    QCOMPARE(InContent(w, w.MainEditField).left(), 26);
    resizeTo(1000, 700);
    QVERIFY(!w.TabPanel3->isHidden());
    QVERIFY(w.StaminaGroupBox->isHidden());
    QCOMPARE(InContent(w, w.MainEditField).left(), 228);
}

void TestLayout::settingsGiveTheFirstLayout()
{
    // A window the settings make tall enough opens with the panel, the strip and the lights.
    QFile file(f->folder.dataPath(QString(), QStringLiteral("init.xml")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("<?xml version=\"1.0\" ?>\r\n<init-file>\r\n   <size width='1100' height='900'/>\r\n"
               "   <stats-panel visible='true'/>\r\n   <moves-box visible='true'/>\r\n"
               "   <status-bars visible='true'/>\r\n   <twinkles enabled='true'/>\r\n</init-file>\r\n");
    file.close();
    MainWin &w = f->open();
    QVERIFY(!w.smallwindow);
    QVERIFY(w.TwinkleTimer->isActive());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCoreApplication::processEvents();
    QVERIFY(!w.TabPanel3->isHidden());
    QVERIFY(!w.StatusBevelButton1->isHidden());
    const QSize content = w.ContentSize();
    QCOMPARE(InContent(w, w.StatusBevelButton1).top(), content.height() - 32);
    QCOMPARE(InContent(w, w.TabPanel2).height(), content.height() - 32 - 225 - 10);
    QCOMPARE(InContent(w, w.MainEditField).width(), content.width() - 1000 + 550);
}

void TestLayout::maximiseShowsPanel()
{
    openWith({true, true, true}, 650);
    MainWin &w = win();
    QVERIFY(w.TabPanel3->isHidden());
    w.Event_Maximize();
    QVERIFY(!w.smallwindow);
    QVERIFY(!w.TabPanel3->isHidden());
}

void TestLayout::resizeAndBackRestores()
{
    openWith({true, true, true});
    MainWin &w = win();
    resizeTo(1000, 700);   // a first resize brings the panel in; this is the form to return to
    resizeTo(1000, 762);
    const QMap<QString, QString> before = Snapshot(w);
    QVERIFY(before.size() > 80);
    resizeTo(1600, 1000);
    // At the larger size the modes follow the new strip: 10 pixels above it, 12 inside the panel.
    QCOMPARE(InContent(w, w.TabPanel2), QRect(14, 225, 1376, 968 - 225 - 10));
    QCOMPARE(InContent(w, w.MainEditField), QRect(228, 260, 1150, 733 - 330 + 225));
    QCOMPARE(InContent(w, w.MovementGroupBox).top(), 968 - 165 - 10);
    w.TabPanel2->setCurrentIndex(1);   // the map page, so that its canvas is laid out
    QCoreApplication::processEvents();
    QCOMPARE(w.ScrollBar1->maximum(), 128 - InContent(w, w.MainMapCanvas).width() / 16);
    QCOMPARE(w.MapImage.size(), w.MainMapCanvas->size());
    QCOMPARE(w.MapImage.depth(), 16);
    w.TabPanel2->setCurrentIndex(0);
    resizeTo(1000, 762);
    QCOMPARE(Snapshot(w), before);
}

void TestLayout::extremeSizesKeepIndexesInRange_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("strip");
    QTest::newRow("smallest, strip") << QSize(100, 100) << true;
    QTest::newRow("smallest, no strip") << QSize(100, 100) << false;
    QTest::newRow("4000 x 3000, strip") << QSize(4000, 3000) << true;
    QTest::newRow("4000 x 3000, no strip") << QSize(4000, 3000) << false;
}

void TestLayout::extremeSizesKeepIndexesInRange()
{
    QFETCH(QSize, size);
    QFETCH(bool, strip);
    openWith({strip, true, true});
    MainWin &w = win();
    w.resize(size.width(), size.height());
    QTRY_VERIFY(w.ContentSize() != QSize(1000, 762));
    QCoreApplication::processEvents();
    const QSize content = w.ContentSize();
    QVERIFY(content.width() >= 750 && content.height() >= 600);
    w.TabPanel2->setCurrentIndex(1);   // the map page, so that its canvas is laid out
    QCoreApplication::processEvents();
    // The map's origin plus the cells shown never passes the 128-cell grid.
    const QRect canvas = InContent(w, w.MainMapCanvas);
    for (QScrollBar *bar : {w.ScrollBar1, w.ScrollBar2}) {
        QCOMPARE(bar->minimum(), 0);
        QVERIFY(bar->maximum() >= 0 && bar->maximum() <= 128);
        bar->setValue(bar->maximum() + 5);
        QVERIFY(bar->value() >= 0 && bar->value() <= bar->maximum());
    }
    if (canvas.width() / 16 <= 128)
        QCOMPARE(w.ScrollBar1->maximum() + canvas.width() / 16, 128);
    QCOMPARE(w.MapImage.size(), canvas.size().expandedTo(QSize(1, 1)));
    for (QWidget *c : w.Content->findChildren<QWidget *>())
        QVERIFY2(c->width() >= 0 && c->height() >= 0, qPrintable(c->objectName()));
    QVERIFY(InContent(w, w.InputEditField).bottom() < InContent(w, w.TabPanel2).bottom());
}

void TestLayout::statsPanelCommand_data()
{
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("message");
    QTest::addColumn<bool>("shown");
    // Resized there first, so the short-window flag follows the 660 rule.
    QTest::newRow("650") << 650 << true << false;
    QTest::newRow("780") << 780 << true << true;
    QTest::newRow("781") << 781 << false << true;
}

void TestLayout::statsPanelCommand()
{
    QFETCH(int, height);
    QFETCH(bool, message);
    QFETCH(bool, shown);
    openWith({true, false, true});
    MainWin &w = win();
    resizeTo(1000, height);
    w.Panels().Twinkles = true;
    w._OptionsStatsPanel_Action();
    QVERIFY(w.Panels().statspanel);
    const QStringList expected = message
        ? QStringList{QStringLiteral("Stats panel switched on. The panel will not show if the main window is too small\n")}
        : QStringList{};
    QCOMPARE(f->fakes.prompts->messages, expected);
    QCOMPARE(w.TabPanel3->isHidden(), !shown);
    QCOMPARE(w.TwinkleTimer->isActive(), shown);
    w._OptionsStatsPanel_Action();
    QVERIFY(!w.Panels().statspanel);
    QVERIFY(w.TabPanel3->isHidden());
    QVERIFY(!w.TwinkleTimer->isActive());
    QCOMPARE(f->fakes.prompts->messages.size(), expected.size());
}

void TestLayout::statusBarsCommand_data()
{
    QTest::addColumn<int>("players");
    QTest::addColumn<bool>("logging");
    QTest::newRow("no players, no log") << 0 << false;
    QTest::newRow("two players, log open") << 2 << true;
}

void TestLayout::statusBarsCommand()
{
    QFETCH(int, players);
    QFETCH(bool, logging);
    openWith({false, false, false});
    MainWin &w = win();
    for (int i = 0; i < players; ++i)
        w.PlayerListBox->addTopLevelItem(new ListRow(QStringList{QStringLiteral("P%1").arg(i)}));
    if (logging)
        w._FileStartLogging_Action();
    QCOMPARE(w.Log->IsOpen(), logging);
    const QString count = QString::number(players) + QStringLiteral(" Players");
    for (bool on : {true, false}) {
        w.StatusBevelButton2->setText(QStringLiteral("before"));
        w.InfoBevelButton->setText(QStringLiteral("before"));
        w.StatusBevelButton4->setText(QStringLiteral("room"));
        w._OptionsStatusBars_Action();
        QCOMPARE(w.Panels().statusboxes, on);
        QCOMPARE(w.StatusBevelButton1->isHidden(), !on);
        QCOMPARE((on ? w.StatusBevelButton3 : w.PlayersBevelButton)->text(), count);
        QCOMPARE((on ? w.PlayersBevelButton : w.StatusBevelButton3)->text(), QString());
        QPushButton *shownLog = on ? w.StatusBevelButton2 : w.InfoBevelButton;
        QPushButton *hiddenLog = on ? w.InfoBevelButton : w.StatusBevelButton2;
        QCOMPARE(shownLog->text(), logging ? QStringLiteral("Logging") : QStringLiteral("before"));
        QCOMPARE(hiddenLog->text(), QStringLiteral("before"));
        QCOMPARE(w.StatusBevelButton4->text(), QStringLiteral("room"));
    }
}

void TestLayout::movementCommand()
{
    openWith({true, false, false});
    MainWin &w = win();
    QVERIFY(w.MovementGroupBox->isHidden());
    w._OptionsMovement_Action();
    QVERIFY(w.Panels().movesbox);
    QVERIFY(!w.MovementGroupBox->isHidden());
    QCOMPARE(InContent(w, w.TabPanel4).height(), 495 - 165 - 10);
    w._OptionsMovement_Action();
    QVERIFY(w.MovementGroupBox->isHidden());
    QCOMPARE(InContent(w, w.TabPanel4).height(), 495);
}

void TestLayout::mainTabFocus()
{
    openWith({true, false, false});
    MainWin &w = win();
    w.LocationEditField->setFocus();
    w.TabPanel2->setCurrentIndex(2);   // Story and Scrollback: the focus stays where it was
    QCOMPARE(w.focusWidget(), w.LocationEditField);
    w.TabPanel2->setCurrentIndex(3);
    QCOMPARE(w.focusWidget(), w.LocationEditField);
    w.TabPanel2->setCurrentIndex(1);
    QCOMPARE(w.focusWidget(), w.InfraListBox);
    w.TabPanel2->setCurrentIndex(0);
    QCOMPARE(w.focusWidget(), w.InputEditField);
}

void TestLayout::activationRunsKeyPoll()
{
    openWith({true, false, false});
    MainWin &w = win();
    // The application loses the keyboard: the poll stops; it gains it: the poll runs.
    w.ApplicationStateChanged(Qt::ApplicationInactive);
    QVERIFY(!w.KeyTimer->isActive());
    w.ApplicationStateChanged(Qt::ApplicationActive);
    QVERIFY(w.KeyTimer->isActive());
    QVERIFY(!w.KeyTimer->isSingleShot());
    QCOMPARE(w.KeyTimer->interval(), 50);
    // The main window alone losing the activation to another window of the client, or
    // to none, stops the poll only in the second case.
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    w.Event_Deactivate();
    QVERIFY(w.KeyTimer->isActive());
}

void TestLayout::everyPaneShowsItsEnd_data()
{
    QTest::addColumn<QString>("pane");
    for (const char *pane : kEndPanes)
        QTest::newRow(pane) << pane;
}

// After each layout mode, a resize and a font change a pane that showed its last line shows
// it whole, as it does after new text.
void TestLayout::everyPaneShowsItsEnd()
{
    QFETCH(QString, pane);
    // Lines long enough to wrap, so that a narrower pane holds more lines.
    QPlainTextEdit *field = filledPane(pane, [](int i) { return QStringLiteral("word ").repeated(i % 40); });
    QVERIFY(field);
    MainWin &w = win();

    const struct {
        const char *item;
        std::function<bool()> done;
    } steps[] = {
        {"OptionsStatusBars", [&] { return w.Panels().statusboxes; }},
        {"OptionsStatsPanel", [&] { return !w.TabPanel3->isHidden(); }},
        {"OptionsMovement", [&] { return !w.MovementGroupBox->isHidden(); }},
        {"OptionsStatusBars", [&] { return !w.Panels().statusboxes; }},
        {"OptionsStatsPanel", [&] { return w.TabPanel3->isHidden(); }},
    };
    for (const auto &step : steps) {
        Trigger(w, step.item);
        QTRY_VERIFY2(step.done(), step.item);
        QTRY_VERIFY2(ShowsItsEnd(field), step.item);
    }
    for (const QSize size : {QSize(1100, 800), QSize(1000, 900), QSize(1000, 800)}) {
        resizeTo(size.width(), size.height());
        QTRY_VERIFY2(ShowsItsEnd(field), qPrintable(QStringLiteral("%1x%2").arg(size.width()).arg(size.height())));
    }

    // A larger font, chosen in the font window.
    ChooseSize(w, QString::number(field->font().pointSize() + 9));
    QTRY_VERIFY(!w.fontWin);
    QTRY_VERIFY(ShowsItsEnd(field));
}

void TestLayout::fontWindowKeepsThePaneAtItsEnd_data()
{
    QTest::addColumn<QString>("pane");
    QTest::addColumn<QString>("size");
    for (const char *pane : kEndPanes)
        for (const char *size : {"8", "14", "28"})
            QTest::addRow("%s at %s pt", pane, size) << pane << size;
}

// Lines that each fit on one line of the pane, as most of the game's do: a pane that showed
// its last line shows it whole in the font chosen in the font window.
void TestLayout::fontWindowKeepsThePaneAtItsEnd()
{
    QFETCH(QString, pane);
    QFETCH(QString, size);
    QPlainTextEdit *field = filledPane(pane, [](int) { return QString(); });
    QVERIFY(field);
    MainWin &w = win();
    ChooseSize(w, size);
    QCOMPARE(field->font().pointSize(), size.toInt());
    // What the pane itself has queued runs first, before anything is painted, as on an X11
    // desktop (there a paint comes later than here): the pane shows its end without a paint's
    // help, and still after the paints.
    QCoreApplication::sendPostedEvents(field);
    QVERIFY(ShowsItsEnd(field));
    QTRY_VERIFY(!w.fontWin);
    QTRY_VERIFY(ShowsItsEnd(field));
}

void TestLayout::fontChangeKeepsEveryPaneAtItsEnd_data()
{
    QTest::addColumn<QString>("size");
    QTest::addColumn<QString>("inFront");   // the pane whose page is in front at the change
    for (const char *size : {"14", "28", "8"})
        for (const char *pane : {"MainEditField", "ScrollbackEditField"})
            QTest::addRow("%s pt, %s in front", size, pane) << size << pane;
}

// Every pane at its end, one of them in front, the others on pages behind it: after a font
// change each shows its last line whole as the player comes to it.
void TestLayout::fontChangeKeepsEveryPaneAtItsEnd()
{
    QFETCH(QString, size);
    QFETCH(QString, inFront);
    openWith({false, false, false}, 800);
    MainWin &w = win();
    QList<QPlainTextEdit *> panes;
    for (const char *name : kEndPanes) {
        auto *pane = w.findChild<QPlainTextEdit *>(QLatin1String(name));
        QVERIFY(pane);
        MainWinFixture::ShowPageOf(w, pane);
        for (int i = 0; i < 120; ++i)
            Fill(w, QLatin1String(name), QStringLiteral("Line %1 of %2").arg(i).arg(QLatin1String(name)));
        Fill(w, QLatin1String(name), QStringLiteral("The last line."));
        QTRY_VERIFY2(ShowsItsEnd(pane), name);
        panes.append(pane);
    }
    // More of the game arrives while only one page is in front: the panes behind hold it.
    MainWinFixture::ShowPageOf(w, w.findChild<QPlainTextEdit *>(inFront));
    w.status = Status::InGame;
    w.scrollback_receive = true;
    QByteArray walk;
    for (int i = 0; i < 60; ++i)
        walk += "Game line " + QByteArray::number(i) + QByteArray(" and more").repeated(i % 3 * 12) + "\r\n";
    w.ReceiveBytes(walk + "The very last line.\r\n");
    ChooseSize(w, size);
    QTRY_VERIFY(!w.fontWin);
    for (QPlainTextEdit *pane : std::as_const(panes)) {
        MainWinFixture::ShowPageOf(w, pane);
        QCOMPARE(pane->font().pointSize(), size.toInt());
        QTRY_VERIFY2(ShowsItsEnd(pane), qPrintable(pane->objectName()));
    }
}

void TestLayout::dumpedScrollbackShowsItsEnd_data()
{
    QTest::addColumn<bool>("inFront");   // the scrollback page in front as the text is dumped
    QTest::newRow("in front") << true;
    QTest::newRow("behind") << false;
}

// Options > Dump Scrollback puts the main pane's text into the scrollback pane, which shows
// its end as it does after any new text, and keeps it through a font change.
void TestLayout::dumpedScrollbackShowsItsEnd()
{
    QFETCH(bool, inFront);
    QPlainTextEdit *main = filledPane(QStringLiteral("MainEditField"), [](int) { return QString(); });
    QVERIFY(main);
    MainWin &w = win();
    QPlainTextEdit *scrollback = w.ScrollbackEditField;
    if (inFront)
        MainWinFixture::ShowPageOf(w, scrollback);
    Trigger(w, "OptionsDumpScrollback");
    QTRY_VERIFY(scrollback->toPlainText().contains(QLatin1String("The last line.")));
    MainWinFixture::ShowPageOf(w, scrollback);
    QTRY_VERIFY(ShowsItsEnd(scrollback));
    ChooseSize(w, QStringLiteral("28"));
    QTRY_VERIFY(!w.fontWin);
    QTRY_VERIFY(ShowsItsEnd(scrollback));
}

// A location report whose description runs past the pane's foot shows the location's name,
// its first line, at every font size; the player scrolls down for the rest.
void TestLayout::locationReportShowsItsFirstLine()
{
    openWith({false, false, false}, 800);
    MainWin &w = win();
    QVERIFY(f->connectInGame());
    for (const char *size : {"14", "28"}) {
        ChooseSize(w, QLatin1String(size));
        QTRY_VERIFY(!w.fontWin);
        // The report comes while another page is in front, and again while the pane is in view.
        for (int page : {2, 0}) {
            w.TabPanel1->setCurrentIndex(page);
            const QString name = QStringLiteral("Tau Ridge %1/%2").arg(QLatin1String(size)).arg(page);
            QList<QByteArray> lines{QStringLiteral("<s-new-loc name='%1' loc-num='7' n='1'>A windswept plain.").arg(name).toLatin1()};
            for (int i = 0; i < 12; ++i)
                lines << QStringLiteral("Line %1 of a long description of the plain.").arg(i).toLatin1();
            lines << "The end.</s-new-loc>" << "<s-no-op/>";
            f->server->sendLines(lines);
            QTRY_VERIFY(f->server->received().contains("<c-no-op/>"));
            f->server->clearReceived();
            QTRY_COMPARE(w.TabPanel1->currentIndex(), 0);
            QTRY_VERIFY(w.LocationEditField->isVisible());
            QVERIFY(w.LocationEditField->toPlainText().startsWith(name));
            // The pane's text runs past its foot, and whatever scrolling was due has run.
            QCoreApplication::processEvents();
            QScrollBar *bar = w.LocationEditField->verticalScrollBar();
            QVERIFY(bar->maximum() > 0);
            QCOMPARE(bar->value(), 0);
            QTextCursor first(w.LocationEditField->document());
            QVERIFY(w.LocationEditField->viewport()->rect().contains(w.LocationEditField->cursorRect(first)));
        }
    }
}

QTEST_MAIN(TestLayout)
#include "tst_layout.moc"
