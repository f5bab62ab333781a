#include "mainwindow/KeyboardReturn.h"

#include <QApplication>
#include <QEvent>
#include <QMessageBox>
#include <QWidget>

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
}

KeyboardReturn::KeyboardReturn(QWidget *mainWindow) : QObject(mainWindow), main(mainWindow)
{
    qApp->installEventFilter(this);
}

bool KeyboardReturn::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if ((type == QEvent::WindowActivate || type == QEvent::Hide) && IsWindowProper(watched)) {
        auto *window = static_cast<QWidget *>(watched);
        if (type == QEvent::WindowActivate)
            Activated(window);
        else if (!event->spontaneous())   // minimised by the window manager, which then decides
            Hidden(window);
    }
    return QObject::eventFilter(watched, event);
}

void KeyboardReturn::Activated(QWidget *window)
{
    hadKeyboard.removeIf([window](const QPointer<QWidget> &w) { return !w || w == window; });
    hadKeyboard.append(window);
}

void KeyboardReturn::Hidden(QWidget *window)
{
    // Only the window that has the keyboard hands it on (Qt may have let go of it already as
    // the window went); one closed behind the player's back leaves it where it is.
    const bool hasKeyboard =
        QApplication::activeWindow() == window || (!hadKeyboard.isEmpty() && hadKeyboard.last() == window);
    hadKeyboard.removeIf([window](const QPointer<QWidget> &w) { return !w || w == window; });
    if (!hasKeyboard || window == main)
        return;
    // A message box is read and answered, never typed in: the keyboard goes past it.
    for (auto it = hadKeyboard.crbegin(); it != hadKeyboard.crend(); ++it) {
        QWidget *before = it->data();
        if (before->isVisible() && !before->isMinimized() && !qobject_cast<QMessageBox *>(before)) {
            before->activateWindow();
            return;
        }
    }
}
