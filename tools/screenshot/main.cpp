// Renders the client's windows offscreen and writes pictures of them into a folder: every
// shot registered in this folder's files, in the order of their names.
// Usage: quillonx-screenshot <output folder>
#include "Shots.h"
#include "app/MainWin.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QPixmap>
#include <QTimer>
#include <map>
#include <string>

namespace {
std::map<std::string, ShotFunction> &Registry()
{
    static std::map<std::string, ShotFunction> shots;
    return shots;
}
}

RegisterShot::RegisterShot(const char *name, ShotFunction shot)
{
    Registry().emplace(name, std::move(shot));
}

void Settle(int milliseconds)
{
    QEventLoop settle;
    QTimer::singleShot(milliseconds, &settle, &QEventLoop::quit);
    settle.exec();
}

bool SaveGrab(QWidget *widget, const QString &outFolder, const char *file)
{
    const QString path = QDir(outFolder).filePath(QLatin1String(file));
    if (!widget->grab().save(path)) {
        qWarning("Could not write %s", qPrintable(path));
        return false;
    }
    return true;
}

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");

    // Only the program folder is needed: the pictures come from its resources folder.
    Platform platform;
    platform.supportPath = ProgramFolder();
    for (const auto &[name, shot] : Registry())
        if (!shot(platform, out))
            return 1;
    return 0;
}
