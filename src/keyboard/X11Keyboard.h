#pragma once
// Where the keyboard goes, said to the X server itself. Qt asks the window manager to
// activate a window, and the window manager does it when it gets round to it and as it
// sees fit: on a busy desktop keys typed meanwhile go to the window it picks, or nowhere.
// These act at once, in the order of the client's own requests. Away from X11 they do
// nothing (`HandTo` answers false), and Qt's own way holds.
#include <cstdint>
#include <functional>
#include <utility>

#include <QAbstractNativeEventFilter>
#include <QList>
#include <QWidget>

namespace X11Keyboard {
// Gives the keyboard to a window of the client that is on view, now: every key the X server
// takes from here on goes to it. (A client may move the keyboard between its own windows
// while one of them holds it.) False where that cannot be done: not X11, or the window is
// not yet on the screen.
bool HandTo(QWidget *window);

// For a window the client opens on its own (a notice from server text, the start-up voting
// reminder), which must never take the keyboard unasked: the window manager never gives it
// the keyboard, and when it offers it (WM_TAKE_FOCUS) the offer is taken only when the player
// chose the window: a button pressed (on the window, its frame and title bar included, or on
// a taskbar's entry) or a key the window manager took for itself (Alt+Tab, its key bindings);
// any other offer (the window manager's own choice as another window closes or the main
// window comes forward, the pointer merely resting on the window, a key the client got)
// sends the keyboard back to the window that holds it.
// A click into the window lifts the refusal too, where no window manager offers anything.
// Once clicked, it takes the keyboard as any window does. Call before the window is first
// shown.
void RefuseUntilClicked(QWidget *window);
// The player has asked for the window (by a menu): it takes the keyboard as any window does.
void AcceptAsked(QWidget *window);
}

// What the client reads from the X server about the keyboard, before Qt does: keys the X
// server had already sent to a window the client closed (typed after the key that closed it,
// before the client got round to it) go to the window that took the keyboard, as
// `tookOverFrom` says (null: the window was not closed, or nobody took over); and the window
// manager's offers of the keyboard to a window that refuses it are answered, the keyboard
// going, when refused, to `holder` (the window the player types in).
class X11KeyboardFilter : public QAbstractNativeEventFilter {
public:
    // Asks the X server for the presses that tell the player's choice from the window
    // manager's own.
    X11KeyboardFilter(std::function<QWidget *(WId closed)> tookOverFrom, std::function<QWidget *()> holder);
    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;
    // When the window manager last asked the window to close (WM_DELETE_WINDOW: Alt+F4, the
    // close box), in the X server's time: 0 where it never did.
    unsigned long CloseAskedAt(WId window) const;

private:
    bool ClientMessage(const struct xcb_client_message_event_t *message);
    bool FocusOffered(const struct xcb_client_message_event_t *offer);
    std::function<QWidget *(WId closed)> tookOverFrom;
    std::function<QWidget *()> holder;
    uint32_t protocols = 0, takeFocus = 0, deleteWindow = 0;   // atoms, asked for once
    struct CloseAsked {
        WId window;
        uint32_t time;
    };
    static constexpr qsizetype kMostKept = 16;   // the newest of each; a few are enough
    QList<CloseAsked> closesAsked;
    // Times in the X server's clock, the newest last.
    class RecentTimes {
    public:
        void add(uint32_t time)
        {
            if (times.size() >= kMostKept)
                times.removeFirst();
            times.append(time);
        }
        bool contains(uint32_t time) const { return times.contains(time); }

    private:
        QList<uint32_t> times;
    };
    // When buttons were pressed and keys pressed or let go, wherever they went, as the X
    // server reports them where it has XInput 2 (its opcode, else 0); and the keys among them
    // that came to the client's own windows.
    RecentTimes buttons, keys, keysHere;
    uint8_t xinputOpcode = 0;
};
