#pragma once
// A started main window in tag mode, shown offscreen, fed server bytes the way the socket
// hands them over: in reads of about 64 KiB, with the window laying out and painting
// between them.
#include <QCoreApplication>
#include <QTest>

#include "support/MainWinFixture.h"

struct InGameWindow {
    static constexpr qsizetype kChunk = 64 * 1024;
    MainWinFixture f;
    MainWin *w = nullptr;
    InGameWindow()
    {
        w = &f.open();
        w->status = Status::InGame;
        w->show();
        (void)QTest::qWaitForWindowExposed(w);
    }
    void feed(const QByteArray &bytes)
    {
        for (qsizetype from = 0; from < bytes.size(); from += kChunk) {
            w->ReceiveBytes(bytes.mid(from, kChunk));
            QCoreApplication::processEvents();
        }
    }
    void clearPanes()
    {
        for (QPlainTextEdit *pane : {w->MainEditField, w->StoryEditField, w->SubEditField})
            pane->clear();
        QCoreApplication::processEvents();
    }
};
