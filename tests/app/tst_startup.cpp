// Start-up leaves the client offline with its records made; Quit writes and disconnects.
#include <QAction>
#include <QCloseEvent>
#include <QFile>
#include <QScreen>
#include <QTabWidget>
#include <QGroupBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "alerts/SoundEffects.h"
#include "input/MacroWin.h"
#include "mainwindow/Menus.h"
#include "mainwindow/FormWidgets.h"
#include "support/MainWinFixture.h"
#include "settings/WindowOptions.h"

// Each slot runs as its own case; a slot with a matching _data slot runs once per row, with QFETCH
// reading that row's columns.
class TestStartup : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void opensOffline();
    void smallWindowThreshold_data();
    void smallWindowThreshold();
    void votingReminder_data();
    void votingReminder();
    void opensCentredOnTheMainScreen();
    void quitFromTheMenuEndsTheRun_data();
    void quitFromTheMenuEndsTheRun();
    void quitWhileOfflineLeavesSocketAlone();
    void quitDuringLogonDisconnects();
    void quitWritesWhatTheNextStartReads();
};

void TestStartup::opensOffline()
{
    // Each case builds a fresh fixture, so no settings or window carry over between cases.
    MainWinFixture f;
    MainWin &w = f.open();
    QCOMPARE(w.windowTitle(), QStringLiteral("QuillonX - Version 1.10"));
    QCOMPARE(w.status, 18);
    QCOMPARE(w.StatusBevelButton1->text(), QStringLiteral("Offline"));
    QCOMPARE(w.InfoBevelButton->text(), QStringLiteral("Offline"));
    // 25000 is the buffer size when LargeBuffer is off; quitWritesWhatTheNextStartReads expects
    // 50000 once it is stored as on.
    QCOMPARE(w.chars, 25000);
    QCOMPARE(w.today, QStringLiteral("2026-12-12"));
    QCOMPARE(w.SupportPath, f.folder.path());
    QCOMPARE(w.Look().FontName, QStringLiteral("System"));
    QCOMPARE(w.Players->PlayerRankNames.size(), 16);
    QCOMPARE(w.MacroKeys().Macros.size(), 16);
    QVERIFY(w.KeyTimer->isActive());
    QCOMPARE(w.TCPSocket1->state(), QAbstractSocket::UnconnectedState);
    QVERIFY(!w.interference().isNull());
    QCOMPARE(w.Mapcopy.size(), QSize(128, 16));
    // The big map's picture is the canvas's size from the start, not the window's: the canvas
    // takes its laid-out place when its page is first shown.
    w.show();
    // The picture is compared only after the page holding the canvas is shown and the window is
    // exposed, because only then does the canvas have its laid-out size.
    MainWinFixture::ShowPageOf(w, w.MainMapCanvas);
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(w.MapImage.size(), w.MainMapCanvas->size());
    // The fake sound player records one load per effect, so every entry of SoundEffects::kAll must
    // have been loaded at start-up.
    QCOMPARE(f.fakes.sound->loaded.size(), qsizetype(SoundEffects::kAll.size()));
}

// The two rows straddle the threshold: a content height of 779 counts as small and 780 does not.
void TestStartup::smallWindowThreshold_data()
{
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("small");
    QTest::newRow("779") << 779 << true;
    QTest::newRow("780") << 780 << false;
}

