// Messages raised by server text, as a player meets them under a window manager: they never
// pile up on the desktop, never hold up the game, and never take the keyboard from the
// window being typed in; a box the player asked for still comes to the front with it.
#include "E2eSupport.h"

#include <algorithm>

namespace {
// The notices' title: the program's name alone.
const QString kBoxTitle = QStringLiteral("^QuillonX$");

// The program logged on to the scripted game server, in game, with openbox deciding which
// window has the keyboard.
struct InGame {
    PortLock portLock;
    GameRun play;
    GameServer &game = play.game;
    LoneRun &run = play.run;
    QString &main = play.main;

    // Everything up to the first line of the game, the main window with the keyboard;
    // `maps` prepares the maps folder.
    void start(const std::function<void(const QString &maps)> &maps)
    {
        QVERIFY2(portLock.take(), "another run kept the game's port for four minutes");
        const QString failed = play.start(PreparedSettings(), maps);
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
        run.xdo.focus(main);
        QVERIFY2(run.xdo.hasKeyboard(main), "the main window never got the keyboard back");
    }

    // Sends the lines and a keep-alive: whether it was answered, and after how long.
    bool answered(const QByteArray &lines, qint64 *ms = nullptr)
    {
        game.inbox.clear();
        QElapsedTimer sinceSent;
        sinceSent.start();
        game.send(lines + "<s-no-op/>\r\n");
        // Generous: the walk's own work and a sanitizer build on a busy machine.
        const bool ok = QTest::qWaitFor([&] { return game.inbox.contains("<c-no-op/>\r\n"); }, 180000);
        if (ms)
            *ms = sinceSent.elapsed();
        return ok;
    }

    // The notices up on the screen.
    QStringList boxes() { return run.xdo.run({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                              QStringLiteral("--name"), kBoxTitle})
                              .split(QLatin1Char('\n'), Qt::SkipEmptyParts); }

    // Of these windows, the one on top.
    QString onTop(const QStringList &ids)
    {
        const QStringList stacking = Stacking(run.x.display);
        return *std::max_element(ids.begin(), ids.end(), [&](const QString &a, const QString &b) {
            return stacking.indexOf(a) < stacking.indexOf(b);
        });
    }

    // What a notice says, as the player copies it: a click on it, which gives a notice the
    // keyboard, Ctrl+A, Ctrl+C.
    QString copyText(const QString &box)
    {
        run.xdo.click(box, QPoint(40, 16));
        if (!run.xdo.hasKeyboard(box))
            return QStringLiteral("(a click did not give the notice the keyboard)");
        run.xdo.keys({QStringLiteral("ctrl+a"), QStringLiteral("ctrl+c")});
        return Clipboard(run.x.display);
    }

    // The client's resident memory in KB, from the kernel's account of it.
    qint64 residentKb()
    {
        QFile status(QStringLiteral("/proc/%1/status").arg(run.client.processId()));
        if (!status.open(QIODevice::ReadOnly))
            return -1;
        for (const QByteArray &line : status.readAll().split('\n'))
            if (line.startsWith("VmRSS:"))
                return line.mid(6).trimmed().split(' ').value(0).toLongLong();
        return -1;
    }
};

// Lays out map files junk1.xml to junk<count>.xml that are no maps.
std::function<void(const QString &maps)> JunkMaps(int count)
{
    return [count](const QString &maps) {
        for (int i = 1; i <= count; ++i) {
            QFile junk(maps + QStringLiteral("/junk%1.xml").arg(i));
            QVERIFY(junk.open(QIODevice::WriteOnly));
            junk.write("this is not a map\r\n");
        }
    };
}

QByteArray NewMaps(const QByteArray &planet, int count)
{
    const QByteArray line = "<s-new-map system='Sol' name='" + planet + "' owner='Ann'/>\r\n";
    return line.repeated(count);
}
}

class TestEndToEndNotices : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aBurstOfUnsavedMapsLeavesOneBox();
    void typingGoesOnWhileNoticesArrive();
    void everyFileKeptAsideIsTold();
    void aNoticeOfTenTextsStaysWholeOnTheScreen();
    void noticesCoverNoneOfThePlayersButtons_data();
    void noticesCoverNoneOfThePlayersButtons();
    void aClickOnTheTitleBarGivesTheNoticeTheKeyboard_data();
    void aClickOnTheTitleBarGivesTheNoticeTheKeyboard();
};

