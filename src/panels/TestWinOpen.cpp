// Opening the player actions window.
#include "app/MainWin.h"

#include "mainwindow/Captions.h"
#include "panels/TestWin.h"
#include "keyboard/WindowShowing.h"

TestWin *MainWin::ShowTestWin(const QString &title)
{
    // One window at most: opening it again only renames it and brings it forward, where
    // the player left it.
    if (!testWin)
        testWin = new TestWin(this);
    SetLiteralWindowTitle(testWin, title);
    ShowForTyping(testWin);
    return testWin;
}
