#pragma once
// A list's rows as text, for comparing with what a player reads.
#include <QStringList>

#include "mainwindow/FormWidgets.h"

// Each row's first `cells` cells joined by `between`, top row first.
inline QStringList RowTexts(const ListBox *list, int cells = 1, QLatin1Char between = QLatin1Char('='))
{
    QStringList rows;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QStringList row;
        for (int c = 0; c < cells; ++c)
            row << list->topLevelItem(i)->text(c);
        rows << row.join(between);
    }
    return rows;
}
