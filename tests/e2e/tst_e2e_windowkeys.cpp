// Which window the player's next keys reach as the client's windows open and close, under
// openbox, which gives the keyboard to a window of its choosing unless told: a window that
// closes hands it back to the window the player typed in before (never to a notice), and a
// window the client opens on its own takes it only when the player chooses it.
#include "E2eSupport.h"

namespace {
// The notices' title: the program's name alone.
const QString kBoxTitle = QStringLiteral("^QuillonX$");

QStringList Boxes(Xdo &xdo)
{
    QStringList boxes =
        xdo.run({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), kBoxTitle})
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    boxes.sort();
    return boxes;
}

// The title of the window that has the keyboard, for a failure's message.
QString FocusName(Xdo &xdo)
{
    return xdo.run({QStringLiteral("getwindowfocus"), QStringLiteral("getwindowname")});
}

// The program logged on, with two planets whose map files are no maps: arriving at each
// keeps its file aside and says so in a notice. It holds the game's port while it lives.
struct JunkMapsRun {
    PortLock portLock;
    GameRun play;
    // What went wrong, or nothing.
    QString start(const QByteArray &settings = PreparedSettings())
    {
        if (!portLock.take())
            return QStringLiteral("another run kept the game's port for four minutes");
        return play.start(settings, [](const QString &maps) {
            for (const char *name : {"junk1.xml", "junk2.xml"}) {
                QFile junk(maps + QLatin1Char('/') + QLatin1String(name));
                if (junk.open(QIODevice::WriteOnly))
                    junk.write("this is not a map\r\n");
            }
        });
    }
};
const QByteArray kToJunkMaps = "<s-new-map system='Sol' name='Junk1' owner='Ann'/>\r\n"
                               "<s-new-map system='Sol' name='Junk2' owner='Ann'/>\r\n";

// The first row of the players' list, in the main window, and the input line.
const QPoint kFirstPlayer(860, 293), kInputLine(500, 717);

// Settings with a vote due: the reminder opens about a second after start-up.
QByteArray VoteDue()
{
    QByteArray settings = PreparedSettings();
    return settings.replace("</init-file>", "   <voting vote='true' time='0'/>\r\n</init-file>");
}

// The program started with a vote due, the game listening when `inGame`: the reminder opens
// about a second after start-up, in front of the main window and without the keyboard. It
// holds the game's port while it lives.
struct VoteDueRun {
    PortLock portLock;
    GameRun play;
    QString voting;   // the reminder
    // What went wrong, or nothing once both windows are on view.
    QString start(bool inGame)
    {
        if (!portLock.take())
            return QStringLiteral("another run kept the game's port for four minutes");
        if (inGame && !play.game.listen(60000))
            return QStringLiteral("port 30003 stayed busy for a minute");
        if (!play.run.prepare(VoteDue()) || !play.run.start(true))
            return play.run.x.error;
        play.main = play.run.xdo.window(QStringLiteral("^QuillonX - Version 1\\.10$"));
        if (play.main.isEmpty())
            return QStringLiteral("the main window never showed");
        voting = play.run.xdo.window(QStringLiteral("^RUV Voting$"));
        return voting.isEmpty() ? QStringLiteral("the voting reminder never showed") : QString();
    }
};

// Whether a line the player typed came where it belongs: Return sends it to the game, whole
// and alone, or, offline, it stays in the input line (read as the player copies it, then
// cleared). What went wrong, or nothing.
QString LineReached(GameRun &play, bool inGame, const QString &typed)
{
    Xdo &xdo = play.run.xdo;
    GameServer &game = play.game;
    QString fault;
    if (inGame) {
        xdo.run({QStringLiteral("key"), QStringLiteral("Return")});
        const QByteArray line = typed.toLatin1() + "\r\n";
        const bool came = game.waitFor(line);
        const QByteArray got = game.settled();
        game.inbox.clear();
        if (!came || got != line)
            fault = QStringLiteral("the game got \"%1\"").arg(QString::fromLatin1(got));
    } else {
        xdo.keys({QStringLiteral("ctrl+a"), QStringLiteral("ctrl+c")});
        const QString held = Clipboard(play.run.x.display);
        xdo.keys({QStringLiteral("ctrl+a"), QStringLiteral("BackSpace")});
        if (held != typed)
            fault = QStringLiteral("the input line holds \"%1\"").arg(held);
    }
    return fault.isEmpty() ? fault : fault + QStringLiteral("; the keyboard is with ") + FocusName(xdo);
}

// Whether the window stands in front of each of `others`, waiting for the window manager.
bool InFront(const QString &display, const QString &id, const QStringList &others)
{
    return QTest::qWaitFor([&] {
        const QStringList order = Stacking(display);
        return std::all_of(others.begin(), others.end(), [&](const QString &o) { return order.indexOf(id) > order.indexOf(o); });
    }, Scaled(10000));
}
}

