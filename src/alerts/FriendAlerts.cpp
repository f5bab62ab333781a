// Friend arrival alerts: the friends-in-game row, the main pane's line, the spoken greeting
// and the friends sound.
#include "app/MainWin.h"

#include "alerts/FriendsWin.h"
#include "mainwindow/FormWidgets.h"
#include "keyboard/WindowShowing.h"

#include <QLineEdit>

void MainWin::AllowAlert()
{
    // The flag must be the exact text "true"; any other value, empty included, leaves alerts off
    // and `alert` as it was.
    if (Friends->AudioAlert != QLatin1String("true"))
        return;
    // PlayFriendsAlert checks this flag, so no arrival sound plays until this has run with alerts
    // on.
    alert = true;
    if (FriendsListBox->topLevelItemCount() > 0)
        PlaySound(QStringLiteral("friends"));
}

void MainWin::AddFriendToListBox(const QString &name)
{
    if (Friends->IsFriend(name))
        UpdateFriendsListBox(name, true);
}

void MainWin::PlayFriendsAlert(const QString &name, const QString &rank)
{
    if (Friends->AudioAlert != QLatin1String("true") || !alert)
        return;
    // A ticked rank sounds the alert even for a player who is not on the list.
    if (Friends->IsFriend(name) || Friends->RankTicked(rank))
        PlaySound(QStringLiteral("friends"));
}

void MainWin::DisplayFriendInMain(const QString &name, const QString &rank)
{
    if (Friends->IsFriend(name)) {
        UpdateMainEditField(name + QStringLiteral(" is logged into the game\n"));
        // No greeting is spoken while initxml is set, and the name is spoken in its dictionary
        // form.
        if (!initxml && Speech->Status && Speech->Friends)
            Say(QStringLiteral("Your friend, ") + Speech->ParseWord(name) + QStringLiteral(" is logged into game."));
    } else if (Friends->RankTicked(rank)) {
        // A player of a ticked rank gets the line in the main pane, but no spoken greeting.
        UpdateMainEditField(name + QStringLiteral(" is logged into the game\n"));
    }
}

void MainWin::ResetFriendsListBox()
{
    // The list is rebuilt from nothing, and only listed friends that Players reports as present
    // get a row.
    FriendsListBox->clear();
    for (const QString &name : Friends->Names())
        if (Players->IsPlayer(name))
            UpdateFriendsListBox(name, true);
}

bool MainWin::_OptionsFriendsSetUp_Action()
{
    // The window is made once and kept, so opening it again brings back the same controls.
    if (!friendsWin)
        friendsWin = new FriendsWin(this);
    // Ready for a name to add: the ranks are ticked once, names are added often.
    ShowForTyping(friendsWin, friendsWin->FriendsEditField);
    return false;
}
