#pragma once
// A player's clicks on a list: a row, a column heading, and which heading shows the sort arrow.
#include <QHeaderView>
#include <QTest>

#include "mainwindow/FormWidgets.h"

inline void ClickRow(ListBox *list, int row)
{
    list->scrollToItem(list->topLevelItem(row));
    const QRect cell = list->visualItemRect(list->topLevelItem(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
}

// The column whose heading shows the sort arrow, or -1.
inline int Arrow(ListBox *list)
{
    const QHeaderView *h = list->header();
    return h->isSortIndicatorShown() ? h->sortIndicatorSection() : -1;
}

inline void ClickHeading(ListBox *list, int column)
{
    QHeaderView *h = list->header();
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                      QPoint(h->sectionViewportPosition(column) + h->sectionSize(column) / 2, h->height() / 2));
}
