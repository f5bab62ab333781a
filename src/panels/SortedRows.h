#pragma once
// Lists whose rows stay in ascending order of their text.
#include <QString>

class ListBox;

// Letter case aside first, then the exact text, so the order is total.
bool RowTextLess(const QString &a, const QString &b);
// Adds a one-column row at its place in a list kept sorted by RowTextLess; an equal row
// already there stays above the new one.
void InsertRowSorted(ListBox *list, const QString &text);
