// Names for the numbers the client keeps its state in. The values are the original
// client's: tests, screenshots and benchmarks set them, and they must not move.
#pragma once

// MainWin::status: where the connection and its dialogue stand.
namespace Status {
// The logon: waiting for the login prompt, then the password prompt.
inline constexpr int LogonName = 3;
inline constexpr int LogonPassword = 4;
// The two handshake lines are sent; waiting for the server's "s-quillon".
inline constexpr int Handshake = 5;
// Tag mode: every line goes to ProcessLine.
inline constexpr int InGame = 6;
// The new-account dialogue: the login prompt is answered "new", then one question each.
inline constexpr int NewAccount = 7;
inline constexpr int NewAccountId = 9;
inline constexpr int NewPassword = 10;
inline constexpr int NewPasswordConfirm = 11;
inline constexpr int NewEmail = 12;
inline constexpr int NewName = 13;
inline constexpr int NewRace = 14;
inline constexpr int NewGender = 15;
inline constexpr int NewStats = 16;
inline constexpr int NewConfirm = 17;
// No connection, or one that no dialogue uses.
inline constexpr int Offline = 18;

// The states whose lines the logon and new-account dialogues answer.
constexpr bool InDialogue(int status)
{
    return (status >= LogonName && status <= Handshake) || status == NewAccount
           || (status >= NewAccountId && status <= NewConfirm);
}
constexpr bool InNewAccountDialogue(int status)
{
    return status == NewAccount || (status >= NewAccountId && status <= NewConfirm);
}
}

// The pages of the information panel (TabPanel1), in their tab order.
namespace InfoPage {
inline constexpr int Location = 0;
inline constexpr int Examine = 1;
inline constexpr int Spynet = 2;
inline constexpr int Exchange = 3;
inline constexpr int TightBeam = 4;
inline constexpr int Prices = 5;
}

// The pages of the main panel (TabPanel2) and of the stats panel on its first page (TabPanel3).
namespace MainPage {
inline constexpr int Main = 0;
inline constexpr int Map = 1;
inline constexpr int Story = 2;
inline constexpr int Scrollback = 3;
}
namespace StatsPage {
inline constexpr int Score = 0;
inline constexpr int Spaceship = 1;
}

// What a premium price report line offers, for UpdatePriceCheckListBox.
namespace PriceKind {
inline constexpr int Neither = 0;
inline constexpr int Selling = 1;
inline constexpr int Buying = 2;
}

// MainWin::SpeechParam: the command that asked for the next location to be spoken.
namespace SpokenLocation {
inline constexpr int None = 0;
inline constexpr int Look = 100;
inline constexpr int Glance = 101;
}