class TestEndToEndWindowKeys : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void commandWindowHandsTheKeyboardBackNotToANotice();
    void messageBoxHandsTheKeyboardBackToTheForm();
    void votingReminderLeavesTheKeyboardAlone();
    void refusedPasswordAsksFirst_data();
    void refusedPasswordAsksFirst();
    void everyWindowHandsTheKeyboardBack_data();
    void everyWindowHandsTheKeyboardBack();
    void startUpReminderHandsTheKeyboardToTheInputLine_data();
    void startUpReminderHandsTheKeyboardToTheInputLine();
    void startUpReminderStaysInFrontWithoutTheKeyboard_data();
    void startUpReminderStaysInFrontWithoutTheKeyboard();
    void aPointerRestingOnAWindowTakesNoKeyboard_data();
    void aPointerRestingOnAWindowTakesNoKeyboard();
    void altTabReachesTheReminderAndAltF4ClosesItAlone_data();
    void altTabReachesTheReminderAndAltF4ClosesItAlone();
};

void TestEndToEndWindowKeys::commandWindowHandsTheKeyboardBackNotToANotice()
{
    // Two planets whose map files are no maps: arriving keeps each aside and says so.
    JunkMapsRun run;
    const QString failed = run.start();
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
    GameRun &play = run.play;
    Xdo &xdo = play.run.xdo;
    GameServer &game = play.game;
    xdo.focus(play.main);
    QVERIFY2(xdo.hasKeyboard(play.main), "the main window never got the keyboard");

    // Keypad * and a line typed into the enter-command window, while the notices arrive.
    xdo.keys({QStringLiteral("KP_Multiply")});
    const QString command = xdo.window(QStringLiteral("^Enter Command$"));
    QVERIFY2(!command.isEmpty() && xdo.hasKeyboard(command), "keypad * opened no enter-command window with the keyboard");
    xdo.type(QStringLiteral("say first"));
    game.send(kToJunkMaps + "<s-no-op/>\r\n");
    QVERIFY2(game.waitFor("<c-no-op/>\r\n"), "the keep-alive went unanswered");
    QVERIFY2(QTest::qWaitFor([&] { return Boxes(xdo).size() == 2; }, 30000), "the two notices never showed");
    QVERIFY2(xdo.hasKeyboard(command), "a notice took the keyboard from the enter-command window");
    game.inbox.clear();

    // Return sends the line and closes the window; the next line, typed once the window
    // has gone, reaches the game whole: the keyboard is back with the main window.
    xdo.run({QStringLiteral("key"), QStringLiteral("Return")});
    QVERIFY2(game.waitFor("say first\r\n"), "Return sent nothing");
    QVERIFY2(QTest::qWaitFor([&] { return !xdo.visible().contains(command); }, 10000), "the enter-command window stayed");
    QVERIFY2(xdo.hasKeyboard(play.main), qPrintable(QStringLiteral("the keyboard went to ") + FocusName(xdo)));
    xdo.type(QStringLiteral("say second line typed after the send"));
    xdo.run({QStringLiteral("key"), QStringLiteral("Return")});
    QVERIFY2(game.waitFor("send\r\n"), "the second line never reached the game");
    QCOMPARE(game.settled(), QByteArray("say first\r\nsay second line typed after the send\r\n"));
    QCOMPARE(Boxes(xdo).size(), 2);
}

void TestEndToEndWindowKeys::messageBoxHandsTheKeyboardBackToTheForm()
{
    LoneRun run;
    QVERIFY2(run.prepare(PreparedSettings()) && run.start(true), qPrintable(run.x.error));
    Xdo &xdo = run.xdo;
    const QString main = xdo.window(QStringLiteral("^QuillonX - Version 1\\.10$"));
    QVERIFY2(!main.isEmpty(), "the main window never showed");

    // Connect > New Account/Avatar: an account name that starts with a digit, and Send.
    const QString form = xdo.fromMenu(main, QStringLiteral("alt+c"), 1, QStringLiteral("^ New Account and Character$"));
    QVERIFY2(!form.isEmpty(), qPrintable(xdo.failure));
    QVERIFY2(xdo.hasKeyboard(form), "the new-account window opened without the keyboard");
    xdo.type(QStringLiteral("1pilot"));
    xdo.click(form, QPoint(389 + 100, 451 + 15));   // Send to Server

    // The player's own message box, with the keyboard; Return is its OK.
    const QString box = xdo.window(kBoxTitle);
    QVERIFY2(!box.isEmpty() && xdo.hasKeyboard(box), "Send showed no message box with the keyboard");
    xdo.run({QStringLiteral("key"), QStringLiteral("Return")});
    QVERIFY2(QTest::qWaitFor([&] { return Boxes(xdo).isEmpty(); }, 10000), "OK left the box up");

    // The keyboard is back on the form, where the player was: the Send button the player
    // pressed takes Space, and says so again.
    QVERIFY2(xdo.hasKeyboard(form), qPrintable(QStringLiteral("the keyboard went to ") + FocusName(xdo)));
    xdo.run({QStringLiteral("key"), QStringLiteral("space")});
    QVERIFY2(!xdo.window(kBoxTitle).isEmpty(), "Space did not reach the form's Send button");
}

