#pragma once
#include <QDateTime>
#include <QString>
#include <functional>
#include <memory>

#include "platform/DataFolder.h"

class QFile;

// The game log: one file per start-up date in the data folder's logs folder, opened by
// "Log All Sessions" or "Start Logging" and written between an opening and a closing banner.
class Logging {
public:
    // What the log needs from the program around it.
    struct Host {
        DataFolder folder;
        // The start-up date, "yyyy-MM-dd", which names the day's file.
        std::function<QString()> today;
        // The start-up moment, which the banners write.
        std::function<QDateTime()> startUp;
        // A message for the player.
        std::function<void(const QString &)> tell;
        // A line for the main pane.
        std::function<void(const QString &)> show;
        // A log opened (true) or closed (false, also when an append failed): the window's
        // captions and its logging commands say so.
        std::function<void(bool open)> logging;
        // A start that opened no log: "Log All Sessions" goes off.
        std::function<void()> startFailed;
    };

    explicit Logging(Host host);
    // A log still open when the program ends is closed as it stands, with no closing banner.
    ~Logging();

    void StartAutoLogging();
    // Writes the text exactly as given; nothing while no log is open.
    void AppendLog(const QString &text);
    void StopAutoLogging();
    void StartLog();
    void StopLog();
    // A log file is open: a start that found no logs folder, or could not open the file,
    // leaves it false.
    bool IsOpen() const;
    // The day's log file, named by the start-up date.
    QString FilePath() const;
    // A moment as the banners write it: the date and time in the locale's own forms.
    static QString BannerDate(const QDateTime &moment);

private:
    Host host;
    std::unique_ptr<QFile> file;
};
