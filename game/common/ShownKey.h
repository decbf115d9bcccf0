#pragma once

// A text key the game's code shows, kept with the line that names it, so the
// content check can point at that line when a language table lacks the key.
// Each area lists its shown keys in one array beside their constants; the
// lists are gathered in game/common/ShownKeys.h.

namespace Game
{
struct ShownKey
{
    // The builtins rather than std::source_location: every compiler the
    // project builds with (the fuzzing one too) has them.
    consteval ShownKey(const char* text, const char* at = __builtin_FILE(), unsigned atLine = __builtin_LINE())
        : key(text), file(at), line(atLine)
    {
    }
    const char* key;
    const char* file;
    unsigned line;
};
} // namespace Game
