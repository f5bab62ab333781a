#pragma once
// The client's sound effects, written here once: the client loads and plays these, the
// build makes their files (tools/make-assets), the made-up session asks for them and the
// tests count them from here. Plain C++ with no Qt, so every one of those can include it.
#include <array>

namespace SoundEffects {

struct Effect {
    const char *name;       // what PlaySound and the server's s-sound tag ask for
    const char *file;       // in the data folder's sounds/ folder
    const char *playedBy;   // what asks for it, besides the server's s-sound tag
};

inline constexpr std::array kAll{
    Effect{"friends", "friends.wav", "a friend, or a player of a ticked rank, coming into the game"},
    Effect{"alert", "alert.wav", "every line the main pane takes under Incoming Text Alert"},
    Effect{"teletype", "teletype.wav", "only the server"},
    Effect{"landing", "landing.wav", "only the server"},
    Effect{"takeoff", "takeoff.wav", "only the server"},
};

}
