#include "alerts/Logging.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <cerrno>

#include "platform/SafeFile.h"

namespace {
const QString kCRLF = QStringLiteral("\r\n");
}

Logging::Logging(Host host) : host(std::move(host)) {}

Logging::~Logging() = default;

QString Logging::FilePath() const
{
    return host.folder.Path(QStringLiteral("logs"), host.today() + QStringLiteral(".txt"));
}

bool Logging::IsOpen() const
{
    return file != nullptr;
}

QString Logging::BannerDate(const QDateTime &moment)
{
    const QLocale locale;
    return locale.toString(moment.date(), QLocale::ShortFormat) + QLatin1Char(' ')
        + locale.toString(moment.time(), QLocale::LongFormat);
}

void Logging::StartAutoLogging()
{
    if (file)
        return;
    // The client never makes the folder: a player without one has chosen not to log.
    if (!QDir(host.folder.Path(QStringLiteral("logs"), QString())).exists()) {
        host.tell(QStringLiteral("Logging cannot start as the ") + host.folder.SupportPath()
                  + QStringLiteral("QuillonX logs directory does not exist"));
        host.startFailed();
        return;
    }
    const QString path = FilePath();
    auto opened = std::make_unique<QFile>();
    QString why;
    // A FIFO in the file's place would hold start-up in the open for ever.
    if (!SafeFile::OpenRegular(*opened, path, QIODevice::WriteOnly | QIODevice::Append, &why)) {
        // Reported, and no log counts as open, so nothing claims to be logging.
        host.tell(QStringLiteral("Logging cannot start as the log file ") + path
                  + QStringLiteral(" cannot be opened: ") + why);
        host.startFailed();
        return;
    }
    file = std::move(opened);
    host.logging(true);
    host.show(path + QStringLiteral(" opened for logging\n"));
    AppendLog(kCRLF);
    AppendLog(QStringLiteral("*** Logging started ***") + kCRLF);
    AppendLog(BannerDate(host.startUp()) + kCRLF);
    AppendLog(kCRLF);
}

void Logging::AppendLog(const QString &text)
{
    if (!file || text.isEmpty())
        return;
    // The game's text is bytes one for one, as it came from the server.
    const QByteArray bytes = text.toLatin1();
    errno = 0;
    // Each piece reaches the disk at once: a crash loses nothing already shown.
    if (file->write(bytes) == bytes.size() && file->flush())
        return;
    // A full disk or a size limit: told once, and the log closes where it stands, so no
    // later line tries again. The panes and every other file carry on as before.
    const QString why = SafeFile::WriteFailure(*file, errno);
    file.reset();
    host.logging(false);
    host.tell(QStringLiteral("Logging has stopped as the log file ") + FilePath()
              + QStringLiteral(" cannot be written: ") + why);
}

void Logging::StopAutoLogging()
{
    if (!file)
        return;
    host.logging(false);
    AppendLog(kCRLF);
    AppendLog(BannerDate(host.startUp()) + kCRLF);
    AppendLog(QStringLiteral("*** Logging finished ***") + kCRLF);
    AppendLog(kCRLF);
    file->close();
    file.reset();
    host.show(FilePath() + QStringLiteral(" closed\n"));
}

void Logging::StartLog()
{
    StartAutoLogging();
}

void Logging::StopLog()
{
    StopAutoLogging();
}
