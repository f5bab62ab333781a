#include "automap/VexMap.h"

#include "app/MainWin.h"

#include <array>

void VexMap::MakeMapDictionaries()
{
    LocExits.clear();
    LocName.clear();
    LocOrder.clear();
}

// Map files are written once the map model exists.
void VexMap::SaveMap() {}

// Reading the planet's map file comes with the map model; until then a new planet
// starts an empty map.
void VexMap::LoadMap(const QString &planet)
{
    MakeMapDictionaries();
    if (win) {
        win->CurrentLoc.clear();
        win->LastLoc.clear();
    }
    CurrentMap = planet;
}

QString VexMap::GetExitList(const QString &line) const
{
    static const std::array<QLatin1StringView, 10> kExits = {
        QLatin1StringView(" n="),  QLatin1StringView(" ne="), QLatin1StringView(" e="),
        QLatin1StringView(" se="), QLatin1StringView(" s="),  QLatin1StringView(" sw="),
        QLatin1StringView(" w="),  QLatin1StringView(" nw="), QLatin1StringView(" u="),
        QLatin1StringView(" d="),
    };
    // Walk the line once and name each exit attribute where it stands.
    QString list;
    for (qsizetype i = line.indexOf(QLatin1Char(' ')); i >= 0;
         i = line.indexOf(QLatin1Char(' '), i + 1)) {
        const QStringView rest = QStringView(line).sliced(i);
        for (const QLatin1StringView exit : kExits) {
            if (rest.startsWith(exit, Qt::CaseInsensitive)) {
                if (!list.isEmpty())
                    list += QLatin1Char(',');
                list += exit.sliced(1, exit.size() - 2);
                break;
            }
        }
    }
    return list;
}

bool VexMap::AddNewLocation(const QString &name, const QString &number, const QString &exits)
{
    if (LocName.contains(number))
        return false;
    LocOrder.append(number);
    LocName.insert(number, name);
    LocExits.insert(number, exits);
    return true;
}

// The grid is drawn once the map views exist.
void VexMap::UpdateMapGridAll() {}
void VexMap::UpdateMapGridLocation(const QString &, int) {}

bool VexMap::IsLocationNumber(const QString &number)
{
    if (number.isEmpty() || number.size() > 4)
        return false;
    for (const QChar c : number) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return number.toInt() <= 4095;
}
