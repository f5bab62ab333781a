#pragma once
#include <QHash>
#include <QString>

class MainWin;

// The map of the current planet.
class VexMap {
public:
    explicit VexMap(MainWin *win) : win(win) {}

    void MakeMapDictionaries();
    void SaveMap();

    QString CurrentMap;
    QHash<QString, QString> LocExits;
    QHash<QString, QString> LocName;

private:
    MainWin *win;
};
