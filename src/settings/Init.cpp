#include "settings/Init.h"

// Reading, writing and the new-account entry are filled in with the settings file format.
void Init::Read() {}
void Init::Write() {}
void Init::AddNewAccount() {}
