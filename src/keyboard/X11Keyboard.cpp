#include "keyboard/X11Keyboard.h"
#include "platform/X11Atoms.h"

#include <cstdlib>
#include <cstring>

#include <sys/uio.h>

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>
#include <xcb/xcbext.h>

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

// Marks a window that takes the keyboard only when the player clicks it.
constexpr char kRefuses[] = "quillonxRefusesKeyboard";

bool Refuses(const QWidget *window)
{
    return window && window->property(kRefuses).toBool();
}

// XInput 2, spoken here through the core library: Qt uses the extension on the same
// connection and has already agreed its version with the X server.
xcb_extension_t xinput = {"XInputExtension", 0};
constexpr uint8_t kSelectEvents = 46;   // XISelectEvents
constexpr uint16_t kRawKeyPress = 13, kRawKeyRelease = 14, kRawButtonPress = 15, kAllMasterDevices = 1;

// Asks the X server for every key and button the player presses, wherever it goes: a press on
// a window's title bar goes to the window manager alone, as do the keys it takes for itself
// (Alt+Tab, its key bindings), and raw events come whoever holds the pointer and the keyboard.
// False where the X server cannot.
bool WatchPresses(xcb_connection_t *connection)
{
    const xcb_query_extension_reply_t *extension = xcb_get_extension_data(connection, &xinput);
    if (!extension || !extension->present)
        return false;
    struct {
        uint8_t major, minor;
        uint16_t length;
        uint32_t window;
        uint16_t masks, pad;
        uint16_t device, maskLength;
        uint32_t mask;
    } request{0, 0, 0, xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root, 1, 0, kAllMasterDevices, 1,
              uint32_t(1) << kRawKeyPress | uint32_t(1) << kRawKeyRelease | uint32_t(1) << kRawButtonPress};
    iovec parts[3];   // xcb's own use takes the two before the request
    parts[2] = {&request, sizeof request};
    xcb_protocol_request_t how{1, &xinput, kSelectEvents, 0};
    const xcb_void_cookie_t cookie{xcb_send_request(connection, XCB_REQUEST_CHECKED, parts + 2, &how)};
    if (xcb_generic_error_t *error = xcb_request_check(connection, cookie)) {
        std::free(error);
        return false;
    }
    return true;
}

// A key or button the X server reports as pressed or let go, wherever it went: its kind and
// time, or none.
struct RawPress {
    uint16_t kind = 0;
    uint32_t time = 0;
};
RawPress Pressed(const xcb_generic_event_t *event, uint8_t xinputOpcode)
{
    if ((event->response_type & 0x7f) != XCB_GE_GENERIC)
        return {};
    const auto *generic = reinterpret_cast<const xcb_ge_generic_event_t *>(event);
    if (generic->extension != xinputOpcode
        || (generic->event_type != kRawKeyPress && generic->event_type != kRawKeyRelease && generic->event_type != kRawButtonPress))
        return {};
    RawPress press{generic->event_type};   // the time comes after the event's type and device
    std::memcpy(&press.time, reinterpret_cast<const char *>(event) + 12, sizeof press.time);
    return press;
}

// Whether a button is held down with the pointer on the window's frame, title bar and all
// (the frame is the window's ancestor that is a child of the root): what tells a click where
// the X server reports no presses, late as it may come.
bool PressedOnFrame(xcb_connection_t *connection, xcb_window_t window)
{
    xcb_window_t frame = window, root = XCB_NONE;
    for (int depth = 0; depth < 16; ++depth) {
        xcb_query_tree_reply_t *tree = xcb_query_tree_reply(connection, xcb_query_tree(connection, frame), nullptr);
        if (!tree)
            return false;
        root = tree->root;
        const xcb_window_t parent = tree->parent;
        std::free(tree);
        if (parent == root || parent == XCB_NONE)
            break;
        frame = parent;
    }
    xcb_query_pointer_reply_t *pointer = xcb_query_pointer_reply(connection, xcb_query_pointer(connection, root), nullptr);
    constexpr uint16_t kButtons = XCB_BUTTON_MASK_1 | XCB_BUTTON_MASK_2 | XCB_BUTTON_MASK_3 | XCB_BUTTON_MASK_4 | XCB_BUTTON_MASK_5;
    const bool on = pointer && pointer->same_screen && pointer->child == frame && (pointer->mask & kButtons);
    std::free(pointer);
    return on;
}

// The window takes the keyboard from now on, as any window would, and has it now.
void Lift(QWidget *window)
{
    X11Keyboard::AcceptAsked(window);
    if (!X11Keyboard::HandTo(window))
        window->activateWindow();
}