void TestEndToEndNotices::aBurstOfUnsavedMapsLeavesOneBox()
{
    // A folder where Hollow's map file belongs: leaving Hollow can never save its map.
    InGame in;
    in.start([](const QString &maps) { QVERIFY(QDir().mkpath(maps + QStringLiteral("/hollow.xml"))); });
    if (QTest::currentTestFailed())
        return;
    constexpr int kPlanets = 10000;

    // The same walk between planets whose maps save, to compare with.
    qint64 plainMs = 0;
    QVERIFY2(in.answered(NewMaps("Mars", kPlanets), &plainMs), "no keep-alive answer after the plain walk");
    const qint64 plainKb = in.residentKb();
    QVERIFY(in.boxes().isEmpty());

    // Each arrival at Hollow after Hollow fails to save it.
    qint64 burstMs = 0;
    QVERIFY2(in.answered(NewMaps("Hollow", kPlanets), &burstMs),
             qPrintable(QStringLiteral("no keep-alive answer after %1 unsaved maps").arg(kPlanets)));
    QVERIFY2(in.answered(QByteArray(), nullptr), "the keep-alive after the burst went unanswered");
    const QStringList boxes = in.boxes();
    qInfo("%d planets: plain walk answered after %lld ms (client %lld KB); with the unsaved maps after %lld ms, "
          "%lld boxes up (client %lld KB)",
          kPlanets, plainMs, plainKb, burstMs, qint64(boxes.size()), in.residentKb());
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(in.run.xdo.run({QStringLiteral("getwindowfocus")}), in.main);

    // Boxes the player asks for come to the front, with the keyboard, over the notice, and
    // Return answers them: Help > About, then File > Quit's own "Error - Map not saved".
    const auto answerNewBox = [&](const char *what) {
        QString box;
        QVERIFY2(QTest::qWaitFor([&] {
            for (const QString &id : in.boxes())
                if (!boxes.contains(id))
                    box = id;
            return !box.isEmpty();
        }, 30000), qPrintable(QLatin1String(what) + QStringLiteral(" showed no box")));
        QVERIFY2(in.run.xdo.hasKeyboard(box), qPrintable(QLatin1String(what) + QStringLiteral("'s box came up without the keyboard")));
        in.run.xdo.keys({QStringLiteral("Return")});
    };
    QVERIFY2(in.run.xdo.popUp(QStringLiteral("alt+h")), "Alt+H opened no menu");
    in.run.xdo.keys({QStringLiteral("Up"), QStringLiteral("Return")});
    answerNewBox("Help > About");
    if (QTest::currentTestFailed())
        return;
    QVERIFY(QTest::qWaitFor([&] { return in.boxes() == boxes; }, 10000));
    in.run.xdo.focus(in.main);
    QVERIFY2(in.run.xdo.popUp(QStringLiteral("alt+f")), "Alt+F opened no menu");
    in.run.xdo.keys({QStringLiteral("Up"), QStringLiteral("Return")});
    answerNewBox("File > Quit");
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(QTest::qWaitFor([&] { return in.run.client.state() == QProcess::NotRunning; }, 10000),
             qPrintable(QStringLiteral("the program did not end; windows: ") + in.run.xdo.visibleWindows()));
    QCOMPARE(in.run.client.exitCode(), 0);
}

