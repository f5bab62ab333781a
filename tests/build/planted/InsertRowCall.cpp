// refused: RowOrder::InsertRow(ListBox*, QString const&)
// appended to: src/panels/Cargo_Stats.cpp
// A record that adds a row to one of the window's lists through a declaration of its own,
// two helpers below one of its functions: it includes no window header and compiles alone.
class ListBox;
namespace RowOrder {
bool InsertRow(ListBox *list, const QString &name);
}

namespace {
void PlantedRow(ListBox *list) { RowOrder::InsertRow(list, QStringLiteral("Zed")); }
void PlantedRows(ListBox *list) { PlantedRow(list); }
}

void AddPlantedCargoRow(ListBox *list)
{
    PlantedRows(list);
}
