// The key poll: F-keys, keypad and arrow keys act once, when they are let go.
#include "app/MainWin.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>

#include "input/CommandWin.h"
#include "input/KeyCodes.h"

namespace {
constexpr struct {
    const char *name;
    const char *word;
} kMoves[] = {
    {"PAD_1", "sw"}, {"PAD_2", "s"}, {"PAD_3", "se"}, {"PAD_4", "w"}, {"PAD_5", "board"},
    {"PAD_6", "e"}, {"PAD_7", "nw"}, {"PAD_8", "n"}, {"PAD_9", "ne"}, {"PAD_0", "u"},
    {"PAD_PERIOD", "d"}, {"PAD_PLUS", "in"}, {"PAD_MINUS", "out"},
};
}

void MainWin::KeyTimer_Action()
{
    tempkey2.clear();
    const KeyState *keys = platform.keys.get();
    bool anyDown = false;
    for (const PolledKey &key : kPollTable) {
        if (!keys || !keys->isKeyDown(key.code))
            continue;
        anyDown = true;
        tempkey1 = QLatin1String(key.name);
        if (tempkey1 == QLatin1String("F4")) {
            QClipboard *clipboard = QGuiApplication::clipboard();
            if (clipboard && !clipboard->text().isEmpty())
                clipboard->setText(QString());
        }
        break;
    }
    if (keys)
        platform.keys->polled();
    if (!anyDown) {
        tempkey2 = tempkey1;
        tempkey1.clear();
    }
    if (!tempkey2.isEmpty())
        KeyBuffer.append(tempkey2);

    // Let the rest of the application run once per tick. Qt never re-enters this timer
    // from here, but a test may call the tick while the timer runs: the queue is read
    // again afterwards rather than trusted.
    QCoreApplication::processEvents();

    if (!KeyBuffer.isEmpty()) {
        const QString name = KeyBuffer.first();
        DispatchKey(name);
        if (!KeyBuffer.isEmpty())
            KeyBuffer.removeFirst();
    }
}

void MainWin::DispatchKey(const QString &name)
{
    if (name.size() == 2 && name.front() == QLatin1Char('F')) {
        DoMacro(name.at(1).digitValue());
        return;
    }
    if (name == QLatin1String("ARROW_UP")) {
        DisplayCmdHistory(QStringLiteral("back"));
        return;
    }
    if (name == QLatin1String("ARROW_DOWN")) {
        DisplayCmdHistory(QStringLiteral("forward"));
        return;
    }
    if (name == QLatin1String("PAD_MULTIPLY")) {
        CommandWin *win = ShowCommandWin();
        MainEditField->setFocus();
        win->CommandEditField->setFocus();
        return;
    }
    for (const auto &move : kMoves) {
        if (name == QLatin1String(move.name)) {
            KeypadMove(QLatin1String(move.word));
            return;
        }
    }
}

void MainWin::KeypadMove(const QString &word)
{
    // The focus rests on the main pane for a moment so that the keypad's own characters
    // cannot reach the input line; the delay hands it back.
    MainEditField->setFocus();
    NumPadDelay->start();
    SendLine(word);
}

void MainWin::NumPadDelay_Action()
{
    InputEditField->setFocus();
}
