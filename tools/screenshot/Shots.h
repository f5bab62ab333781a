#pragma once
// Each picture that `make screenshot` renders is a shot registered by its own file, so a
// new window adds a file here rather than editing a shared list.
#include "platform/Platform.h"

#include <QString>
#include <functional>

class QWidget;

// Renders into the output folder; false when a picture could not be written.
using ShotFunction = std::function<bool(const Platform &platform, const QString &outFolder)>;

struct RegisterShot {
    RegisterShot(const char *name, ShotFunction shot);
};

// Lets queued events, layouts and paints happen before a picture is taken.
void Settle(int milliseconds = 200);
// Grabs a widget into <outFolder>/<file>; reports a failure.
bool SaveGrab(QWidget *widget, const QString &outFolder, const char *file);
