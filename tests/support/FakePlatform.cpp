/*
 * Builds the file tree a test client runs in. FakeProgramFolder makes a temporary program folder
 * with four data sub-folders, seeded by CopyTree from the built program's resources and sounds.
 * LinkProgramLibraries links the built libraries beside a program copy, and dataPath builds file
 * paths under the data folder from path().
 */
#include "support/FakePlatform.h"

#include <QDirIterator>
#include <QFile>

void CopyTree(const QString &from, const QString &to)
{
    QDir().mkpath(to);
    QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString src = it.next();
        // The destination keeps the part of the source path after `from`. For example, from "/b"
        // and source "/b/x/y.wav" give to + "/x/y.wav".
        const QString dst = to + src.mid(from.size());
        if (it.fileInfo().isDir())
            QDir().mkpath(dst);
        else
            QFile::copy(src, dst);
    }
}

FakeProgramFolder::FakeProgramFolder()
{
    const QString root = dir.path();
    for (const char *sub : {"maps", "logs", "sounds", "pictures"})
        QDir().mkpath(root + QStringLiteral("/QuillonX/") + QLatin1String(sub));
    const QString built = QStringLiteral(QUILLONX_BUILT_BIN_DIR);
    CopyTree(built + QStringLiteral("/resources"), root + QStringLiteral("/resources"));
    CopyTree(built + QStringLiteral("/QuillonX/sounds"), root + QStringLiteral("/QuillonX/sounds"));
}

bool LinkProgramLibraries(const QString &folder)
{
    const QDir built(QStringLiteral(QUILLONX_BUILT_BIN_DIR));
    const QStringList libraries = built.entryList({QStringLiteral("libquillonx_*.so*")}, QDir::Files);
    // Returns false when no library matches, so a caller never gets a folder with no libraries.
    if (libraries.isEmpty())
        return false;
    for (const QString &name : libraries)
        if (!QFile::link(built.filePath(name), folder + QLatin1Char('/') + name))
            return false;
    return true;
}

QString FakeProgramFolder::dataPath(const QString &sub, const QString &file) const
{
    // path() already ends with a separator, so this gives <tmp>/QuillonX/ followed by the file.
    QString p = path() + QStringLiteral("QuillonX") + QDir::separator();
    if (!sub.isEmpty())
        p += sub + QDir::separator();
    return p + file;
}
