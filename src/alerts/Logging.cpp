#include "alerts/Logging.h"

// The log file itself is written once logging is built.
void Logging::StartAutoLogging() {}
void Logging::StopAutoLogging() {}
void Logging::AppendLog(const QString &) {}
