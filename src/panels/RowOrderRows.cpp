#include "panels/RowOrderRows.h"

#include "mainwindow/FormWidgets.h"

namespace RowOrder {

namespace {

// The first row not loosely before the name.
int LowerRow(const ListBox *list, const QString &name)
{
    return list->firstRowNotBefore([&name](const QString &row) { return Less{}(row, Loosely{name}); });
}

}

int FindRow(const ListBox *list, const QString &name)
{
    const int row = LowerRow(list, name);
    return row < list->topLevelItemCount() && Same(list->cellText(row, 0), name) ? row : -1;
}

bool InsertRow(ListBox *list, const QString &name)
{
    const int row = LowerRow(list, name);
    if (row < list->topLevelItemCount() && Same(list->cellText(row, 0), name))
        return false;
    list->insertTopLevelItem(row, new ListRow(QStringList{name}));
    return true;
}

void InsertRepeatableRow(ListBox *list, const QString &text)
{
    // Below the rows equal to it: the first row that sorts after the text.
    const int row = list->firstRowNotBefore([&text](const QString &row) { return Compare(row, text) <= 0; });
    list->insertTopLevelItem(row, new ListRow(QStringList{text}));
}

int RemoveRows(ListBox *list, const QString &name)
{
    const int row = FindRow(list, name);
    if (row < 0)
        return 0;
    int removed = 0;
    // Taken by position: a row deleted while still listed would first be looked for.
    while (row < list->topLevelItemCount() && Same(list->cellText(row, 0), name)) {
        delete list->takeTopLevelItem(row);
        ++removed;
    }
    return removed;
}

}
