// The main window's form: every control's name, class, page and place, at the form's
// size and after the window grows, and the window's own limits.
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include "mainwindow/FormWidgets.h"
#include "support/MainWinFixture.h"

namespace {
// The control's rectangle measured from the content area's top-left corner.
QRect InContent(MainWin &w, QWidget *c)
{
    // Measuring from the content area, however deeply the control is nested in tab pages, gives
    // every table rectangle the same origin.
    return QRect(c->mapTo(w.Content, QPoint(0, 0)), c->size());
}

// "TabPanelN:page" of the nearest tab page holding the control, "" for the window.
QString PageOf(QWidget *c)
{
    // A tab page is a widget whose parent is the QStackedWidget inside a QTabWidget; the walk
    // stops at the nearest one and numbers pages from 1, so a control on TabPanel5's first page
    // gives "TabPanel5:1".
    for (QWidget *p = c->parentWidget(); p; p = p->parentWidget()) {
        auto *stack = qobject_cast<QStackedWidget *>(p->parentWidget());
        auto *tab = stack ? qobject_cast<QTabWidget *>(stack->parentWidget()) : nullptr;
        if (tab)
            return tab->objectName() + QLatin1Char(':') + QString::number(tab->indexOf(p) + 1);
    }
    return QString();
}

// Turns every tab panel that holds the control to the control's page.
void ShowPageOf(QWidget *c)
{
    // Unlike PageOf, the walk goes on after the nearest page, so nested panels are all turned: the
    // lights need TabPanel3 on page 2 and TabPanel2 on page 1.
    for (QWidget *p = c->parentWidget(); p; p = p->parentWidget()) {
        auto *stack = qobject_cast<QStackedWidget *>(p->parentWidget());
        if (auto *tab = stack ? qobject_cast<QTabWidget *>(stack->parentWidget()) : nullptr)
            tab->setCurrentWidget(p);
    }
    // Lets the page switch and its layout settle before the rectangles are measured.
    QCoreApplication::processEvents();
}

QWidget *Control(MainWin &w, const QString &name)
{
    // The lights all share the objectName "Twinkle", so "Twinkle3" is looked up as index 3 in
    // Twinkle; an index out of range gives null, which the caller's QVERIFY2 reports.
    if (name.startsWith(QLatin1String("Twinkle")))
        return w.Twinkle.value(name.mid(7).toInt());
    return w.findChild<QWidget *>(name);
}
}

class TestForm : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void cleanupTestCase();
    void controls_data();
    void controls();
    void everyControlIsInTheTable();
    void windowLimitsAndNoClose();
    void createdValues();
    void timersAsMade();
    void pageTurnShowsOnlyThatPage();
    void confirmationAsksThroughPrompts();

private:
    // Kept as a pointer so one window can outlive a single test and serve every row of controls.
    MainWinFixture *f = nullptr;
    // Dereferences f->win, so it can only be used after init has made a fixture.
    MainWin &win() { return *f->win; }
};

namespace {
// Inside init and cleanup this names the test function, so it holds for every data row of
// controls.
bool InControls() { return QByteArrayView(QTest::currentTestFunction()) == "controls"; }
}

void TestForm::init()
{
    // The form as made: start-up would apply the layout modes. The rows of `controls` share
    // one window, each putting it back to the form's size when it ends; every other test
    // takes a window of its own.
    if (f && InControls()) {
        // Only the size is put back; the page shown stays from the last row, and each row turns
        // its own page with ShowPageOf.
        win().SetContentSize(1000, 762);
        QTRY_COMPARE(win().ContentSize(), QSize(1000, 762));
        return;
    }
    // Reached for every test other than controls and for the first controls row; deleting a null f
    // does nothing.
    delete f;
    f = new MainWinFixture;
    f->make();
    win().show();
    win().SetContentSize(1000, 762);
    // The window must be exposed before its geometry can be trusted, and the resize then lands
    // asynchronously, hence the QTRY.
    QVERIFY(QTest::qWaitForWindowExposed(&win()));
    QTRY_COMPARE(win().ContentSize(), QSize(1000, 762));
}

void TestForm::cleanup()
{
    // A row that failed may have left the window anywhere: the next one starts afresh.
    if (InControls() && !QTest::currentTestFailed())
        return;
    // A failed controls row or any other test drops its window, so the next test makes a new one.
    delete f;
    f = nullptr;
}

void TestForm::cleanupTestCase()
{
    // On success, cleanup keeps the last controls row's window, so it is deleted here.
    delete f;
    f = nullptr;
}

