// Start-up leaves the client offline with its records made; Quit writes and disconnects.
#include <QCloseEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "mainwindow/FormWidgets.h"
#include "support/MainWinFixture.h"

class TestStartup : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void opensOffline();
    void smallWindowThreshold_data();
    void smallWindowThreshold();
    void votingReminder_data();
    void votingReminder();
    void ignoresCloseRequest();
    void quitWhileOfflineLeavesSocketAlone();
    void quitDuringLogonDisconnects();
};

void TestStartup::opensOffline()
{
    MainWinFixture f;
    MainWin &w = f.open();
    QCOMPARE(w.windowTitle(), QStringLiteral("QuillonX - Version 1.10"));
    QCOMPARE(w.status, 18);
    QCOMPARE(w.StatusBevelButton1->text(), QStringLiteral("Offline"));
    QCOMPARE(w.InfoBevelButton->text(), QStringLiteral("Offline"));
    QCOMPARE(w.chars, 25000);
    QCOMPARE(w.today, QStringLiteral("2026-12-12"));
    QCOMPARE(w.SupportPath, f.folder.path());
    QCOMPARE(w.FontName, QStringLiteral("System"));
    QCOMPARE(w.Players->PlayerRankNames.size(), 16);
    QCOMPARE(w.Macros.size(), 16);
    QVERIFY(w.KeyTimer->isActive());
    QCOMPARE(w.TCPSocket1->state(), QAbstractSocket::UnconnectedState);
    QVERIFY(!w.interference().isNull());
    QCOMPARE(w.Mapcopy.size(), QSize(128, 16));
    // The big map's picture is the canvas's size from the start, not the window's.
    QCOMPARE(w.MapImage.size(), w.MainMapCanvas->size());
    QCOMPARE(f.fakes.sound->loaded.size(), 5);
}

void TestStartup::smallWindowThreshold_data()
{
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("small");
    QTest::newRow("779") << 779 << true;
    QTest::newRow("780") << 780 << false;
}

void TestStartup::smallWindowThreshold()
{
    QFETCH(int, height);
    QFETCH(bool, small);
    MainWinFixture f;
    f.win = std::make_unique<MainWin>(f.fakes.platform(f.folder.path()));
    f.win->SetContentSize(1000, height);
    f.win->Event_Open();
    QCOMPARE(f.win->smallwindow, small);
}

void TestStartup::votingReminder_data()
{
    QTest::addColumn<QString>("voted");
    QTest::addColumn<bool>("due");
    const QDateTime epoch(QDate(1904, 1, 1), QTime(0, 0));
    const qint64 now = epoch.secsTo(QDateTime(QDate(2026, 12, 12), QTime(12, 0)));
    QTest::newRow("empty") << QString() << true;
    QTest::newRow("not a number") << QStringLiteral("soon") << true;
    QTest::newRow("just over 12 hours") << QString::number(now - 43201) << true;
    QTest::newRow("exactly 12 hours") << QString::number(now - 43200) << false;
    QTest::newRow("recent") << QString::number(now - 60) << false;
}

void TestStartup::votingReminder()
{
    QFETCH(QString, voted);
    QFETCH(bool, due);
    MainWinFixture f;
    f.win = std::make_unique<MainWin>(f.fakes.platform(f.folder.path()));
    f.win->Voting = true;
    f.win->Voted = voted;
    f.win->Event_Open();
    QCOMPARE(f.win->VoteDelay->isActive(), due);
}

void TestStartup::ignoresCloseRequest()
{
    MainWinFixture f;
    f.open();
    QCloseEvent ev;
    QCoreApplication::sendEvent(f.win.get(), &ev);
    QVERIFY(!ev.isAccepted());
}

void TestStartup::quitWhileOfflineLeavesSocketAlone()
{
    MainWinFixture f;
    f.open();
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
    QTRY_VERIFY(!f.server->hasClient());
}

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
