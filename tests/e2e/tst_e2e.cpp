// The real program under a real X server: the build whose game server is the loopback
// address, in a throw-away copy of its folder with a prepared settings file, under Xvfb,
// driven by xdotool against a scripted game server on the game's port.
#include "E2eSupport.h"

class TestEndToEnd : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void logOnPlayAndQuit();
    void startAndQuitWithFilesOfTheWrongKind_data();
    void startAndQuitWithFilesOfTheWrongKind();
    void quitUnderAFileSizeLimit();
};

void TestEndToEnd::logOnPlayAndQuit()
{
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty(),
             "xdotool is not installed (scripts/install-deps installs it)");
    // One run on this machine at a time holds the game's port.
    PortLock portLock;
    QVERIFY2(portLock.take(), "another run kept the game's port for four minutes");
    GameServer game;
    QVERIFY2(game.listen(60000), "port 30003 stayed busy for a minute");

    // A throw-away copy of the program's folder, its settings file readable by all, which the
    // program's own writing makes the owner's alone.
    LoneRun run;
    QVERIFY(run.prepare(PreparedSettings()));
    const QString root = run.folder.path();
    const QString settings = run.data(QStringLiteral("init.xml"));
    QFile::setPermissions(settings, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser
                                        | QFile::ReadGroup | QFile::ReadOther);
    QVERIFY2(run.start(true), qPrintable(run.x.error));
    QProcess &client = run.client;
    Xdo &xdo = run.xdo;

    const QString main = xdo.window(QStringLiteral("^QuillonX - Version 1\\.10$"));
    QVERIFY2(!main.isEmpty(), "the main window never showed");

    // Connect > New Account/Avatar takes the keyboard on its account name: what is typed at
    // once is that field's (copied from it here, pasted into the game later). Cancel.
    const QString account = xdo.fromMenu(main, QStringLiteral("alt+c"), 1, QStringLiteral("New Account and Character"));
    QVERIFY2(!account.isEmpty(), qPrintable(xdo.failure));
    QVERIFY2(xdo.hasKeyboard(account), "the new-account window opened without the keyboard");
    xdo.keys({QStringLiteral("ctrl+a")});
    xdo.type(QStringLiteral(" there"));
    xdo.keys({QStringLiteral("ctrl+a"), QStringLiteral("ctrl+c")});
    xdo.click(account, QPoint(12 + 100, 451 + 15));

    // Connect > Log On takes the keyboard on the account's password, saved here, and Return
    // is Connect.
    const QString logon = xdo.fromMenu(main, QStringLiteral("alt+c"), 0, QStringLiteral("Logon to Starmere II"));
    QVERIFY2(!logon.isEmpty(), qPrintable(xdo.failure));
    QVERIFY2(xdo.hasKeyboard(logon), "the logon window opened without the keyboard");
    xdo.keys({QStringLiteral("Return")});

    // The logon and the handshake, byte for byte.
    const QString failure = game.answerLogOn("pilot");
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QCOMPARE(game.settled(), "pilot\r\n" + kPassword + "\r\n<?xml version=\"1.0\"?>\r\n<c-quillon version='1.60'>\r\n");
    game.inbox.clear();
    game.send("<s-quillon>\r\n<s-player-stats name='Vexer' rank='Trader' stat='stamina' value='50'/>\r\n"
              "You are in the docking bay.\r\n");
    QVERIFY(QTest::qWaitFor([&] {
        return xdo.run({QStringLiteral("getwindowname"), main})
            == QLatin1String("QuillonX - Version 1.10 - Vexer logged into 127.0.0.1");
    }, 30000));

    // A typed command.
    xdo.focus(main);
    xdo.run({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), QStringLiteral("score")});
    xdo.keys({QStringLiteral("Return")});
    QVERIFY(game.waitFor("score\r\n"));
    QCOMPARE(game.settled(), QByteArray("score\r\n"));

    // Keypad 8 held, then tapped: "n" once each.
    xdo.run({QStringLiteral("keydown"), QStringLiteral("KP_8")});
    QTest::qWait(400);
    xdo.run({QStringLiteral("keyup"), QStringLiteral("KP_8")});
    QVERIFY(game.waitFor("score\r\nn\r\n"));
    xdo.run({QStringLiteral("key"), QStringLiteral("KP_8")});
    QVERIFY(game.waitFor("score\r\nn\r\nn\r\n"));
    QCOMPARE(game.settled(), QByteArray("score\r\nn\r\nn\r\n"));

    // Arrows that move through a menu are the menu's: the input line keeps its text, and
    // Edit > Paste chosen with them pastes what the new-account field held.
    xdo.type(QStringLiteral("say hello"));
    QVERIFY2(xdo.popUp(QStringLiteral("alt+o")), "Alt+O opened no menu");
    xdo.keys({QStringLiteral("Down"), QStringLiteral("Down"), QStringLiteral("Escape"), QStringLiteral("Escape")});
    QVERIFY2(xdo.popUp(QStringLiteral("alt+h")), "Alt+H opened no menu");
    xdo.keys({QStringLiteral("Up"), QStringLiteral("Escape"), QStringLiteral("Escape")});
    QVERIFY2(xdo.popUp(QStringLiteral("alt+e")), "Alt+E opened no menu");
    xdo.keys({QStringLiteral("Down"), QStringLiteral("Down"), QStringLiteral("Return")});
    QCOMPARE(game.settled(), QByteArray("score\r\nn\r\nn\r\n"));
    xdo.keys({QStringLiteral("Return")});
    QVERIFY(game.waitFor("n\r\nsay hello there\r\n"));
    QCOMPARE(game.settled(), QByteArray("score\r\nn\r\nn\r\nsay hello there\r\n"));
    game.inbox.clear();

    // Options > Friends Set Up: keypad digits typed into the name field are the field's;
    // with the focus on a button keypad 8 moves again.
    const QString friends = xdo.fromMenu(main, QStringLiteral("alt+o"), 1, QStringLiteral("^ Friends Alerts$"));
    QVERIFY2(!friends.isEmpty(), qPrintable(xdo.failure));
    QVERIFY2(xdo.hasKeyboard(friends), "the friends window opened without the keyboard");
    xdo.click(friends, QPoint(290 + 70, 186 + 12));   // the name field
    xdo.type(QStringLiteral("Kai"));
    xdo.keys({QStringLiteral("KP_8"), QStringLiteral("KP_2")});
    xdo.click(friends, QPoint(287 + 36, 220 + 12));   // Add, which keeps the focus
    QCOMPARE(game.settled(), QByteArray());
    xdo.run({QStringLiteral("key"), QStringLiteral("KP_8")});
    QVERIFY2(game.waitFor("n\r\n"), "no move with the focus on a button of the friends window");
    xdo.click(friends, QPoint(263 + 45, 266 + 12));   // OK
    QCOMPARE(game.settled(), QByteArray("n\r\n"));
    game.inbox.clear();

    // Options > F Keys/Start Up takes the keyboard on its text field: a macro typed at once,
    // stored by OK, runs on F1.
    const QString macros = xdo.fromMenu(main, QStringLiteral("alt+o"), 0, QStringLiteral("^ Startup and F-Keys$"));
    QVERIFY2(!macros.isEmpty(), qPrintable(xdo.failure));
    QVERIFY2(xdo.hasKeyboard(macros), "the macro window opened without the keyboard");
    xdo.type(QStringLiteral("look"));
    xdo.click(macros, QPoint(284 + 42, 260 + 12));   // OK
    xdo.focus(main);
    xdo.run({QStringLiteral("key"), QStringLiteral("F1")});
    QVERIFY2(game.waitFor("look\r\n"), "F1 sent no macro typed into the macro window");
    QCOMPARE(game.settled(), QByteArray("look\r\n"));
    game.inbox.clear();

    // Keypad "*" opens the enter-command window; a keypad move while it is in front.
    xdo.keys({QStringLiteral("KP_Multiply")});
    const QString command = xdo.window(QStringLiteral("^Enter Command$"));
    QVERIFY2(!command.isEmpty(), "keypad * opened no enter-command window");
    xdo.focus(command);
    QCOMPARE(xdo.run({QStringLiteral("getwindowfocus")}), command);
    xdo.run({QStringLiteral("key"), QStringLiteral("KP_8")});
    QVERIFY2(game.waitFor("n\r\n"), "no move while the enter-command window was in front");
    QCOMPARE(game.settled(), QByteArray("n\r\n"));

    // Options > Speech: Warnings ticked, a pronunciation added, OK writes the dictionary.
    const QString speech = xdo.fromMenu(main, QStringLiteral("alt+o"), 5, QStringLiteral("^Speech Preferences$"));
    QVERIFY2(!speech.isEmpty(), qPrintable(xdo.failure));
    xdo.focus(speech);
    xdo.click(speech, QPoint(30 + 10, 126 + 12));    // Warnings
    xdo.click(speech, QPoint(201 + 20, 223 + 12));   // Original Version
    xdo.run({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), QStringLiteral("Tau Ridge")});
    xdo.click(speech, QPoint(370 + 20, 223 + 12));   // Phonetic Version
    xdo.run({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), QStringLiteral("tow ridge")});
    xdo.click(speech, QPoint(201 + 46, 260 + 12));   // Add
    xdo.click(speech, QPoint(420 + 54, 306 + 13));   // OK
    const QString dictionary = root + QStringLiteral("/QuillonX/dict.xml");
    QVERIFY2(QTest::qWaitFor([&] { return QFileInfo::exists(dictionary); }, 10000), "OK wrote no dictionary");
    {
        QFile dict(dictionary);
        QVERIFY(dict.open(QIODevice::ReadOnly));
        QCOMPARE(dict.readAll(), QByteArray("<?xml version=\"1.0\" ?>\r\n\r\n   <dict-file>\r\n\r\n"
                                            "      <speak word='Tau Ridge' like='tow ridge'/>\r\n"
                                            "\r\n   </dict-file>\r\n"));
    }

    // Server text that raises a message never holds up the game: a planet whose map file
    // name would be too long (kept in memory, no message), then one whose map file is no
    // map (kept aside, with a message). A keep-alive after each is answered at once while
    // the message waits for the player.
    {
        QFile junk(root + QStringLiteral("/QuillonX/maps/pearl.xml"));
        QVERIFY(junk.open(QIODevice::WriteOnly));
        junk.write("this is not a map\r\n");
    }
    for (const QByteArray &planet : {QByteArray(300, 'x'), QByteArray("Pearl")}) {
        game.inbox.clear();
        QElapsedTimer sinceSent;
        sinceSent.start();
        game.send("<s-new-map system='Sol' name='" + planet + "' owner='Ann'/>\r\n<s-no-op/>\r\n");
        // 2 s on an idle machine's normal build, stretched by the load and the sanitizers.
        QVERIFY2(game.waitFor("<c-no-op/>\r\n") && sinceSent.elapsed() < Scaled(2000),
                 qPrintable(QStringLiteral("no keep-alive answer in time after a new map of ")
                            + QString::number(planet.size()) + QStringLiteral(" characters; windows: ")
                            + xdo.visibleWindows()));
    }
    QVERIFY2(!xdo.window(QStringLiteral("^QuillonX$")).isEmpty(), "the kept-aside map raised no message");
    QVERIFY(QFileInfo::exists(root + QStringLiteral("/QuillonX/maps/pearl.xml.unreadable")));

    // File > Quit, with the enter-command window still open: the run ends.
    const qint64 quitMs = run.quit(main);
    QVERIFY2(quitMs >= 0 && quitMs <= Scaled(5000),
             qPrintable(QStringLiteral("File > Quit took %1 ms (-1: the program did not end); windows: ").arg(quitMs)
                        + xdo.visibleWindows()));
    QCOMPARE(client.exitStatus(), QProcess::NormalExit);
    QCOMPARE(client.exitCode(), 0);
    QVERIFY(QTest::qWaitFor([&] { return !game.client || game.client->state() != QAbstractSocket::ConnectedState; }, 5000));

    // The settings file was written again, for the owner alone, with every byte kept.
    QFile written(settings);
    QVERIFY(written.open(QIODevice::ReadOnly));
    const QByteArray bytes = written.readAll();
    QVERIFY(bytes != PreparedSettings());
    QVERIFY(bytes.startsWith("<?xml version=\"1.0\" ?>\r\n\r\n<init-file>\r\n\r\n   <size width='1000' height='762'/>\r\n"));
    QVERIFY(bytes.contains("      <account id=\"pilot\" password=\"" + kPassword + "\" current=\"true\"/>\r\n"));
    QVERIFY(bytes.contains("   <speech enabled='false' prefs='8'/>\r\n"));
    QVERIFY(bytes.contains("      <friend name=\"Kai82\"/>\r\n"));
    QVERIFY(bytes.contains("   <avatar name=\"Vexer\">\r\n"));
    QCOMPARE(QFileInfo(settings).permissions(),
             QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
}

