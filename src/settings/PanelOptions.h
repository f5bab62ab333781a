#pragma once

// The panels and boxes the main window shows, as the settings file keeps them.
struct PanelOptions {
    bool statspanel = false, movesbox = false, statusboxes = false, Twinkles = false;
};
