// The console lights: their tick, the Console Lights command, the layout and a lost
// connection starting and stopping them.
#include <QSet>
#include <QTabWidget>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

#include "mainwindow/FormWidgets.h"
#include "settings/PanelOptions.h"
#include "support/MainWinFixture.h"

namespace {
const QColor Grey(192, 192, 192);

QList<QColor> Colours(MainWin &w)
{
    QList<QColor> colours;
    for (RectangleShape *light : w.Twinkle)
        colours << light->FillColor;
    return colours;
}

bool AllGrey(MainWin &w)
{
    return Colours(w) == QList<QColor>(10, Grey);
}
}

class TestConsoleLights : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void ticksUseOnlyTheFourColours();
    void flickerWhileOnGreyWhenOff();
    void panelHiddenFreezesLights();
    void lostConnectionTurnsThemGrey();

private:
    MainWinFixture *f = nullptr;
    MainWin &win() { return *f->win; }
};

void TestConsoleLights::init()
{
    f = new MainWinFixture;
    MainWin &w = f->make();
    w.Panels().statspanel = true;
    w.Panels().statusboxes = true;
    w.SetContentSize(1000, 800);   // tall enough for the stats panel from the start
    w.Event_Open();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.TabPanel3->setCurrentIndex(1);
}

void TestConsoleLights::cleanup()
{
    delete f;
    f = nullptr;
}

void TestConsoleLights::ticksUseOnlyTheFourColours()
{
    MainWin &w = win();
    w.Random.seed(7);
    const QSet<QRgb> allowed = {Grey.rgb(), qRgb(255, 0, 0), qRgb(255, 255, 0), qRgb(0, 255, 0), qRgb(0, 0, 255)};
    QSet<QRgb> seen;
    QSet<int> changedLights;
    int unchangedTicks = 0;
    for (int tick = 0; tick < 3000; ++tick) {
        const QList<QColor> before = Colours(w);
        w.TwinkleTimer_Action();
        const QList<QColor> after = Colours(w);
        int changed = 0;
        for (int i = 0; i < 10; ++i) {
            QVERIFY(allowed.contains(after[i].rgb()));
            seen.insert(after[i].rgb());
            if (after[i] != before[i]) {
                ++changed;
                changedLights.insert(i);
            }
        }
        QVERIFY(changed <= 1);   // at most one light a tick
        unchangedTicks += changed == 0;
    }
    QCOMPARE(changedLights.size(), 10);
    QVERIFY(seen.contains(qRgb(255, 0, 0)) && seen.contains(qRgb(255, 255, 0)) && seen.contains(qRgb(0, 255, 0))
            && seen.contains(qRgb(0, 0, 255)));
    // Two codes of six keep the light, and a light may be given the colour it has: at least a third.
    QVERIFY(unchangedTicks > 3000 / 3 - 150);
}

void TestConsoleLights::flickerWhileOnGreyWhenOff()
{
    MainWin &w = win();
    // "Console Lights" off from start-up: the layout has stopped the timer; nothing changes.
    QVERIFY(!w.Panels().Twinkles);
    QVERIFY(!w.TwinkleTimer->isActive());
    QVERIFY(AllGrey(w));

    w._OptionsConsoleLights_Action();
    QVERIFY(w.Panels().Twinkles);
    QVERIFY(w.TwinkleTimer->isActive());
    QTRY_VERIFY(!AllGrey(w));   // the running timer changes them

    w._OptionsConsoleLights_Action();
    QVERIFY(!w.Panels().Twinkles);
    QVERIFY(!w.TwinkleTimer->isActive());
    QVERIFY(AllGrey(w));

    // On again while offline: the flicker starts from grey.
    QCOMPARE(w.status, 18);
    w._OptionsConsoleLights_Action();
    QVERIFY(w.TwinkleTimer->isActive());
}

void TestConsoleLights::panelHiddenFreezesLights()
{
    MainWin &w = win();
    w._OptionsConsoleLights_Action();
    for (int i = 0; i < 50; ++i)
        w.TwinkleTimer_Action();
    w._OptionsStatsPanel_Action();   // off
    QVERIFY(!w.TwinkleTimer->isActive());
    const QList<QColor> frozen = Colours(w);
    QVERIFY(frozen != QList<QColor>(10, Grey));
    QCoreApplication::processEvents();
    QCOMPARE(Colours(w), frozen);
    w._OptionsStatsPanel_Action();   // on again, the window tall enough
    QVERIFY(w.TwinkleTimer->isActive());

    // With "Console Lights" off the panel's return leaves them still.
    w._OptionsConsoleLights_Action();
    w._OptionsStatsPanel_Action();
    w._OptionsStatsPanel_Action();
    QVERIFY(!w.TwinkleTimer->isActive());
}

void TestConsoleLights::lostConnectionTurnsThemGrey()
{
    MainWin &w = win();
    QVERIFY(f->connectInGame());
    w._OptionsConsoleLights_Action();
    for (int i = 0; i < 50; ++i)
        w.TwinkleTimer_Action();
    QVERIFY(!AllGrey(w));
    f->server->closeClient();
    QTRY_COMPARE(w.status, 18);
    QVERIFY(!w.TwinkleTimer->isActive());
    QVERIFY(AllGrey(w));
    // A later resize with the panel shown starts them again, offline as the client is.
    w.SetContentSize(1000, 820);
    QTRY_VERIFY(w.TwinkleTimer->isActive());
}

QTEST_MAIN(TestConsoleLights)
#include "tst_consolelights.moc"
