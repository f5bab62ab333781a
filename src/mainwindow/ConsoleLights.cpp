// The ten console lights on the stats panel's "Spaceship" page.
#include "app/MainWin.h"
#include "mainwindow/FormWidgets.h"
#include "settings/PanelOptions.h"

#include <QTimer>

namespace {
const QColor Grey(192, 192, 192);
}

void MainWin::TwinkleTimer_Action()
{
    // Both numbers are drawn on every tick, the light first; codes 5 and 6 leave it alone.
    const int index = qBound(0, int(Random.generateDouble() * 10), 9);
    const int code = qBound(1, int(Random.generateDouble() * 6) + 1, 6);
    static const QColor colours[] = {QColor(255, 0, 0), QColor(255, 255, 0), QColor(0, 255, 0), QColor(0, 0, 255)};
    if (code <= 4 && index < Twinkle.size())
        Twinkle[index]->setFillColor(colours[code - 1]);
}

void MainWin::ClearTwinkles()
{
    for (RectangleShape *light : Twinkle)
        light->setFillColor(Grey);
}

bool MainWin::_OptionsConsoleLights_Action()
{
    if (Panels().Twinkles) {
        Panels().Twinkles = false;
        TwinkleTimer->stop();
        ClearTwinkles();
    } else {
        Panels().Twinkles = true;
        TwinkleTimer->setSingleShot(false);
        TwinkleTimer->start();
    }
    return false;
}