void TestEndToEndWindowKeys::votingReminderLeavesTheKeyboardAlone()
{
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("xclip")).isEmpty(),
             "xclip is not installed (scripts/install-deps installs it)");
    // A vote is due: the reminder opens about a second after start-up.
    const QByteArray settings = VoteDue();
    LoneRun run;
    QVERIFY2(run.prepare(settings) && run.start(true), qPrintable(run.x.error));
    Xdo &xdo = run.xdo;
    const QString main = xdo.window(QStringLiteral("^QuillonX - Version 1\\.10$"));
    QVERIFY2(!main.isEmpty(), "the main window never showed");
    const QString voting = xdo.window(QStringLiteral("^RUV Voting$"));
    QVERIFY2(!voting.isEmpty(), "the voting reminder never showed");

    // The player goes on typing in the input line.
    QVERIFY2(xdo.hasKeyboard(main), qPrintable(QStringLiteral("the keyboard went to ") + FocusName(xdo)));
    xdo.type(QStringLiteral("hello"));
    xdo.keys({QStringLiteral("ctrl+a"), QStringLiteral("ctrl+c")});
    QCOMPARE(Clipboard(run.x.display), QStringLiteral("hello"));

    // A click reaches the reminder.
    xdo.click(voting, QPoint(100, 100));
    QVERIFY2(xdo.hasKeyboard(voting), "a click did not reach the voting reminder");
}

void TestEndToEndWindowKeys::refusedPasswordAsksFirst_data()
{
    QTest::addColumn<QString>("answer");   // how the player answers the message
    QTest::newRow("Return") << QStringLiteral("Return");
    QTest::newRow("Space") << QStringLiteral("space");
    QTest::newRow("a click on OK") << QStringLiteral("click");
}

void TestEndToEndWindowKeys::refusedPasswordAsksFirst()
{
    QFETCH(QString, answer);
    PortLock portLock;
    QVERIFY2(portLock.take(), "another run kept the game's port for four minutes");
    GameServer game;
    QVERIFY2(game.listen(60000), "port 30003 stayed busy for a minute");
    LoneRun run;
    QVERIFY2(run.prepare(PreparedSettings()) && run.start(true), qPrintable(run.x.error));
    Xdo &xdo = run.xdo;
    const QString main = xdo.window(QStringLiteral("^QuillonX - Version 1\\.10$"));
    QVERIFY2(!main.isEmpty(), "the main window never showed");

    // Connect > Log On, Return: the saved account and password go out.
    const QString logon = xdo.fromMenu(main, QStringLiteral("alt+c"), 0, QStringLiteral("^ Logon to Starmere II$"));
    QVERIFY2(!logon.isEmpty(), qPrintable(xdo.failure));
    QVERIFY2(xdo.hasKeyboard(logon), "the logon window opened without the keyboard");
    xdo.keys({QStringLiteral("Return")});
    const QString loggedOn = game.answerLogOn("pilot");
    QVERIFY2(loggedOn.isEmpty(), qPrintable(loggedOn));
    const QPointer<QTcpSocket> refused = game.client;
    QVERIFY2(QTest::qWaitFor([&] { return !xdo.visible().contains(logon); }, Scaled(10000)), "Return left the logon window up");

    // The server refuses the password: the message comes first, in front of the logon
    // window and with the keyboard.
    game.send("new account?\r\n");
    QVERIFY(game.waitFor("no\r\n"));
    const QString box = xdo.window(kBoxTitle);
    QVERIFY2(!box.isEmpty(), "no message said the password was refused");
    QVERIFY2(xdo.hasKeyboard(box), qPrintable(QStringLiteral("the keyboard went to ") + FocusName(xdo)));
    QVERIFY2(QTest::qWaitFor([&] {
        const QStringList order = Stacking(run.x.display);
        return order.contains(box) && order.contains(logon) && order.indexOf(box) > order.indexOf(logon);
    }, Scaled(10000)), qPrintable(QStringLiteral("the message is not in front of the logon window; windows: ") + xdo.visibleWindows()));

    // Answered, and a new password typed at once: it takes the old one's place in the logon
    // window, and Return connects with it.
    game.inbox.clear();
    QStringList answerAndType;
    if (answer == QLatin1String("click")) {
        const QStringList size = xdo.run({QStringLiteral("getwindowgeometry"), box}).section(QStringLiteral("Geometry: "), 1)
                                     .split(QLatin1Char('x'));
        QCOMPARE(size.size(), 2);
        // OK, the box's one button, at its bottom right.
        answerAndType = {QStringLiteral("mousemove"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("mousemove"),
                         QStringLiteral("--window"), box, QStringLiteral("--sync"), QString::number(size.at(0).toInt() - 50),
                         QString::number(size.at(1).toInt() - 25), QStringLiteral("click"), QStringLiteral("1")};
    } else {
        answerAndType = {QStringLiteral("key"), answer};
    }
    // (xdotool's type takes every word after it as text, and types a line end as a key that
    // is not Return: Return comes straight after, from a command of its own.)
    answerAndType += {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), QStringLiteral("newpass9")};
    xdo.run(answerAndType);
    xdo.run({QStringLiteral("key"), QStringLiteral("Return")});
    QVERIFY2(QTest::qWaitFor([&] { return game.client && game.client != refused; }, Scaled(30000)),
             qPrintable(QStringLiteral("no new connection; the keyboard is with ") + FocusName(xdo) + QStringLiteral("; windows: ")
                        + xdo.visibleWindows()));
    const QString again = game.answerLogOn("pilot");
    QVERIFY2(again.isEmpty(), qPrintable(again));
    QVERIFY2(game.inbox.startsWith("pilot\r\nnewpass9\r\n"), game.inbox.constData());
    // No message is left to come up later.
    QVERIFY2(Boxes(xdo).isEmpty(), qPrintable(xdo.visibleWindows()));
}

