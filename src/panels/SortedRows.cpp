/*
 * Orders one-column list rows by RowTextLess and inserts each new row by binary search; the list
 * must already be in that order.
 */
#include "panels/SortedRows.h"

#include "mainwindow/FormWidgets.h"

bool RowTextLess(const QString &a, const QString &b)
{
    const int c = a.compare(b, Qt::CaseInsensitive);
    // "Apple" and "apple" fold equal, so the exact compare decides and "Apple" comes first.
    return c != 0 ? c < 0 : a < b;
}

void InsertRowSorted(ListBox *list, const QString &text)
{
    // Binary search for the first row that sorts after the text.
    int lo = 0, hi = list->topLevelItemCount();
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        if (RowTextLess(text, list->topLevelItem(mid)->text(0)))
            hi = mid;
        else
            lo = mid + 1;
    }
    list->insertTopLevelItem(lo, new QTreeWidgetItem(QStringList{text}));
}
