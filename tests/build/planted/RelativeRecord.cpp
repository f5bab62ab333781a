// refused: src/mainwindow/Form.h
// A record that reaches the window's form by a path relative to its own folder.
#include "../../../src/mainwindow/Form.h"

int PlantedLock()
{
    return L | T;
}