namespace {
// xdotool's words for a click at a place in a window's own coordinates, the pointer coming
// from elsewhere (a window that came up under a pointer that has not moved takes no click).
QStringList ClickIn(const QString &id, QPoint at)
{
    return {QStringLiteral("mousemove"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("mousemove"),
            QStringLiteral("--window"), id, QStringLiteral("--sync"), QString::number(at.x()), QString::number(at.y()),
            QStringLiteral("click"), QStringLiteral("1")};
}

// The close box, at the right end of the title bar that the window manager drew.
QStringList CloseBox(const QString &display, const QString &id)
{
    const QRect frame = Frame(display, id);
    return {QStringLiteral("mousemove"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("mousemove"),
            QStringLiteral("--sync"), QString::number(frame.right() - 12), QString::number(frame.top() + 10),
            QStringLiteral("click"), QStringLiteral("1")};
}

// One way a window is closed: what the player presses or clicks.
struct Way {
    const char *name;
    std::function<QStringList(const QString &display, const QString &id)> close;
};

Way Click(const char *name, QPoint at)
{
    return {name, [at](const QString &, const QString &id) { return ClickIn(id, at); }};
}

Way Press(const char *key)
{
    return {key, [key](const QString &, const QString &) { return QStringList{QStringLiteral("key"), QLatin1String(key)}; }};
}

const Way kCloseBox{"the close box", CloseBox};
const Way kAltF4 = Press("alt+F4");

// A window of the client, how the player opens it, and the ways it closes.
struct Closable {
    const char *name;
    const char *menu;   // the menu's Alt key, or null: `key` opens it from the main window
    int downs;
    const char *key;
    const char *title;
    QList<Way> ways;
    bool offline = false;   // opened only out of the game
};

// Every window the player opens. (Escape closes none of the forms: the logon, new-account and
// voting windows ignore it on purpose; Fonts' OK with the settings here asks about the comms
// colours first, a message of its own.)
const QList<Closable> &Windows()
{
    static const QList<Closable> windows{
        {"F Keys", "alt+o", 0, nullptr, "^ Startup and F-Keys$", {Click("OK", {326, 272}), Click("Cancel", {423, 272}), kCloseBox, kAltF4}},
        {"Friends Set Up", "alt+o", 1, nullptr, "^ Friends Alerts$", {Click("OK", {308, 278}), Click("Cancel", {409, 278}), kCloseBox, kAltF4}},
        {"Fonts", "alt+o", 4, nullptr, "^Window Fonts$", {Click("Cancel", {248, 356}), kCloseBox, kAltF4}},
        {"Speech Preferences", "alt+o", 5, nullptr, "^Speech Preferences$",
         {Click("OK", {474, 319}), Click("Cancel", {354, 319}), kCloseBox, kAltF4}},
        {"RUV Voting", "alt+x", 1, nullptr, "^RUV Voting$", {Click("Close", {428, 332}), Press("ctrl+w"), kCloseBox, kAltF4}},
        {"Cargo", "alt+w", 0, nullptr, "^Cargo Workboard$", {kCloseBox, kAltF4}},
        {"Test", nullptr, 0, "ctrl+click", "^Rigel$", {Click("Cancel", {67, 255}), Press("Return"), kCloseBox, kAltF4}},
        {"Enter Command", nullptr, 0, "KP_Multiply", "^Enter Command$", {Press("Return"), kCloseBox, kAltF4}},
        {"About, the player's own message", "alt+h", 7, nullptr, "^QuillonX$", {Press("Return"), Press("Escape"), kCloseBox, kAltF4}},
        {"Log On", "alt+c", 0, nullptr, "^ Logon to Starmere II$", {Click("Cancel", {348, 291}), kCloseBox, kAltF4}, true},
        {"New Account/Avatar", "alt+c", 1, nullptr, "^ New Account and Character$", {Click("Cancel", {112, 466}), kCloseBox, kAltF4}, true},
    };
    return windows;
}
}

void TestEndToEndWindowKeys::everyWindowHandsTheKeyboardBack_data()
{
    QTest::addColumn<int>("window");
    for (int i = 0; i < Windows().size(); ++i)
        QTest::newRow(Windows().at(i).name) << i;
}

void TestEndToEndWindowKeys::everyWindowHandsTheKeyboardBack()
{
    QFETCH(int, window);
    const Closable &w = Windows().at(window);
    // Logged on, with two notices waiting: two planets whose map files are no maps.
    JunkMapsRun run;
    const QString failed = run.start();
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
    GameRun &play = run.play;
    Xdo &xdo = play.run.xdo;
    GameServer &game = play.game;
    const QString display = play.run.x.display;
    game.send(kToJunkMaps + "<s-add-player name='Rigel' rank='3'/>\r\n<s-no-op/>\r\n");
    QVERIFY2(game.waitFor("<c-no-op/>\r\n"), "the keep-alive went unanswered");
    QStringList notices;
    QVERIFY2(QTest::qWaitFor([&] { return (notices = Boxes(xdo)).size() == 2; }, Scaled(30000)), "the two notices never showed");

    // The notices stand apart, the second down and to the right of the first, where the
    // player sees both.
    QRect first, second;
    QVERIFY2(QTest::qWaitFor([&] {
        QList<QRect> frames{Frame(display, notices.at(0)), Frame(display, notices.at(1))};
        std::sort(frames.begin(), frames.end(), [](const QRect &a, const QRect &b) { return a.top() < b.top(); });
        first = frames.at(0);
        second = frames.at(1);
        return first.isValid() && second.isValid();
    }, Scaled(10000)), "the notices were never framed");
    const QPoint step = second.topLeft() - first.topLeft();
    QVERIFY2(step.x() >= 16 && step.x() <= 32 && step.y() >= 16 && step.y() <= 32,
             qPrintable(QStringLiteral("the second notice stands %1, %2 from the first").arg(step.x()).arg(step.y())));
    game.inbox.clear();

    // Each window opened as the player opens it, closed by each of its ways, and a line typed
    // at once, at 30 ms a key; `reached` says whether the line came whole where it belongs.
    int line = 0, closings = 0;
    QStringList faults;
    const auto closeEach = [&](const std::function<QString(const QByteArray &)> &reached) {
        for (const Way &way : w.ways) {
            const QString what = QStringLiteral("%1 closed by %2").arg(QLatin1String(w.name), QLatin1String(way.name));
            QString id;
            xdo.focus(play.main);
            if (w.menu) {
                xdo.popUp(QLatin1String(w.menu));
                xdo.keys(QStringList(w.downs, QStringLiteral("Down")) << QStringLiteral("Return"));
            } else if (QLatin1String(w.key) == QLatin1String("ctrl+click")) {
                xdo.run(QStringList{QStringLiteral("keydown"), QStringLiteral("ctrl")} + ClickIn(play.main, kFirstPlayer)
                        + QStringList{QStringLiteral("keyup"), QStringLiteral("ctrl")});
            } else {
                xdo.keys({QLatin1String(w.key)});
            }
            (void)QTest::qWaitFor([&] {
                const QStringList shown = xdo.run({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                                   QStringLiteral("--name"), QLatin1String(w.title)})
                                              .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
                for (const QString &s : shown)
                    if (!notices.contains(s))
                        id = s;
                return !id.isEmpty();
            }, Scaled(30000));
            if (id.isEmpty() || !xdo.hasKeyboard(id)) {
                faults << what + QStringLiteral(": it never opened with the keyboard; windows: ") + xdo.visibleWindows();
                xdo.focus(play.main);
                continue;
            }
            // The enter-command window takes a line of its own first, sent by its Return;
            // no notice covers its title bar.
            QByteArray before;
            if (QLatin1String(w.name) == QLatin1String("Enter Command")) {
                const QRect command = Frame(display, id);
                const QRect titleBar(command.topLeft(), QSize(command.width(), 20));
                for (const QString &n : notices)
                    if (Frame(display, n).intersects(titleBar))
                        faults << QStringLiteral("a notice covers the enter-command window's title bar");
                if (way.name == QLatin1String("Return")) {
                    xdo.type(QStringLiteral("say %1 before").arg(++line));
                    before = "say " + QByteArray::number(line) + " before\r\n";
                }
            }
            ++closings;
            const QString typed = QStringLiteral("say %1 after").arg(++line);
            xdo.run(way.close(display, id) + QStringList{QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), typed});
            if (const QString fault = reached(before + typed.toLatin1()); !fault.isEmpty())
                faults << what + QStringLiteral(": ") + fault + QStringLiteral("; the keyboard is with ") + FocusName(xdo);
            if (xdo.visible().contains(id))
                faults << what + QStringLiteral(": the window stayed");
            if (Boxes(xdo) != notices)
                faults << what + QStringLiteral(": the notices changed to %1").arg(Boxes(xdo).join(QLatin1Char(' ')));
        }
    };

    if (!w.offline) {
        // In game: the line typed goes to the game with Return.
        closeEach([&](const QByteArray &lines) {
            xdo.run({QStringLiteral("key"), QStringLiteral("Return")});
            const QByteArray expected = lines + "\r\n";
            const bool came = game.waitFor(expected.mid(expected.lastIndexOf("say ")));
            const QByteArray got = game.settled();
            game.inbox.clear();
            return came && got == expected ? QString() : QStringLiteral("the game got \"%1\"").arg(QString::fromLatin1(got));
        });
    } else {
        // Offline (Connect > Log Off, the one item of the menu a game leaves): the line typed
        // stays in the input line, whole.
        xdo.focus(play.main);
        xdo.popUp(QStringLiteral("alt+c"));
        xdo.keys({QStringLiteral("Return")});
        QVERIFY2(QTest::qWaitFor([&] { return !game.client || game.client->state() != QAbstractSocket::ConnectedState; },
                                 Scaled(10000)), "Log Off left the connection open");
        closeEach([&](const QByteArray &typed) {
            xdo.keys({QStringLiteral("ctrl+a"), QStringLiteral("ctrl+c")});
            const QString held = Clipboard(display);
            xdo.keys({QStringLiteral("ctrl+a"), QStringLiteral("BackSpace")});
            return held == QLatin1String(typed) ? QString() : QStringLiteral("the input line holds \"%1\"").arg(held);
        });
    }

    QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 of %2 closings: ").arg(faults.size()).arg(closings)
                                          + faults.join(QStringLiteral("; "))));
    qInfo("%d closings, every line typed after them whole", closings);
}

