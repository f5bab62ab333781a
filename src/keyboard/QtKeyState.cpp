#include "keyboard/QtKeyState.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QWindow>

namespace {
// One keypad key: its code, the Qt keys it gives with NumLock on and off (and a second
// name some layouts use), and the X11/Wayland keycode of its place on the keypad.
struct KeypadKey {
    int code;
    int numLockOn;
    int numLockOff;
    int otherName;
    quint32 xkbKeycode;
};

constexpr KeypadKey kKeypad[] = {
    {83, Qt::Key_1, Qt::Key_End, 0, 87},
    {84, Qt::Key_2, Qt::Key_Down, 0, 88},
    {85, Qt::Key_3, Qt::Key_PageDown, 0, 89},
    {86, Qt::Key_4, Qt::Key_Left, 0, 83},
    {87, Qt::Key_5, Qt::Key_Clear, 0, 84},
    {88, Qt::Key_6, Qt::Key_Right, 0, 85},
    {89, Qt::Key_7, Qt::Key_Home, 0, 79},
    {91, Qt::Key_8, Qt::Key_Up, 0, 80},
    {92, Qt::Key_9, Qt::Key_PageUp, 0, 81},
    {82, Qt::Key_0, Qt::Key_Insert, 0, 90},
    {65, Qt::Key_Period, Qt::Key_Delete, Qt::Key_Comma, 91},   // comma where it is the decimal sign
    {69, Qt::Key_Plus, Qt::Key_Plus, 0, 86},
    {78, Qt::Key_Minus, Qt::Key_Minus, 0, 82},
    {75, Qt::Key_Slash, Qt::Key_Slash, 0, 106},
    {67, Qt::Key_Asterisk, Qt::Key_Asterisk, 0, 63},
};

constexpr struct {
    int qtKey;
    int code;
} kOtherKeys[] = {
    {Qt::Key_F1, 122}, {Qt::Key_F2, 120}, {Qt::Key_F3, 99}, {Qt::Key_F4, 118},
    {Qt::Key_F5, 96}, {Qt::Key_F6, 97}, {Qt::Key_F7, 98}, {Qt::Key_F8, 100},
    {Qt::Key_Up, 126}, {Qt::Key_Down, 125},
};

#if defined(Q_OS_MACOS)
// The codes a key event may stand for; on macOS the native virtual key is that code.
bool IsPollCode(quint32 code)
{
    for (const KeypadKey &k : kKeypad)
        if (quint32(k.code) == code)
            return true;
    for (const auto &k : kOtherKeys)
        if (quint32(k.code) == code)
            return true;
    return false;
}
#endif
}

int PollKeyCode(int qtKey, Qt::KeyboardModifiers modifiers, quint32 nativeScanCode)
{
    const bool keypadFlag = modifiers.testFlag(Qt::KeypadModifier);
    for (const KeypadKey &k : kKeypad) {
        const bool named = qtKey == k.numLockOn || qtKey == k.numLockOff
            || (k.otherName && qtKey == k.otherName);
        if (named && (keypadFlag || nativeScanCode == k.xkbKeycode))
            return k.code;
    }
    if (keypadFlag)
        return -1;
    for (const auto &k : kOtherKeys)
        if (qtKey == k.qtKey)
            return k.code;
    return -1;
}

QtKeyState::QtKeyState()
{
    if (QCoreApplication *app = QCoreApplication::instance())
        app->installEventFilter(this);
    if (qGuiApp) {
        // The application losing the keyboard: no window of ours has the focus any more.
        connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow *w) {
            if (!w)
                releaseAll();
        });
    }
}

void QtKeyState::polled()
{
    for (const int code : std::as_const(releasedUnseen))
        down.remove(code);
    releasedUnseen.clear();
    unseen.clear();
}

void QtKeyState::releaseAll()
{
    down.clear();
    unseen.clear();
    releasedUnseen.clear();
    codeByScanCode.clear();
    shiftKeys.clear();
    optionKeys.clear();
    controlKeys.clear();
}

QSet<quint32> *QtKeyState::modifierKeys(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Shift:
        return &shiftKeys;
    case Qt::Key_Alt:
        return &optionKeys;
#if defined(Q_OS_MACOS)
    case Qt::Key_Meta:   // the Control key; Qt gives Command the name Key_Control there
#else
    case Qt::Key_Control:
#endif
        return &controlKeys;
    default:
        return nullptr;
    }
}

bool QtKeyState::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride:   // the press of a key that a shortcut takes
        keyEvent(static_cast<QKeyEvent *>(event), true);
        break;
    case QEvent::KeyRelease:
        keyEvent(static_cast<QKeyEvent *>(event), false);
        break;
    case QEvent::ApplicationStateChange:
        if (static_cast<QApplicationStateChangeEvent *>(event)->applicationState() != Qt::ApplicationActive)
            releaseAll();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void QtKeyState::keyEvent(const QKeyEvent *event, bool pressed)
{
    if (event->isAutoRepeat())
        return;
    const quint32 scan = event->nativeScanCode();
    if (QSet<quint32> *keys = modifierKeys(event->key())) {
        if (pressed) {
            keys->insert(scan);
        } else {
            keys->remove(scan);
            keys->remove(0);   // stands for a press that came before the focus did
        }
        return;
    }
    if (pressed) {
        // A modifier pressed or let go while another program had the keyboard shows
        // in the next key press.
        const Qt::KeyboardModifiers mods = event->modifiers();
        const std::pair<Qt::KeyboardModifier, QSet<quint32> *> sync[] = {
            {Qt::ShiftModifier, &shiftKeys},
            {Qt::AltModifier, &optionKeys},
#if defined(Q_OS_MACOS)
            {Qt::MetaModifier, &controlKeys},
#else
            {Qt::ControlModifier, &controlKeys},
#endif
        };
        for (const auto &[flag, keys] : sync) {
            if (!mods.testFlag(flag))
                keys->clear();
            else if (keys->isEmpty())
                keys->insert(0);
        }
    }
#if defined(Q_OS_MACOS)
    int code = IsPollCode(event->nativeVirtualKey()) ? int(event->nativeVirtualKey()) : -1;
#else
    int code = PollKeyCode(event->key(), event->modifiers(), scan);
#endif
    if (pressed) {
        if (code < 0 || (isGameKey && !isGameKey(code)))
            return;
        down.insert(code);
        unseen.insert(code);
        releasedUnseen.remove(code);
        if (scan)
            codeByScanCode.insert(scan, code);
    } else {
        if (scan && codeByScanCode.contains(scan))
            code = codeByScanCode.take(scan);
        if (code < 0)
            return;
        if (unseen.contains(code))
            releasedUnseen.insert(code);
        else
            down.remove(code);
    }
}

