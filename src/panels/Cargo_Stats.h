#pragma once

// The cargo job being worked, and whether job lines are being captured.
class Cargo_Stats {
public:
    bool capturejobs = false;
};