void TestEndToEndWindowKeys::startUpReminderHandsTheKeyboardToTheInputLine_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<bool>("inGame");
    for (const bool inGame : {true, false})
        for (const char *way : {"Close", "Already Voted", "the close box", "ctrl+w", "alt+F4"})
            QTest::addRow("%s, %s", way, inGame ? "in game" : "offline") << QString::fromLatin1(way) << inGame;
}

void TestEndToEndWindowKeys::startUpReminderHandsTheKeyboardToTheInputLine()
{
    QFETCH(QString, way);
    QFETCH(bool, inGame);
    VoteDueRun due;
    const QString started = due.start(inGame);
    QVERIFY2(started.isEmpty(), qPrintable(started));
    GameRun &play = due.play;
    LoneRun &run = play.run;
    Xdo &xdo = run.xdo;
    const QString &voting = due.voting;
    QVERIFY2(xdo.hasKeyboard(play.main), qPrintable(QStringLiteral("the keyboard went to ") + FocusName(xdo)));
    if (inGame) {
        // Logged on with the reminder left for later: logging on brings the main window to
        // the front, and the reminder stays in front of it, still without the keyboard.
        const QString failed = play.logOn();
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
    }
    QVERIFY2(QTest::qWaitFor([&] {
        const QStringList order = Stacking(run.x.display);
        return order.indexOf(voting) > order.indexOf(play.main);
    }, Scaled(10000)), "the reminder is not in front of the main window");
    QVERIFY2(xdo.hasKeyboard(play.main), qPrintable(QStringLiteral("the keyboard went to ") + FocusName(xdo)));

    // The player clicks the reminder's button or its close box, or clicks into it and
    // presses a key that closes it, and types on at once, and again a little later; each line
    // reaches the game with Return, or stays in the input line offline.
    QStringList close;
    if (way == QLatin1String("the close box")) {
        close = CloseBox(run.x.display, voting);
    } else if (way == QLatin1String("Close") || way == QLatin1String("Already Voted")) {
        close = ClickIn(voting, way == QLatin1String("Close") ? QPoint(428, 332) : QPoint(170, 332));
    } else {
        xdo.click(voting, QPoint(100, 100));
        QVERIFY2(xdo.hasKeyboard(voting), "a click did not give the reminder the keyboard");
        close = QStringList{QStringLiteral("key"), way};
    }
    const auto reached = [&](const QString &typed) { return LineReached(play, inGame, typed); };
    xdo.run(close + QStringList{QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), QStringLiteral("say after close")});
    QString fault = reached(QStringLiteral("say after close"));
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    QVERIFY2(!xdo.visible().contains(voting), "the reminder stayed");
    // Typed a while later, once the client has long settled.
    QTest::qWait(2000);
    xdo.type(QStringLiteral("say two seconds on"));
    fault = reached(QStringLiteral("say two seconds on"));
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