// grows: W wider, H taller, X moves right, Y moves down when the window grows.
void TestForm::controls_data()
{
    QTest::addColumn<QString>("cls");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QRect>("form");
    QTest::addColumn<QString>("grows");
    // The row's tag is the control's name; controls() reads it back with currentDataTag to find
    // the control.
    auto row = [](const char *name, const char *cls, const char *page, int x, int y, int w, int h, const char *grows) {
        QTest::newRow(name) << QString::fromLatin1(cls) << QString::fromLatin1(page) << QRect(x, y, w, h)
                            << QString::fromLatin1(grows);
    };
    row("TabPanel5", "QTabWidget", "", 12, 5, 199, 212, "");
    row("LocationListBox", "ListBox", "TabPanel5:1", 24, 37, 174, 165, "");
    row("TabPanel1", "QTabWidget", "", 219, 5, 567, 212, "W");
    row("RoomNameBevelButton", "QPushButton", "TabPanel1:1", 469, 191, 303, 18, "W");
    row("InfoBevelButton", "QPushButton", "TabPanel1:1", 323, 191, 146, 18, "");
    row("PlayersBevelButton", "QPushButton", "TabPanel1:1", 230, 191, 93, 18, "");
    row("LocationEditField", "QPlainTextEdit", "TabPanel1:1", 230, 37, 542, 148, "W");
    row("ExamineCanvas", "Canvas", "TabPanel1:2", 234, 68, 80, 96, "");
    row("ExamineEditField", "QPlainTextEdit", "TabPanel1:2", 326, 68, 444, 133, "W");
    row("ExamineBevelButton", "FramedPlate", "TabPanel1:2", 234, 39, 536, 20, "W");
    row("SpynetBevelButton", "FramedPlate", "TabPanel1:3", 234, 39, 536, 20, "W");
    row("SpynetCanvas", "Canvas", "TabPanel1:3", 234, 68, 80, 96, "");
    row("SpynetEditField", "QPlainTextEdit", "TabPanel1:3", 326, 68, 444, 134, "W");
    row("CommodCanvas", "Canvas", "TabPanel1:4", 230, 72, 100, 60, "");
    row("ExchangeListBox", "ListBox", "TabPanel1:4", 506, 37, 268, 165, "W");
    row("BuyPushButton", "QPushButton", "TabPanel1:4", 230, 177, 63, 25, "");
    row("SellPushButton", "QPushButton", "TabPanel1:4", 299, 177, 63, 25, "");
    row("PricePushButton", "QPushButton", "TabPanel1:4", 368, 177, 129, 25, "");
    row("CommodityStaticText", "QLabel", "TabPanel1:4", 335, 69, 162, 20, "");
    row("SellStaticText", "QLabel", "TabPanel1:4", 335, 116, 162, 20, "");
    row("BuyStaticText", "QLabel", "TabPanel1:4", 335, 138, 162, 20, "");
    row("StockStaticText", "QLabel", "TabPanel1:4", 335, 90, 162, 20, "");
    row("ExchangeNameBevelButton", "FramedPlate", "TabPanel1:4", 228, 35, 277, 20, "");
    row("BasePriceStaticText", "QLabel", "TabPanel1:4", 230, 136, 100, 22, "");
    row("TightBeamCanvas", "Canvas", "TabPanel1:5", 234, 68, 80, 96, "");
    row("TightBeamEditField", "QPlainTextEdit", "TabPanel1:5", 326, 68, 444, 134, "W");
    row("TightBeamBevelButton", "FramedPlate", "TabPanel1:5", 234, 39, 536, 20, "W");
    row("EndTBPushButton", "QPushButton", "TabPanel1:5", 234, 173, 80, 27, "");
    row("PriceCheckListBox", "ListBox", "TabPanel1:6", 379, 37, 393, 165, "W");
    row("PremPricesPushButton", "QPushButton", "TabPanel1:6", 229, 177, 139, 25, "");
    row("StaticText1", "QLabel", "TabPanel1:6", 229, 36, 135, 20, "");
    row("StaticText2", "QLabel", "TabPanel1:6", 229, 80, 135, 20, "");
    row("StaticText3", "QLabel", "TabPanel1:6", 229, 126, 135, 20, "");
    row("PremDisplayPopupMenu", "QComboBox", "TabPanel1:6", 229, 57, 135, 20, "");
    row("PremGroupPopupMenu", "QComboBox", "TabPanel1:6", 229, 101, 135, 20, "");
    row("PremCommodComboBox", "QComboBox", "TabPanel1:6", 230, 149, 135, 20, "");
    row("TabPanel6", "QTabWidget", "", 799, 5, 192, 212, "X");
    row("LocMapCanvas", "Canvas", "TabPanel6:1", 806, 33, 176, 176, "X");
    // PlanetStaticText sits at y -42, above the content area's top edge, and does not move when
    // the window grows.
    row("PlanetStaticText", "QLabel", "", 871, -42, 114, 24, "");
    row("TabPanel4", "QTabWidget", "", 802, 227, 184, 317, "XH");
    row("PlayerListBox", "ListBox", "TabPanel4:1", 818, 263, 151, 260, "XH");
    row("FriendsListBox", "ListBox", "TabPanel4:2", 818, 263, 151, 264, "XH");
    row("MovementGroupBox", "QGroupBox", "", 801, 559, 184, 165, "XY");
    row("NorthwestBevelButton", "QPushButton", "", 848, 590, 28, 28, "XY");
    row("NorthBevelButton", "QPushButton", "", 879, 590, 28, 28, "XY");
    row("NortheastBevelButton", "QPushButton", "", 909, 590, 28, 28, "XY");
    row("WestBevelButton", "QPushButton", "", 848, 621, 28, 28, "XY");
    row("BoardBevelButton", "QPushButton", "", 879, 621, 28, 28, "XY");
    row("EastBevelButton", "QPushButton", "", 910, 621, 28, 28, "XY");
    row("SouthwestBevelButton", "QPushButton", "", 848, 652, 28, 28, "XY");
    row("SouthBevelButton", "QPushButton", "", 879, 652, 28, 28, "XY");
    row("SoutheastBevelButton", "QPushButton", "", 909, 652, 28, 28, "XY");
    row("CommandBevelButton", "QPushButton", "", 848, 683, 89, 25, "XY");
    row("UpBevelButton", "QPushButton", "", 812, 590, 30, 59, "XY");
    row("DownBevelButton", "QPushButton", "", 943, 590, 30, 59, "XY");
    row("InBevelButton", "QPushButton", "", 812, 653, 30, 56, "XY");
    row("OutBevelButton", "QPushButton", "", 943, 652, 30, 57, "XY");
    row("TabPanel2", "QTabWidget", "", 14, 225, 776, 499, "WH");
    row("InputEditField", "QLineEdit", "TabPanel2:1", 224, 685, 550, 23, "WY");
    row("MainEditField", "QPlainTextEdit", "TabPanel2:1", 224, 275, 550, 403, "WH");
    // TabPanel3 is itself on TabPanel2's first page, so its own pages are nested two tab panels
    // deep.
    row("TabPanel3", "QTabWidget", "TabPanel2:1", 23, 255, 188, 453, "H");
    row("InfraListBox", "ListBox", "TabPanel2:2", 24, 258, 186, 301, "H");
    row("MainMapCanvas", "Canvas", "TabPanel2:2", 224, 258, 530, 433, "WH");
    row("SubEditField", "QPlainTextEdit", "TabPanel2:2", 24, 571, 186, 141, "Y");
    row("ScrollBar1", "QScrollBar", "TabPanel2:2", 222, 696, 535, 15, "WY");
    row("ScrollBar2", "QScrollBar", "TabPanel2:2", 759, 256, 15, 435, "XH");
    row("StoryEditField", "QPlainTextEdit", "TabPanel2:3", 26, 258, 750, 451, "WH");
    row("ScrollbackEditField", "QPlainTextEdit", "TabPanel2:4", 26, 258, 750, 451, "WH");
    row("PlayerCanvas", "Canvas", "TabPanel3:1", 74, 295, 80, 96, "");
    row("AvatarStatsListBox", "ListBox", "TabPanel3:1", 33, 447, 162, 147, "");
    row("RankStaticText", "FramedCaption", "TabPanel3:1", 37, 424, 156, 25, "");
    row("NameStaticText", "QLabel", "TabPanel3:1", 37, 398, 156, 25, "");
    row("StaminaGroupBox", "QGroupBox", "TabPanel3:1", 32, 606, 166, 50, "");
    row("StaminaProgressBar", "QProgressBar", "TabPanel3:1", 42, 631, 151, 15, "");
    row("ShipCanvas", "Canvas", "TabPanel3:2", 42, 293, 148, 96, "");
    row("Placard1", "QFrame", "TabPanel3:2", 40, 399, 148, 20, "");
    row("ShipTypeStaticText", "FramedCaption", "TabPanel3:2", 35, 423, 165, 30, "");
    row("FuelGroupBox", "QGroupBox", "TabPanel3:2", 31, 623, 169, 46, "");
    row("FuelProgressBar", "QProgressBar", "TabPanel3:2", 39, 647, 155, 15, "");
    row("ShipStatsListBox", "ListBox", "TabPanel3:2", 31, 454, 170, 162, "");
    // Ten lights 14 pixels apart: Twinkle0 at x 45, Twinkle9 at 45 + 14·9 = 171.
    for (int i = 0; i < 10; ++i)
        row(qPrintable(QStringLiteral("Twinkle%1").arg(i)), "RectangleShape", "TabPanel3:2", 45 + 14 * i, 404, 10, 10, "");
    row("StatusBevelButton1", "QPushButton", "", 14, 730, 139, 25, "Y");
    row("StatusBevelButton2", "QPushButton", "", 157, 730, 139, 25, "Y");
    row("StatusBevelButton3", "QPushButton", "", 302, 730, 139, 25, "Y");
    row("StatusBevelButton4", "QPushButton", "", 445, 730, 540, 25, "WY");
}

