// Renders the client's windows offscreen and writes pictures of them into a folder: every
// shot registered in this folder's files, in the order of their names.
// Usage: quillonx-screenshot <output folder>
#include "Shots.h"
#include "app/MainWin.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QPixmap>
#include <QTemporaryDir>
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

namespace {
// Copies the regular files of one folder of the program's into the same place of another.
bool CopyFiles(const QString &from, const QString &to)
{
    if (!QDir().mkpath(to))
        return false;
    const QDir source(from);
    for (const QString &name : source.entryList(QDir::Files))
        if (!QFile::copy(source.filePath(name), QDir(to).filePath(name)))
            return false;
    return true;
}

// A program folder of the tool's own, laid out like the program's, with what the program
// carries (its pictures and sounds) but none of the player's files: a player's settings
// would put their layout in every picture, and the shots' maps and logs would land among
// the player's.
bool LayOutFolder(const QString &program, const QString &own)
{
    const QString data = QStringLiteral("QuillonX/");
    return CopyFiles(program + QStringLiteral("resources"), own + QStringLiteral("resources"))
        && CopyFiles(program + data + QStringLiteral("pictures"), own + data + QStringLiteral("pictures"))
        && CopyFiles(program + data + QStringLiteral("sounds"), own + data + QStringLiteral("sounds"))
        && QDir().mkpath(own + data + QStringLiteral("maps")) && QDir().mkpath(own + data + QStringLiteral("logs"));
}
}

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");

    const QString program = QDir::fromNativeSeparators(ProgramFolder());
    QTemporaryDir own;
    if (program.isEmpty() || !own.isValid() || !LayOutFolder(program, own.path() + QLatin1Char('/'))) {
        qWarning("Could not lay out a program folder for the pictures in %s", qPrintable(own.path()));
        return 1;
    }
    // Only the program folder is needed: the pictures come from its resources folder.
    Platform platform;
    platform.supportPath = QDir::toNativeSeparators(own.path() + QLatin1Char('/'));
    for (const auto &[name, shot] : Registry())
        if (!shot(platform, out))
            return 1;
    return 0;
}
