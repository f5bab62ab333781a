// The key state learnt from key events: which key code a Qt key event stands for, and
// what presses, releases, auto-repeat and focus loss do to the state.
#include <QKeyEvent>
#include <QTest>

#include "keyboard/QtKeyState.h"

Q_DECLARE_METATYPE(Qt::KeyboardModifiers)

namespace {
// Builds a key event and hands it straight to the state's event filter, with a throwaway object as
// the target. scan fills the native scan code argument; the native virtual key and native
// modifiers are left at 0.
void Send(QtKeyState &keys, QEvent::Type type, int key, Qt::KeyboardModifiers mods = {},
          quint32 scan = 0, bool autoRepeat = false)
{
    QKeyEvent event(type, key, mods, scan, 0, 0, QString(), autoRepeat);
    QObject target;
    keys.eventFilter(&target, &event);
}

// Lists each code from 0 to 255 that reads as down, in ascending order. The expected lists, such
// as {91, 126}, rely on that order.
QList<int> Down(const QtKeyState &keys)
{
    QList<int> codes;
    for (int code = 0; code < 256; ++code)
        if (keys.isKeyDown(code))
            codes << code;
    return codes;
}
}

class TestKeyState : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void mapping_data();
    void mapping();
    void pressAndRelease();
    void pressLetGoBeforeAPollLastsUntilThePoll();
    void releaseMatchesItsPressWhateverItIsCalledThen();
    void autoRepeatAndUnknownKeysChangeNothing_data();
    void autoRepeatAndUnknownKeysChangeNothing();
    void modifiers();
    void losingTheApplicationFocusReleasesEverything();
};

// Each row maps a Qt key, its modifiers and its native keycode to the code that PollKeyCode
// returns, or -1 for a key that is not polled. F1 to F8 use the native keycodes 67 to 74.
void TestKeyState::mapping_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("mods");
    QTest::addColumn<quint32>("scan");
    QTest::addColumn<int>("code");
    const Qt::KeyboardModifiers kp = Qt::KeypadModifier;
    // A default-constructed Qt::KeyboardModifiers means no modifiers.
    const Qt::KeyboardModifiers none;
    const int fkeys[] = {122, 120, 99, 118, 96, 97, 98, 100};
    for (int i = 0; i < 8; ++i)
        QTest::addRow("F%d", i + 1) << int(Qt::Key_F1 + i) << none << 67u + i << fkeys[i];
    QTest::newRow("F9 is not polled") << int(Qt::Key_F9) << none << 75u << -1;
    QTest::newRow("up arrow") << int(Qt::Key_Up) << none << 111u << 126;
    QTest::newRow("down arrow") << int(Qt::Key_Down) << none << 116u << 125;
    QTest::newRow("left arrow is not polled") << int(Qt::Key_Left) << none << 113u << -1;

    // Keypad with NumLock on, NumLock off, and NumLock off without the keypad flag
    // (known only by its X11 keycode).
    struct Row { const char *name; int on; int off; quint32 xkb; int code; };
    const Row pad[] = {
        {"1", Qt::Key_1, Qt::Key_End, 87, 83}, {"2", Qt::Key_2, Qt::Key_Down, 88, 84},
        {"3", Qt::Key_3, Qt::Key_PageDown, 89, 85}, {"4", Qt::Key_4, Qt::Key_Left, 83, 86},
        {"5", Qt::Key_5, Qt::Key_Clear, 84, 87}, {"6", Qt::Key_6, Qt::Key_Right, 85, 88},
        {"7", Qt::Key_7, Qt::Key_Home, 79, 89}, {"8", Qt::Key_8, Qt::Key_Up, 80, 91},
        {"9", Qt::Key_9, Qt::Key_PageUp, 81, 92}, {"0", Qt::Key_0, Qt::Key_Insert, 90, 82},
        {".", Qt::Key_Period, Qt::Key_Delete, 91, 65}, {"+", Qt::Key_Plus, Qt::Key_Plus, 86, 69},
        {"-", Qt::Key_Minus, Qt::Key_Minus, 82, 78}, {"/", Qt::Key_Slash, Qt::Key_Slash, 106, 75},
        {"*", Qt::Key_Asterisk, Qt::Key_Asterisk, 63, 67},
    };
    // Each keypad key is tried four ways, and all four must give the same code: NumLock on,
    // NumLock off, no keypad flag but the keypad keycode, and the keypad flag with no keycode.
    // Either the flag or the keycode is therefore enough to tell a keypad key apart.
    for (const Row &r : pad) {
        QTest::addRow("keypad %s, NumLock on", r.name) << r.on << kp << r.xkb << r.code;
        QTest::addRow("keypad %s, NumLock off", r.name) << r.off << kp << r.xkb << r.code;
        QTest::addRow("keypad %s, no keypad flag", r.name) << r.off << none << r.xkb << r.code;
        QTest::addRow("keypad %s, flag and no keycode", r.name) << r.off << kp << 0u << r.code;
    }
    // The comma sent by a keypad whose decimal key types a comma maps to the same code as the
    // period, on the same keycode 91.
    QTest::newRow("keypad decimal comma") << int(Qt::Key_Comma) << kp << 91u << 65;

    // The main keyboard's keys of the same names are not the keypad's.
    QTest::newRow("digit 8 row") << int(Qt::Key_8) << none << 17u << -1;
    QTest::newRow("minus row") << int(Qt::Key_Minus) << none << 20u << -1;
    QTest::newRow("Home") << int(Qt::Key_Home) << none << 110u << -1;
    QTest::newRow("shifted digit 8 with its keycode") << int(Qt::Key_Asterisk) << Qt::KeyboardModifiers(Qt::ShiftModifier) << 17u << -1;
    QTest::newRow("keypad Enter is not polled") << int(Qt::Key_Enter) << kp << 104u << -1;
    QTest::newRow("unknown key, unknown keycode") << int(Qt::Key_unknown) << none << 999u << -1;
    // A keypad keycode alone is not enough when the Qt key itself is unknown.
    QTest::newRow("unknown key on a keypad keycode") << int(Qt::Key_unknown) << kp << 80u << -1;
}

