/*
 * Constructs the application, names it and sets its version; free functions find the running App
 * and read that version.
 */
#include "app/App.h"

App::App(int &argc, char **argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("QuillonX"));
    Event_Open();
}

void App::Event_Open()
{
    version = QStringLiteral("1.10");
}

App *TheApp()
{
    // qobject_cast gives nullptr when no instance exists or it is not an App.
    return qobject_cast<App *>(QCoreApplication::instance());
}

QString AppVersion()
{
    if (App *app = TheApp())
        return app->version;
    return QStringLiteral("1.10");
}
