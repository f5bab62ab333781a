#pragma once
#include <QApplication>
#include <QString>

// The application object: one per run, made with the menu bar.
class App : public QApplication {
    Q_OBJECT
public:
    App(int &argc, char **argv);
    void Event_Open();
    // The application never cancels its own closing.
    bool Event_CancelClose() const { return false; }

    QString version;
};

// The running App, or nullptr (tests run under a plain QApplication).
App *TheApp();
// "1.10": the version shown in the title and the About box, also without an App.
QString AppVersion();
