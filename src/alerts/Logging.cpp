#include "alerts/Logging.h"

// The log file itself is written once logging is built.
void Logging::StartAutoLogging() {}
void Logging::StopAutoLogging() {}
void Logging::StartLog() {}
void Logging::StopLog() {}
bool Logging::IsOpen() const { return false; }
void Logging::AppendLog(const QString &) {}
