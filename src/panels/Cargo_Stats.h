#pragma once
#include <QString>

// The cargo job being worked, and whether job lines are being captured.
class Cargo_Stats {
public:
    // Whether the text is a job line (a number above 0 before its first ".") or the
    // job list's header.
    bool GetJob(const QString &text);

    bool capturejobs = false;
};