void TestEndToEndWindowKeys::startUpReminderStaysInFrontWithoutTheKeyboard_data()
{
    QTest::addColumn<bool>("inGame");
    QTest::addColumn<int>("busyLoops");
    for (const int busy : {0, 6})
        for (const bool inGame : {true, false})
            QTest::addRow("%s, %s", inGame ? "in game" : "offline", busy ? "6 busy loops beside" : "idle") << inGame << busy;
}

void TestEndToEndWindowKeys::startUpReminderStaysInFrontWithoutTheKeyboard()
{
    QFETCH(bool, inGame);
    QFETCH(int, busyLoops);
    VoteDueRun due;
    const QString started = due.start(inGame);
    QVERIFY2(started.isEmpty(), qPrintable(started));
    const BusyLoops busy(busyLoops);
    GameRun &play = due.play;
    LoneRun &run = play.run;
    Xdo &xdo = run.xdo;
    const QString &voting = due.voting;

    // The player leaves the reminder for later and plays on: the main window brought forward
    // (as a taskbar or Alt+Tab does it, through the window manager), Log On by keys and a line
    // sent, a click on the main window and a line typed, the main window brought forward
    // again. The reminder stays in front of the main window all along, where the player sees
    // it, and the keyboard stays where the player types.
    QStringList faults;
    bool loggedOn = false;   // until then a line stays in the input line
    const auto step = [&](const QString &after, const QString &typed) {
        if (!InFront(run.x.display, voting, {play.main}))
            faults << QStringLiteral("after %1 the reminder is behind the main window").arg(after);
        if (!xdo.hasKeyboard(play.main))
            faults << QStringLiteral("after %1 the keyboard is with %2").arg(after, FocusName(xdo));
        xdo.type(typed);
        if (const QString fault = LineReached(play, loggedOn, typed); !fault.isEmpty())
            faults << QStringLiteral("after %1: %2").arg(after, fault);
    };
    xdo.focus(play.main);
    step(QStringLiteral("the main window was brought forward"), QStringLiteral("say one"));
    if (inGame) {
        const QString failed = play.logOn();
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
        loggedOn = true;
        step(QStringLiteral("Log On"), QStringLiteral("say two"));
    }
    // A click on the input line, below the reminder, as a player clicks where to type.
    const QRect reminder = Frame(run.x.display, voting), main = Frame(run.x.display, play.main);
    QVERIFY2(reminder.isValid() && main.isValid(), "the windows were never framed");
    QVERIFY2(!reminder.contains(main.topLeft() + kInputLine), "the reminder covers the input line");
    xdo.click(play.main, kInputLine);
    step(QStringLiteral("a click on the main window"), QStringLiteral("say three"));
    xdo.focus(play.main);
    step(QStringLiteral("the main window was brought forward again"), QStringLiteral("say four"));
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));

    // File > Quit by keys, the main window brought forward first: it ends the run, the
    // reminder still open.
    QVERIFY2(xdo.visible().contains(voting), "the reminder closed");
    QVERIFY2(run.quit(play.main) >= 0, qPrintable(QStringLiteral("Quit by keys did not end the run; the keyboard is with ")
                                                   + FocusName(xdo)));
    QCOMPARE(run.client.exitCode(), 0);
}

