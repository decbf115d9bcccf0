#pragma once

// Standard Base64 (the alphabet with + and /, = padding, no line breaks).
// Valid Base64 is defined once, here: only alphabet characters, a length that
// is a multiple of 4, and padding (one or two =) only at the very end.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ScriptLibs
{

std::string EncodeBase64(std::span<const uint8_t> bytes);
// The decoded bytes, or nothing when the text is not valid Base64.
std::optional<std::vector<uint8_t>> DecodeBase64(std::u16string_view text);

} // namespace ScriptLibs
