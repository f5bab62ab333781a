#pragma once
// Where the keyboard goes, said to the X server itself. Qt asks the window manager to
// activate a window, and the window manager does it when it gets round to it and as it
// sees fit: on a busy desktop keys typed meanwhile go to the window it picks, or nowhere.
// These act at once, in the order of the client's own requests. Away from X11 they do
// nothing (`HandTo` answers false), and Qt's own way holds.
#include <functional>
#include <utility>

#include <QAbstractNativeEventFilter>
#include <QWidget>

namespace X11Keyboard {
// Gives the keyboard to a window of the client that is on view, now: every key the X server
// takes from here on goes to it. (A client may move the keyboard between its own windows
// while one of them holds it.) False where that cannot be done: not X11, or the window is
// not yet on the screen.
bool HandTo(QWidget *window);

// For a window that must never take the keyboard on its own (a notice from server text):
// the window manager is told it takes no input, so it never offers it the keyboard, not even
// as its own choice when another window closes. A click into it lifts that, and it takes the
// keyboard as any window would. Call before the window is first shown.
void RefuseUntilClicked(QWidget *window);
}

// Keys the X server had already sent to a window of the client when the client closed it
// (typed after the key that closed it, before the client got round to it) would be lost
// with it; they go to the window that took the keyboard instead, as `tookOverFrom` says
// (null: the window was not closed, or nobody took over).
class StrayKeys : public QAbstractNativeEventFilter {
public:
    explicit StrayKeys(std::function<QWidget *(WId closed)> tookOverFrom) : tookOverFrom(std::move(tookOverFrom)) {}
    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

private:
    std::function<QWidget *(WId closed)> tookOverFrom;
};
