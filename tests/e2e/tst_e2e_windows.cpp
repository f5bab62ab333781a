// Where the dialog windows open and which field takes what the player types at once: the
// real program under Xvfb with openbox, whose frames (title bar and all) are what the player
// sees of a window.
#include "E2eSupport.h"

namespace {
// How far a window's frame centre stands from `centre` once the window has settled there
// (the window manager frames and places a new window a moment after it maps).
QPoint FrameCentreOff(const QString &display, const QString &id, QPoint centre)
{
    QPoint off(10000, 10000);
    (void)QTest::qWaitFor([&] {
        const QRect frame = Frame(display, id);
        if (frame.isValid())
            off = frame.center() - centre;
        return qAbs(off.x()) <= 2 && qAbs(off.y()) <= 2;
    }, 5000);
    return off;
}

QByteArray SettingsWithAccount(const QByteArray &account)
{
    return "<?xml version=\"1.0\" ?>\r\n\r\n<init-file>\r\n\r\n   <size width='1000' height='762'/>\r\n"
           "   <friends-list ranks=\"\" audio=\"\">\r\n   </friends-list>\r\n\r\n"
           + (account.isEmpty() ? QByteArray()
                                : "   <avatar name=\"Vexer\">\r\n      <server host=\"127.0.0.1\" port=\"30003\"/>\r\n"
                                  "      " + account + "\r\n   </avatar>\r\n\r\n")
           + "</init-file>\r\n";
}

// The program under openbox, as a player's windows are: framed, and given the keyboard by
// the window manager.
struct FramedRun : LoneRun {
    QString main;   // the main window
    QString error;
    bool open(const QByteArray &settings)
    {
        // The window manager first, so that it is there when the main window maps.
        if (!prepare(settings))
            error = QStringLiteral("the program's folder could not be laid out");
        else if (!start(true))
            error = x.error.isEmpty() ? QStringLiteral("the program did not start") : x.error;
        else if ((main = xdo.window(QStringLiteral("^QuillonX - Version 1\\.10$"))).isEmpty())
            error = QStringLiteral("the main window never showed");
        return error.isEmpty();
    }
};
}

class TestEndToEndWindows : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void windowsOpenWithTheirFramesCentred();
    void logOnTakesTypingInTheFieldToFill_data();
    void logOnTakesTypingInTheFieldToFill();
    void friendsWindowTakesTypingInTheNameField();
};

