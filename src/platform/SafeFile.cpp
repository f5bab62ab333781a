#include "platform/SafeFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <new>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace SafeFile {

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
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return fail(file.errorString());
    // Restrict the temporary file before any secret reaches it; the rename keeps the mode.
    if (access == Access::OwnerOnly
        && !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        file.cancelWriting();
        return fail(file.errorString());
    }
    if (file.write(bytes) != bytes.size()) {
        const QString why = file.errorString();
        file.cancelWriting();
        return fail(why);
    }
    if (!file.commit())
        return fail(file.errorString());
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
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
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