void TestStartup::smallWindowThreshold()
{
    // The stored size is the content's, the form's own area below the menu bar.
    QFETCH(int, height);
    QFETCH(bool, small);
    MainWinFixture f;
    // The settings file is written before f.open(), so start-up reads this size instead of a
    // default.
    QFile file(f.folder.dataPath(QString(), QStringLiteral("init.xml")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The stats panel is asked for as visible, so a hidden TabPanel3 in the small case shows that
    // the small window overrides the stored choice.
    file.write(QStringLiteral("<init-file>\r\n   <size width='1000' height='%1'/>\r\n"
                              "   <stats-panel visible='true'/>\r\n</init-file>\r\n").arg(height).toLatin1());
    file.close();
    MainWin &w = f.open();
    QCOMPARE(w.ContentSize(), QSize(1000, height));
    QCOMPARE(w.smallwindow, small);
    QCOMPARE(w.TabPanel3->isVisibleTo(&w), !small);
    // Writing back must store the content height as read, neither grown by the menu bar nor
    // changed by the small-window layout.
    w.Initiate->Write();
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().contains(QStringLiteral("   <size width='1000' height='%1'/>\r\n").arg(height).toLatin1()));
}

void TestStartup::votingReminder_data()
{
    QTest::addColumn<QString>("voted");
    QTest::addColumn<bool>("due");
    // Vote times are counted in seconds from the start of 1904; now is the fixture's present day
    // at noon in those seconds.
    const QDateTime epoch(QDate(1904, 1, 1), QTime(0, 0));
    const qint64 now = epoch.secsTo(QDateTime(QDate(2026, 12, 12), QTime(12, 0)));
    QTest::newRow("empty") << QString() << true;
    QTest::newRow("not a number") << QStringLiteral("soon") << true;
    // 43200 seconds is 12 hours, so 43201 seconds ago is due while exactly 43200 is not; empty or
    // non-numeric text also counts as due.
    QTest::newRow("just over 12 hours") << QString::number(now - 43201) << true;
    QTest::newRow("exactly 12 hours") << QString::number(now - 43200) << false;
    QTest::newRow("recent") << QString::number(now - 60) << false;
}

void TestStartup::votingReminder()
{
    QFETCH(QString, voted);
    QFETCH(bool, due);
    MainWinFixture f;
    // The window is built without f.open() so the alert fields can be set before Event_Open runs
    // the start-up checks.
    f.win = std::make_unique<MainWin>(f.fakes.platform(f.folder.path()));
    f.win->Alerts().Voting = true;
    f.win->Alerts().Voted = voted;
    f.win->Event_Open();
    QCOMPARE(f.win->VoteDelay->isActive(), due);
}

void TestStartup::opensCentredOnTheMainScreen()
{
    MainWinFixture f;
    f.win = std::make_unique<MainWin>(f.fakes.platform(f.folder.path()));
    // The content size is set before Event_Open so the placement it computes uses 750 by 600.
    f.win->SetContentSize(750, 600);
    f.win->Event_Open();
    f.win->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.win.get()));
    const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect frame = f.win->frameGeometry();
    // Window managers may shift the frame slightly, so the centres need only agree within 3
    // pixels.
    QVERIFY2(qAbs(frame.center().x() - room.center().x()) <= 3,
             qPrintable(QStringLiteral("%1 in %2").arg(frame.center().x()).arg(room.center().x())));
    // Taller than the screen: the title bar stays on it.
    if (frame.height() > room.height())
        QCOMPARE(frame.top(), room.top());
    else
        QVERIFY(qAbs(frame.center().y() - room.center().y()) <= 3);
}

// The rows cover both ways of quitting, File > Quit and a close from the window system, with and
// without a connection.
void TestStartup::quitFromTheMenuEndsTheRun_data()
{
    QTest::addColumn<bool>("byWindowSystem");
    QTest::addColumn<bool>("online");
    QTest::newRow("File > Quit, offline, a dialog window open") << false << false;
    QTest::newRow("File > Quit, connected") << false << true;
    QTest::newRow("closed by the window system") << true << true;
}

void TestStartup::quitFromTheMenuEndsTheRun()
{
    QFETCH(bool, byWindowSystem);
    QFETCH(bool, online);
    MainWinFixture f;
    MainWin &w = f.open();
    if (online) {
        // The status is set before connecting so the connection is made in the state the fixture's
        // connect() needs.
        w.status = 3;
        QVERIFY(f.connect());
    }
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // This opens a second window, so quitting must still end the run with another top-level window
    // open.
    w.ShowCommandWin();
    // Item returns no action for an unknown name; the check stops the case before trigger would be
    // called on it.
    QAction *quit = w.MainMenuBar->Item(QStringLiteral("FileQuit"));
    QVERIFY(quit);
    // The zero-delay timer fires only once exec() below has started the event loop, so the quit
    // happens inside a running loop.
    QTimer::singleShot(0, &w, [&] {
        if (byWindowSystem)
            w.close();
        else
            quit->trigger();
    });
    // A run that does not end is ended here with another code.
    QTimer guard;
    guard.setSingleShot(true);
    // If quitting never ends the loop, the guard exits with 99 after 5 seconds, so the comparison
    // with 0 fails instead of hanging.
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    guard.start(5000);
    QCOMPARE(QCoreApplication::exec(), 0);
    // Quitting must leave a settings file behind whichever way it happened.
    QVERIFY(QFile::exists(f.folder.dataPath(QString(), QStringLiteral("init.xml"))));
    if (online)
        QTRY_VERIFY(!f.server->hasClient());
}

void TestStartup::quitWhileOfflineLeavesSocketAlone()
{
    MainWinFixture f;
    f.open();
    // With no connection, Quit returns false and leaves the socket unconnected, and the server
    // never sees a client.
    QCOMPARE(f.win->_FileQuit_Action(), false);
    QCOMPARE(f.win->TCPSocket1->state(), QAbstractSocket::UnconnectedState);
    QVERIFY(!f.server->hasClient());
}

void TestStartup::quitDuringLogonDisconnects()
{
    MainWinFixture f;
    f.open();
    f.win->status = 3;
    QVERIFY(f.connect());
    f.win->_FileQuit_Action();
    // The disconnect arrives asynchronously, so the check is retried until the server has no
    // client.
    QTRY_VERIFY(!f.server->hasClient());
}

