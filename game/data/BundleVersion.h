#pragma once

// The running application's version (the Info file's CFBundleVersion) and
// the numbers it is made of.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Game
{
std::string GetBundleVersion();

// The decimal parts between the points; none when a part is no number.
std::optional<std::vector<int32_t>> VersionParts(const std::string& text);
} // namespace Game
