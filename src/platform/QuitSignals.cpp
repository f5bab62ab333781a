#include "platform/QuitSignals.h"
#include "platform/X11Atoms.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QWidget>
#include <QSocketNotifier>
#include <QThread>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include <xcb/xcb.h>

#ifdef Q_OS_UNIX
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace {
#ifdef Q_OS_UNIX
constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGINT};
// [0] is written by the handler, [1] read by the event loop.
int signalPipe[2] = {-1, -1};

extern "C" void OnQuitSignal(int signal)
{
    // Only what is safe in a signal handler: one byte to the event loop. A full pipe already
    // holds a byte that will be read.
    const int saved = errno;
    const char byte = char(signal);
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[0], &byte, 1);
    errno = saved;
}
#endif
} // namespace

QuitSignals::QuitSignals(QObject *parent) : QObject(parent)
{
#ifdef Q_OS_UNIX
    if (signalPipe[0] >= 0
        || ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, signalPipe) != 0) {
        return;
    }
    notifier = new QSocketNotifier(signalPipe[1], QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, &QuitSignals::takeSignals);
    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : kSignals) {
        // A signal the run was started with ignored (`nohup`, a shell's background job) was
        // meant to pass it by: the player keeps playing after the terminal closes.
        struct sigaction before {};
        if (::sigaction(signal, nullptr, &before) == 0 && !(before.sa_flags & SA_SIGINFO)
            && before.sa_handler == SIG_IGN)
            continue;
        if (::sigaction(signal, &action, nullptr) == 0)
            caught.append(signal);
    }
#endif
}

QuitSignals::~QuitSignals()
{
#ifdef Q_OS_UNIX
    if (!notifier)
        return;
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    for (int signal : std::as_const(caught))
        ::sigaction(signal, &action, nullptr);
    ::close(signalPipe[0]);
    ::close(signalPipe[1]);
    signalPipe[0] = signalPipe[1] = -1;
#endif
}

void QuitSignals::takeSignals()
{
#ifdef Q_OS_UNIX
    // Signals that came together ask once.
    char bytes[16];
    bool asked = false;
    while (::read(signalPipe[1], bytes, sizeof bytes) > 0)
        asked = true;
    if (asked)
        emit quitAsked();
#endif
}

namespace {
std::function<void()> displayLostSave;
QtMessageHandler earlierHandler = nullptr;

bool OnMainThread()
{
    const QCoreApplication *app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

void WatchForLostDisplay(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (earlierHandler)
        earlierHandler(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qPrintable(message));
    // Both of Qt's ways of finding the connection broken (its own event reader and Xlib's
    // I/O error handler) say so in these words, then call exit(1).
    if (type != QtWarningMsg || !message.startsWith(QLatin1String("The X11 connection broke")) || !OnMainThread()
        || !displayLostSave)
        return;
    const std::function<void()> save = std::exchange(displayLostSave, nullptr);
    save();
    std::fflush(nullptr);
    std::_Exit(1);
}
} // namespace

void SaveWhenDisplayLost(std::function<void()> save)
{
    displayLostSave = std::move(save);
    earlierHandler = qInstallMessageHandler(WatchForLostDisplay);
}

namespace {
class WindowCloseFilter : public QAbstractNativeEventFilter {
public:
    WindowCloseFilter(QWidget *window, std::function<void()> quit, xcb_atom_t protocols, xcb_atom_t deleteWindow)
        : window(window), quit(std::move(quit)), protocols(protocols), deleteWindow(deleteWindow)
    {
    }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE)
            return false;
        const auto *asked = reinterpret_cast<const xcb_client_message_event_t *>(event);
        if (asked->format != 32 || asked->type != protocols || asked->data.data32[0] != deleteWindow || !window
            || !window->testAttribute(Qt::WA_WState_Created) || asked->window != xcb_window_t(window->internalWinId()))
            return false;
        // Not from inside Qt's reading of the X server's events: Quit may show a box.
        QMetaObject::invokeMethod(window, quit, Qt::QueuedConnection);
        return true;
    }

private:
    QPointer<QWidget> window;
    std::function<void()> quit;
    xcb_atom_t protocols;
    xcb_atom_t deleteWindow;
};
} // namespace

void QuitWhenClosed(QWidget *window, std::function<void()> quit)
{
    auto *x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return;
    const xcb_atom_t protocols = InternedAtom(connection, "WM_PROTOCOLS");
    const xcb_atom_t deleteWindow = InternedAtom(connection, "WM_DELETE_WINDOW");
    if (protocols == XCB_ATOM_NONE || deleteWindow == XCB_ATOM_NONE)
        return;
    // It lives as long as the application, as the window's own close handling does.
    qApp->installNativeEventFilter(new WindowCloseFilter(window, std::move(quit), protocols, deleteWindow));
}
