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

// The heading rows change in place and the factory rows below them stay: a report of the
// workers or the fleet costs the few heading rows, however many factories are listed.
void MainWin::UpdateInfraHeadings()
{
    const QStringList heading = Infra->HeadingRows();
    const int held = InfraListBox->topLevelItemCount() - int(Infra->OutputCount());
    if (held < 0) {
        UpdateInfra();
        return;
    }
    if (held == heading.size()) {
        for (int i = 0; i < held; ++i)
            InfraListBox->topLevelItem(i)->setText(0, heading.at(i));
        return;
    }
    for (int i = 0; i < held; ++i)
        delete InfraListBox->takeTopLevelItem(0);
    for (int i = 0; i < heading.size(); ++i)
        InfraListBox->insertTopLevelItem(i, new ListRow(QStringList{heading.at(i)}));
}

void MainWin::UpdateInfraFactories(const FactoryRowChange &change)
{
    const int top = Infra->HeadingCount();
    // A list never filled yet (a factory before any planet report) is made whole; the
    // change's places count on a list that holds every row.
    const qsizetype before = Infra->OutputCount() - (change.insertedAt >= 0) + (change.removedAt >= 0);
    if (InfraListBox->topLevelItemCount() != top + before) {
        UpdateInfra();
        return;
    }
    if (change.removedAt >= 0)
        delete InfraListBox->takeTopLevelItem(top + change.removedAt);
    if (change.insertedAt >= 0)
        InfraListBox->insertTopLevelItem(top + change.insertedAt, new ListRow(QStringList{change.text}));
    if (change.changedAt >= 0) {
        if (ListRow *row = InfraListBox->topLevelItem(top + change.changedAt))
            row->setText(0, change.text);
    }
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
