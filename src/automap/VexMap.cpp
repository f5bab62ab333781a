#include "automap/VexMap.h"

#include "platform/SafeFile.h"
#include "platform/SafeName.h"
#include "protocol/XML_Parser.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cmath>

namespace {

// Far beyond any real map (4096 locations), yet small enough to hold: a larger file is
// kept aside rather than read.
constexpr qint64 kMaxMapBytes = qint64(256) * 1024 * 1024;
qint64 maxMapBytes = kMaxMapBytes;

struct ExitLink {
    QLatin1StringView word;
    int dx, dy, code;
};

const std::array<ExitLink, 8> kLinks = {{
    {QLatin1StringView("n"), 0, -1, VexMap::NorthSouth},
    {QLatin1StringView("ne"), 1, -1, VexMap::Slash},
    {QLatin1StringView("e"), 1, 0, VexMap::EastWest},
    {QLatin1StringView("se"), 1, 1, VexMap::Backslash},
    {QLatin1StringView("s"), 0, 1, VexMap::NorthSouth},
    {QLatin1StringView("sw"), -1, 1, VexMap::Slash},
    {QLatin1StringView("w"), -1, 0, VexMap::EastWest},
    {QLatin1StringView("nw"), -1, -1, VexMap::Backslash},
}};

int LocationValue(const QString &number)
{
    return VexMap::IsLocationNumber(number) ? number.toInt() : 0;
}

// A value as the file holds it: the reader refuses a file with a NUL, ends a line at a CR
// or LF and a value at an apostrophe, so none of these is written and every value comes
// back whole. Server text never holds the last three; a NUL it can.
QString Storable(const QString &value)
{
    const auto unreadable = [](QChar c) { return c == u'\0' || c == u'\r' || c == u'\n' || c == u'\''; };
    if (std::none_of(value.cbegin(), value.cend(), unreadable))
        return value;
    QString kept = value;
    kept.removeIf(unreadable);
    return kept;
}

const XML_Parser &FileParser()
{
    static const XML_Parser parser;
    return parser;
}

}

void VexMap::MakeMapDictionaries()
{
    LocExits.clear();
    LocName.clear();
}

bool VexMap::AddNewLocation(const QString &name, const QString &number, const QString &exits)
{
    if (LocName.contains(number))
        return false;
    LocIndex.append(number);
    LocName.insert(number, name);
    LocExits.insert(number, exits);
    return true;
}

void VexMap::EnterLocation(const QString &name, const QString &number, const QString &exits,
                           const std::function<void(const QString &left)> &markLeft)
{
    if (AddNewLocation(name, number, exits)) {
        // Gives what a rebuild would, at the cost of one location.
        UpdateMapGridNewLocation(number);
    } else if (LocExits.value(number) != exits) {
        LocExits.insert(number, exits);
        UpdateMapGridAll();
    } else {
        // The cell that holds the current mark is the location left, even when a report
        // between them named no location.
        const QString left = MarkedCurrent();
        if (!left.isEmpty()) {
            UpdateMapGridLocation(left, Known);
            if (markLeft)
                markLeft(left);
        }
        UpdateMapGridLocation(number, Current);
    }
}

void VexMap::ClearMapStats()
{
    LocIndex.clear();
    LocExits.clear();
    LocName.clear();
    Name.clear();
    System.clear();
    Owner.clear();
    if (host.forgetLocations)
        host.forgetLocations();
}

bool VexMap::IsLocationNumber(const QString &number)
{
    if (number.isEmpty())
        return false;
    int value = 0;
    for (const QChar c : number) {
        if (c < u'0' || c > u'9')
            return false;
        value = value * 10 + (c.unicode() - u'0');
        if (value > 4095)
            return false;
    }
    return true;
}

QString VexMap::LocationNumber(const QString &text)
{
    return IsLocationNumber(text) ? QString::number(text.toInt()) : QString();
}

int VexMap::GetXfromLocNum(const QString &number) const
{
    return 2 * (LocationValue(number) % 64) + 1;
}

int VexMap::GetYfromLocNum(const QString &number) const
{
    return 2 * (LocationValue(number) / 64) + 1;
}

