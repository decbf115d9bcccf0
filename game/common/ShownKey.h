#pragma once

// A text key the game's code shows, kept with the line that names it, so the
// content check can point at that line when a language table lacks the key.
// Each area lists its shown keys in one array beside their constants; the
// lists are gathered in game/common/ShownKeys.h.

#include <source_location>

namespace Game
{
struct ShownKey
{
    consteval ShownKey(const char* text, std::source_location at = std::source_location::current())
        : key(text), file(at.file_name()), line(at.line())
    {
    }
    const char* key;
    const char* file;
    unsigned line;
};
} // namespace Game
