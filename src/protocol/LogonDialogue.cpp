// The server's logon and new-account prompts, answered by the client itself.
#include "app/MainWin.h"

void MainWin::LogonDialogueStep(int) {}
