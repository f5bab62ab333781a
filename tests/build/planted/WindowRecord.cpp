// refused: src/mainwindow/PaneBatch.h
// A record that hands text to the window's panes through a header that only declares the
// widgets it needs, so it compiles without Qt Widgets.
#include "mainwindow/PaneBatch.h"

void AddPlanted(PaneBatch &batch)
{
    batch.discard(nullptr);
}