void TestEndToEndNotices::typingGoesOnWhileNoticesArrive()
{
    // Eight planets whose map files are no maps: each arrival keeps one aside and says so,
    // in a notice with a text of its own.
    constexpr int kNotices = 8;
    InGame in;
    in.start(JunkMaps(kNotices));
    if (QTest::currentTestFailed())
        return;

    // The player types a line while the notices arrive, one after another.
    const QString line = QStringLiteral("say the quick brown fox jumps over the lazy dog");
    QProcess typing;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), in.run.x.display);
    typing.setProcessEnvironment(env);
    typing.start(QStringLiteral("xdotool"), {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("60"), line});
    QVERIFY(typing.waitForStarted());
    for (int i = 1; i <= kNotices; ++i) {
        QTest::qWait(250);
        QVERIFY(in.answered(NewMaps("Junk" + QByteArray::number(i), 1)));
    }
    QVERIFY(QTest::qWaitFor([&] { return typing.state() == QProcess::NotRunning; }, 60000));
    in.game.inbox.clear();
    in.run.xdo.run({QStringLiteral("key"), QStringLiteral("Return")});
    QVERIFY2(in.game.waitFor("say"), "nothing typed reached the game");
    QCOMPARE(in.game.settled(), line.toLatin1() + "\r\n");

    // The notices are up (four at most wait at once), unread, and the keyboard stayed with
    // the main window.
    const QStringList boxes = in.boxes();
    QVERIFY2(!boxes.isEmpty() && boxes.size() <= 4, qPrintable(QStringLiteral("%1 boxes up").arg(boxes.size())));
    QCOMPARE(in.run.xdo.run({QStringLiteral("getwindowfocus")}), in.main);
    for (int i = 1; i <= kNotices; ++i)
        QVERIFY(QFileInfo::exists(in.run.data(QStringLiteral("maps/junk%1.xml.unreadable").arg(i))));
}

// The text that tells of junk<i>.xml kept aside.
static QString KeptAside(int i)
{
    return QStringLiteral("The map file \"junk%1.xml\" could not be read. It has been kept as "
                          "\"junk%1.xml.unreadable\" and a new map is started.").arg(i);
}

void TestEndToEndNotices::everyFileKeptAsideIsTold()
{
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("xclip")).isEmpty(),
             "xclip is not installed (scripts/install-deps installs it)");
    // Six planets whose map files are no maps, visited in turn: each is kept aside.
    constexpr int kPlanets = 6;
    InGame in;
    in.start(JunkMaps(kPlanets));
    if (QTest::currentTestFailed())
        return;
    for (int i = 1; i <= kPlanets; ++i) {
        QVERIFY(in.answered(NewMaps("Junk" + QByteArray::number(i), 1)));
        QVERIFY(QFileInfo::exists(in.run.data(QStringLiteral("maps/junk%1.xml.unreadable").arg(i))));
        QVERIFY2(in.boxes().size() <= 4, qPrintable(QStringLiteral("%1 boxes up").arg(in.boxes().size())));
    }

    // The player reads each box (Ctrl+C copies what it says) and presses OK, until none is
    // left: each file kept aside was told, once.
    QString told;
    for (int read = 0; !in.boxes().isEmpty(); ++read) {
        QVERIFY2(read < 2 * kPlanets, "the boxes never ran out");
        const QStringList boxes = in.boxes();
        QVERIFY2(boxes.size() <= 4, qPrintable(QStringLiteral("%1 boxes up").arg(boxes.size())));
        // The one on top: each notice stands a little down and to the right of the one before,
        // over it. Its text is the player's to select and copy.
        const QString box = in.onTop(boxes);
        told += in.copyText(box);
        in.run.xdo.keys({QStringLiteral("Return")});
        QVERIFY2(QTest::qWaitFor([&] { return !in.boxes().contains(box); }, 10000), "OK left the notice up");
    }
    for (int i = 1; i <= kPlanets; ++i)
        QVERIFY2(told.count(KeptAside(i)) == 1, qPrintable(QStringLiteral("junk%1: ").arg(i) + told));
}