void TestEndToEndWindows::windowsOpenWithTheirFramesCentred()
{
    FramedRun run;
    QVERIFY2(run.open(PreparedSettings()), qPrintable(run.error));
    Xdo &xdo = run.xdo;
    const QString &main = run.main;
    const QStringList size = xdo.run({QStringLiteral("getdisplaygeometry")}).split(QLatin1Char(' '));
    QCOMPARE(size.size(), 2);
    const QPoint screenCentre = QRect(0, 0, size.at(0).toInt(), size.at(1).toInt()).center();

    QStringList faults;
    const auto check = [&](const QString &what, const QString &id, QPoint centre) {
        const QPoint off = FrameCentreOff(xdo.display, id, centre);
        if (qAbs(off.x()) > 2 || qAbs(off.y()) > 2)
            faults << QStringLiteral("%1 %2, %3 off").arg(what).arg(off.x()).arg(off.y());
    };
    check(QStringLiteral("the main window on the screen:"), main, screenCentre);
    const QPoint mainCentre = Frame(xdo.display, main).center();

    // Each window the way a player opens it, centred where it belongs; keypad "*" opens the
    // enter-command window centred on the screen.
    const struct {
        const char *menu;
        int downs;
        const char *title;
    } windows[] = {
        {"alt+c", 0, "^ Logon to Starmere II$"},    {"alt+c", 1, "^ New Account and Character$"},
        {"alt+o", 0, "^ Startup and F-Keys$"},      {"alt+o", 1, "^ Friends Alerts$"},
        {"alt+o", 4, "^Window Fonts$"},             {"alt+o", 5, "^Speech Preferences$"},
        {nullptr, 0, "^Enter Command$"},
    };
    for (const auto &w : windows) {
        QString id;
        if (w.menu) {
            id = xdo.fromMenu(main, QLatin1String(w.menu), w.downs, QLatin1String(w.title));
        } else {
            xdo.focus(main);
            xdo.keys({QStringLiteral("KP_Multiply")});
            id = xdo.window(QLatin1String(w.title));
            if (id.isEmpty())
                xdo.failure = QLatin1String(w.title) + QStringLiteral(" never showed; windows: ") + xdo.visibleWindows();
        }
        QVERIFY2(!id.isEmpty(), qPrintable(xdo.failure));
        check(QLatin1String(w.title), id, w.menu ? mainCentre : screenCentre);
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
}

void TestEndToEndWindows::logOnTakesTypingInTheFieldToFill_data()
{
    QTest::addColumn<QByteArray>("account");
    QTest::addColumn<QStringList>("typed");   // texts, and keys between braces
    QTest::addColumn<QByteArray>("password");
    QTest::newRow("no account yet: the account name, then the password")
        << QByteArray() << QStringList{QStringLiteral("pilot"), QStringLiteral("{Tab}"), QStringLiteral("secret")}
        << QByteArray("secret");
    QTest::newRow("an account shown: its password")
        << QByteArray("<account id=\"pilot\" password=\"\" current=\"true\"/>") << QStringList{QStringLiteral("secret")}
        << QByteArray("secret");
}

void TestEndToEndWindows::logOnTakesTypingInTheFieldToFill()
{
    QFETCH(QByteArray, account);
    QFETCH(QStringList, typed);
    QFETCH(QByteArray, password);
    PortLock portLock;
    QVERIFY2(portLock.take(), "another run kept the game's port for four minutes");
    GameServer game;
    QVERIFY2(game.listen(60000), "port 30003 stayed busy for a minute");
    FramedRun run;
    QVERIFY2(run.open(SettingsWithAccount(account)), qPrintable(run.error));
    Xdo &xdo = run.xdo;
    const QString &main = run.main;

    // Connect > Log On, typed into at once; Return is Connect.
    const QString logon = xdo.fromMenu(main, QStringLiteral("alt+c"), 0, QStringLiteral("^ Logon to Starmere II$"));
    QVERIFY2(!logon.isEmpty(), qPrintable(xdo.failure));
    QVERIFY2(xdo.hasKeyboard(logon), "the logon window opened without the keyboard");
    for (const QString &t : typed) {
        if (t.startsWith(QLatin1Char('{')))
            xdo.keys({t.mid(1, t.size() - 2)});
        else
            xdo.type(t);
    }
    xdo.keys({QStringLiteral("Return")});

    const QString failure = game.answerLogOn("pilot");
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QCOMPARE(game.settled(), "pilot\r\n" + password + "\r\n<?xml version=\"1.0\"?>\r\n<c-quillon version='1.60'>\r\n");
}

void TestEndToEndWindows::friendsWindowTakesTypingInTheNameField()
{
    FramedRun run;
    QVERIFY2(run.open(PreparedSettings()), qPrintable(run.error));
    Xdo &xdo = run.xdo;
    const QString &main = run.main;

    // Options > Friends Set Up, a name typed at once, Add, OK: the settings file has it.
    const QString friends = xdo.fromMenu(main, QStringLiteral("alt+o"), 1, QStringLiteral("^ Friends Alerts$"));
    QVERIFY2(!friends.isEmpty(), qPrintable(xdo.failure));
    QVERIFY2(xdo.hasKeyboard(friends), "the friends window opened without the keyboard");
    xdo.type(QStringLiteral("Kai"));
    xdo.click(friends, QPoint(287 + 36, 220 + 12));   // Add
    xdo.click(friends, QPoint(263 + 45, 266 + 12));   // OK
    QVERIFY2(QTest::qWaitFor([&] {
        QFile settings(run.data(QStringLiteral("init.xml")));
        return settings.open(QIODevice::ReadOnly) && settings.readAll().contains("<friend name=\"Kai\"/>");
    }, 10000), "the name typed at once was not added");
}

QTEST_MAIN(TestEndToEndWindows)
#include "tst_e2e_windows.moc"
