/*
 * Gives every fuzz target one offscreen application and one main window. TheHarness makes the
 * application on its first call and keeps it. FuzzWindow builds the window on the harness's fakes
 * once, running its open event before handing it back.
 */
#include "FuzzTarget.h"

#include "app/MainWin.h"
#include "support/FakePlatform.h"

#include <QApplication>
#include <memory>

namespace {
struct Harness {
    int argc = 1;
    char name[8] = "fuzz";
    char *argv[2] = {name, nullptr};
    std::unique_ptr<QApplication> app;
    FakeProgramFolder folder;   // made after the application: it copies the built pictures
    FakePlatform fakes;
    std::unique_ptr<MainWin> win;
};

Harness &TheHarness()
{
    static Harness *harness = [] {
        // Set before the application is made, as that is when the platform is chosen.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        auto *h = new Harness;
        h->app = std::make_unique<QApplication>(h->argc, h->argv);
        return h;
    }();
    return *harness;
}
}

MainWin &FuzzWindow()
{
    Harness &h = TheHarness();
    if (!h.win) {
        h.win = std::make_unique<MainWin>(h.fakes.platform(h.folder.path()));
        h.win->Event_Open();
    }
    return *h.win;
}
