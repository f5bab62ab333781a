// Timers of the alerts: the sound lock-out and the voting reminder.
#include "app/MainWin.h"

void MainWin::VoteDelay_Action() {}

void MainWin::SoundTimer_Action()
{
    allowsound = true;
}
