// The location contents list: what the server says is here, in ascending order.
#include "app/MainWin.h"
#include "mainwindow/FormWidgets.h"
#include "panels/RowOrderRows.h"

#include <QPainter>

void MainWin::AddContentsToListBox(const QString &name)
{
    RowOrder::InsertRepeatableRow(LocationListBox, name);
}

void MainWin::RemoveContentsFromListBox(const QString &name)
{
    // One object or person leaves: of several rows with its name, letter case aside, one goes.
    for (int row = 0; row < LocationListBox->topLevelItemCount(); ++row) {
        if (LocationListBox->topLevelItem(row)->text(0).compare(name, Qt::CaseInsensitive) == 0) {
            delete LocationListBox->takeTopLevelItem(row);
            return;
        }
    }
}

bool MainWin::LocationListBox_CellBackgroundPaint(QPainter &g, int, int)
{
    return ListCellBackgroundPaint(g);
}

bool MainWin::LocationListBox_CellTextPaint(QPainter &g, int, int, int, int)
{
    return ListCellTextPaint(g);
}

void MainWin::LocationListBox_DoubleClick()
{
    // No row, no command: "examine " alone would ask the server about nothing.
    const ListRow *row = LocationListBox->currentItem();
    if (!row || !row->isSelected())
        return;
    SendLine(QStringLiteral("examine ") + row->text(0));
}
