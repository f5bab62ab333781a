#include "alerts/Speech_Stats.h"

// Preferences and the dictionary file are filled in with the speech window.
void Speech_Stats::SetPreferences() {}
void Speech_Stats::ReadDictionary() {}

QString Speech_Stats::ParseWord(const QString &word) const
{
    return Pronounciation.value(word, word);
}