void TestForm::controls()
{
    QFETCH(QString, cls);
    QFETCH(QString, page);
    QFETCH(QRect, form);
    QFETCH(QString, grows);
    const QString name = QString::fromLatin1(QTest::currentDataTag());
    QWidget *c = Control(win(), name);
    QVERIFY2(c, qPrintable(name));
    QCOMPARE(QString::fromLatin1(c->metaObject()->className()), cls);
    // Each light's objectName is "Twinkle", without its index.
    QCOMPARE(c->objectName(), name.startsWith(QLatin1String("Twinkle")) ? QStringLiteral("Twinkle") : name);
    QCOMPARE(PageOf(c), page);

    ShowPageOf(c);
    QTRY_COMPARE(InContent(win(), c), form);

    // Growing by 400 by 138 gives a 1400 by 900 content area. For TabPanel4 ("XH"),
    // (802,227,184,317) becomes (1202,227,184,455).
    const int dw = 400, dh = 138;
    win().SetContentSize(1000 + dw, 762 + dh);
    QTRY_COMPARE(win().ContentSize(), QSize(1400, 900));
    const QRect grown(form.x() + (grows.contains('X') ? dw : 0), form.y() + (grows.contains('Y') ? dh : 0),
                      form.width() + (grows.contains('W') ? dw : 0), form.height() + (grows.contains('H') ? dh : 0));
    // Turns the page again after the resize, before the grown rectangle is measured.
    ShowPageOf(c);
    QTRY_COMPARE(InContent(win(), c), grown);

    // And back: the locks keep their distances both ways.
    win().SetContentSize(1000, 762);
    // Checks that shrinking back returns the control to its form rectangle.
    ShowPageOf(c);
    QTRY_COMPARE(InContent(win(), c), form);
}

