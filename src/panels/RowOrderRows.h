#pragma once
// The rows of a one-column list box kept in RowOrder's order, searched the same way: the
// half of RowOrder that needs the window's lists, kept out of the records' headers so no
// record can reach it.
#include "panels/RowOrder.h"

class ListBox;

namespace RowOrder {

// The first row Same as the name, or -1.
int FindRow(const ListBox *list, const QString &name);
// Adds a row in its place unless a row is Same as the name; true when it was added.
bool InsertRow(ListBox *list, const QString &name);
// Removes every row Same as the name; returns how many went.
int RemoveRows(ListBox *list, const QString &name);
// Adds a row in its place even when equal rows are there already: it goes below them.
void InsertRepeatableRow(ListBox *list, const QString &text);

}