void TestEndToEnd::startAndQuitWithFilesOfTheWrongKind_data()
{
    QTest::addColumn<QString>("alertSound");
    QTest::addColumn<bool>("fifoLog");
    QTest::newRow("alert.wav a FIFO") << "fifo" << false;
    QTest::newRow("alert.wav a link to /dev/zero") << "zero" << false;
    QTest::newRow("alert.wav cut to 30 bytes") << "30 bytes" << false;
    QTest::newRow("alert.wav of 2 GB") << "huge" << false;
    QTest::newRow("the day's log a FIFO, Log All Sessions on") << "" << true;
}

void TestEndToEnd::startAndQuitWithFilesOfTheWrongKind()
{
    QFETCH(QString, alertSound);
    QFETCH(bool, fifoLog);
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty(),
             "xdotool is not installed (scripts/install-deps installs it)");
    LoneRun run;
    QVERIFY(run.prepare(fifoLog ? "<init-file>\r\n   <autolog logging='true'/>\r\n</init-file>\r\n"
                                : "<init-file>\r\n</init-file>\r\n"));
    const QString sound = run.data(QStringLiteral("sounds/alert.wav"));
    if (!alertSound.isEmpty()) {
        QFile file(sound);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray whole = file.readAll();
        file.close();
        QVERIFY(QFile::remove(sound));
        if (alertSound == QLatin1String("fifo")) {
            QCOMPARE(::mkfifo(QFile::encodeName(sound).constData(), 0600), 0);
        } else if (alertSound == QLatin1String("zero")) {
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), sound));
        } else {
            QVERIFY(file.open(QIODevice::WriteOnly));
            if (alertSound == QLatin1String("huge")) {
                // Sound data of 2 GB, as its header says: a sparse file.
                const qint64 size = qint64(2) << 30;
                QByteArray header = whole.left(44);
                QVERIFY(header.startsWith("RIFF") && header.mid(36, 4) == "data");
                qToLittleEndian<quint32>(quint32(size - 8), header.data() + 4);
                qToLittleEndian<quint32>(quint32(size - 44), header.data() + 40);
                QCOMPARE(file.write(header), qint64(44));
                QVERIFY(file.resize(size));
            } else {
                QCOMPARE(file.write(whole.left(30)), qint64(30));
            }
            file.close();
        }
    }
    QStringList logs;
    if (fifoLog) {
        // Today's and, should the run pass midnight, tomorrow's.
        for (int day = 0; day < 2; ++day) {
            logs << run.data(QStringLiteral("logs/") + QDate::currentDate().addDays(day).toString(Qt::ISODate)
                             + QStringLiteral(".txt"));
            QCOMPARE(::mkfifo(QFile::encodeName(logs.last()).constData(), 0600), 0);
        }
    }
    QVERIFY2(run.start(), qPrintable(run.x.error));

    // The log that cannot be opened is reported before the window shows.
    if (fifoLog)
        QVERIFY2(run.answerMessage(), "start-up showed no message about the log");
    const QString main = run.xdo.window(QStringLiteral("^QuillonX - Version 1\\.10$"));
    QVERIFY2(!main.isEmpty(), "the main window never showed");
    const qint64 quitMs = run.quit(main);
    QVERIFY2(quitMs >= 0 && quitMs <= Scaled(2000),
             qPrintable(QStringLiteral("File > Quit took %1 ms (-1: the program did not end)").arg(quitMs)));
    QCOMPARE(run.client.exitStatus(), QProcess::NormalExit);
    QCOMPARE(run.client.exitCode(), 0);
    // The odd files are where they were, as they were.
    for (const QString &log : std::as_const(logs)) {
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(log).constData(), &st), 0);
        QVERIFY(S_ISFIFO(st.st_mode));
    }
    QVERIFY(QFileInfo(run.data(QStringLiteral("init.xml"))).size() > 100);
}

