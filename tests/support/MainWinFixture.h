#pragma once
// A real main window wired to fakes, a fresh program folder and a scripted server.
#include "app/MainWin.h"
#include "support/FakePlatform.h"
#include "support/ScriptedServer.h"

#include <QPlainTextEdit>
#include <memory>

struct MainWinFixture {
    FakeProgramFolder folder;
    FakePlatform fakes;
    std::unique_ptr<ScriptedServer> server = std::make_unique<ScriptedServer>();
    std::unique_ptr<MainWin> win;

    // Makes the window without its start-up: the form as made, which no layout mode has
    // touched yet (the window's own events act only after start-up).
    MainWin &make();
    // Makes the window and runs its start-up; files may be placed in `folder` first.
    MainWin &open();
    // A started window in tag mode, with no connection: for tests that feed lines directly.
    static std::unique_ptr<MainWinFixture> openInGame();
    // The same for a fixture of the test's own: opens the window and enters tag mode.
    MainWin &enterGame();
    // Hands lines to the tag dispatcher one by one, as a walk hands them.
    void feed(const QStringList &lines);
    // Connects to the scripted server and waits until both ends are up.
    bool connect();
    // Connects and puts the client straight into tag mode.
    bool connectInGame();
    QString mainText() const { return win->MainEditField->toPlainText(); }
    // A pane's text as the player reads it: with the pane's page brought to the front.
    QString shownText(QPlainTextEdit *pane) const;
    // Brings to the front the page of each tab panel that holds the control.
    static void ShowPageOf(const MainWin &w, const QWidget *pane);
    // Brings each page of the main window to the front in turn, then the first again.
    void lookAtEveryPage() const;
};
