// The sixteen F-key macros: running them, and the menu command that edits them.
#include "app/MainWin.h"
#include "settings/MacroOptions.h"

#include "input/MacroWin.h"
#include "keyboard/WindowShowing.h"

void MainWin::DoMacro(int n)
{
    if (n < 1 || n > 8)
        return;
    // The modifiers count as they are now: the key poll hands the F-key over after its release.
    const KeyState *keys = platform.keys.get();
    if (keys && keys->optionDown())
        n += 8;
    const QString macro = MacroKeys().Macros.value(n - 1);
    if (keys && keys->shiftDown()) {
        UpdateInputEditField(macro.section(QLatin1Char('\r'), 0, 0));
        return;
    }
    // An empty macro sends nothing: an unset F-key, or an unset start-up macro at logon,
    // should not put a blank command to the game.
    if (macro.isEmpty())
        return;
    const QStringList lines = macro.split(QLatin1Char('\r'));
    for (const QString &line : lines)
        SendLine(line);
}

bool MainWin::_OptionsFKeysStartUp_Action()
{
    // A new window has put the focus on its text field already.
    if (!macroWin)
        macroWin = new MacroWin(this);
    ShowForTyping(macroWin);
    return false;
}
