#pragma once
#include <QString>

// Sound effects, spoken alerts, logging and the voting reminder, as the settings file keeps
// them.
struct AlertOptions {
    bool SoundFX = false, TextAlert = false, LogAll = false, Voting = false;
    QString Voted;
};
