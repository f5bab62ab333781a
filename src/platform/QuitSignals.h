#pragma once
// The ways the system ends a run from outside, turned into the program's own Quit: SIGTERM,
// SIGHUP and SIGINT (a desktop logging out, a terminal closing, Ctrl+C in it), the window
// system's close of the main window, and a lost X server connection (R23).
#include <QList>
#include <QObject>
#include <functional>

class QSocketNotifier;
class QWidget;

// Watches SIGTERM, SIGHUP and SIGINT for as long as it lives (one at a time), except those
// the process was started with ignored, which stay ignored. The signal handler only writes a
// byte into a socket pair; the event loop reads it and emits quitAsked, so the saving runs as
// any command does, never inside the handler.
class QuitSignals : public QObject {
    Q_OBJECT
public:
    explicit QuitSignals(QObject *parent = nullptr);
    ~QuitSignals() override;
    bool watching() const { return notifier != nullptr; }

Q_SIGNALS:
    void quitAsked();

private:
    void takeSignals();
    QSocketNotifier *notifier = nullptr;
    QList<int> caught;   // the signals whose handler is ours
};

// Qt's X11 platform ends the process with exit(1) once it finds its connection to the X
// server broken, after one warning saying so; no event reaches the program first. `save`
// runs at that warning, on the main thread, with no window left to show anything; then the
// process ends with status 1 without tearing down what the lost display leaves behind.
void SaveWhenDisplayLost(std::function<void()> save);

// The window system's close of `window` (WM_DELETE_WINDOW: a desktop's close button, a
// session ending) runs `quit` from the event loop, whatever the client is doing. Qt drops that
// close, with no close event, while any modal dialog is up (a message box, the colour picker):
// so it is taken from the X server's events before Qt sees it. Without X11, nothing is
// watched and the window's own close event stands.
void QuitWhenClosed(QWidget *window, std::function<void()> quit);
