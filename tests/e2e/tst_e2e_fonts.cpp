// A font chosen in Options > Fonts, in the real program at a desktop: a pane that showed its
// last line shows it whole in the new font, as it does after new text.
#include "E2eSupport.h"

namespace {
// A line that starts with "[" takes the fifth comms colour: 5 is magenta.

QByteArray Settings()
{
    QByteArray settings = PreparedSettings();
    settings.replace("<init-file>\r\n\r\n", "<init-file>\r\n\r\n   <comms colours='00005'/>\r\n"
                                            "   <font name='System' color='0,0,0' style='Normal' size='12'/>\r\n");
    return settings;
}

// How many rows of the screen the last line's colour spans, from its first row to its last.
int InkHeight(const QImage &screen)
{
    int first = -1, last = -1;
    for (int y = 0; y < screen.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(screen.constScanLine(y));
        // Small sizes draw the strokes smoothed into the white around them.
        const auto inked = [](QRgb pixel) { return qRed(pixel) > 180 && qBlue(pixel) > 180 && qGreen(pixel) < 100; };
        if (std::count_if(line, line + screen.width(), inked) < 3)
            continue;
        if (first < 0)
            first = y;
        last = y;
    }
    return first < 0 ? 0 : last - first + 1;
}
}

class TestEndToEndFonts : public QObject {
    Q_OBJECT
    PortLock portLock;
private Q_SLOTS:
    void initTestCase() { QVERIFY2(portLock.take(), "another run kept the game's port for four minutes"); }
    void paneShowsItsEndInTheNewFont();
};

void TestEndToEndFonts::paneShowsItsEndInTheNewFont()
{
    GameRun play;
    const QString failed = play.start(Settings());
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
    Xdo &xdo = play.run.xdo;

    // More lines than the pane holds at any size, each on a line of its own, as most of the
    // game's are; the last one stands out by its colour and reaches from the top of its line
    // to the foot.
    QByteArray lines;
    for (int i = 0; i < 150; ++i)
        lines += "Line " + QByteArray::number(i) + "\r\n";
    lines += "[|||||||||||||||||||||||||||||||||||]\r\n<s-no-op/>\r\n";
    play.game.send(lines);
    QVERIFY(play.game.waitFor("<c-no-op/>\r\n"));
    QVERIFY2(QTest::qWaitFor([&] { return InkHeight(play.run.x.screen()) > 0; }, 30000),
             "the last line never showed");

    for (const char *size : {"28", "14", "8"}) {
        // Options > Fonts: the fifth item.
        const QString fonts = xdo.fromMenu(play.main, QStringLiteral("alt+o"), 4, QStringLiteral("^Window Fonts$"));
        QVERIFY2(!fonts.isEmpty(), qPrintable(xdo.failure));
        QVERIFY2(xdo.hasKeyboard(fonts), "the font window never took the keyboard");
        xdo.click(fonts, QPoint(296 + 35, 36 + 12));   // the size
        xdo.keys({QStringLiteral("ctrl+a")});
        xdo.type(QLatin1String(size));
        xdo.keys({QStringLiteral("Return")});   // OK
        QVERIFY2(QTest::qWaitFor([&] {
            return xdo.run({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                            QStringLiteral("^Window Fonts$")}).isEmpty();
        }, 30000),
                 "the font window stayed open");
        // The last line in view, whole: its brackets nearly as tall as the font's size in
        // pixels (at 96 dots an inch).
        const int least = QByteArray(size).toInt() * 96 / 72 * 3 / 4;
        int height = 0;
        const bool whole = QTest::qWaitFor([&] {
            height = InkHeight(play.run.x.screen());
            return height >= least;
        }, Scaled(10000));
        QVERIFY2(whole, qPrintable(QStringLiteral("at %1 pt the last line shows %2 rows, %3 wanted")
                                       .arg(QLatin1String(size)).arg(height).arg(least)));
    }
}

QTEST_GUILESS_MAIN(TestEndToEndFonts)
#include "tst_e2e_fonts.moc"
