#pragma once
// The key state the key poll reads, learnt from Qt's key events.
#include "platform/Platform.h"

#include <functional>

#include <QHash>
#include <QObject>
#include <QSet>

class QKeyEvent;

// The key code the key poll knows a key by (the classic Mac virtual key codes), from what
// a Qt key event tells: F1 to F8, the up and down arrows and the keypad keys; -1 for any
// other key. With NumLock off X11 and Wayland deliver keypad keys under their navigation
// names (keypad 8 as Key_Up); Qt::KeypadModifier, or failing it the keypad's own native
// X11 keycode, keeps them apart from the real arrows and editing keys.
int PollKeyCode(int qtKey, Qt::KeyboardModifiers modifiers, quint32 nativeScanCode);

// Qt cannot poll the keyboard: whether a key is down is learnt from the key events
// that pass through the application (an event filter on the application object).
class QtKeyState : public QObject, public KeyState {
    Q_OBJECT
public:
    QtKeyState();
    bool isKeyDown(int keyCode) const override { return down.contains(keyCode); }
    bool shiftDown() const override { return !shiftKeys.isEmpty(); }
    bool optionDown() const override { return !optionKeys.isEmpty(); }
    bool controlDown() const override { return !controlKeys.isEmpty(); }
    void polled() override;
    void setGameKeyTest(std::function<bool(int keyCode)> test) override { isGameKey = std::move(test); }
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Forgets every key: no release arrives for keys let go while another program
    // had the keyboard.
    void releaseAll();

private:
    void keyEvent(const QKeyEvent *event, bool pressed);
    QSet<quint32> *modifierKeys(int qtKey);
    QSet<int> down;
    QSet<int> unseen;           // pressed since the poll last looked
    QSet<int> releasedUnseen;   // let go before the poll saw them: still down until it looks
    QHash<quint32, int> codeByScanCode;   // a release gives back what its press recorded
    QSet<quint32> shiftKeys, optionKeys, controlKeys;   // by native scan code
    std::function<bool(int keyCode)> isGameKey;
};
