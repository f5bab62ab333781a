#pragma once
// Reading and writing the client's own files (settings, maps, dictionary, saved screen
// buffers, logs). Only regular files are ever opened: anything else in the data folder is
// unreadable. Writes never leave a half-written file behind: the bytes go to a temporary
// file beside the target, which is renamed over it only once complete.
#include <QByteArray>
#include <QFile>
#include <QString>

namespace SafeFile {

enum class Access {
    Normal,      // the platform's usual permissions
    OwnerOnly,   // read and write for the owner alone: the file holds secrets
};

// Replaces the file at `path` with `bytes`. On failure the old file (if any) is left as it
// was, false is returned and `error`, when given, says why.
bool Write(const QString &path, const QByteArray &bytes, Access access = Access::Normal,
           QString *error = nullptr);

// Why a write to `file` failed, in plain words: the system's error number `errorNumber`
// (errno just after the failing call) where it says more than Qt's text, which is often
// "Unknown error" for a file too large, a full disk or a refused permission.
QString WriteFailure(const QFileDevice &file, int errorNumber);

enum class ReadResult { Ok, Missing, TooLarge, Unreadable };

// What a file looked like at one moment, enough to tell that it changed since: two stamps
// of an unchanged file are equal. Only a plain file `exists`; `missing` tells that nothing
// at all stands at the path.
struct Stamp {
    bool exists = false;
    qint64 size = -1;
    qint64 modifiedNs = 0;
    quint64 device = 0, inode = 0;
    bool missing = true;
    bool operator==(const Stamp &) const = default;
};
Stamp StampOf(const QString &path);

// Opens `file` on `path` only when a regular file stands there (or, for writing, nothing yet:
// it is then created). A FIFO, a device, a folder or a link to one is refused without being
// opened and without waiting on it: false, and `error`, when given, says why.
bool OpenRegular(QFile &file, const QString &path, QIODevice::OpenMode mode, QString *error = nullptr);

// Reads the whole file into `bytes` when it is no larger than `maxBytes`. A file that is
// missing, too large or cannot be read leaves `bytes` empty. `seen`, when given, receives
// the file's stamp as it was just before the read, or the empty stamp when it failed.
ReadResult Read(const QString &path, qint64 maxBytes, QByteArray &bytes, Stamp *seen = nullptr);

// Renames the file at `path` to a free name beside it (the name followed by ".unreadable",
// then ".unreadable-2" and so on), so that a file the client could not read survives what
// is written in its place. `keptAs`, when given, receives the new path.
bool KeepAside(const QString &path, QString *keptAs = nullptr);

}
