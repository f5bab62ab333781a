// A menu closed without a choice, as a player meets it in game under a window manager: one
// Escape gives the keyboard back to the input line, and what is typed next is the game's
// line, never a menu's letters, Space or Return.
#include "E2eSupport.h"

class TestEndToEndMenuKeys : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void oneEscapeGivesTheKeyboardBack_data();
    void oneEscapeGivesTheKeyboardBack();
};

void TestEndToEndMenuKeys::oneEscapeGivesTheKeyboardBack_data()
{
    // How the menu opens: keys for xdotool, or a place on the menu bar to click.
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QPoint>("click");
    QTest::newRow("Alt+C opens Connect") << QStringLiteral("alt+c") << QPoint();
    QTest::newRow("a click opens Edit") << QString() << QPoint(50, 10);
    QTest::newRow("a click opens Connect") << QString() << QPoint(100, 10);
}

void TestEndToEndMenuKeys::oneEscapeGivesTheKeyboardBack()
{
    QFETCH(QString, keys);
    QFETCH(QPoint, click);
    PortLock portLock;
    QVERIFY2(portLock.take(), "another run kept the game's port for four minutes");
    GameRun play;
    const QString failed = play.start(PreparedSettings());
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
    Xdo &xdo = play.run.xdo;
    xdo.focus(play.main);
    QVERIFY2(xdo.hasKeyboard(play.main), "the main window never got the keyboard");

    const QStringList before = xdo.visible();
    if (!keys.isEmpty()) {
        QVERIFY2(xdo.popUp(keys), qPrintable(keys + QStringLiteral(" opened no menu")));
    } else {
        xdo.click(play.main, click);
        QVERIFY2(QTest::qWaitFor([&] { return xdo.visible() != before; }, 30000), "the click opened no menu");
    }
    xdo.run({QStringLiteral("key"), QStringLiteral("Escape")});
    QVERIFY2(QTest::qWaitFor([&] { return xdo.visible() == before; }, 30000), "Escape left the menu open");

    // Typed the moment the menu has gone, as a player does: the whole line reaches the game,
    // and the connection stays (Return never ran Log Off).
    xdo.type(QStringLiteral("say two"));
    xdo.run({QStringLiteral("key"), QStringLiteral("Return")});
    GameServer &game = play.game;
    QVERIFY2(QTest::qWaitFor([&] {
        return game.inbox.contains("\r\n") || !game.client || game.client->state() != QAbstractSocket::ConnectedState;
    }, 30000), "Return did nothing");
    QCOMPARE(game.settled(), QByteArray("say two\r\n"));
    QVERIFY2(game.client && game.client->state() == QAbstractSocket::ConnectedState,
             "the client logged off");
    QCOMPARE(xdo.run({QStringLiteral("getwindowname"), play.main}),
             QStringLiteral("QuillonX - Version 1.10 - Vexer logged into 127.0.0.1"));
}

QTEST_GUILESS_MAIN(TestEndToEndMenuKeys)
#include "tst_e2e_menukeys.moc"
