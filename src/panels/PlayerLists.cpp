// The players and friends-in-game lists.
#include "app/MainWin.h"

#include <QGuiApplication>

#include "mainwindow/FormWidgets.h"
#include "panels/RowOrderRows.h"

// Rows are put in their place by a search, never by a walk and a sort: a full game's
// arrivals would otherwise grow with the square of the list.
void MainWin::UpdatePlayerListBox(const QString &name, bool add)
{
    if (add)
        RowOrder::InsertRow(PlayerListBox, name);
    else
        RowOrder::RemoveRows(PlayerListBox, name);
}

void MainWin::UpdateFriendsListBox(const QString &name, bool add)
{
    if (add) {
        RowOrder::InsertRow(FriendsListBox, name);
        return;
    }
    for (int removed = RowOrder::RemoveRows(FriendsListBox, name); removed > 0; --removed) {
        UpdateMainEditField(name + QStringLiteral(" has logged out of the game\n"));
        if (Speech->Status && Speech->Friends)
            Say(QStringLiteral("Your friend, ") + Speech->ParseWord(name) + QStringLiteral(" has left the game."));
    }
}

bool MainWin::ControlKeyDown() const
{
    // The key poll's view of the keyboard, or the click's own modifiers when the key went
    // down while another window had the focus.
    return (platform.keys && platform.keys->controlDown())
        || QGuiApplication::keyboardModifiers().testFlag(Qt::ControlModifier);
}

void MainWin::OpenPlayerActions(ListBox *list, bool fromPlayers)
{
    selPlayer = fromPlayers;
    if (const ListRow *row = list->currentItem(); row && row->isSelected())
        ShowTestWin(row->text(0));
}

bool MainWin::PlayerListBox_CellClick(int row, int, int, int)
{
    if (!ControlKeyDown())
        return false;
    PlayerListBox->setCurrentItem(PlayerListBox->topLevelItem(row));
    OpenPlayerActions(PlayerListBox, true);
    // Taken here: Qt's own handling of a Control-click would unselect the row just chosen.
    return true;
}

bool MainWin::FriendsListBox_CellClick(int row, int, int, int)
{
    if (!ControlKeyDown())
        return false;
    FriendsListBox->setCurrentItem(FriendsListBox->topLevelItem(row));
    OpenPlayerActions(FriendsListBox, false);
    return true;
}

void MainWin::PlayerListBox_DoubleClick()
{
    OpenPlayerActions(PlayerListBox, true);
}

void MainWin::FriendsListBox_DoubleClick()
{
    OpenPlayerActions(FriendsListBox, false);
}

bool MainWin::PlayerListBox_CellBackgroundPaint(QPainter &g, int, int)
{
    return ListCellBackgroundPaint(g);
}

bool MainWin::PlayerListBox_CellTextPaint(QPainter &g, int, int, int, int)
{
    return ListCellTextPaint(g);
}

bool MainWin::FriendsListBox_CellBackgroundPaint(QPainter &g, int, int)
{
    return ListCellBackgroundPaint(g);
}

bool MainWin::FriendsListBox_CellTextPaint(QPainter &g, int, int, int, int)
{
    return ListCellTextPaint(g);
}
