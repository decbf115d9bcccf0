#pragma once

// A text key the game's code shows, kept with the line that names it, so the
// content check can point at that line when a language table lacks the key.
// Each area lists its shown keys in one array beside their constants; the
// lists are gathered in game/common/ShownKeys.h.

namespace Game
{
struct ShownKey
{
    // The builtins, not std::source_location, which the clang of the fuzz
    // build lacks with this standard library; as default arguments both
    // compilers take them at the line that names the key.
    consteval ShownKey(const char* text, const char* at = __builtin_FILE(), unsigned atLine = __builtin_LINE())
        : key(text), file(at), line(atLine)
    {
    }
    const char* key;
    const char* file;
    unsigned line;
};
} // namespace Game
