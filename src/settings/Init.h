#pragma once
#include <QByteArray>
#include <QSize>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

#include "alerts/Friend_Stats.h"
#include "alerts/Speech_Stats.h"
#include "platform/DataFolder.h"
#include "protocol/XML_Parser.h"

// The window's options the settings file keeps (settings/WindowOptions.h).
struct WindowOptions;

// What the settings file needs from the window: the options, the records it also keeps, and
// what the window does with an element at the moment the reader meets it.
class InitWindow {
public:
    virtual ~InitWindow() = default;
    virtual WindowOptions &Options() = 0;
    virtual Speech_Stats &Speech() = 0;
    virtual Friend_Stats &Friends() = 0;
    // The data folder, which holds init.xml.
    virtual DataFolder Folder() const = 0;
    // A message for the player.
    virtual void Tell(const QString &text) = 0;
    // The content area's size (the window less its menu bar), and the input line's height.
    virtual QSize ContentSize() const = 0;
    virtual void SetContentSize(int width, int height) = 0;
    virtual int InputHeight() const = 0;
    virtual void SetBackColors() = 0;
    virtual void SetMapColor() = 0;
    virtual void SetCommsColors(const QString &digits) = 0;
    virtual void ArrangeWindows() = 0;
    virtual void SetEditFieldFonts() = 0;
    virtual void SetListBoxFonts() = 0;
    // The account the new-account window holds; none while there is no such window.
    struct Account {
        QString id, name, password;
        bool savePassword = false;
    };
    virtual std::optional<Account> NewAccount() const = 0;
};

// The settings file init.xml and the account list.
class Init {
public:
    explicit Init(std::unique_ptr<InitWindow> window);
    ~Init();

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
    // The settings file's elements, which the reader and the writer both walk (Init.cpp).
    struct Table;
    // True when the line was one of the settings file's own.
    bool ApplyLine(const QString &piece);
    void KeepUnreadableFile();

    std::unique_ptr<XML_Parser> Parser;
    int item = 0;
    int current = 0;
    std::unique_ptr<InitWindow> win;
    // Reader state: the current macro key, and an avatar name waiting for its account line.
    QString macroKey;
    QString pendingName;
    bool namePending = false;
    // An unreadable file still stands in the settings file's place: nothing may replace it.
    bool keepOldFile = false;
};
