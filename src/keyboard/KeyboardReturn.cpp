#include "keyboard/KeyboardReturn.h"

#include "keyboard/X11Keyboard.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMessageBox>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>

namespace {
// Top-level windows that can hold the keyboard; menus and tool tips come and go on their
// own and are no one's place to return to.
bool IsWindowProper(const QObject *object)
{
    if (!object->isWidgetType())
        return false;
    const auto *w = static_cast<const QWidget *>(object);
    if (!w->isWindow())
        return false;
    const Qt::WindowType type = w->windowType();
    return type != Qt::Popup && type != Qt::ToolTip && type != Qt::SplashScreen && type != Qt::Desktop;
}

// Set on a window's QWindow once its leaving is watched.
constexpr char kWatched[] = "quillonxLeavingWatched";
}

KeyboardReturn::KeyboardReturn(QWidget *mainWindow)
    : QObject(mainWindow), main(mainWindow),
      x11(new X11KeyboardFilter([this](WId closed) { return TookOverFrom(closed); }, [this] { return Holder(); }))
{
    qApp->installEventFilter(this);
    qApp->installNativeEventFilter(x11);
}

KeyboardReturn::~KeyboardReturn()
{
    qApp->removeNativeEventFilter(x11);
    delete x11;
}

void KeyboardReturn::afterMessage(QWidget *window)
{
    nextAfterMessage = window;
}

bool KeyboardReturn::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if ((type == QEvent::KeyPress || type == QEvent::KeyRelease) && watched->isWindowType()) {
        auto *handle = static_cast<QWindow *>(watched);
        QWidget *next = nullptr;
        if (handedTo && handedTo->isVisible() && handedTo->windowHandle() != handle)
            next = handedTo;
        else if (!handle->isVisible())
            next = TookOverFrom(handle->winId());
        if (next && next->windowHandle()) {
            const std::unique_ptr<QEvent> copy(event->clone());
            QCoreApplication::sendEvent(next->windowHandle(), copy.get());
            return true;
        }
        constexpr size_t kMostKept = 64;
        if (delivered.size() >= kMostKept)
            delivered.erase(delivered.begin());
        delivered.push_back({handle, std::unique_ptr<QKeyEvent>(static_cast<QKeyEvent *>(event->clone()))});
    }
    if ((type == QEvent::WindowActivate || type == QEvent::Show) && IsWindowProper(watched)) {
        auto *window = static_cast<QWidget *>(watched);
        if (type == QEvent::WindowActivate)
            Activated(window);
        else
            Shown(window);
    }
    return QObject::eventFilter(watched, event);
}

void KeyboardReturn::Shown(QWidget *window)
{
    // A widget's Hide event comes once its window is off the screen, when the window manager
    // may already have chosen where the keyboard goes; its QWindow says so before.
    QWindow *handle = window->windowHandle();
    if (!handle || handle->property(kWatched).toBool())
        return;
    handle->setProperty(kWatched, true);
    connect(handle, &QWindow::visibleChanged, this, [this, w = QPointer<QWidget>(window)](bool visible) {
        if (!visible && w)
            Leaving(w);
    });
}

void KeyboardReturn::Activated(QWidget *window)
{
    // Qt may still deliver the activation of a window that has closed since (the click that
    // closed it also gave it the keyboard): it holds nothing, and the hand-over stands.
    if (!window->isVisible())
        return;
    // Qt knows where the keyboard is again, the window handed it or one the player chose.
    handedTo = nullptr;
    hadKeyboard.removeIf([window](const QPointer<QWidget> &w) { return !w || w == window; });
    hadKeyboard.append(window);
}

QWidget *KeyboardReturn::NextFor(QWidget *leaving)
{
    if (qobject_cast<QMessageBox *>(leaving) && nextAfterMessage) {
        QWidget *next = std::exchange(nextAfterMessage, nullptr);
        if (next->isVisible() && !next->isMinimized())
            return next;
    }
    // A message box is read and answered, never typed in: the keyboard goes past it.
    for (auto it = hadKeyboard.crbegin(); it != hadKeyboard.crend(); ++it) {
        QWidget *before = it->data();
        if (before->isVisible() && !before->isMinimized() && !qobject_cast<QMessageBox *>(before))
            return before;
    }
    return nullptr;
}

void KeyboardReturn::Leaving(QWidget *window)
{
    // Only the window that has the keyboard hands it on; one closed behind the player's back
    // leaves it where it is.
    const bool hasKeyboard =
        QApplication::activeWindow() == window || (!hadKeyboard.isEmpty() && hadKeyboard.last() == window);
    hadKeyboard.removeIf([window](const QPointer<QWidget> &w) { return !w || w == window; });
    if (!hasKeyboard || window == main)
        return;
    QWidget *next = NextFor(window);
    if (!next)
        return;
    // Straight from the X server where there is one, before the window goes, so no key falls
    // between; keys already sent to the window follow.
    if (const WId from = window->internalWinId()) {
        handedOver.removeIf([from](const HandOver &h) { return h.from == from; });
        handedOver.append({from, next});
        constexpr qsizetype kMostHandOvers = 16;
        if (handedOver.size() > kMostHandOvers)
            handedOver.removeFirst();
    }
    if (X11Keyboard::HandTo(next)) {
        handedTo = next;
    } else {
        next->activateWindow();
    }
    SendOnTypedAfterClose(window, next);
}

void KeyboardReturn::SendOnTypedAfterClose(QWidget *closed, QWidget *next)
{
    QWindow *handle = closed->windowHandle();
    const unsigned long asked = x11->CloseAskedAt(closed->internalWinId());
    std::vector<Delivered> typedAfter;
    for (auto it = delivered.begin(); it != delivered.end();) {
        if (!it->to) {
            it = delivered.erase(it);
        } else if (asked && it->to == handle && int32_t(uint32_t(it->key->timestamp()) - uint32_t(asked)) > 0) {
            typedAfter.push_back(std::move(*it));
            it = delivered.erase(it);
        } else {
            ++it;
        }
    }
    for (const Delivered &d : typedAfter)
        if (next && next->windowHandle())
            QCoreApplication::sendEvent(next->windowHandle(), d.key.get());
}

QWidget *KeyboardReturn::Holder() const
{
    for (auto it = hadKeyboard.crbegin(); it != hadKeyboard.crend(); ++it)
        if (QWidget *w = it->data(); w && w->isVisible() && !w->isMinimized())
            return w;
    return nullptr;
}

QWidget *KeyboardReturn::TookOverFrom(WId closed) const
{
    QWidget *to = nullptr;
    // Each hand-over once at most: a window closed in turn sends its keys on to the next.
    for (qsizetype hops = 0; closed && hops < handedOver.size(); ++hops) {
        const auto h = std::find_if(handedOver.cbegin(), handedOver.cend(), [&](const HandOver &h) { return h.from == closed; });
        if (h == handedOver.cend() || !h->to)
            break;
        to = h->to;
        closed = to->isVisible() ? 0 : to->internalWinId();
    }
    return to && to->isVisible() ? to : nullptr;
}
