#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>

#include "protocol/XML_Parser.h"

class MainWin;

// The settings file init.xml and the account list.
class Init {
public:
    explicit Init(MainWin *win) : win(win) {}

    // Applies init.xml once at start-up; a missing, unreadable or garbled file leaves
    // whatever it does not set as it was. A file that exists but cannot be read is moved
    // aside under another name, and the player is told, so that no write replaces it.
    void Read();
    // Removes entry `index` from all five lists; an index outside them does nothing.
    void DeleteAccount(int index);
    // Rewrites init.xml from the client's state now. A file that cannot be written is
    // reported to the user and the old one stays.
    void Write();
    // Appends the account the new-account window holds as the only current one.
    void AddNewAccount();
    // Appends one account as the only current one.
    void AppendAccount(const QString &id, const QString &name, const QString &password,
                       bool savePassword);

    // The first entry marked current, else 0.
    int CurrentAccount() const;

    // The bytes Write puts in the file.
    QByteArray FileText() const;
    // Applies the text of a settings file, any line ends; returns how many of its lines
    // were settings lines.
    int Apply(const QString &text);
    QString FilePath() const;

    // The account list: five parallel lists, one entry per account.
    QStringList AccName, AccID, AccPassword, AccCurrent, AccSavePW;

    // Larger than any settings file the client could hold in memory as text.
    static constexpr qint64 kMaxFileSize = qint64(1) << 30;

private:
    // True when the line was one of the settings file's own.
    bool ApplyLine(const QString &piece);
    void KeepUnreadableFile();

    std::unique_ptr<XML_Parser> Parser;
    int item = 0;
    int current = 0;
    MainWin *win;
    // Reader state: the current macro key, and an avatar name waiting for its account line.
    QString macroKey;
    QString pendingName;
    bool namePending = false;
    // An unreadable file still stands in the settings file's place: nothing may replace it.
    bool keepOldFile = false;
};
