#pragma once
#include <QString>
#include <QStringList>

// The F-key macros, as the settings file keeps them.
struct MacroOptions {
    // Slot 0 to 15, commands joined by CR.
    QStringList Macros = QStringList(16, QString());
};