void TestForm::everyControlIsInTheTable()
{
    // 84 named controls and ten lights on screen (tab pages and Qt's own parts aside):
    // a control added or dropped without its row shows here.
    int named = 0;
    // findChildren searches the whole tree, including controls on pages not shown.
    const auto widgets = win().Content->findChildren<QWidget *>();
    for (QWidget *w : widgets) {
        const QString n = w->objectName();
        // Skips unnamed widgets, Qt's own "qt_" widgets, tab pages whose names contain "Page", and
        // the tab bars' children; the ten lights, all named "Twinkle", are counted.
        if (n.isEmpty() || n.startsWith(QLatin1String("qt_")) || n.contains(QLatin1String("Page"))
            || qobject_cast<QTabBar *>(w->parentWidget()))
            continue;
        ++named;
    }
    QCOMPARE(win().Twinkle.size(), 10);
    QCOMPARE(named, 94);
}

void TestForm::windowLimitsAndNoClose()
{
    // A resize far below the limit leaves the content at its 750 by 600 minimum.
    win().resize(100, 100);
    QTRY_COMPARE(win().ContentSize(), QSize(750, 600));
    QVERIFY(!win().windowFlags().testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(win().windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(win().windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
}

void TestForm::createdValues()
{
    // The caption includes a trailing space.
    QCOMPARE(win().ExamineBevelButton->text(), QStringLiteral("Examine "));
    QCOMPARE(win().PremDisplayPopupMenu->currentText(), QStringLiteral("Both"));
    QCOMPARE(win().PremGroupPopupMenu->count(), 6);
    QCOMPARE(win().PremGroupPopupMenu->currentText(), QStringLiteral("Agricultural"));
    QVERIFY(win().PremCommodComboBox->isEditable());
    QCOMPARE(win().PremCommodComboBox->count(), 0);
    QCOMPARE(win().BoardBevelButton->text(), QStringLiteral("B"));
    QVERIFY(win().BoardBevelButton->font().bold());
    QVERIFY(win().BoardBevelButton->icon().isNull());
    for (QPushButton *b : {win().NorthBevelButton, win().NortheastBevelButton, win().EastBevelButton,
                           win().SoutheastBevelButton, win().SouthBevelButton, win().SouthwestBevelButton,
                           win().WestBevelButton, win().NorthwestBevelButton}) {
        QVERIFY2(!b->icon().isNull(), qPrintable(b->objectName()));
        QVERIFY(b->text().isEmpty());
    }
    QVERIFY(!win().Placard1->isEnabled());
    // The lights' timer runs from the moment a window is made, and the shown one has run the
    // event loop: look at the lights of one just made, before any tick can come.
    MainWin fresh(f->fakes.platform(f->folder.path()));
    // Before any tick, every light is filled with (192,192,192).
    for (RectangleShape *light : fresh.Twinkle)
        QCOMPARE(light->FillColor, QColor(192, 192, 192));
    QCOMPARE(win().ExchangeListBox->columnCount(), 4);
    QVERIFY(!win().ExchangeListBox->isHeaderHidden());
    QCOMPARE(win().PriceCheckListBox->columnCount(), 5);
    QVERIFY(win().LocationListBox->isHeaderHidden());
    QCOMPARE(win().AvatarStatsListBox->columnCount(), 2);
    // Plain text everywhere a label shows server text.
    QCOMPARE(win().CommodityStaticText->textFormat(), Qt::PlainText);
    // The caption plates are labels: they never take the keyboard focus.
    QCOMPARE(win().StatusBevelButton1->focusPolicy(), Qt::NoFocus);
    QCOMPARE(win().NorthBevelButton->focusPolicy(), Qt::NoFocus);
}

void TestForm::timersAsMade()
{
    // Shown, the window may have been activated, which starts the key poll; look at one just made.
    MainWin fresh(f->fakes.platform(f->folder.path()));
    // Of the seven timers, only the lights' timer runs as a window is made; the other six wait for
    // a start.
    struct Expect { QTimer *timer; int ms; bool running; };
    const Expect timers[] = {
        {fresh.TwinkleTimer, 100, true}, {fresh.NumPadDelay, 1500, false}, {fresh.VoteDelay, 1000, false},
        {fresh.SoundTimer, 3000, false}, {fresh.CharsTimer, 20000, false}, {fresh.WaitTimer, 500, false},
        {fresh.KeyTimer, 50, false},
    };
    for (const Expect &e : timers) {
        QVERIFY(e.timer);
        QCOMPARE(e.timer->interval(), e.ms);
        QCOMPARE(e.timer->isActive(), e.running);
    }
    QVERIFY(!fresh.TwinkleTimer->isSingleShot());
}

void TestForm::pageTurnShowsOnlyThatPage()
{
    // Index 1 is TabPanel1's second page, "TabPanel1:2", so first-page controls hide and Examine's
    // show.
    win().TabPanel1->setCurrentIndex(1);
    QCoreApplication::processEvents();
    for (QWidget *hidden : std::initializer_list<QWidget *>{win().LocationEditField, win().RoomNameBevelButton,
                                                           win().InfoBevelButton, win().PlayersBevelButton})
        QVERIFY(!hidden->isVisible());
    for (QWidget *shown : std::initializer_list<QWidget *>{win().ExamineCanvas, win().ExamineEditField, win().ExamineBevelButton})
        QVERIFY(shown->isVisible());
    // The lights show only with the Spaceship page.
    QVERIFY(!win().Twinkle[0]->isVisible());
    // Turning TabPanel3 to its second page, where the lights are, makes them visible.
    win().TabPanel3->setCurrentIndex(1);
    QCoreApplication::processEvents();
    QVERIFY(win().Twinkle[0]->isVisible());
}

void TestForm::confirmationAsksThroughPrompts()
{
    // The answers are used in order, one per call: the first call gets true, the second false.
    f->fakes.prompts->doDontAnswers = {true, false};
    const QString q = QStringLiteral("Set map color to match the background color?");
    QVERIFY(win().doDontMsgDlg(q, QStringLiteral("Set")));
    QVERIFY(!win().doDontMsgDlg(q, QStringLiteral("Set")));
    // Each question is recorded as the question and the button text joined by '|', once per call.
    QCOMPARE(f->fakes.prompts->questions, QStringList(2, q + QStringLiteral("|Set")));
}

QTEST_MAIN(TestForm)
#include "tst_form.moc"