QString VexMap::GetLocNumFromGrid(int x, int y) const
{
    // Floor, not truncation: the link cells of column or row 0 belong to no location.
    const int c = int(std::floor((x - 1) / 2.0));
    const int r = int(std::floor((y - 1) / 2.0));
    return QString::number(c + 64 * r);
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
        // Most blanks start no exit: one look at the next letter passes them by, so a long
        // description costs one step per word instead of ten comparisons.
        const QChar next = i + 1 < line.size() ? line.at(i + 1).toCaseFolded() : QChar();
        if (next != u'n' && next != u'e' && next != u's' && next != u'w' && next != u'u' && next != u'd')
            continue;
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

// ---- the grid

void VexMap::SetCell(int x, int y, int code)
{
    if (x < 0 || y < 0 || x >= GridSize || y >= GridSize)
        return;
    MapGrid[x][y] = code;
    if (code == Current) {
        markedX = x;
        markedY = y;
    } else if (x == markedX && y == markedY) {
        markedX = markedY = -1;
    }
}

void VexMap::MarkKnown(const QString &number)
{
    const int x = GetXfromLocNum(number), y = GetYfromLocNum(number);
    MapGrid[x][y] = Known;
    WriteLinks(x, y, LocExits.value(number));
}

void VexMap::WriteLinks(int x, int y, const QString &exits)
{
    if (exits.isEmpty())
        return;
    for (const QStringView word : QStringView(exits).split(QLatin1Char(','))) {
        for (const ExitLink &link : kLinks) {
            if (word != link.word)
                continue;
            // A link cell lies between locations, never outside the 0 to 128 band.
            int &cell = MapGrid[x + link.dx][y + link.dy];
            if (link.code == Slash)
                cell = (cell == Backslash || cell == Crossing) ? Crossing : Slash;
            else if (link.code == Backslash)
                cell = (cell == Slash || cell == Crossing) ? Crossing : Backslash;
            else
                cell = link.code;
            break;
        }
    }
}

void VexMap::UpdateMapGridAll()
{
    for (int x = 0; x <= 128; ++x)
        std::fill_n(MapGrid[x].begin(), 129, int(Empty));
    markedX = markedY = -1;
    for (const QString &number : std::as_const(LocIndex))
        if (IsLocationNumber(number))
            MarkKnown(number);
    UpdateMapGridLocation(CurrentLoc(), Current);
}

void VexMap::UpdateMapGridLocation(const QString &number, int cellCode)
{
    if (!IsLocationNumber(number))
        return;
    SetCell(GetXfromLocNum(number), GetYfromLocNum(number), cellCode);
}

void VexMap::UpdateMapGridNewLocation(const QString &number)
{
    if (!IsLocationNumber(number))
        return;
    // Links only ever add to a cell, so the new location's links written over the grid
    // give what a rebuild would; the old current mark becomes an ordinary known location.
    if (markedX >= 0) {
        const QString was = GetLocNumFromGrid(markedX, markedY);
        SetCell(markedX, markedY, LocName.contains(was) ? Known : Empty);
    }
    MarkKnown(number);
    UpdateMapGridLocation(CurrentLoc(), Current);
}

QString VexMap::MarkedCurrent() const
{
    return markedX < 0 ? QString() : GetLocNumFromGrid(markedX, markedY);
}

QString VexMap::IsLocation(int x, int y) const
{
    const std::optional<QPoint> origin = host.hoveredOrigin ? host.hoveredOrigin() : std::nullopt;
    if (!origin)
        return QString();
    const int c = int(std::floor(origin->x() + x / 16.0));
    const int r = int(std::floor(origin->y() + y / 16.0));
    // Only a location cell names a location; links and the border name none.
    if (c < 1 || r < 1 || c > 127 || r > 127 || c % 2 == 0 || r % 2 == 0)
        return QString();
    return LocName.value(GetLocNumFromGrid(c, r));
}

// ---- the map files

QString VexMap::MemoryKey(const QString &planet)
{
    QString name = planet.toLower();
    name.replace(QLatin1Char(' '), QLatin1Char('_'));
    return name;
}

QString VexMap::MapFileName(const QString &planet)
{
    return SafeFileName(MemoryKey(planet), QStringLiteral(".xml"));
}

qint64 VexMap::MaxFileBytes()
{
    return maxMapBytes;
}

void VexMap::setMaxFileBytesForTesting(qint64 bytes)
{
    maxMapBytes = bytes > 0 ? bytes : kMaxMapBytes;
}

QString VexMap::MapPath(const QString &planet) const
{
    const QString file = MapFileName(planet);
    if (file.isEmpty() || !host.planet)
        return QString();
    return host.folder.Path(QStringLiteral("maps"), file);
}

void VexMap::Tell(const QString &message) const
{
    if (host.tell)
        host.tell(message);
}

QByteArray VexMap::MapFileBytes() const
{
    QList<int> numbers;
    numbers.reserve(LocIndex.size());
    for (const QString &number : LocIndex)
        numbers.append(number.toInt());
    std::stable_sort(numbers.begin(), numbers.end());

    const QString crlf = QStringLiteral("\r\n");
    QString text = QStringLiteral("<?xml version=\"1.0\"?>") + crlf + crlf
        + QStringLiteral("<map name='") + Storable(Name) + QStringLiteral("' system='") + Storable(System)
        + QStringLiteral("' owner='") + Storable(Owner) + QStringLiteral("'>") + crlf + crlf;
    for (const int n : std::as_const(numbers)) {
        const QString key = QString::number(n);
        const auto name = LocName.constFind(key);
        if (name == LocName.cend())
            continue;
        text += QStringLiteral("   <loc name='") + Storable(*name) + QStringLiteral("' loc-num='") + key
            + QLatin1Char('\'');
        const QString exits = LocExits.value(key);
        if (!exits.isEmpty()) {
            for (const QStringView word : QStringView(exits).split(QLatin1Char(',')))
            {
                text += QLatin1Char(' ');
                text += word;
                text += QStringLiteral("='0'");
            }
        }
        text += QStringLiteral("/>") + crlf;
    }
    text += crlf + QStringLiteral("</map>") + crlf;
    // Names go back to the disk byte for byte as the server sent them.
    return text.toLatin1();
}

void VexMap::ReadMapText(const QString &text)
{
    const XML_Parser &parser = FileParser();
    qsizetype start = 0;
    const qsizetype n = text.size();
    while (start <= n) {
        qsizetype end = start;
        while (end < n && text[end] != u'\r' && text[end] != u'\n')
            ++end;
        const QString line = parser.RemoveAngleBrackets(text.sliced(start, end - start)).trimmed();
        // CR LF is one line end.
        start = (end < n && text[end] == u'\r' && end + 1 < n && text[end + 1] == u'\n') ? end + 2 : end + 1;
        if (line.isEmpty())
            continue;
        QStringView first = QStringView(line).left(line.indexOf(QLatin1Char(' ')) < 0 ? line.size() : line.indexOf(QLatin1Char(' ')));
        if (first.endsWith(u'/'))
            first.chop(1);
        if (first == u"map") {
            if (host.planet) {
                const Planet planet = CurrentPlanet();
                Name = planet.name;
                System = planet.system;
                Owner = planet.owner;
            }
        } else if (first == u"loc") {
            const QString number = LocationNumber(parser.FindDataFromElement(line, QStringLiteral("loc-num=")));
            // A file holds what the server sent; a number outside the grid goes no further.
            if (number.isEmpty())
                continue;
            LocIndex.append(number);
            LocExits.insert(number, GetExitList(line));
            LocName.insert(number, parser.FindDataFromElement(line, QStringLiteral("name=")));
        }
    }
}

bool VexMap::KeepAside(const QString &path)
{
    QString aside = path + QStringLiteral(".unreadable");
    for (int i = 2; QFileInfo::exists(aside); ++i)
        aside = path + QStringLiteral(".unreadable-") + QString::number(i);
    if (!QFile::rename(path, aside))
        return false;
    Tell(QStringLiteral("The map file \"") + QFileInfo(path).fileName()
         + QStringLiteral("\" could not be read. It has been kept as \"")
         + QFileInfo(aside).fileName() + QStringLiteral("\" and a new map is started."));
    return true;
}

void VexMap::LoadMap(const QString &planet)
{
    if (memoryOnly)
        inMemory.insert(MemoryKey(CurrentMap), Kept{LocIndex, LocExits, LocName});
    ClearMapStats();
    writable = true;
    memoryOnly = false;
    if (const auto kept = inMemory.constFind(MemoryKey(planet)); kept != inMemory.cend()) {
        LocIndex = kept->index;
        LocExits = kept->exits;
        LocName = kept->names;
        memoryOnly = true;
        CreateNewMap();
        return;
    }
    const QString path = MapPath(planet);
    if (path.isEmpty()) {
        // A name that may not reach the disk: the map lives in memory only.
        memoryOnly = true;
        CreateNewMap();
        return;
    }
    QByteArray bytes;
    SafeFile::Stamp stamp;
    const SafeFile::ReadResult result = SafeFile::Read(path, MaxFileBytes(), bytes, &stamp);
    if (result == SafeFile::ReadResult::Missing) {
        CreateNewMap();
        return;
    }
    if (result == SafeFile::ReadResult::Ok) {
        const QString text = QString::fromLatin1(bytes);
        ReadMapText(text);
        // Text with neither a map line nor a location, or binary junk, is no map.
        const bool garbled = bytes.contains('\0')
            || (!text.trimmed().isEmpty() && LocIndex.isEmpty()
                && !text.contains(QLatin1String("<map"), Qt::CaseInsensitive));
        if (!garbled) {
            if (host.planet)
                CurrentMap = CurrentPlanet().name;
            onDisk = OnDisk{path, bytes, stamp};
            return;
        }
        ClearMapStats();
    }
    // A folder where the file should be cannot be moved aside or read: every save reports.
    if (QFileInfo(path).isDir()) {
        if (host.planet) {
            const Planet planet = CurrentPlanet();
            CurrentMap = planet.name;
            Name = CurrentMap;
            System = planet.system;
            Owner = planet.owner;
        }
        return;
    }
    if (KeepAside(path)) {
        CreateNewMap();
        return;
    }
    // It could be neither read nor moved: never write over it.
    writable = false;
    Tell(QStringLiteral("The map file \"") + QFileInfo(path).fileName()
         + QStringLiteral("\" could not be read; this planet's map will not be saved."));
    CreateNewMap();
}

void VexMap::CreateNewMap()
{
    if (!host.planet)
        return;
    const Planet planet = CurrentPlanet();
    CurrentMap = planet.name;
    Name = planet.name;
    System = planet.system;
    Owner = planet.owner;
    const QString path = MapPath(CurrentMap);
    if (!path.isEmpty() && writable && !memoryOnly && SafeFile::Write(path, QByteArray()))
        onDisk = OnDisk{path, QByteArray(), SafeFile::StampOf(path)};
}

void VexMap::SaveMap()
{
    if (CurrentMap.isEmpty() || !writable || memoryOnly)
        return;
    const QString path = MapPath(CurrentMap);
    if (path.isEmpty())
        return;
    const QByteArray bytes = MapFileBytes();
    // A file the reader would refuse is never written: the next visit would keep the
    // client's own file aside as unreadable. The file stays as it last was.
    if (bytes.size() > MaxFileBytes()) {
        memoryOnly = true;
        return;
    }
    // A map unchanged since it was read or saved is on disk already; leaving the file be
    // spares a write and a rename at every planet the player passes through. While the
    // file looks as it did then, one look at it is enough; otherwise it is read.
    if (onDisk.stamp.exists && path == onDisk.path && bytes == onDisk.bytes
        && SafeFile::StampOf(path) == onDisk.stamp)
        return;
    QByteArray held;
    SafeFile::Stamp stamp;
    if (SafeFile::Read(path, bytes.size(), held, &stamp) == SafeFile::ReadResult::Ok && held == bytes) {
        onDisk = OnDisk{path, bytes, stamp};
        return;
    }
    if (!SafeFile::Write(path, bytes)) {
        Tell(QStringLiteral("Error - Map not saved"));
        return;
    }
    onDisk = OnDisk{path, bytes, SafeFile::StampOf(path)};
}
