#pragma once
// Text made well-formed UTF-8: each byte that starts no well-formed sequence
// (a stray continuation byte, a cut, overlong or surrogate sequence, or one
// past U+10FFFF) becomes U+FFFD. Property lists keep their texts as UTF-8
// and UTF-16, so what they read and write passes through here.

#include <string>
#include <string_view>

namespace foundation
{
std::string WellFormedUtf8(std::string_view text);

// The length of the well-formed UTF-8 sequence that starts `text` at
// `position`: 1 for ASCII, 0 when there is none.
size_t Utf8SequenceLength(std::string_view text, size_t position);
bool IsWellFormedUtf8(std::string_view text);
} // namespace foundation
