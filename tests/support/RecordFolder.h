#pragma once
// A data folder of its own for a test of a record that needs no window: a temporary support
// path holding QuillonX/ with its maps and logs folders, and what the record told the player.
#include <QDir>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>

#include "platform/DataFolder.h"

struct RecordFolder {
    QTemporaryDir dir;
    QStringList told;

    RecordFolder()
    {
        for (const char *sub : {"maps", "logs"})
            QDir().mkpath(dataPath(QLatin1String(sub), QString()));
    }
    QString supportPath() const { return QDir::toNativeSeparators(dir.path() + QLatin1Char('/')); }
    QString dataPath(const QString &sub, const QString &file) const
    {
        return DataFolder::PathIn(supportPath(), sub, file);
    }
    DataFolder folder() const
    {
        return DataFolder{[this] { return supportPath(); }};
    }
    std::function<void(const QString &)> tell()
    {
        return [this](const QString &text) { told.append(text); };
    }
};
