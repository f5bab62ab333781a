// The map of a new player in the real program: the first start draws the explored rooms as
// the tiles are drawn, Quit stores that colour, and the second start draws them the same.
#include "E2eSupport.h"

namespace {
// How many pixels of the screen have exactly this colour.
qsizetype CountColour(const QImage &screen, QRgb colour)
{
    qsizetype n = 0;
    for (int y = 0; y < screen.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(screen.constScanLine(y));
        n += std::count(line, line + screen.width(), colour);
    }
    return n;
}

// The current room's tile as drawn, untinted: red inside a black border.
constexpr QRgb kCurrentRoomRed = qRgb(204, 0, 0);
}

class TestMapColour : public QObject {
    Q_OBJECT
    PortLock portLock;
private Q_SLOTS:
    void initTestCase() { QVERIFY2(portLock.take(), "another run kept the game's port for four minutes"); }
    void newPlayerSeesTheMap();
};

void TestMapColour::newPlayerSeesTheMap()
{
    QByteArray settings;   // none at the first start
    for (const char *start : {"first start", "second start"}) {
        GameRun play;
        const QString failed = play.start(settings);
        QVERIFY2(failed.isEmpty(), qPrintable(QLatin1String(start) + QStringLiteral(": ") + failed));
        QVERIFY(play.explore(30));
        // The mini map, centred on the current room, shows its tile: 12 by 12 red pixels
        // less the 4 by 4 hole.
        QVERIFY2(QTest::qWaitFor([&] { return CountColour(play.run.x.screen(), kCurrentRoomRed) >= 128; }, 10000),
                 qPrintable(QLatin1String(start) + QStringLiteral(": the current room is not on the screen")));
        QVERIFY2(play.run.quit(play.main) >= 0, start);
        QFile init(play.run.data(QStringLiteral("init.xml")));
        QVERIFY(init.open(QIODevice::ReadOnly));
        settings = init.readAll();
        QVERIFY2(settings.contains("' map='204,204,204'/>\r\n"), settings.constData());
    }
}

QTEST_GUILESS_MAIN(TestMapColour)
#include "tst_e2e_mapcolour.moc"
