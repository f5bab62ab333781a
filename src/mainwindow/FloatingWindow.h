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
