#pragma once

// The typed readings of configuration texts, with the invariant culture, and
// the texts of typed values in warnings.

#include <cstdint>
#include <optional>
#include <string>

namespace Game
{
template <typename T>
std::optional<T> ParseConfigValue(const std::string& text);
template <>
std::optional<std::string> ParseConfigValue<std::string>(const std::string& text);
template <>
std::optional<int32_t> ParseConfigValue<int32_t>(const std::string& text);
template <>
std::optional<float> ParseConfigValue<float>(const std::string& text);
// "true" or "false" in any case.
template <>
std::optional<bool> ParseConfigValue<bool>(const std::string& text);

std::string ConfigValueText(const std::string& value);
std::string ConfigValueText(int32_t value);
std::string ConfigValueText(float value);
std::string ConfigValueText(bool value);
} // namespace Game
