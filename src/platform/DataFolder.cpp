/*
 * Builds a file's path inside the QuillonX folder of a support path, with an optional sub folder
 * between them.
 */
#include "platform/DataFolder.h"

#include <QDir>

QString DataFolder::PathIn(const QString &supportPath, const QString &subFolder, const QString &fileName)
{
    const QString sep = QDir::separator();
    // No separator is added before QuillonX, so supportPath must already end with one.
    QString path = supportPath + QStringLiteral("QuillonX") + sep;
    if (!subFolder.isEmpty())
        path += subFolder + sep;
    return path + fileName;
}
