// Timers of the alerts: the sound lock-out and the voting reminder.
#include "app/MainWin.h"

#include <QTimer>

#include "alerts/VotingWin.h"

void MainWin::VoteDelay_Action()
{
    // The reminder comes on its own, about a second after start-up, while the player may
    // already be typing: it never takes the keyboard.
    ShowVotingWin(false);
    VoteDelay->stop();
}

void MainWin::SoundTimer_Action()
{
    allowsound = true;
}
