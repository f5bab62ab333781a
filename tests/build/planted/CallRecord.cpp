// refused: RowOrder::InsertRow(ListBox*, QString const&)
// A record that adds a row to one of the window's lists through a declaration of its own: it
// includes no window header, compiles alone, and a static library of records would take it.
#include <QString>

class ListBox;
namespace RowOrder {
bool InsertRow(ListBox *list, const QString &name);
}

namespace {
// Reached only through another function, as a call deep in a record would be.
void AddRow(ListBox *list) { RowOrder::InsertRow(list, QStringLiteral("Zed")); }
}

void AddPlantedFriend(ListBox *list)
{
    AddRow(list);
}
