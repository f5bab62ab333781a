// A font chosen in Options > Fonts, in the real program at a desktop: a pane that showed its
// last line shows it whole in the new font, as it does after new text.
#include "E2eSupport.h"

namespace {
// A line that starts with "[" takes the fifth comms colour: 5 is magenta.

QByteArray Settings(const QByteArray &textColour = "0,0,0")
{
    QByteArray settings = PreparedSettings();
    settings.replace("<init-file>\r\n\r\n", "<init-file>\r\n\r\n   <comms colours='00005'/>\r\n"
                                            "   <font name='System' color='" + textColour + "' style='Normal' size='12'/>\r\n");
    return settings;
}

// Whether a pixel is of the magenta ink; small sizes draw the strokes smoothed into the
// white around them.
bool Inked(QRgb pixel)
{
    return qRed(pixel) > 180 && qBlue(pixel) > 180 && qGreen(pixel) < 100;
}

int InkedInRow(const QImage &screen, int y)
{
    const QRgb *line = reinterpret_cast<const QRgb *>(screen.constScanLine(y));
    return int(std::count_if(line, line + screen.width(), Inked));
}

// The lowest line of ink on the screen: how many rows it spans, and how far its ink stands
// right of the leftmost ink on the screen.
QPair<int, int> LowestInkedLine(const QImage &screen)
{
    const auto leftmost = [&](int from, int to) {
        int left = screen.width();
        for (int y = from; y <= to; ++y) {
            const QRgb *line = reinterpret_cast<const QRgb *>(screen.constScanLine(y));
            left = std::min(left, int(std::find_if(line, line + screen.width(), Inked) - line));
        }
        return left;
    };
    int y = screen.height() - 1;
    while (y >= 0 && InkedInRow(screen, y) < 3)
        --y;
    const int bottom = y;
    while (y >= 0 && InkedInRow(screen, y) >= 3)
        --y;
    return {bottom - y, leftmost(y + 1, bottom) - leftmost(0, screen.height() - 1)};
}

// Options > Fonts (the fifth item), the size typed in, and Return, which is OK; true once the
// window has gone.
bool ChooseSize(Xdo &xdo, const QString &main, const char *size)
{
    const QString fonts = xdo.fromMenu(main, QStringLiteral("alt+o"), 4, QStringLiteral("^Window Fonts$"));
    if (fonts.isEmpty() || !xdo.hasKeyboard(fonts))
        return false;
    xdo.click(fonts, QPoint(296 + 35, 36 + 12));   // the size
    xdo.keys({QStringLiteral("ctrl+a")});
    xdo.type(QLatin1String(size));
    xdo.keys({QStringLiteral("Return")});
    return QTest::qWaitFor([&] {
        return xdo.run({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                        QStringLiteral("^Window Fonts$")}).isEmpty();
    }, 30000);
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
    void scrollbackShowsItsEndInTheNewFont();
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
        QVERIFY2(ChooseSize(xdo, play.main, size), qPrintable(QStringLiteral("Options > Fonts failed; ") + xdo.failure));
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

void TestEndToEndFonts::scrollbackShowsItsEndInTheNewFont()
{
    // Every pane's text in magenta: with the scrollback page in front, the only ink of it.
    GameRun play;
    const QString failed = play.start(Settings("255,0,255"));
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
    Xdo &xdo = play.run.xdo;
    // Help > Display Server Stream: the seventh item.
    xdo.focus(play.main);
    QVERIFY2(xdo.popUp(QStringLiteral("alt+h")), "Alt+H opened no menu");
    xdo.keys({QStringLiteral("Down"), QStringLiteral("Down"), QStringLiteral("Down"), QStringLiteral("Down"),
              QStringLiteral("Down"), QStringLiteral("Down"), QStringLiteral("Return")});
    // The tabs below the location's panels.
    const QPoint mainTab(40, 257), scrollbackTab(215, 257);
    xdo.click(play.main, scrollbackTab);

    // The game's lines as they come, long tag lines among them; the last one a row of bars
    // set in by twenty blanks, where every other line starts at the pane's left.
    QByteArray lines;
    for (int i = 0; i < 150; ++i)
        lines += "Line " + QByteArray::number(i) + "\r\n<s-player-stats name='Vexer' rank='Trader' stat='stamina' value='"
            + QByteArray::number(i) + "'/>\r\n";
    const QByteArray last = QByteArray(20, ' ') + QByteArray(30, '|') + "\r\n";
    play.game.send(lines + last);
    // In view and whole: the bars nearly as tall as the font's size in pixels (at 96 dots an
    // inch), and set in by three of its ems at least.
    const auto lastLineWhole = [&](int size) {
        const int pixels = size * 96 / 72;
        return QTest::qWaitFor([&] {
            const auto [rows, setIn] = LowestInkedLine(play.run.x.screen());
            return rows >= pixels * 3 / 4 && setIn >= 3 * pixels;
        }, Scaled(10000));
    };
    QVERIFY2(lastLineWhole(12), "the scrollback pane never showed its last line");

    // The font changed with the scrollback page in front, then with the main page in front
    // and the scrollback page looked at after.
    const struct {
        const char *size;
        bool inFront;
    } changes[] = {{"28", true}, {"14", false}, {"28", false}, {"8", true}};
    for (const auto &[size, inFront] : changes) {
        if (!inFront)
            xdo.click(play.main, mainTab);
        QVERIFY2(ChooseSize(xdo, play.main, size), qPrintable(QStringLiteral("Options > Fonts failed; ") + xdo.failure));
        if (!inFront) {
            // More of the game while the page is behind, before the player looks at it.
            play.game.inbox.clear();
            play.game.send(lines.right(lines.size() / 10) + "<s-no-op/>\r\n" + last);
            QVERIFY(play.game.waitFor("<c-no-op/>\r\n"));
            xdo.click(play.main, scrollbackTab);
        }
        const bool whole = lastLineWhole(QByteArray(size).toInt());
        const auto [rows, setIn] = LowestInkedLine(play.run.x.screen());
        QVERIFY2(whole, qPrintable(QStringLiteral("at %1 pt%2 the lowest line shows %3 rows, set in by %4 pixels")
                                       .arg(QLatin1String(size), inFront ? QString() : QStringLiteral(", behind"))
                                       .arg(rows).arg(setIn)));
    }

    // Options > Dump to Scrollback, the menu's last item: the main pane's text, its last line
    // the bars, shown from its end and kept there through a font change.
    xdo.focus(play.main);
    QVERIFY2(xdo.popUp(QStringLiteral("alt+o")), "Alt+O opened no menu");
    xdo.keys({QStringLiteral("Up"), QStringLiteral("Return")});
    QVERIFY2(ChooseSize(xdo, play.main, "28"), qPrintable(QStringLiteral("Options > Fonts failed; ") + xdo.failure));
    QVERIFY2(lastLineWhole(28), "the dumped scrollback does not show its last line at 28 pt");
}

QTEST_GUILESS_MAIN(TestEndToEndFonts)
#include "tst_e2e_fonts.moc"
