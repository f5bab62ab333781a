#include "platform/SafeFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <new>

#include <cstring>
#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace SafeFile {

QString WriteFailure(const QFileDevice &file, int errorNumber)
{
    switch (errorNumber) {
    case EFBIG:
        return QStringLiteral("the file would be larger than the system allows");
    case ENOSPC:
        return QStringLiteral("the disk is full");
#ifdef EDQUOT
    case EDQUOT:
        return QStringLiteral("the disk quota is used up");
#endif
    case EACCES:
    case EPERM:
        return QStringLiteral("permission denied");
    case EROFS:
        return QStringLiteral("the disk is read-only");
    default:
        break;
    }
    const QString qt = file.errorString();
    if (errorNumber != 0 && (qt.isEmpty() || qt == QLatin1String("Unknown error")))
        return QString::fromLocal8Bit(std::strerror(errorNumber));
    return qt;
}

bool Write(const QString &path, const QByteArray &bytes, Access access, QString *error)
{
    auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    // A folder standing where the file should be would only fail at the rename; say so first.
    if (QFileInfo(path).isDir())
        return fail(QStringLiteral("a folder has the file's name"));
    // Each step's errno is read straight after it fails, before anything else can set it.
    errno = 0;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return fail(WriteFailure(file, errno));
    // Restrict the temporary file before any secret reaches it; the rename keeps the mode.
    if (access == Access::OwnerOnly
        && !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        const QString why = WriteFailure(file, errno);
        file.cancelWriting();
        return fail(why);
    }
    // The bytes wait in a buffer until the commit, which would rename a file cut short (by a
    // limit on file sizes, say) over the old one: they go out, and are seen to, first.
    errno = 0;
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        const QString why = WriteFailure(file, errno);
        file.cancelWriting();
        return fail(why);
    }
    errno = 0;
    if (!file.commit())
        return fail(WriteFailure(file, errno));
    return true;
}

Stamp StampOf(const QString &path)
{
    // One call into the system, and no clock conversions: a file's time as a QDateTime is
    // local time, which makes the C library look at the time zone's file on every call.
    Stamp stamp;
#ifdef Q_OS_UNIX
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) {
        stamp.missing = errno == ENOENT || errno == ENOTDIR;
        return stamp;
    }
    stamp.missing = false;
    if (!S_ISREG(st.st_mode))
        return stamp;
    return Stamp{true, qint64(st.st_size), qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec,
                 quint64(st.st_dev), quint64(st.st_ino), false};
#else
    const QFileInfo info(path);
    stamp.missing = !info.exists();
    if (!info.isFile())
        return stamp;
    return Stamp{true, info.size(), info.lastModified().toMSecsSinceEpoch() * 1000000, 0, 0, false};
#endif
}

bool OpenRegular(QFile &file, const QString &path, QIODevice::OpenMode mode, QString *error)
{
    auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    const QString notRegular = QStringLiteral("it is not a regular file");
    const bool writing = mode & QIODevice::WriteOnly;
#ifdef Q_OS_UNIX
    // Opening a FIFO waits for its other end, and a device may never end: the kind is looked
    // at first. The open itself does not wait either, in case another kind of file has taken
    // the name in between, and what was opened is looked at again.
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    if (::stat(name.constData(), &st) == 0) {
        if (!S_ISREG(st.st_mode))
            return fail(notRegular);
    } else if (errno != ENOENT || !writing) {
        return fail(QString::fromLocal8Bit(std::strerror(errno)));
    }
    int flags = O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
    flags |= writing ? ((mode & QIODevice::ReadOnly) ? O_RDWR : O_WRONLY) | O_CREAT : O_RDONLY;
    if (mode & QIODevice::Append)
        flags |= O_APPEND;
    if (mode & QIODevice::Truncate)
        flags |= O_TRUNC;
    const int fd = ::open(name.constData(), flags, 0666);
    if (fd < 0)
        return fail(QString::fromLocal8Bit(std::strerror(errno)));
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return fail(notRegular);
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    file.setFileName(path);
    if (!file.open(fd, mode, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return fail(file.errorString());
    }
    return true;
#else
    const QFileInfo info(path);
    if (info.exists() ? !info.isFile() : !writing)
        return fail(info.exists() ? notRegular : QStringLiteral("the file does not exist"));
    file.setFileName(path);
    if (!file.open(mode))
        return fail(file.errorString());
    return true;
#endif
}

ReadResult Read(const QString &path, qint64 maxBytes, QByteArray &bytes, Stamp *seen)
{
    bytes.clear();
    if (seen)
        *seen = Stamp{};
    const Stamp before = StampOf(path);
    if (!before.exists)
        return before.missing ? ReadResult::Missing : ReadResult::Unreadable;
    if (before.size > maxBytes)
        return ReadResult::TooLarge;
    QFile file;
    if (!OpenRegular(file, path, QIODevice::ReadOnly | QIODevice::Unbuffered))
        return ReadResult::Unreadable;
    // Room for the size the file has, not for the cap: a short file must not cost the
    // cap's worth of memory. The size can change between the check and the read, so what
    // follows is read too, never more than the cap.
    try {
        qint64 asked = qMin(before.size, maxBytes) + 1;
        bytes = file.read(asked);
        // A read that falls short has met the file's end. Qt sizes a read's buffer to what
        // is asked before it reads, so the tail that a grown file holds is asked for in
        // small pieces.
        while (bytes.size() == asked && bytes.size() <= maxBytes) {
            asked = qMin<qint64>(maxBytes + 1 - bytes.size(), qint64(1) << 16);
            const QByteArray more = file.read(asked);
            bytes += more;
            if (more.size() != asked)
                break;
        }
    } catch (const std::bad_alloc &) {
        bytes.clear();
        return ReadResult::TooLarge;
    }
    if (bytes.size() > maxBytes) {
        bytes.clear();
        return ReadResult::TooLarge;
    }
    if (file.error() != QFileDevice::NoError) {
        bytes.clear();
        return ReadResult::Unreadable;
    }
    if (seen)
        *seen = before;
    return ReadResult::Ok;
}

bool KeepAside(const QString &path, QString *keptAs)
{
    const QString base = path + QStringLiteral(".unreadable");
    for (int n = 1; n < 1000; ++n) {
        const QString target = n == 1 ? base : base + QLatin1Char('-') + QString::number(n);
        if (QFileInfo::exists(target) || QFileInfo(target).isSymLink())
            continue;
        if (!QFile::rename(path, target))
            return false;
        if (keptAs)
            *keptAs = target;
        return true;
    }
    return false;
}

}
