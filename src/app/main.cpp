#include "app/App.h"
#include "app/MainWin.h"
#include "platform/QuitSignals.h"

#include <csignal>
#include <cstdio>
#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

int main(int argc, char **argv)
{
#ifdef Q_OS_UNIX
    // Under a limit on file sizes a write past it would end the program (at Quit, with the
    // settings half done); ignored, the write fails and is reported like any other.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    App app(argc, argv);
    MainWin win(MakeQtPlatform());
    win.Event_Open();
    // From here on the run has something to save. A desktop logging out, a terminal closing
    // or Ctrl+C in it ends the run through Quit, as the menu does (R23).
    QuitSignals quitSignals;
    QObject::connect(&quitSignals, &QuitSignals::quitAsked, &win, &MainWin::QuitFromOutside);
    // The window system's close, also while a modal dialog is up, quits as File > Quit does.
    QuitWhenClosed(&win, [&win] { win.Quit(); });
    SaveWhenDisplayLost([&win] {
        // Without the X server no message can be shown: the saving reports nothing. The
        // prompts are set aside, not destroyed, since a box of Quit's may be on the stack
        // below; Quit's steps not yet begun are done now.
        static std::shared_ptr<Prompts> setAside;
        setAside = std::move(win.platform.prompts);
        win.FinishQuitSaving();
    });
    win.show();
    const int code = app.exec();
#ifdef Q_OS_UNIX
    // The run ends only through Quit, which has written the settings, saved the map and
    // closed the log. Nothing left to tear down is worth a wait: the audio program was killed
    // as the event loop ended (reaping it could wait on a program the kernel holds in the
    // audio layer), and it dies with the client in any case.
    std::fflush(nullptr);
    ::_exit(code);
#else
    return code;
#endif
}
