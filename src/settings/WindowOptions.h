#pragma once
#include "settings/AlertOptions.h"
#include "settings/LookOptions.h"
#include "settings/MacroOptions.h"
#include "settings/PaneOptions.h"
#include "settings/PanelOptions.h"

// The window's options that the settings file keeps, as plain values, in groups by what they
// govern. The main window owns them apart from its own members and hands out each group on
// its own (MainWin::Panels(), Panes(), Look(), Alerts(), MacroKeys()), so a source includes
// only the groups it reads or sets, and a new option rebuilds only the sources of its group.
// The whole is for the settings file's table (Init.cpp) and what reads or sets every group.
struct WindowOptions : PanelOptions, PaneOptions, LookOptions, AlertOptions, MacroOptions {};
