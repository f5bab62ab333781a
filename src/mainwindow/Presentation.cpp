// Layout, fonts, colours and lights of the main window.
#include "app/MainWin.h"

void MainWin::ArrangeWindows() {}
void MainWin::SetEditFieldFonts() {}
void MainWin::SetListBoxFonts() {}
void MainWin::SetBackColors() {}
void MainWin::ClearTwinkles() {}
void MainWin::EnableMenuItems() {}

bool MainWin::doDontMsgDlg(const QString &message, const QString &verb)
{
    return platform.prompts && platform.prompts->doDont(message, verb);
}

void MainWin::TabPanel2_Change() {}
void MainWin::TwinkleTimer_Action() {}