void TestEndToEndWindowKeys::aPointerRestingOnAWindowTakesNoKeyboard_data()
{
    QTest::addColumn<int>("busyLoops");
    QTest::newRow("idle") << 0;
    QTest::newRow("6 busy loops beside") << 6;
}

void TestEndToEndWindowKeys::aPointerRestingOnAWindowTakesNoKeyboard()
{
    QFETCH(int, busyLoops);
    // In game with the start-up reminder and two notices open, the pointer merely resting on
    // each in turn while the window manager offers it the keyboard (as a taskbar brings a
    // window forward): no button is pressed on it, and the keyboard stays in the input line.
    JunkMapsRun run;
    run.play.opensFirst = QStringLiteral("^RUV Voting$");
    const QString failed = run.start(VoteDue());
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
    GameRun &play = run.play;
    Xdo &xdo = play.run.xdo;
    const QString display = play.run.x.display;
    const QString voting = xdo.window(QStringLiteral("^RUV Voting$"));
    QVERIFY2(!voting.isEmpty(), "the voting reminder never showed");
    play.game.send(kToJunkMaps + "<s-no-op/>\r\n");
    QVERIFY2(play.game.waitFor("<c-no-op/>\r\n"), "the keep-alive went unanswered");
    QStringList notices;
    QVERIFY2(QTest::qWaitFor([&] { return (notices = Boxes(xdo)).size() == 2; }, Scaled(30000)), "the two notices never showed");
    play.game.inbox.clear();
    const BusyLoops busy(busyLoops);
    xdo.focus(play.main);

    // Each time the window lowest of the three, so the window manager's answer to the offer
    // shows: it brings the window to the front.
    const QStringList windows = notices + QStringList{voting};
    for (int turn = 0; turn < 3; ++turn) {
        const QStringList order = Stacking(display);
        const QString lowest = *std::min_element(windows.begin(), windows.end(), [&](const QString &a, const QString &b) {
            return order.indexOf(a) < order.indexOf(b);
        });
        QStringList others = windows;
        others.removeOne(lowest);
        const QRect frame = Frame(display, lowest);
        QVERIFY2(frame.isValid(), "a window was never framed");
        xdo.run({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(frame.center().x()),
                 QString::number(frame.center().y())});
        xdo.run({QStringLiteral("windowactivate"), lowest});
        QVERIFY2(InFront(display, lowest, others), "the window manager never brought the window forward");
        const QString what = lowest == voting ? QStringLiteral("the reminder") : QStringLiteral("a notice");
        const QString typed = QStringLiteral("say %1 offered").arg(turn);
        xdo.type(typed);
        const QString fault = LineReached(play, true, typed);
        QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("the pointer on %1: %2").arg(what, fault)));
        QVERIFY2(xdo.hasKeyboard(play.main), qPrintable(QStringLiteral("the pointer on %1: the keyboard went to ").arg(what)
                                                        + FocusName(xdo)));
    }
    QCOMPARE(Boxes(xdo), notices);
    QVERIFY2(xdo.visible().contains(voting), "the reminder closed");
}

