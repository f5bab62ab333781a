#pragma once
#include <QHash>
#include <QString>

class MainWin;

// The speech preferences and the pronunciation dictionary.
class Speech_Stats {
public:
    explicit Speech_Stats(MainWin *win) : win(win) {}

    void SetPreferences();
    void ReadDictionary();
    QString ParseWord(const QString &word) const;

    // The preference mask in decimal, kept as the settings file gives it.
    QString Prefs;
    bool Status = false, Welcome = false, Locations = false, Friends = false, Warnings = false;
    QHash<QString, QString> Pronounciation;

private:
    MainWin *win;
};
