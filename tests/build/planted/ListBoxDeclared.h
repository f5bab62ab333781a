// refused: names ListBox
// appended to: src/panels/Cargo_Stats.h
// A record header that declares one of the window's own list boxes, a class of the project's
// that derives from a widget, for a function of the window's side to fill from the record.
class ListBox;
void ShowCargoRows(ListBox *list, const Cargo_Stats &cargo);
