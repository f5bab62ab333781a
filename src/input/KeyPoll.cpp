// The key poll: F-keys, keypad and arrow keys act once, when they are let go.
#include "app/MainWin.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTextEdit>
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

// An open menu (or any pop-up list) takes every key, and so does the menu bar once the Alt
// key has put it in keyboard mode: its arrows must not recall history or empty the input line.
bool MenuHasTheKeyboard()
{
    return QApplication::activePopupWidget() || qobject_cast<QMenuBar *>(QApplication::focusWidget());
}

bool TakesTypedText(const QWidget *w)
{
    if (auto *line = qobject_cast<const QLineEdit *>(w))
        return !line->isReadOnly();
    if (auto *text = qobject_cast<const QPlainTextEdit *>(w))
        return !text->isReadOnly();
    if (auto *text = qobject_cast<const QTextEdit *>(w))
        return !text->isReadOnly();
    if (auto *spin = qobject_cast<const QAbstractSpinBox *>(w))
        return !spin->isReadOnly();
    if (auto *combo = qobject_cast<const QComboBox *>(w))
        return combo->isEditable();
    return false;
}

bool IsFKey(int keyCode)
{
    for (const PolledKey &key : kPollTable)
        if (key.code == keyCode)
            return key.name[0] == 'F';
    return false;
}
}

bool MainWin::IsGameKey(int keyCode) const
{
    if (MenuHasTheKeyboard())
        return false;
    if (IsFKey(keyCode))
        return true;
    // The input line and the enter-command field keep the poll's keys out of their text and
    // hand them on; in any other window's text field a "2" is a digit, not a move.
    const QWidget *focus = QApplication::focusWidget();
    if (!focus || !TakesTypedText(focus))
        return true;
    const QWidget *window = focus->window();
    return window == this || (commandWin && window == commandWin.data());
}

void MainWin::KeyTimer_Action()
{
    // As with the timer off: a key held from before the menu opened acts once it has closed.
    if (MenuHasTheKeyboard())
        return;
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