// A click into the window lifts the refusal too, where no window manager offers anything (no
// window manager at all, a platform other than X11).
class ClickLifts : public QObject {
public:
    explicit ClickLifts(QWidget *window) : QObject(window), window(window) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonPress) {
            if (Refuses(window))
                Lift(window);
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

void X11Keyboard::AcceptAsked(QWidget *window)
{
    if (!Refuses(window))
        return;
    window->setProperty(kRefuses, false);
    if (QWindow *handle = window->windowHandle())
        handle->setFlag(Qt::WindowDoesNotAcceptFocus, false);
}

void X11Keyboard::RefuseUntilClicked(QWidget *window)
{
    // No input hint: the window manager never gives it the keyboard itself. Qt's
    // WM_TAKE_FOCUS stays, so the window manager asks it instead, and the answer is ours.
    window->setWindowFlag(Qt::WindowDoesNotAcceptFocus);
    window->setProperty(kRefuses, true);
    window->winId();
    if (QWindow *handle = window->windowHandle())
        handle->installEventFilter(new ClickLifts(window));
}

X11KeyboardFilter::X11KeyboardFilter(std::function<QWidget *(WId closed)> tookOverFrom, std::function<QWidget *()> holder)
    : tookOverFrom(std::move(tookOverFrom)), holder(std::move(holder))
{
    if (xcb_connection_t *connection = Connection(); connection && WatchPresses(connection))
        xinputOpcode = xcb_get_extension_data(connection, &xinput)->major_opcode;
}

bool X11KeyboardFilter::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    auto *event = static_cast<xcb_generic_event_t *>(message);
    const uint8_t type = event->response_type & 0x7f;
    if (type == XCB_CLIENT_MESSAGE)
        return ClientMessage(reinterpret_cast<xcb_client_message_event_t *>(event));
    if (const RawPress press = xinputOpcode ? Pressed(event, xinputOpcode) : RawPress{}; press.time) {
        (press.kind == kRawButtonPress ? buttons : keys).add(press.time);
        return true;   // asked for here alone: Qt knows nothing of them
    }
    if (type != XCB_KEY_PRESS && type != XCB_KEY_RELEASE)
        return false;
    // Keys the X server had already sent to a window the client has closed since go to the
    // window that took the keyboard (a release has the same layout as a press).
    auto *key = reinterpret_cast<xcb_key_press_event_t *>(event);
    keysHere.add(key->time);
    if (const xcb_window_t to = NativeId(tookOverFrom(WId(key->event))); to != XCB_NONE) {
        key->event = to;
        key->child = XCB_NONE;
    }
    return false;
}

bool X11KeyboardFilter::ClientMessage(const xcb_client_message_event_t *message)
{
    xcb_connection_t *connection = Connection();
    if (!connection || message->format != 32)
        return false;
    if (protocols == XCB_ATOM_NONE) {
        protocols = InternedAtom(connection, "WM_PROTOCOLS");
        takeFocus = InternedAtom(connection, "WM_TAKE_FOCUS");
        deleteWindow = InternedAtom(connection, "WM_DELETE_WINDOW");
    }
    if (message->type != protocols)
        return false;
    if (message->data.data32[0] == deleteWindow) {
        closesAsked.removeIf([&](const CloseAsked &c) { return c.window == WId(message->window); });
        closesAsked.append({WId(message->window), message->data.data32[1]});
        if (closesAsked.size() > kMostKept)
            closesAsked.removeFirst();
        return false;
    }
    return message->data.data32[0] == takeFocus && FocusOffered(message);
}

unsigned long X11KeyboardFilter::CloseAskedAt(WId window) const
{
    for (const CloseAsked &c : closesAsked)
        if (c.window == window)
            return c.time;
    return 0;
}

bool X11KeyboardFilter::FocusOffered(const xcb_client_message_event_t *offer)
{
    xcb_connection_t *connection = Connection();
    QWidget *window = QWidget::find(WId(offer->window));
    if (!Refuses(window))
        return false;
    // The window manager offers the keyboard when the player chooses the window, with the time
    // of the press that chose it: a button pressed on the window (its frame and title bar
    // included) or elsewhere on the desktop (a taskbar's entry), or a key it took for itself
    // (Alt+Tab let go, a key binding of its own). It offers it too as its own choice: as
    // another window closes, as the main window is brought forward, with the pointer resting
    // where it may, stamped with a time of its own or with a key the client got (the player
    // typing here). Only a press tells them apart: the pointer's place alone is no click.
    const uint32_t time = offer->data.data32[1];
    const bool chosen = xinputOpcode ? time != XCB_CURRENT_TIME
                                           && (buttons.contains(time) || (keys.contains(time) && !keysHere.contains(time)))
                                     : PressedOnFrame(connection, offer->window);
    if (chosen) {
        Lift(window);
        return false;
    }
    if (QWidget *to = holder(); to && to != window)
        X11Keyboard::HandTo(to);
    return true;
}
