#pragma once
#include <QString>
#include <functional>

// The client's data folder, "QuillonX" inside the support path. Start-up learns the support
// path after the records are made, so a record asks for it each time it needs a file.
struct DataFolder {
    std::function<QString()> supportPath;

    QString SupportPath() const { return supportPath ? supportPath() : QString(); }
    // SupportPath + "QuillonX" + sep + subFolder + sep + fileName; no sub folder, no sep.
    QString Path(const QString &subFolder, const QString &fileName) const
    {
        return PathIn(SupportPath(), subFolder, fileName);
    }
    static QString PathIn(const QString &supportPath, const QString &subFolder, const QString &fileName);
};
