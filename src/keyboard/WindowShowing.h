#pragma once
// How a window of the client comes on view: with the keyboard, for the player to type in, or
// without it, when the client opens it on its own.
#include <QWidget>

#include "keyboard/X11Keyboard.h"

// Opens a window the player types in: in front and active, so the next keystrokes are its
// own. A window that was not on view takes them on `field`; one already open keeps its focus.
inline void ShowForTyping(QWidget *window, QWidget *field = nullptr)
{
    const bool opening = !window->isVisible();
    window->setAttribute(Qt::WA_ShowWithoutActivating, false);   // left by an earlier ShowUnasked
    X11Keyboard::AcceptAsked(window);   // one the client opened on its own refused it until now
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
