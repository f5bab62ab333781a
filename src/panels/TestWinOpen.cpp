// Opening the player actions window.
#include "app/MainWin.h"

TestWin *MainWin::ShowTestWin(const QString &title)
{
    // No player actions window yet: nothing opens.
    Q_UNUSED(title);
    return nullptr;
}