void TestKeyState::mapping()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, mods);
    QFETCH(quint32, scan);
    QFETCH(int, code);
    QCOMPARE(PollKeyCode(key, mods, scan), code);
}

// Two presses both called Key_Up are kept apart by the keypad flag and the keycode: keypad 8 gives
// 91 and the arrow gives 126.
void TestKeyState::pressAndRelease()
{
    QtKeyState keys;
    Send(keys, QEvent::KeyPress, Qt::Key_Up, Qt::KeypadModifier, 80);   // keypad 8, NumLock off
    Send(keys, QEvent::KeyPress, Qt::Key_Up, {}, 111);                  // the arrow
    QCOMPARE(Down(keys), (QList<int>{91, 126}));
    // A poll is needed first, because a release that comes before any poll leaves the key down.
    keys.polled();
    Send(keys, QEvent::KeyRelease, Qt::Key_Up, {}, 111);
    QCOMPARE(Down(keys), QList<int>{91});
    Send(keys, QEvent::KeyRelease, Qt::Key_Up, Qt::KeypadModifier, 80);
    QVERIFY(Down(keys).isEmpty());
}

// A tap that is over before the next poll still reads as down until polled(), so a poll cannot
// miss it.
void TestKeyState::pressLetGoBeforeAPollLastsUntilThePoll()
{
    QtKeyState keys;
    Send(keys, QEvent::KeyPress, Qt::Key_8, Qt::KeypadModifier, 80);
    Send(keys, QEvent::KeyRelease, Qt::Key_8, Qt::KeypadModifier, 80);
    QCOMPARE(Down(keys), QList<int>{91});
    keys.polled();
    QVERIFY(Down(keys).isEmpty());
    // Pressed again before the poll: down, and let go at once when the poll has seen it.
    Send(keys, QEvent::KeyPress, Qt::Key_8, Qt::KeypadModifier, 80);
    Send(keys, QEvent::KeyRelease, Qt::Key_8, Qt::KeypadModifier, 80);
    Send(keys, QEvent::KeyPress, Qt::Key_8, Qt::KeypadModifier, 80);
    keys.polled();
    // The last event before this poll was a press, so the key is still held and stays down after
    // it.
    QCOMPARE(Down(keys), QList<int>{91});
    // Once a poll has seen the press, a release clears the key at once.
    Send(keys, QEvent::KeyRelease, Qt::Key_8, Qt::KeypadModifier, 80);
    QVERIFY(Down(keys).isEmpty());
}

