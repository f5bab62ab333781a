// The input line's key handling: typed lines go to the game and into the history.
#include "app/MainWin.h"

#include <QLineEdit>

#include "input/KeyCodes.h"

bool MainWin::InputEditField_KeyDown(const QString &key)
{
    // Keys the key poll acts on (and the keypad slash) must leave no character behind.
    if (AnyGuardKeyDown(platform.keys.get()))
        return true;
    if (!IsLineEndKey(key))
        return false;
    const QString command = TypedCommand(Parser.get(), InputEditField->text());
    SendLine(command);
    HistoryIndex = 0;
    UpdateCmdHistory(command);
    InputEditField->setText(QString());
    InputEditField->setFocus();
    return true;
}
