// Tags for the avatar's and the ship's statistics, players coming and going, and sounds.
#include "protocol/TagHandlersPlayer.h"
#include "settings/AlertOptions.h"

#include "app/App.h"
#include "mainwindow/Captions.h"

namespace {
// A statistic as a number; an empty or garbled text counts as 0.
double StatValue(const QString &text)
{
    bool ok = false;
    // Surrounding blanks are trimmed first, so " 7.5 " reads as 7.5.
    const double v = text.trimmed().toDouble(&ok);
    return ok ? v : 0.0;
}
}

// Name and rank are each applied only when the line carries them, so a line holding just a stat=
// field leaves both untouched. The name also goes into the window title together with the server
// host.
template <> void MainWin::Tag<TagPlayerStats>(const QString &line)
{
    const QString name = Parser->FindDataFromElement(line, QStringLiteral("name="));
    if (!name.isEmpty()) {
        Avatar->Name = name;
        ShowAvatarName(name);
        UpdatePlayerCanvas(name);
        SetLiteralWindowTitle(this, QStringLiteral("QuillonX - Version ") + AppVersion() + QStringLiteral(" - ")
                                        + name + QStringLiteral(" logged into ") + serverHost);
    }
    const QString rank = Parser->FindDataFromElement(line, QStringLiteral("rank="));
    if (!rank.isEmpty()) {
        Avatar->Rank = rank;
        ShowAvatarRank(rank);
    }
    // ProcessStat gets the whole line and its stat= value. Its answer picks the refresh: the
    // avatar list box for a stored value, or the score page.
    switch (Avatar->ProcessStat(line, Parser->FindDataFromElement(line, QStringLiteral("stat=")))) {
    case StatChange::Stored: UpdateAvatarListBox(); break;
    case StatChange::ShowPage: ShowStatsPage(StatsPage::Score); break;
    case StatChange::None: break;
    }

    // Stamina warnings are skipped while initxml is set. StamWarning is 0 when armed, 1 after the
    // hunger warning and 2 after the danger warning; stamina of 10 or more re-arms it. Traced: 8
    // says hungry and sets 1, a later 4 says dangerously low and sets 2, and 12 resets to 0. A
    // drop straight from 20 to 4 says both warnings in one call.
    if (Speech->Status && Speech->Warnings && !initxml) {
        const double stamina = StatValue(Avatar->Stamina);
        if (stamina < 10) {
            if (StamWarning == 0) {
                Say(QStringLiteral("Warning, you are feeling hungry."));
                StamWarning = 1;
            }
        } else {
            StamWarning = 0;
        }
        if (stamina < 5 && StamWarning == 1) {
            Say(QStringLiteral("Warning, your stamina is dangerously lo"));
            StamWarning = 2;
        }
    }
}

template <> void MainWin::Tag<TagShipStats>(const QString &line)
{
    const QString shipClass = Parser->FindDataFromElement(line, QStringLiteral("class="));
    if (!shipClass.isEmpty()) {
        Ship->Type = shipClass;
        ShowShipType(shipClass);
        UpdateShipCanvas(shipClass.toLower());
    }
    switch (Ship->ProcessStat(line, Parser->FindDataFromElement(line, QStringLiteral("stat=")))) {
    case StatChange::Stored: UpdateShipStats(); break;
    case StatChange::ShowPage: ShowStatsPage(StatsPage::Spaceship); break;
    case StatChange::None: break;
    }

    if (Speech->Status && Speech->Warnings) {
        // Fuel 0 with a capacity gives an infinite ratio; both 0 give none (NaN), which
        // is neither critical nor low and so re-arms the warnings.
        const double ratio = StatValue(Ship->MaxFuel) / StatValue(Ship->Fuel);
        // With a capacity of 100, fuel 8 gives a ratio of 12.5 and the critical warning; fuel 15
        // gives 6.7 and the refuelling warning. Critical is said once per dip, even after
        // refuelling was said. Refuelling is said only from FuelWarning 0, so after critical
        // nothing more is said until the ratio falls to 5 or below.
        if (ratio > 10) {
            if (FuelWarning < 2) {
                Say(QStringLiteral("Warning, your spaceship fuel status is critical."));
                FuelWarning = 2;
            }
        } else if (ratio > 5) {
            if (FuelWarning == 0) {
                Say(QStringLiteral("Warning, your spaceship needs refuelling."));
                FuelWarning = 1;
            }
        } else {
            FuelWarning = 0;
        }
    }
}

// A line lacking either name or rank changes nothing. Otherwise the player is stored first, and
// then the list boxes, alert, main display and count are updated.
template <> void MainWin::Tag<TagAddPlayer>(const QString &line)
{
    const QString name = Parser->FindDataFromElement(line, QStringLiteral("name="));
    const QString rank = Parser->FindDataFromElement(line, QStringLiteral("rank="));
    if (name.isEmpty() || rank.isEmpty())
        return;
    Players->AddPlayer(name, rank);
    AddFriendToListBox(name);
    UpdatePlayerListBox(name, true);
    PlayFriendsAlert(name, rank);
    DisplayFriendInMain(name, rank);
    ShowPlayersCount();
}

template <> void MainWin::Tag<TagRemovePlayer>(const QString &line)
{
    const QString name = Parser->FindDataFromElement(line, QStringLiteral("name="));
    if (name.isEmpty())
        return;
    Players->DeletePlayer(name);
    UpdatePlayerListBox(name, false);
    UpdateFriendsListBox(name, false);
    ShowPlayersCount();
}

template <> void MainWin::Tag<TagSound>(const QString &line)
{
    // Sounds play only when the SoundFX alert option is on.
    if (Alerts().SoundFX)
        PlaySound(Parser->FindDataFromElement(line, QStringLiteral("name=")));
}
