// Timers of the alerts: the sound lock-out and the voting reminder.
#include "app/MainWin.h"

#include <QTimer>

#include "alerts/VotingWin.h"

void MainWin::VoteDelay_Action()
{
    ShowVotingWin();
    VoteDelay->stop();
}

void MainWin::SoundTimer_Action()
{
    allowsound = true;
}
