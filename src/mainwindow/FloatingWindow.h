#pragma once
// The dialog windows float: in front of the main window without blocking it, a close box
// and a minimise box, a fixed size, and gone (fields and all) once closed.
#include <QWidget>

inline void MakeFloatingWindow(QWidget *window, const char *name, const QString &title, QSize size)
{
    window->setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                           | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setObjectName(QLatin1String(name));
    window->setWindowTitle(title);
    window->setFixedSize(size);
}

// Centres a window's frame (title bar and all) on a point of the screen. Until a window has
// been shown its own frame is not known: the frame of `like`, a window on view drawn by the
// same window manager, stands in for it.
inline void CentreFrameOn(QWidget *window, QPoint centre, const QWidget *like)
{
    const auto margins = [](const QWidget *w) {
        const QRect outer = w->frameGeometry(), inner = w->geometry();
        return QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                        outer.bottom() - inner.bottom());
    };
    QRect frame(QPoint(0, 0), window->size().grownBy(window->isVisible() ? margins(window) : margins(like)));
    frame.moveCenter(centre);
    window->move(frame.topLeft());
}

// Centres a window's frame over another window's frame.
inline void CentreOver(QWidget *window, const QWidget *over)
{
    CentreFrameOn(window, over->frameGeometry().center(), over);
}

// Opens a window the player types in: in front and active, so the next keystrokes are its
// own. A window that was not on view takes them on `field`; one already open keeps its focus.
inline void ShowForTyping(QWidget *window, QWidget *field = nullptr)
{
    const bool opening = !window->isVisible();
    window->setAttribute(Qt::WA_ShowWithoutActivating, false);   // left by an earlier ShowUnasked
    window->show();
    window->raise();
    window->activateWindow();
    if (field && opening)
        field->setFocus(Qt::ActiveWindowFocusReason);
}

// Opens a window the client opens on its own (on a timer, from server text): in front, but the
// keyboard stays with the window the player is typing in; the player reaches it by clicking.
inline void ShowUnasked(QWidget *window)
{
    window->setAttribute(Qt::WA_ShowWithoutActivating);
    window->show();
    window->raise();
}

// Puts a control on a window at its place in window coordinates, named for findChild.
template <typename W>
W *PlaceControl(QWidget *parent, W *widget, const char *name, int left, int top, int width, int height)
{
    widget->setParent(parent);
    if (name)
        widget->setObjectName(QLatin1String(name));
    widget->setGeometry(left, top, width, height);
    return widget;
}
