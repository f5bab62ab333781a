#include "alerts/Logging.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QPushButton>

#include "app/MainWin.h"
#include "platform/SafeFile.h"

namespace {
const QString kCRLF = QStringLiteral("\r\n");
}

Logging::Logging(MainWin *win) : win(win) {}

Logging::~Logging() = default;

QString Logging::FilePath() const
{
    return win->DataPath(QStringLiteral("logs"), win->today + QStringLiteral(".txt"));
}

bool Logging::IsOpen() const
{
    return file != nullptr;
}

void Logging::StartAutoLogging()
{
    if (file)
        return;
    // The client never makes the folder: a player without one has chosen not to log.
    if (!QDir(win->DataPath(QStringLiteral("logs"), QString())).exists()) {
        win->ShowMessage(QStringLiteral("Logging cannot start as the ") + win->SupportPath
                         + QStringLiteral("QuillonX logs directory does not exist"));
        win->LogAll = false;
        return;
    }
    const QString path = FilePath();
    auto opened = std::make_unique<QFile>();
    QString why;
    // A FIFO in the file's place would hold start-up in the open for ever.
    if (!SafeFile::OpenRegular(*opened, path, QIODevice::WriteOnly | QIODevice::Append, &why)) {
        // Reported, and no log counts as open, so nothing claims to be logging.
        win->ShowMessage(QStringLiteral("Logging cannot start as the log file ") + path
                         + QStringLiteral(" cannot be opened: ") + why);
        win->LogAll = false;
        return;
    }
    file = std::move(opened);
    win->StatusBevelButton2->setText(QStringLiteral("Logging"));
    win->InfoBevelButton->setText(QStringLiteral("Logging"));
    win->UpdateMainEditField(path + QStringLiteral(" opened for logging\n"));
    AppendLog(kCRLF);
    AppendLog(QStringLiteral("*** Logging started ***") + kCRLF);
    AppendLog(win->getDate() + kCRLF);
    AppendLog(kCRLF);
}

void Logging::AppendLog(const QString &text)
{
    if (!file || text.isEmpty())
        return;
    // The game's text is bytes one for one, as it came from the server.
    file->write(text.toLatin1());
    // Each piece reaches the disk at once: a crash loses nothing already shown.
    file->flush();
}

void Logging::StopAutoLogging()
{
    if (!file)
        return;
    win->StatusBevelButton2->setText(QString());
    win->InfoBevelButton->setText(QString());
    AppendLog(kCRLF);
    AppendLog(win->getDate() + kCRLF);
    AppendLog(QStringLiteral("*** Logging finished ***") + kCRLF);
    AppendLog(kCRLF);
    file->close();
    file.reset();
    win->UpdateMainEditField(FilePath() + QStringLiteral(" closed\n"));
}

void Logging::StartLog()
{
    StartAutoLogging();
}

void Logging::StopLog()
{
    StopAutoLogging();
}

QString MainWin::getDate() const
{
    const QLocale locale;
    return locale.toString(d.date(), QLocale::ShortFormat) + QLatin1Char(' ')
        + locale.toString(d.time(), QLocale::LongFormat);
}