void TestStartup::quitWritesWhatTheNextStartReads()
{
    MainWinFixture f;
    {
        // The window lives in this inner scope, so the reference w cannot be used after
        // f.win.reset() destroys it.
        MainWin &w = f.open();
        w.resize(1000, 800);
        WindowOptions &o = w.Options();
        o.background = QColor(255, 255, 255);
        o.MapColor = QColor(10, 20, 30);
        o.CommsColorString = QStringLiteral("12345");
        o.SuppressBlanks = o.DescMain = o.Twinkles = o.SoundFX = o.LargeBuffer = true;
        o.Voting = true;
        o.Voted = QStringLiteral("3870000000");
        o.FontName = QStringLiteral("Courier New");
        o.FontStyle = QStringLiteral("Bold");
        o.FontSize = QStringLiteral("12");
        o.FontColor = QColor(0, 0, 128);
        w.Speech->Status = true;
        w.Speech->Prefs = QStringLiteral("13");
        w.Friends->FriendsRanks = QStringLiteral("7");
        w.Friends->AudioAlert = QStringLiteral("true");
        w.Friends->FriendsList = QStringLiteral("Alice,Bob");
        // One account is added so the four account lists can be checked as single entries after
        // the restart.
        w.Initiate->AppendAccount(QStringLiteral("pilot"), QStringLiteral("Vexer"),
                                  QStringLiteral("s3cret"), true);

        // Macros as the player types them: line breaks, an empty line, a trailing break.
        w._OptionsFKeysStartUp_Action();
        // The macro window is the one the F-keys option just opened, and the keystrokes below go
        // to its edit field.
        MacroWin *m = w.macroWin;
        QTest::keyClicks(m->MacroEditField, QStringLiteral("look"));
        QTest::keyClick(m->MacroEditField, Qt::Key_Return);
        QTest::keyClick(m->MacroEditField, Qt::Key_Return);
        QTest::keyClicks(m->MacroEditField, QStringLiteral("score"));
        QTest::keyClick(m->MacroEditField, Qt::Key_Return);
        m->PreviousPushButton->click();   // to Alt-F8
        QTest::keyClicks(m->MacroEditField, QStringLiteral("n"));
        QTest::keyClick(m->MacroEditField, Qt::Key_Return);
        QTest::keyClicks(m->MacroEditField, QStringLiteral("glance"));
        m->OKPushButton->click();
        // Each Return is stored as \r, so the blank line becomes \r\r and the trailing break is
        // kept.
        QCOMPARE(o.Macros[0], QStringLiteral("look\r\rscore\r"));
        QCOMPARE(o.Macros[15], QStringLiteral("n\rglance"));

        w._FileQuit_Action();
    }
    // The first window is destroyed before the second start, so the next open reads only what Quit
    // wrote to the shared folder.
    f.win.reset();

    MainWin &w = f.open();
    const WindowOptions &o = w.Options();
    QCOMPARE(w.size(), QSize(1000, 800));
    QCOMPARE(o.background, QColor(255, 255, 255));
    QCOMPARE(o.MapColor, QColor(10, 20, 30));
    QCOMPARE(o.CommsColorString, QStringLiteral("12345"));
    QVERIFY(o.SuppressBlanks && o.DescMain && o.Twinkles && o.SoundFX && o.LargeBuffer);
    // These were never set, so they must come back off rather than taking another value.
    QVERIFY(!o.statspanel && !o.TextAlert && !o.LogAll);
    QCOMPARE(w.chars, 50000);
    QVERIFY(o.Voting);
    QCOMPARE(w.Alerts().Voted, QStringLiteral("3870000000"));
    QCOMPARE(w.Look().FontName, QStringLiteral("Courier New"));
    QCOMPARE(w.Look().FontStyle, QStringLiteral("Bold"));
    QCOMPARE(w.Look().FontSize, QStringLiteral("12"));
    QCOMPARE(w.Look().FontColor, QColor(0, 0, 128));
    QVERIFY(w.Speech->Status);
    QCOMPARE(w.Speech->Prefs, QStringLiteral("13"));
    QCOMPARE(w.Friends->FriendsRanks, QStringLiteral("7"));
    QCOMPARE(w.Friends->AudioAlert, QStringLiteral("true"));
    QCOMPARE(w.Friends->FriendsList, QStringLiteral("Alice,Bob"));
    QCOMPARE(w.MacroKeys().Macros[0], QStringLiteral("look\r\rscore\r"));
    QCOMPARE(w.MacroKeys().Macros[15], QStringLiteral("n\rglance"));
    QCOMPARE(w.Initiate->AccID, QStringList{"pilot"});
    QCOMPARE(w.Initiate->AccName, QStringList{"Vexer"});
    QCOMPARE(w.Initiate->AccPassword, QStringList{"s3cret"});
    QCOMPARE(w.Initiate->AccCurrent, QStringList{"true"});
    // The restart must not raise any prompt, so the file written by Quit must read back without
    // complaint.
    QVERIFY(f.fakes.prompts->messages.isEmpty());
}

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
