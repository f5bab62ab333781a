#pragma once
#include <QString>

class MainWin;

// The game log.
class Logging {
public:
    explicit Logging(MainWin *win) : win(win) {}

    void StartAutoLogging();
    void StopAutoLogging();
    void AppendLog(const QString &text);

private:
    MainWin *win;
};
