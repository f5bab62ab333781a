#pragma once
// The speech log: what becomes of each text and of the audio program, told by both sides of the
// pipe (the client's queue and its watch on the program, the program's engine) under one
// category, for whoever follows speech on a machine (quillonx.speech.debug=true in
// QT_LOGGING_RULES; the speech check turns it on). Off unless asked.
#include <QLoggingCategory>

inline const QLoggingCategory &lcSpeech()
{
    static const QLoggingCategory category("quillonx.speech", QtWarningMsg);
    return category;
}
