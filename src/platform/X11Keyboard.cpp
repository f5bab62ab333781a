#include "platform/X11Keyboard.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <QEvent>
#include <QGuiApplication>
#include <QWindow>

#include <xcb/xcb.h>

namespace {
xcb_connection_t *Connection()
{
    auto *x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// The window's own X window, when it has one.
xcb_window_t NativeId(const QWidget *window)
{
    return window && window->testAttribute(Qt::WA_WState_Created) ? xcb_window_t(window->internalWinId()) : XCB_NONE;
}

xcb_atom_t Atom(xcb_connection_t *connection, const char *name)
{
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name);
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

// Qt offers every window WM_TAKE_FOCUS, and a window manager may pick a window that has it to
// take the keyboard even when it says it takes no input: the keyboard then lands nowhere.
void DropTakeFocus(xcb_connection_t *connection, xcb_window_t window)
{
    const xcb_atom_t protocols = Atom(connection, "WM_PROTOCOLS"), takeFocus = Atom(connection, "WM_TAKE_FOCUS");
    if (protocols == XCB_ATOM_NONE || takeFocus == XCB_ATOM_NONE)
        return;
    const xcb_get_property_cookie_t cookie = xcb_get_property(connection, 0, window, protocols, XCB_ATOM_ATOM, 0, 32);
    xcb_get_property_reply_t *reply = xcb_get_property_reply(connection, cookie, nullptr);
    if (!reply)
        return;
    const auto *atoms = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply));
    std::vector<xcb_atom_t> kept(atoms, atoms + xcb_get_property_value_length(reply) / sizeof(xcb_atom_t));
    std::free(reply);
    kept.erase(std::remove(kept.begin(), kept.end(), takeFocus), kept.end());
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, protocols, XCB_ATOM_ATOM, 32, uint32_t(kept.size()),
                        kept.data());
    xcb_flush(connection);
}

// Lets a window that refused the keyboard take it, once the player clicks into it.
class ClickLifts : public QObject {
public:
    explicit ClickLifts(QWidget *window) : QObject(window), window(window) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonPress) {
            if (QWindow *handle = window->windowHandle())
                handle->setFlag(Qt::WindowDoesNotAcceptFocus, false);
            window->activateWindow();
            watched->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }

private:
    QWidget *window;
};
}

bool X11Keyboard::HandTo(QWidget *window)
{
    xcb_connection_t *connection = Connection();
    const xcb_window_t id = NativeId(window);
    if (!connection || id == XCB_NONE || !window->isVisible() || window->isMinimized())
        return false;
    // Checked: a window the window manager has not yet put on the screen cannot take it.
    const xcb_void_cookie_t cookie = xcb_set_input_focus_checked(connection, XCB_INPUT_FOCUS_PARENT, id, XCB_CURRENT_TIME);
    if (xcb_generic_error_t *error = xcb_request_check(connection, cookie)) {
        std::free(error);
        return false;
    }
    return true;
}

void X11Keyboard::RefuseUntilClicked(QWidget *window)
{
    window->setWindowFlag(Qt::WindowDoesNotAcceptFocus);
    window->winId();
    if (xcb_connection_t *connection = Connection())
        DropTakeFocus(connection, NativeId(window));
    if (QWindow *handle = window->windowHandle())
        handle->installEventFilter(new ClickLifts(window));
}

bool StrayKeys::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    auto *event = static_cast<xcb_generic_event_t *>(message);
    const uint8_t type = event->response_type & 0x7f;
    if (type != XCB_KEY_PRESS && type != XCB_KEY_RELEASE)
        return false;
    // A release has the same layout as a press.
    auto *key = reinterpret_cast<xcb_key_press_event_t *>(event);
    if (const xcb_window_t to = NativeId(tookOverFrom(WId(key->event))); to != XCB_NONE) {
        key->event = to;
        key->child = XCB_NONE;
    }
    return false;
}
