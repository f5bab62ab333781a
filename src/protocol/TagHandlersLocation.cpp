// Tags that say where the avatar is and what the current planet holds.
#include "protocol/TagHandlersLocation.h"

#include <QTcpSocket>

namespace {
const QChar kLineEnd = u'\n';
// A planet name ending in this word counts as space: it is spoken as "in" rather than "on planet",
// and it gets no welcome.
const QString kSpace = QStringLiteral("Space");
}

template <> void MainWin::Tag<TagNewLoc>(const QString &line)
{
    // While initxml is set, the first new location only clears that flag; every later one marks
    // the avatar as out of the exchange.
    if (initxml)
        initxml = false;
    else
        Exchange->InExch = false;

    const QString name = Parser->FindDataFromElement(line, QStringLiteral("name="));
    const QString given = Parser->FindDataFromElement(line, QStringLiteral("loc-num="));
    // A location is known by its value: "0457" is 457 in the model, the grid and the file.
    const QString usable = VexMap::LocationNumber(given);
    // A value that LocationNumber rejects is still kept as CurrentLoc, but it never reaches the
    // map model.
    const QString number = usable.isEmpty() ? given : usable;
    const QString exits = Map->GetExitList(line);

    // On the first location LastLoc would be empty, so it takes the current one; after that it
    // always holds the previous location.
    LastLoc = CurrentLoc;
    CurrentLoc = number;
    if (LastLoc.isEmpty())
        LastLoc = CurrentLoc;

    // Only a real location number may reach the map model and its grid.
    if (!usable.isEmpty())
        Map->EnterLocation(name, number, exits, [this](const QString &left) { UpdateMapLocation(left); });
    UpdateSmallMap();
    UpdateMapAll(false);

    ClearLocationList();
    const QString text = Parser->GetTextBetweenElements(line);
    UpdateLocationEditField(name + kLineEnd + text + kLineEnd);
    UpdateMainEditField(name + kLineEnd);
    AppendDescription(text);
    // With no closing ">" the description goes on: RoutePlainLine adds each following plain line
    // until "/s-loc" or "/s-new-loc" clears more2come.
    if (!line.endsWith(QLatin1Char('>')))
        more2come = true;
    ShowInfoPage(InfoPage::Location);

    // SendMaskedLine sets SpeechParam on a look or glance; only the next new location is spoken,
    // and the reset below keeps later moves silent.
    if (Speech->Status && Speech->Locations && SpeechParam != SpokenLocation::None) {
        const QString where = QStringLiteral("You location is ") + ReplacePunctuationCodes(name);
        if (SpeechParam == SpokenLocation::Look) {
            const QString planet = Speech->ParseWord(Infra->PlanetName);
            if (Infra->PlanetName.endsWith(kSpace))
                Say(where + QStringLiteral(" in ") + planet + QLatin1Char('.'));
            else
                Say(where + QStringLiteral(" on planet ") + planet + QLatin1Char('.'));
        } else {
            Say(where + QLatin1Char('.'));
        }
        SpeechParam = SpokenLocation::None;
    }
}

// The name goes into the location list; any text inside the tag is also shown in the main pane,
// and empty text adds no blank line.
template <> void MainWin::Tag<TagContents>(const QString &line)
{
    AddContentsToListBox(Parser->FindDataFromElement(line, QStringLiteral("name=")));
    const QString text = Parser->GetTextBetweenElements(line);
    if (!text.isEmpty())
        UpdateMainEditField(text + kLineEnd);
}

template <> void MainWin::Tag<TagRemoveContents>(const QString &line)
{
    RemoveContentsFromListBox(Parser->FindDataFromElement(line, QStringLiteral("name=")));
    const QString text = Parser->GetTextBetweenElements(line);
    if (!text.isEmpty())
        UpdateMainEditField(text + kLineEnd);
}

template <> void MainWin::Tag<TagNewMap>(const QString &line)
{
    // The map being left is saved before the planet's names are replaced and LoadMap brings in the
    // new planet's map.
    if (!Map->CurrentMap.isEmpty())
        Map->SaveMap();
    Infra->SystemName = Parser->FindDataFromElement(line, QStringLiteral("system="));
    Infra->PlanetName = Parser->FindDataFromElement(line, QStringLiteral("name="));
    Infra->Owner = Parser->FindDataFromElement(line, QStringLiteral("owner="));
    Infra->ClearFactories();
    UpdateInfra();
    Map->LoadMap(Infra->PlanetName);
    Map->UpdateMapGridAll();
    UpdateMapAll(false);
    RepaintLocMap();
    // While initxml is set, the first map of a connection gets no spoken welcome.
    if (!Infra->PlanetName.endsWith(kSpace) && Speech->Status && Speech->Welcome && !initxml)
        Say(QStringLiteral("Welcome to planet ") + Speech->ParseWord(Infra->PlanetName)
            + QLatin1Char('.'));
}

template <> void MainWin::Tag<TagMapInfo>(const QString &line)
{
    Infra->Economy = Parser->FindDataFromElement(line, QStringLiteral("economy="));
    Infra->Workers = Parser->FindDataFromElement(line, QStringLiteral("workers="));
    Infra->YardMarkUp = Parser->FindDataFromElement(line, QStringLiteral("yard="));
    Infra->Fleet = Parser->FindDataFromElement(line, QStringLiteral("fleet="));
    UpdateInfraHeadings();
}

template <> void MainWin::Tag<TagAddFactory>(const QString &line)
{
    // AddFactory's result is what the factory display shows, so the model and the display change
    // together.
    UpdateInfraFactories(Infra->AddFactory(Parser->FindDataFromElement(line, QStringLiteral("output="))));
}

template <> void MainWin::Tag<TagDeleteFactory>(const QString &line)
{
    UpdateInfraFactories(Infra->DeleteFactory(Parser->FindDataFromElement(line, QStringLiteral("output="))));
}

template <> void MainWin::Tag<TagUpdateWorkers>(const QString &line)
{
    Infra->Workers = Parser->FindDataFromElement(line, QStringLiteral("workers="));
    UpdateInfraHeadings();
}

template <> void MainWin::Tag<TagUpdateInfra>(const QString &)
{
    // The alert is allowed here once, while alert is still unset.
    if (!alert)
        AllowAlert();
    if (initxml) {
        // The client's own "look" goes out unechoed and asks for no spoken report.
        TCPSocket1->write("look\r\n");
        DoMacro(1);
    }
    UpdateInfraHeadings();
}
