#pragma once
// The addresses that the Extras and Help menus open in the user's browser or mail program.
// They are fixed when the client is built.
namespace WebAddress {
inline constexpr const char *Extras = "https://www.starmere2.example/extras.html";
inline constexpr const char *ClientManual = "https://www.starmere2.example/quillonx/manual.html";
inline constexpr const char *GameManual = "https://www.starmere2.example/guide/index.html";
inline constexpr const char *Maps = "https://www.starmere2.example/maps/index.html";
inline constexpr const char *Quickstart = "https://www.starmere2.example/quickstart.html";
// The RUV listing of online games: its voting page for this game, and its rankings.
inline constexpr const char *RUVVote = "https://www.ruv.example/cgi-bin/vote_rank.cgi?mud=Starmere+II";
inline constexpr const char *RUVRankings = "https://www.ruv.example/cgi-bin/all_rankings.cgi";
inline constexpr const char *FeedbackMail = "mailto:feedback@starmere2.example";
}
