// Which window the player's next keys reach as the client's windows open and close, under
// openbox, which gives the keyboard to a window of its choosing unless told: a window that
// closes hands it back to the window the player typed in before (never to a notice), and a
// window the client opens on its own never takes it.
#include "E2eSupport.h"

namespace {
// The notices' title: the program's name alone.
const QString kBoxTitle = QStringLiteral("^QuillonX$");

QStringList Boxes(Xdo &xdo)
{
    return xdo.run({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), kBoxTitle})
        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}
}

class TestEndToEndWindowKeys : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void commandWindowHandsTheKeyboardBackNotToANotice();
    void messageBoxHandsTheKeyboardBackToTheForm();
    void votingReminderLeavesTheKeyboardAlone();
    void refusedPasswordLeavesTheKeyboardAlone();
};

void TestEndToEndWindowKeys::commandWindowHandsTheKeyboardBackNotToANotice()
{
    // Two planets whose map files are no maps: arriving keeps each aside and says so.
    PortLock portLock;
    QVERIFY2(portLock.take(), "another run kept the game's port for four minutes");
    GameRun play;
    const QString failed = play.start(PreparedSettings(), [](const QString &maps) {
        for (const char *name : {"junk1.xml", "junk2.xml"}) {
            QFile junk(maps + QLatin1Char('/') + QLatin1String(name));
            QVERIFY(junk.open(QIODevice::WriteOnly));
            junk.write("this is not a map\r\n");
        }
    });
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
    Xdo &xdo = play.run.xdo;
    GameServer &game = play.game;
    xdo.focus(play.main);
    QVERIFY2(xdo.hasKeyboard(play.main), "the main window never got the keyboard");

    // Keypad * and a line typed into the enter-command window, while the notices arrive.
    xdo.keys({QStringLiteral("KP_Multiply")});
    const QString command = xdo.window(QStringLiteral("^Enter Command$"));
    QVERIFY2(!command.isEmpty() && xdo.hasKeyboard(command), "keypad * opened no enter-command window with the keyboard");
    xdo.type(QStringLiteral("say first"));
    game.send("<s-new-map system='Sol' name='Junk1' owner='Ann'/>\r\n<s-new-map system='Sol' name='Junk2' owner='Ann'/>\r\n"
              "<s-no-op/>\r\n");
    QVERIFY2(game.waitFor("<c-no-op/>\r\n"), "the keep-alive went unanswered");
    QVERIFY2(QTest::qWaitFor([&] { return Boxes(xdo).size() == 2; }, 30000), "the two notices never showed");
    QVERIFY2(xdo.hasKeyboard(command), "a notice took the keyboard from the enter-command window");
    game.inbox.clear();

    // Return sends the line and closes the window; the next line, typed once the window
    // has gone, reaches the game whole: the keyboard is back with the main window.
    xdo.run({QStringLiteral("key"), QStringLiteral("Return")});
    QVERIFY2(game.waitFor("say first\r\n"), "Return sent nothing");
    QVERIFY2(QTest::qWaitFor([&] { return !xdo.visible().contains(command); }, 10000), "the enter-command window stayed");
    QVERIFY2(xdo.hasKeyboard(play.main), qPrintable(QStringLiteral("the keyboard went to ")
                                                    + xdo.run({QStringLiteral("getwindowfocus"), QStringLiteral("getwindowname")})));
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
    QVERIFY2(xdo.hasKeyboard(form), qPrintable(QStringLiteral("the keyboard went to ")
                                               + xdo.run({QStringLiteral("getwindowfocus"), QStringLiteral("getwindowname")})));
    xdo.run({QStringLiteral("key"), QStringLiteral("space")});
    QVERIFY2(!xdo.window(kBoxTitle).isEmpty(), "Space did not reach the form's Send button");
}

void TestEndToEndWindowKeys::votingReminderLeavesTheKeyboardAlone()
{
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("xclip")).isEmpty(),
             "xclip is not installed (scripts/install-deps installs it)");
    // A vote is due: the reminder opens about a second after start-up.
    QByteArray settings = PreparedSettings();
    settings.replace("</init-file>", "   <voting vote='true' time='0'/>\r\n</init-file>");
    LoneRun run;
    QVERIFY2(run.prepare(settings) && run.start(true), qPrintable(run.x.error));
    Xdo &xdo = run.xdo;
    const QString main = xdo.window(QStringLiteral("^QuillonX - Version 1\\.10$"));
    QVERIFY2(!main.isEmpty(), "the main window never showed");
    const QString voting = xdo.window(QStringLiteral("^RUV Voting$"));
    QVERIFY2(!voting.isEmpty(), "the voting reminder never showed");

    // The player goes on typing in the input line.
    QVERIFY2(xdo.hasKeyboard(main), qPrintable(QStringLiteral("the keyboard went to ")
                                               + xdo.run({QStringLiteral("getwindowfocus"), QStringLiteral("getwindowname")})));
    xdo.type(QStringLiteral("hello"));
    xdo.keys({QStringLiteral("ctrl+a"), QStringLiteral("ctrl+c")});
    QCOMPARE(Clipboard(run.x.display), QStringLiteral("hello"));

    // A click reaches the reminder.
    xdo.click(voting, QPoint(100, 100));
    QVERIFY2(xdo.hasKeyboard(voting), "a click did not reach the voting reminder");
}

void TestEndToEndWindowKeys::refusedPasswordLeavesTheKeyboardAlone()
{
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("xclip")).isEmpty(),
             "xclip is not installed (scripts/install-deps installs it)");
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
    QVERIFY2(game.waitForClient(), "the client never connected");
    game.send("login:\r\n");
    QVERIFY(game.waitFor("pilot\r\n"));
    game.send("password:\r\n");
    QVERIFY(game.waitFor("<c-quillon version='1.60'>\r\n"));
    QVERIFY2(QTest::qWaitFor([&] { return !xdo.visible().contains(logon); }, Scaled(10000)), "Return left the logon window up");
    QVERIFY2(xdo.hasKeyboard(main), "the keyboard did not come back to the main window");

    // The server refuses the password: the client says so and shows the logon window again,
    // while the player types on in the input line.
    game.inbox.clear();
    game.send("new account?\r\n");
    QVERIFY(game.waitFor("no\r\n"));
    QVERIFY2(QTest::qWaitFor([&] { return Boxes(xdo).size() == 1 && xdo.visible().contains(logon); }, Scaled(30000)),
             qPrintable(QStringLiteral("no notice and logon window; windows: ") + xdo.visibleWindows()));
    QVERIFY2(xdo.hasKeyboard(main), qPrintable(QStringLiteral("the keyboard went to ")
                                               + xdo.run({QStringLiteral("getwindowfocus"), QStringLiteral("getwindowname")})));
    xdo.type(QStringLiteral("hello"));
    xdo.keys({QStringLiteral("ctrl+a"), QStringLiteral("ctrl+c")});
    QCOMPARE(Clipboard(run.x.display), QStringLiteral("hello"));

    // A click reaches the logon window.
    xdo.click(logon, QPoint(161 + 74, 188 + 12));   // the password
    QVERIFY2(xdo.hasKeyboard(logon), "a click did not reach the logon window");
}

QTEST_GUILESS_MAIN(TestEndToEndWindowKeys)
#include "tst_e2e_windowkeys.moc"
