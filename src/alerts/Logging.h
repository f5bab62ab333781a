#pragma once
#include <QString>
#include <memory>

class MainWin;
class QFile;

// The game log: one file per start-up date in the data folder's logs folder, opened by
// "Log All Sessions" or "Start Logging" and written between an opening and a closing banner.
class Logging {
public:
    explicit Logging(MainWin *win);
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

private:
    MainWin *win;
    std::unique_ptr<QFile> file;
};