void TestEndToEndWindowKeys::altTabReachesTheReminderAndAltF4ClosesItAlone_data()
{
    startUpReminderStaysInFrontWithoutTheKeyboard_data();
}

void TestEndToEndWindowKeys::altTabReachesTheReminderAndAltF4ClosesItAlone()
{
    QFETCH(bool, inGame);
    QFETCH(int, busyLoops);
    // The player who works from the keyboard alone: with the start-up reminder left open and
    // the keys in the input line, Alt+Tab chooses the reminder (the window manager takes the
    // keys for itself), and Alt+F4 then closes the reminder, not the game.
    VoteDueRun due;
    const QString started = due.start(inGame);
    QVERIFY2(started.isEmpty(), qPrintable(started));
    GameRun &play = due.play;
    Xdo &xdo = play.run.xdo;
    if (inGame) {
        const QString failed = play.logOn();
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
    }
    const BusyLoops busy(busyLoops);
    xdo.focus(play.main);
    QVERIFY2(xdo.hasKeyboard(play.main), qPrintable(QStringLiteral("the keyboard went to ") + FocusName(xdo)));

    xdo.run({QStringLiteral("key"), QStringLiteral("alt+Tab")});
    QVERIFY2(xdo.hasKeyboard(due.voting), qPrintable(QStringLiteral("Alt+Tab gave the keyboard to ") + FocusName(xdo)));
    const QString typed = QStringLiteral("say after alt f4");
    xdo.run({QStringLiteral("key"), QStringLiteral("alt+F4"), QStringLiteral("type"), QStringLiteral("--delay"),
             QStringLiteral("30"), typed});
    QVERIFY2(QTest::qWaitFor([&] { return !xdo.visible().contains(due.voting); }, Scaled(10000)), "the reminder stayed");
    QVERIFY2(play.run.client.state() == QProcess::Running, "Alt+F4 ended the game");
    QVERIFY2(xdo.visible().contains(play.main), "Alt+F4 closed the main window");
    const QString fault = LineReached(play, inGame, typed);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));

    QVERIFY2(play.run.quit(play.main) >= 0, qPrintable(QStringLiteral("Quit by keys did not end the run; the keyboard is with ")
                                                   + FocusName(xdo)));
    QCOMPARE(play.run.client.exitCode(), 0);
}

QTEST_GUILESS_MAIN(TestEndToEndWindowKeys)
#include "tst_e2e_windowkeys.moc"