void TestEndToEnd::quitUnderAFileSizeLimit()
{
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty(),
             "xdotool is not installed (scripts/install-deps installs it)");
    LoneRun run;
    QVERIFY(run.prepare(PreparedSettings()));
    const QString settings = run.data(QStringLiteral("init.xml"));
    // Any file the program writes stops at 256 bytes; the settings file it writes is larger.
    run.fileSizeLimit = 256;
    QVERIFY2(run.start(), qPrintable(run.x.error));
    const QString main = run.xdo.window(QStringLiteral("^QuillonX - Version 1\\.10$"));
    QVERIFY2(!main.isEmpty(), "the main window never showed");
    run.xdo.focus(main);
    QVERIFY2(run.xdo.popUp(QStringLiteral("alt+f")), "Alt+F opened no menu");
    run.xdo.run({QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("40"), QStringLiteral("Up"),
                 QStringLiteral("Return")});
    // "Error - Settings not saved", and OK ends the run.
    QVERIFY2(run.answerMessage(), "Quit showed no message");
    QVERIFY2(QTest::qWaitFor([&] { return run.client.state() == QProcess::NotRunning; }, 10000),
             "the program did not end");
    QCOMPARE(run.client.exitStatus(), QProcess::NormalExit);
    QCOMPARE(run.client.exitCode(), 0);
    QFile kept(settings);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), PreparedSettings());
    QCOMPARE(QDir(run.data(QString())).entryList(QDir::Files), QStringList{"init.xml"});
}

QTEST_GUILESS_MAIN(TestEndToEnd)
#include "tst_e2e.moc"
