#pragma once
#include <QByteArray>
#include <QHash>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>

#include "platform/DataFolder.h"
#include "platform/SafeFile.h"

// The map of the current planet: the locations the avatar has seen, in the order it saw
// them, the grid of cell codes both map views draw from, and the planet's map file.
class VexMap {
public:
    // The planet as the last map tag named it.
    struct Planet {
        QString name, system, owner;
    };
    // What the map needs from the program around it.
    struct Host {
        DataFolder folder;   // its maps folder holds the map files
        std::function<Planet()> planet;
        // The avatar's location as the last location tag gave it (CurrentLoc).
        std::function<QString()> currentLoc;
        // A map cleared: no location is the avatar's, now or last.
        std::function<void()> forgetLocations;
        // The grid column and row at the top-left of the view the mouse is over; none
        // while it is over neither view.
        std::function<std::optional<QPoint>()> hoveredOrigin;
        // A message for the player.
        std::function<void(const QString &)> tell;
    };

    // Without a host the map has no planet, no file and no current location.
    VexMap() = default;
    explicit VexMap(Host host) : host(std::move(host)) {}

    // Cell codes of the grid.
    enum Cell { Empty = 0, Current = 1, Known = 2, NorthSouth = 3, EastWest = 4,
                Slash = 5, Backslash = 6, Crossing = 7 };
    static constexpr int GridSize = 130;   // indices 0 to 129; locations at odd 1 to 127

    bool AddNewLocation(const QString &name, const QString &number, const QString &exits);
    // A location tag reached the avatar's current location, `number` (a location number):
    // a new location joins the model, a known one takes the exits it now reports, and the
    // grid marks it current. When only the mark moves, the location it left is handed to
    // `markLeft` once its cell is known again, before the mark is set.
    void EnterLocation(const QString &name, const QString &number, const QString &exits,
                       const std::function<void(const QString &left)> &markLeft = {});
    void SaveMap();
    void LoadMap(const QString &planet);
    void ClearMapStats();
    void MakeMapDictionaries();
    // The location whose cell is at grid column x, row y; on a link cell, the location
    // up and to the left of it (or none at the grid's edge: "-1" and the like never name one).
    QString GetLocNumFromGrid(int x, int y) const;
    // Grid column and row of a location's cell; a text that is not a location number
    // counts as location 0, so no caller can reach outside the grid.
    int GetXfromLocNum(const QString &number) const;
    int GetYfromLocNum(const QString &number) const;
    void UpdateMapGridAll();
    // The exits the location tag names, in the order it names them, joined by ",".
    QString GetExitList(const QString &line) const;
    // The name, undecoded, of the location under a point of the view the mouse is over;
    // "" off every known location (links included).
    QString IsLocation(int x, int y) const;
    void CreateNewMap();
    void UpdateMapGridLocation(const QString &number, int cellCode);
    // What a rebuild would give after a new location has joined the model: its cell, its
    // links and the current mark, without rebuilding the rest of the grid.
    void UpdateMapGridNewLocation(const QString &number);
    // The location whose cell is marked current, "" when none.
    QString MarkedCurrent() const;

    // Only a decimal number from 0 to 4095 names a cell of the 64 by 64 grid.
    static bool IsLocationNumber(const QString &number);
    // The number a location text names, written without leading zeros ("0457" gives
    // "457"), so the model, the grid and the file know a location by one key; "" when the
    // text names no location.
    static QString LocationNumber(const QString &text);
    // The map file's name for a planet; "" when the name may not reach the disk.
    static QString MapFileName(const QString &planet);
    // The file's bytes for the map as it stands.
    QByteArray MapFileBytes() const;
    // Takes the locations of a map file's text (CR, LF or CR LF line ends) into the model.
    void ReadMapText(const QString &text);
    // The most a map file may hold: its reader refuses a larger file, so its writer never
    // writes one. A map that grows past it is kept in memory instead.
    static qint64 MaxFileBytes();
    // Tests see a map pass the cap without making hundreds of megabytes; 0 restores it.
    static void setMaxFileBytesForTesting(qint64 bytes);

    QString Name, System, Owner;
    QHash<QString, QString> LocExits;
    QHash<QString, QString> LocName;
    QStringList LocIndex;   // location numbers in the order they became known
    QString CurrentMap;
    std::array<std::array<int, GridSize>, GridSize> MapGrid{};   // [column X][row Y]

private:
    // A location's cell and the links its exits draw; `number` is a location number.
    void MarkKnown(const QString &number);
    void WriteLinks(int x, int y, const QString &exits);
    void SetCell(int x, int y, int code);
    // The path of the loaded map's file, "" when the map lives in memory only.
    QString MapPath(const QString &planet) const;
    void Tell(const QString &message) const;
    // A map file that cannot be read goes aside under a new name before any write.
    bool KeepAside(const QString &path);
    // The key of a planet's map among those kept in memory: planets whose names give one
    // file name share one map, in memory as on disk.
    static QString MemoryKey(const QString &planet);

    Planet CurrentPlanet() const { return host.planet ? host.planet() : Planet{}; }
    QString CurrentLoc() const { return host.currentLoc ? host.currentLoc() : QString(); }

    Host host;
    int markedX = -1, markedY = -1;   // the cell that holds the current mark
    bool writable = true;             // false when an unreadable file could not be kept aside
    // The loaded map lives in memory only: its planet's name may not reach the disk, or its
    // file would be too large for the reader. Leaving the planet keeps it in `inMemory`,
    // where the next visit finds it, for the rest of the run.
    bool memoryOnly = false;
    struct Kept {
        QStringList index;
        QHash<QString, QString> exits, names;
    };
    QHash<QString, Kept> inMemory;
    // What the map's file held when this map last read or wrote it, and how the file
    // looked then: while neither the map nor the file has changed, a save has nothing to do.
    struct OnDisk {
        QString path;
        QByteArray bytes;
        SafeFile::Stamp stamp;
    } onDisk;
};
