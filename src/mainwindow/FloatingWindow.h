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
