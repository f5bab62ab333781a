#pragma once

// How much the game's text panes keep, whether they keep blank lines, and whether descriptions
// go to the main pane, as the settings file keeps them.
struct PaneOptions {
    bool LargeBuffer = false, SuppressBlanks = false, DescMain = false;
};
