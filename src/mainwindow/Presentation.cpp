// Fonts and colours of the main window.
#include "app/MainWin.h"

void MainWin::SetEditFieldFonts() {}
void MainWin::SetListBoxFonts() {}
void MainWin::SetBackColors() {}

bool MainWin::doDontMsgDlg(const QString &message, const QString &verb)
{
    return platform.prompts && platform.prompts->doDont(message, verb);
}

bool MainWin::_OptionsBackgroundColour_Action()
{
    // The picker starts from white whatever the background is now.
    if (platform.prompts) {
        if (const auto picked = platform.prompts->pickColor(QStringLiteral("Select Background Color"), Qt::white))
            background = *picked;
    }
    SetBackColors();
    return false;
}

// The font window comes with the fonts; until then the command opens nothing.
bool MainWin::_OptionsFonts_Action()
{
    return false;
}
