// The infrastructure list: the current planet as the server last reported it.
#include "app/MainWin.h"
#include "mainwindow/FormWidgets.h"


void MainWin::UpdateInfra()
{
    InfraListBox->clear();
    QList<ListRow *> items;
    for (const QString &row : Infra->Rows())
        items.append(new ListRow(QStringList{row}));
    InfraListBox->addTopLevelItems(items);
}

// Both lists paint their cells alike.
bool MainWin::InfraListBox_CellBackgroundPaint(QPainter &g, int row, int column)
{
    return LocationListBox_CellBackgroundPaint(g, row, column);
}

bool MainWin::InfraListBox_CellTextPaint(QPainter &g, int row, int column, int x, int y)
{
    return LocationListBox_CellTextPaint(g, row, column, x, y);
}
