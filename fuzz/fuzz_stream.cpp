// The server's byte stream through the line framing into the walk: the logon and
// new-account dialogues and the tag dispatcher, as a server could send them.
#include "FuzzTarget.h"

#include "app/MainWin.h"

#include <QPlainTextEdit>

namespace {
// The states a walk can meet: the dialogues' statuses, tag mode and offline.
constexpr int kStatuses[] = {6, 3, 4, 5, 7, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 6};

void Reset(MainWin &win)
{
    win.Framer.reset();
    win.Lines.clear();
    win.busy = false;
    // The panes are clipped at most once in 20 seconds; keep a long run's memory flat.
    for (QPlainTextEdit *pane : {win.MainEditField, win.StoryEditField, win.ScrollbackEditField,
                                 win.SubEditField, win.LocationEditField})
        if (pane->document()->characterCount() > 200000)
            pane->clear();
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    MainWin &win = FuzzWindow();
    // The first byte chooses the state the stream meets, and the stream displays.
    const uint8_t head = data[0];
    win.status = kStatuses[head & 0x0F];
    win.echo = head & 0x10;
    win.scrollback_receive = head & 0x20;
    win.initxml = head & 0x40;
    win.premiumprice = head & 0x80;
    win.ReceiveBytes(FuzzBytes(data + 1, size - 1));
    // Whatever is left unfinished is taken as a line, as a long enough tail would be.
    win.ReceiveBytes(QByteArrayLiteral("\r\n"));
    Reset(win);
    return 0;
}
