#pragma once
#include <QString>

class MainWin;

// The game log.
class Logging {
public:
    explicit Logging(MainWin *win) : win(win) {}

    void StartAutoLogging();
    void StopAutoLogging();
    void StartLog();
    void StopLog();
    // A log file is open: a start that found no logs folder leaves it false.
    bool IsOpen() const;
    void AppendLog(const QString &text);

private:
    MainWin *win;
};