void TestKeyState::releaseMatchesItsPressWhateverItIsCalledThen()
{
    // Shift changes what keypad keys are called while they are held.
    QtKeyState keys;
    Send(keys, QEvent::KeyPress, Qt::Key_8, Qt::KeypadModifier, 80);
    keys.polled();
    // The release arrives as Shift plus Key_Up with no keypad flag, which is not what the press
    // was called, and it still clears 91.
    Send(keys, QEvent::KeyRelease, Qt::Key_Up, Qt::ShiftModifier, 80);
    QVERIFY(Down(keys).isEmpty());
}

// Each row is sent as a release and then a press, both carrying Shift. Neither the held keys nor
// the modifiers may change, whether the key is a held F1 auto-repeating, an unknown key, or a
// letter that is not polled.
void TestKeyState::autoRepeatAndUnknownKeysChangeNothing_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<quint32>("scan");
    QTest::addColumn<bool>("autoRepeat");
    QTest::newRow("auto-repeat release of a held key") << int(Qt::Key_F1) << 67u << true;
    QTest::newRow("unknown key and keycode") << int(Qt::Key_unknown) << 4242u << false;
    QTest::newRow("a letter") << int(Qt::Key_A) << 38u << false;
}

void TestKeyState::autoRepeatAndUnknownKeysChangeNothing()
{
    QFETCH(int, key);
    QFETCH(quint32, scan);
    QFETCH(bool, autoRepeat);
    QtKeyState keys;
    Send(keys, QEvent::KeyPress, Qt::Key_F1, {}, 67);
    // Shift is held so that the test can also check that these events leave the modifiers alone.
    Send(keys, QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier, 50);
    const QList<int> before = Down(keys);
    Send(keys, QEvent::KeyRelease, key, Qt::ShiftModifier, scan, autoRepeat);
    Send(keys, QEvent::KeyPress, key, Qt::ShiftModifier, scan, autoRepeat);
    QCOMPARE(Down(keys), before);
    QVERIFY(keys.shiftDown());
    QVERIFY(!keys.optionDown());
}

void TestKeyState::modifiers()
{
    QtKeyState keys;
    Send(keys, QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier, 64);
    Send(keys, QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier | Qt::AltModifier, 37);
    QVERIFY(keys.optionDown());
    QVERIFY(keys.controlDown());
    QVERIFY(!keys.shiftDown());
    // Both Shift keys down, one let go: Shift is still down.
    Send(keys, QEvent::KeyPress, Qt::Key_Shift, {}, 50);
    Send(keys, QEvent::KeyPress, Qt::Key_Shift, {}, 62);
    Send(keys, QEvent::KeyRelease, Qt::Key_Shift, {}, 50);
    QVERIFY(keys.shiftDown());
    Send(keys, QEvent::KeyRelease, Qt::Key_Shift, {}, 62);
    Send(keys, QEvent::KeyRelease, Qt::Key_Alt, {}, 64);
    QVERIFY(!keys.shiftDown());
    QVERIFY(!keys.optionDown());
    // A press shows a modifier held since before the focus came, and one let go meanwhile.
    Send(keys, QEvent::KeyPress, Qt::Key_F3, Qt::AltModifier, 69);
    QVERIFY(keys.optionDown());
    QVERIFY(!keys.controlDown());
    Send(keys, QEvent::KeyRelease, Qt::Key_Alt, {}, 64);
    QVERIFY(!keys.optionDown());
}

void TestKeyState::losingTheApplicationFocusReleasesEverything()
{
    QtKeyState keys;
    Send(keys, QEvent::KeyPress, Qt::Key_F2, {}, 68);
    Send(keys, QEvent::KeyPress, Qt::Key_Shift, {}, 50);
    // Becoming active changes nothing. Becoming inactive releases every key and every modifier,
    // since their releases could go unseen.
    QApplicationStateChangeEvent stillActive(Qt::ApplicationActive);
    keys.eventFilter(&keys, &stillActive);
    QCOMPARE(Down(keys), QList<int>{120});
    QApplicationStateChangeEvent inactive(Qt::ApplicationInactive);
    keys.eventFilter(&keys, &inactive);
    QVERIFY(Down(keys).isEmpty());
    QVERIFY(!keys.shiftDown());
}

QTEST_MAIN(TestKeyState)
#include "tst_keystate.moc"
