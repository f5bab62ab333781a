// Ctrl+C, Ctrl+X, Ctrl+V and Ctrl+A in the input line and the enter-command window of the
// real program: they do what they do in any text field; only Return sends.
#include "E2eSupport.h"

class TestCtrlKeys : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void ctrlKeysEditOnlyReturnSends();
};

void TestCtrlKeys::ctrlKeysEditOnlyReturnSends()
{
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("xclip")).isEmpty(),
             "xclip is not installed (scripts/install-deps installs it)");
    PortLock portLock;
    QVERIFY2(portLock.take(), "another run kept the game's port for four minutes");
    GameRun play;
    const QString failed = play.start(PreparedSettings());
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
    LoneRun &run = play.run;
    GameServer &game = play.game;
    Xdo &xdo = run.xdo;
    const QString &main = play.main;

    // The input line: Ctrl+A, Ctrl+C copies and sends nothing; Return sends once.
    xdo.focus(main);
    xdo.type(QStringLiteral("draft"));
    xdo.keys({QStringLiteral("ctrl+a"), QStringLiteral("ctrl+c")});
    QCOMPARE(game.settled(), QByteArray());
    QCOMPARE(Clipboard(run.x.display), QStringLiteral("draft"));
    xdo.keys({QStringLiteral("Return")});
    QVERIFY(game.waitFor("draft\r\n"));
    QCOMPARE(game.settled(), QByteArray("draft\r\n"));
    game.inbox.clear();

    // Ctrl+X cuts, Ctrl+V pastes, and neither sends.
    xdo.type(QStringLiteral("say hi"));
    xdo.keys({QStringLiteral("ctrl+a"), QStringLiteral("ctrl+x"), QStringLiteral("ctrl+v"), QStringLiteral("ctrl+v")});
    QCOMPARE(game.settled(), QByteArray());
    QCOMPARE(Clipboard(run.x.display), QStringLiteral("say hi"));
    xdo.keys({QStringLiteral("Return")});
    QVERIFY(game.waitFor("say hisay hi\r\n"));
    QCOMPARE(game.settled(), QByteArray("say hisay hi\r\n"));
    game.inbox.clear();

    // The enter-command window stays open through Ctrl+A, Ctrl+C; keypad Enter sends once
    // and closes it.
    xdo.keys({QStringLiteral("KP_Multiply")});
    const QString command = xdo.window(QStringLiteral("^Enter Command$"));
    QVERIFY2(!command.isEmpty(), "keypad * opened no enter-command window");
    QVERIFY2(xdo.hasKeyboard(command), "the enter-command window opened without the keyboard");
    xdo.type(QStringLiteral("buy food"));
    xdo.keys({QStringLiteral("ctrl+a"), QStringLiteral("ctrl+c")});
    QCOMPARE(game.settled(), QByteArray());
    QVERIFY(xdo.visible().contains(command));
    QCOMPARE(Clipboard(run.x.display), QStringLiteral("buy food"));
    xdo.keys({QStringLiteral("KP_Enter")});
    QVERIFY(game.waitFor("buy food\r\n"));
    QCOMPARE(game.settled(), QByteArray("buy food\r\n"));
    QVERIFY(QTest::qWaitFor([&] { return !xdo.visible().contains(command); }, 10000));

    const qint64 quitMs = run.quit(main);
    QVERIFY2(quitMs >= 0, "the program did not end at File > Quit");
}

QTEST_GUILESS_MAIN(TestCtrlKeys)
#include "tst_e2e_ctrlkeys.moc"
