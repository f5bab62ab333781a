#pragma once
#include <QColor>
#include <QString>
#include <QStringList>

// The window's options that the settings file keeps, as plain values. The main window owns
// them apart from its own members, so that only the sources that read or set an option
// include this header and a new option rebuilds only them.
struct WindowOptions {
    bool statspanel = false, movesbox = false, statusboxes = false, Twinkles = false;
    bool LargeBuffer = false, SuppressBlanks = false, DescMain = false;
    QString FontName, FontStyle, FontSize;
    QColor FontColor = Qt::black;
    QColor background = Qt::white;
    QString CommsColorString;
    // Until the settings file or Options > Map Color sets it, the tint that leaves the tiles
    // as drawn: a new player's map shows what was explored. A settings file's empty map
    // colour reads as it too.
    static inline const QColor kMapAsDrawn = QColor(204, 204, 204);
    QColor MapColor = kMapAsDrawn;
    bool SoundFX = false, TextAlert = false, LogAll = false, Voting = false;
    QString Voted;
    // The F-key macros, slot 0 to 15, commands joined by CR.
    QStringList Macros = QStringList(16, QString());
};
