#pragma once
#include <QHash>
#include <QString>
#include <QStringList>

class MainWin;

// The map of the current planet.
class VexMap {
public:
    explicit VexMap(MainWin *win) : win(win) {}

    void MakeMapDictionaries();
    void SaveMap();
    void LoadMap(const QString &planet);
    // The exits the location tag names, in the order it names them, joined by ",".
    QString GetExitList(const QString &line) const;
    // False, changing nothing, when the number is already known.
    bool AddNewLocation(const QString &name, const QString &number, const QString &exits);
    void UpdateMapGridAll();
    void UpdateMapGridLocation(const QString &number, int cellCode);
    // Only a decimal number from 0 to 4095 names a cell of the 64 by 64 grid.
    static bool IsLocationNumber(const QString &number);

    QString CurrentMap;
    QHash<QString, QString> LocExits;
    QHash<QString, QString> LocName;
    QStringList LocOrder;   // location numbers in the order they were first seen

private:
    MainWin *win;
};
