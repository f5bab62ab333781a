#pragma once
#include <QColor>
#include <QString>

// The fonts and colours of the panes, the lists and the map, as the settings file keeps them.
struct LookOptions {
    QString FontName, FontStyle, FontSize;
    QColor FontColor = Qt::black;
    QColor background = Qt::white;
    QString CommsColorString;
    // Until the settings file or Options > Map Color sets it, the tint that leaves the tiles
    // as drawn: a new player's map shows what was explored. A settings file's empty map
    // colour reads as it too.
    static inline const QColor kMapAsDrawn = QColor(204, 204, 204);
    QColor MapColor = kMapAsDrawn;
};
