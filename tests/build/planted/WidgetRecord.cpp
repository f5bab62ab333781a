// refused: QtWidgets/
// A record that makes a widget through Qt's include root, which Qt Core puts on the path.
#include <QtWidgets/QWidget>

void ShowPlanted()
{
    (new QWidget)->show();
}
