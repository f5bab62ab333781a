// Renders the main window offscreen at its form size and writes <dir>/mainwindow.png.
// Usage: quillonx-screenshot <output folder>
#include "app/MainWin.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QEventLoop>
#include <QTimer>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");

    // Only the program folder is needed: the pictures come from its resources folder.
    Platform platform;
    platform.supportPath = ProgramFolder();
    MainWin win(platform);
    win.Event_Open();
    win.show();
    win.SetContentSize(1000, 762);
    QEventLoop settle;
    QTimer::singleShot(200, &settle, &QEventLoop::quit);
    settle.exec();

    const QString file = QDir(out).filePath(QStringLiteral("mainwindow.png"));
    if (!win.grab().save(file)) {
        qWarning("Could not write %s", qPrintable(file));
        return 1;
    }
    return 0;
}