static QString Where(QRect r)
{
    return QStringLiteral(" %1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

void TestEndToEndNotices::aNoticeOfTenTextsStaysWholeOnTheScreen()
{
    // Thirteen map files kept aside on a laptop's screen: four notices, the newest of them
    // gathering the last ten texts.
    constexpr int kPlanets = 13;
    InGame in;
    in.run.x.screenSize = QStringLiteral("1366x768");
    in.start(JunkMaps(kPlanets));
    if (QTest::currentTestFailed())
        return;
    for (int i = 1; i <= kPlanets; ++i)
        QVERIFY(in.answered(NewMaps("Junk" + QByteArray::number(i), 1)));

    // Each notice whole on the screen, frame, texts and OK, once the window manager has
    // placed them.
    const QRect screen(0, 0, 1366, 768);
    QStringList boxes;
    QString outside;
    const bool whole = QTest::qWaitFor([&] {
        boxes = in.boxes();
        outside.clear();
        for (const QString &box : std::as_const(boxes))
            if (const QRect frame = Frame(in.run.x.display, box); !screen.contains(frame))
                outside += Where(frame);
        return boxes.size() == 4 && outside.isEmpty();
    }, Scaled(10000));
    QVERIFY2(whole, qPrintable(QStringLiteral("%1 boxes up; off the screen:").arg(boxes.size()) + outside));

    // The newest, on top, holds the last ten texts: the player reads them all.
    const QString told = in.copyText(in.onTop(boxes));
    for (int i = kPlanets - 9; i <= kPlanets; ++i)
        QVERIFY2(told.contains(KeptAside(i)), qPrintable(QStringLiteral("junk%1: ").arg(i) + told));
}

void TestEndToEndNotices::noticesCoverNoneOfThePlayersButtons_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QStringList>("opened");   // the player's windows open
    QTest::addColumn<int>("texts");            // map files kept aside while they are open
    QTest::addColumn<bool>("beneath");         // whether a notice has to stand beneath a window
    // Room beside them: the notices stand clear.
    QTest::newRow("four windows, four notices") << "1280x1024"
        << QStringList{"F Keys", "Friends", "Fonts", "Speech"} << 4 << false;
    // No room clear of the window for a notice of ten texts: it stands beneath.
    QTest::newRow("a laptop's screen, a notice of ten texts") << "1366x768" << QStringList{"Fonts"} << 13 << true;
}

void TestEndToEndNotices::noticesCoverNoneOfThePlayersButtons()
{
    QFETCH(QString, screen);
    QFETCH(QStringList, opened);
    QFETCH(int, texts);
    QFETCH(bool, beneath);
    constexpr int kNotices = 4;
    InGame in;
    in.run.x.screenSize = screen;
    in.start(JunkMaps(texts));
    if (QTest::currentTestFailed())
        return;
    Xdo &xdo = in.run.xdo;

    // The player's windows, opened one after the other and left open, centred over the main
    // window; each with its Cancel, in its own coordinates.
    const struct {
        const char *name;
        const char *title;
        int downs;   // in the Options menu
        QPoint cancel;
    } windows[] = {
        {"F Keys", "^ Startup and F-Keys$", 0, QPoint(381 + 42, 260 + 12)},
        {"Friends", "^ Friends Alerts$", 1, QPoint(364 + 45, 266 + 12)},
        {"Fonts", "^Window Fonts$", 4, QPoint(213 + 35, 341 + 15)},
        {"Speech", "^Speech Preferences$", 5, QPoint(300 + 54, 306 + 13)},
    };
    QHash<QString, QPoint> cancelOf;
    for (const auto &w : windows) {
        if (!opened.contains(QLatin1String(w.name)))
            continue;
        const QString id = xdo.fromMenu(in.main, QStringLiteral("alt+o"), w.downs, QLatin1String(w.title));
        QVERIFY2(!id.isEmpty(), qPrintable(xdo.failure));
        cancelOf.insert(id, w.cancel);
    }

    // The notices arrive while the player is in the last window opened.
    for (int i = 1; i <= texts; ++i)
        QVERIFY(in.answered(NewMaps("Junk" + QByteArray::number(i), 1)));
    QVERIFY(QTest::qWaitFor([&] { return in.boxes().size() == kNotices; }, Scaled(10000)));

    // None stands over a window of the player's: clear of it, or beneath it.
    QString covered;
    bool overlapping = false;
    const bool clear = QTest::qWaitFor([&] {
        const QStringList stacking = Stacking(in.run.x.display);
        covered.clear();
        overlapping = false;
        for (const QString &box : in.boxes())
            for (auto it = cancelOf.cbegin(); it != cancelOf.cend(); ++it) {
                if (!Frame(in.run.x.display, box).intersects(Frame(in.run.x.display, it.key())))
                    continue;
                overlapping = true;
                if (stacking.indexOf(box) > stacking.indexOf(it.key()))
                    covered += QLatin1Char(' ') + xdo.run({QStringLiteral("getwindowname"), it.key()})
                        + Where(Frame(in.run.x.display, it.key())) + QStringLiteral(" by") + Where(Frame(in.run.x.display, box));
            }
        return covered.isEmpty();
    }, Scaled(10000));
    QVERIFY2(clear, qPrintable(QStringLiteral("notices over:") + covered));
    QCOMPARE(overlapping, beneath);

    // Each window's Cancel takes the player's click, from the window on top down.
    while (!cancelOf.isEmpty()) {
        const QString top = in.onTop(cancelOf.keys());
        const QString title = xdo.run({QStringLiteral("getwindowname"), top});
        xdo.click(top, cancelOf.take(top));
        QVERIFY2(QTest::qWaitFor([&] { return !xdo.visible().contains(top); }, Scaled(10000)),
                 qPrintable(QStringLiteral("a click on Cancel left \"%1\" open").arg(title)));
    }
    QCOMPARE(in.boxes().size(), kNotices);
}

void TestEndToEndNotices::aClickOnTheTitleBarGivesTheNoticeTheKeyboard_data()
{
    QTest::addColumn<bool>("loggedOff");
    QTest::newRow("in game") << false;
    QTest::newRow("after Log Off") << true;
}

void TestEndToEndNotices::aClickOnTheTitleBarGivesTheNoticeTheKeyboard()
{
    QFETCH(bool, loggedOff);
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("xclip")).isEmpty(),
             "xclip is not installed (scripts/install-deps installs it)");
    // A planet whose map file is no map: arriving keeps it aside, and a notice says so.
    InGame in;
    in.start(JunkMaps(1));
    if (QTest::currentTestFailed())
        return;
    Xdo &xdo = in.run.xdo;
    QVERIFY(in.answered(NewMaps("Junk1", 1)));
    QStringList boxes;
    QVERIFY2(QTest::qWaitFor([&] { return (boxes = in.boxes()).size() == 1; }, Scaled(30000)), "the notice never showed");
    const QString box = boxes.first();
    if (loggedOff) {
        // Connect > Log Off, the one item of the menu a game leaves.
        QVERIFY2(xdo.popUp(QStringLiteral("alt+c")), "Alt+C opened no menu");
        xdo.keys({QStringLiteral("Return")});
        QVERIFY2(QTest::qWaitFor([&] { return !in.game.client || in.game.client->state() != QAbstractSocket::ConnectedState; },
                                 Scaled(10000)), "Log Off left the connection open");
    }
    // Half a line in the input line, the keyboard with the main window.
    QVERIFY2(xdo.hasKeyboard(in.main), "the main window lost the keyboard");
    xdo.type(QStringLiteral("say half"));
    in.game.inbox.clear();

    // A click on the notice's title bar, as a player brings a box forward, and Return: the
    // notice is answered, and the half line stays where it was, unsent.
    const QRect frame = Frame(in.run.x.display, box);
    QVERIFY2(frame.isValid(), "the notice has no frame");
    xdo.run({QStringLiteral("mousemove"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("mousemove"),
             QStringLiteral("--sync"), QString::number(frame.center().x()), QString::number(frame.top() + 8),
             QStringLiteral("click"), QStringLiteral("1")});
    QVERIFY2(xdo.hasKeyboard(box), qPrintable(QStringLiteral("a click on its title bar did not give the notice the keyboard; it is with ")
                                              + xdo.run({QStringLiteral("getwindowfocus"), QStringLiteral("getwindowname")})
                                              + QStringLiteral("; the notice is %1 the main window")
                                                    .arg(Stacking(in.run.x.display).indexOf(box) > Stacking(in.run.x.display).indexOf(in.main)
                                                             ? QStringLiteral("in front of") : QStringLiteral("behind"))));
    xdo.run({QStringLiteral("key"), QStringLiteral("Return")});
    QVERIFY2(QTest::qWaitFor([&] { return in.boxes().isEmpty(); }, Scaled(10000)), "Return left the notice up");
    QVERIFY2(xdo.hasKeyboard(in.main), "the keyboard did not come back to the main window");
    xdo.keys({QStringLiteral("ctrl+a"), QStringLiteral("ctrl+c")});
    QCOMPARE(Clipboard(in.run.x.display), QStringLiteral("say half"));
    if (!loggedOff) {
        QVERIFY(in.answered(QByteArray()));
        QCOMPARE(in.game.settled(), QByteArray("<c-no-op/>\r\n"));
    }
}

QTEST_GUILESS_MAIN(TestEndToEndNotices)
#include "tst_e2e_notices.moc"
