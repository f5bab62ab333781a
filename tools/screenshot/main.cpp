// Renders the main window offscreen and writes pictures of it into <dir>: mainwindow.png at
// the form's size as start-up leaves it, and one picture per layout mode.
// Usage: quillonx-screenshot <output folder>
#include "app/MainWin.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QPixmap>
#include <QTabWidget>
#include <QTimer>

namespace {
struct Mode {
    const char *file;
    bool statusboxes, statspanel, movesbox;
    QSize size;
};

void Settle()
{
    QEventLoop settle;
    QTimer::singleShot(200, &settle, &QEventLoop::quit);
    settle.exec();
}

bool Shoot(const Platform &platform, const QString &out, const Mode &mode)
{
    MainWin win(platform);
    win.statusboxes = mode.statusboxes;
    win.statspanel = mode.statspanel;
    win.movesbox = mode.movesbox;
    win.SetContentSize(mode.size.width(), mode.size.height());
    win.Event_Open();
    win.show();
    Settle();
    const QString file = QDir(out).filePath(QLatin1String(mode.file));
    if (!win.grab().save(file)) {
        qWarning("Could not write %s", qPrintable(file));
        return false;
    }
    return true;
}
}

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");

    // Only the program folder is needed: the pictures come from its resources folder.
    Platform platform;
    platform.supportPath = ProgramFolder();
    const Mode modes[] = {
        // The form's size: too short for the stats panel at start-up.
        {"mainwindow.png", false, false, false, QSize(1000, 762)},
        {"layout-strip-panel-moves.png", true, true, true, QSize(1000, 800)},
        {"layout-plates-panel.png", false, true, false, QSize(1000, 800)},
        {"layout-strip-moves-short.png", true, true, true, QSize(1000, 762)},
    };
    for (const Mode &mode : modes)
        if (!Shoot(platform, out, mode))
            return 1;
    return 0;
}
