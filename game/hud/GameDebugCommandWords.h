#pragma once

// How the game console's commands read their line: split on the space
// character alone (two spaces make an empty word between them, as the
// console counts words), lowered by the runtime's invariant rules, and
// numbers read invariantly from the whole word.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Game::DebugCommandWords
{
std::vector<std::string> Split(std::string_view line);
std::string LowerInvariant(const std::string& text);
std::optional<int32_t> ParseInt(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);
// Word k of the line, empty past its end.
std::string WordAt(const std::vector<std::string>& words, size_t k);
} // namespace Game::DebugCommandWords
