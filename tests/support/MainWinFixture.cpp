/*
 * Builds and drives a real MainWin for tests. make creates it on the fake platform and points it
 * at the scripted server's local port, and open also runs start-up. enterGame and connectInGame
 * set the in-game status directly, without any logon exchange, while connect waits until both ends
 * are up. The remaining helpers bring tab pages to the front so text is read as a player sees it.
 */
#include "support/MainWinFixture.h"

#include <QTest>

#include "support/Patience.h"

MainWin &MainWinFixture::make()
{
    win = std::make_unique<MainWin>(fakes.platform(folder.path()));
    // The server address is set before any Connect, so the client only ever reaches the local
    // scripted server.
    win->setServerForTesting(QStringLiteral("127.0.0.1"), server->port());
    return *win;
}

MainWin &MainWinFixture::open()
{
    make();
    win->Event_Open();
    return *win;
}

std::unique_ptr<MainWinFixture> MainWinFixture::openInGame()
{
    auto f = std::make_unique<MainWinFixture>();
    f->enterGame();
    return f;
}

MainWin &MainWinFixture::enterGame()
{
    open();
    // The status is set directly, so no server or logon window is involved.
    win->status = Status::InGame;
    return *win;
}

void MainWinFixture::feed(const QStringList &lines)
{
    for (const QString &line : lines)
        win->ProcessLine(line);
}

void MainWinFixture::ShowPageOf(const MainWin &w, const QWidget *pane)
{
    for (QTabWidget *pages : w.findChildren<QTabWidget *>())
        for (int i = 0; i < pages->count(); ++i)
            if (pages->widget(i)->isAncestorOf(pane))
                pages->setCurrentIndex(i);
}

QString MainWinFixture::shownText(QPlainTextEdit *pane) const
{
    ShowPageOf(*win, pane);
    return pane->toPlainText();
}

void MainWinFixture::lookAtEveryPage() const
{
    QTabWidget *pages = win->TabPanel2;
    // The loop walks backwards, so the last page made current is index 0, the first page.
    for (int i = pages->count() - 1; i >= 0; --i)
        pages->setCurrentIndex(i);
}

bool MainWinFixture::connect()
{
    // Connect is allowed on a fixture whose window has not been made yet.
    if (!win)
        open();
    win->Connect();
    return server->waitForClient()
        && QTest::qWaitFor([this] { return win->TCPSocket1->state() == QAbstractSocket::ConnectedState; }, Scaled(5000));
}

bool MainWinFixture::connectInGame()
{
    if (!connect())
        return false;
    win->status = Status::InGame;
    return true;
}
