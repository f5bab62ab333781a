#pragma once
// The keys the key poll watches and the keys that the input line and the enter-command
// window keep out of their text, by the key codes of the keyboard state.
#include <array>

#include "platform/Platform.h"
#include "protocol/XML_Parser.h"

struct PolledKey {
    int code;
    const char *name;
};

// In the order the poll tests them: while several are down the first one counts.
inline constexpr std::array<PolledKey, 24> kPollTable{{
    {122, "F1"}, {120, "F2"}, {99, "F3"}, {118, "F4"},
    {96, "F5"}, {97, "F6"}, {98, "F7"}, {100, "F8"},
    {83, "PAD_1"}, {84, "PAD_2"}, {85, "PAD_3"}, {86, "PAD_4"}, {87, "PAD_5"},
    {88, "PAD_6"}, {89, "PAD_7"}, {91, "PAD_8"}, {92, "PAD_9"}, {82, "PAD_0"},
    {65, "PAD_PERIOD"}, {69, "PAD_PLUS"}, {78, "PAD_MINUS"},
    {126, "ARROW_UP"}, {125, "ARROW_DOWN"}, {67, "PAD_MULTIPLY"},
}};

// The keypad keys, F5 to F8, the keypad slash and the up and down arrows.
inline constexpr std::array<int, 21> kGuardKeys{
    83, 84, 85, 86, 87, 88, 89, 91, 92, 82, 65, 69, 96, 97, 98, 100, 78, 75, 67, 126, 125,
};

inline bool AnyGuardKeyDown(const KeyState *keys)
{
    if (!keys)
        return false;
    for (int code : kGuardKeys)
        if (keys->isKeyDown(code))
            return true;
    return false;
}

// Return (13), Enter (3) and line feed (10) send what has been typed.
inline bool IsLineEndKey(const QString &key)
{
    const char16_t c = key.isEmpty() ? 0 : key.front().unicode();
    return c == 13 || c == 3 || c == 10;
}

// A typed command as it goes out: without surrounding blanks and line feeds.
inline QString TypedCommand(const XML_Parser *parser, const QString &text)
{
    const QString command = text.trimmed();
    return parser ? parser->StripLineFeeds(command) : command;
}
