// The menu commands of logging, sound, speech, friends and voting.
#include "app/MainWin.h"
#include "settings/AlertOptions.h"

#include <QPlainTextEdit>
#include <QTextDocument>

#include "alerts/SpeechWin.h"
#include "alerts/VotingWin.h"
#include "platform/SafeFile.h"
#include "keyboard/WindowShowing.h"

QString MainWin::getDate() const
{
    return Logging::BannerDate(d);
}

bool MainWin::_FileStartLogging_Action()
{
    if (!Alerts().LogAll) {
        Log->StartLog();
        UserLog = Log->IsOpen();
    }
    return false;
}

bool MainWin::_FileStopLogging_Action()
{
    if (!Alerts().LogAll) {
        Log->StopLog();
        UserLog = false;
    }
    return false;
}

bool MainWin::_FileLogAllSessions_Action()
{
    Alerts().LogAll = !Alerts().LogAll;
    if (Alerts().LogAll && !UserLog) {
        Log->StartAutoLogging();
        UserLog = Log->IsOpen();
    } else if (!Alerts().LogAll && UserLog) {
        Log->StopAutoLogging();
        UserLog = false;
    }
    return false;
}

namespace {
// The pane's text as it holds it: line breaks as line ends, and no-break spaces kept (the
// plain-text view would turn them into blanks).
QString ScreenBufferText(const QPlainTextEdit *pane)
{
    QString text = pane->document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return text;
}
}

bool MainWin::_FileSaveScreenBuffer_Action()
{
    if (!platform.prompts)
        return false;
    const QString path = platform.prompts->saveFile(QStringLiteral("Vex Log Files"), QStringLiteral(".log"),
                                                    QStringLiteral("*.log"));
    if (path.isEmpty())
        return false;
    // Written whole or not at all: an old file of that name survives a failed write. The
    // pane's text goes out byte for character, as the stream it shows came in.
    QString error;
    Batch->settle(ScrollbackEditField);
    if (SafeFile::Write(path, ScreenBufferText(ScrollbackEditField).toLatin1(), SafeFile::Access::Normal, &error))
        platform.prompts->message(QStringLiteral("Scrollback text saved to disk"));
    else
        platform.prompts->message(QStringLiteral("Scrollback text not saved: ") + error);
    return false;
}

bool MainWin::_OptionsSoundFX_Action()
{
    Alerts().SoundFX = !Alerts().SoundFX;
    return false;
}

bool MainWin::_OptionsTextAlert_Action()
{
    Alerts().TextAlert = !Alerts().TextAlert;
    return false;
}

bool MainWin::_OptionsVoting_Action()
{
    Alerts().Voting = !Alerts().Voting;
    return false;
}

bool MainWin::_OptionsSpeech_Action()
{
    // One window at a time: open again, it only comes to the front with its edits.
    if (!speechWin)
        speechWin = new SpeechWin(this);
    ShowForTyping(speechWin);
    return false;
}

bool MainWin::_ExtrasRUVVoting_Action()
{
    ShowVotingWin();
    return false;
}
