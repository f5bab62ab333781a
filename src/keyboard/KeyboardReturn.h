#pragma once
// Where the keyboard goes when a window of the client closes: back to the window the player
// was typing in before it, at once. A window manager left to itself gives it to whatever
// window it likes best, and on a busy desktop only after a while: keys typed meanwhile are
// lost, or reach a notice of the server's, whose OK the next Space would press.
#include <QList>
#include <memory>
#include <vector>
#include <QObject>
#include <QPointer>
#include <qwindowdefs.h>

class QKeyEvent;
class QWidget;
class QWindow;
class X11KeyboardFilter;

class KeyboardReturn : public QObject {
    Q_OBJECT
public:
    // Watches every window of the application; `main` is the window that ends the run, whose
    // closing hands nothing on.
    explicit KeyboardReturn(QWidget *main);
    ~KeyboardReturn() override;
    // When the message box that has the keyboard (or takes it next) is answered, the keyboard
    // goes to `window`, already on view, instead of back where it was: the logon window under
    // "Password incorrect".
    void afterMessage(QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Shown(QWidget *window);
    void Activated(QWidget *window);
    // The window is about to leave the screen: it has not yet, so the keyboard can move on
    // before the window manager makes a choice of its own.
    void Leaving(QWidget *window);
    QWidget *NextFor(QWidget *leaving);

    // Where keys for a window that has since closed go (typed after the key that closed it,
    // and already on their way to it, in the X server's hands or in Qt's): the window it
    // handed the keyboard to, whatever that handed on to after; null for any other window.
    QWidget *TookOverFrom(WId closed) const;
    // The window the player types in: the newest on view that has had the keyboard.
    QWidget *Holder() const;

    QWidget *main;
    // The windows that have had the keyboard, the newest last.
    QList<QPointer<QWidget>> hadKeyboard;
    QPointer<QWidget> nextAfterMessage;
    struct HandOver {
        WId from;   // the closed window's own X window: it outlives the Qt window
        QPointer<QWidget> to;
    };
    QList<HandOver> handedOver;   // the newest last; a few are enough
    // The window given the keyboard through the X server, until Qt has it as active: Qt may
    // still deliver keys to the window it last knew as active (the main window, once a
    // message closes), and they go where the X server sent them.
    QPointer<QWidget> handedTo;
    // The latest keys delivered to each window, kept a moment: when the window manager closes a
    // window (Alt+F4, its close box) on a busy desktop, keys typed after the close may reach
    // the window before word of the close does; those are sent on with the keyboard.
    struct Delivered {
        QPointer<QWindow> to;
        std::unique_ptr<QKeyEvent> key;
    };
    std::vector<Delivered> delivered;   // the newest last; a few are enough
    void SendOnTypedAfterClose(QWidget *closed, QWidget *next);
    X11KeyboardFilter *x11;
};
