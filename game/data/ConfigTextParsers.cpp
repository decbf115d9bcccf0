/*
 * Turns configuration texts into typed values and typed values back into text. Each reading
 * reports a text it can't parse as an empty optional instead of raising, so the caller can tell a
 * failure from a real 0 or false.
 */
#include "game/data/ConfigTextParsers.h"

#include "platform/brisol/NumberFormat.h"
#include "platform/brisol/NumberParse.h"

#include <algorithm>
#include <cctype>

namespace Game
{
using brisol::Ref;

namespace
{
Ref<brisol::String> Text(const std::string& text)
{
    return brisol::NewStringFromUTF8(text.data(), text.size());
}
} // namespace

// Can't fail: an empty text is a value here, not a missing one.
template <>
std::optional<std::string> ParseConfigValue<std::string>(const std::string& text)
{
    return text;
}

template <>
std::optional<int32_t> ParseConfigValue<int32_t>(const std::string& text)
{
    int32_t value = 0;
    if (!brisol::TryParseInt32(Text(text).Get(), value))
        return std::nullopt;
    return value;
}

template <>
std::optional<float> ParseConfigValue<float>(const std::string& text)
{
    float value = 0;
    if (!brisol::TryParseSingle(Text(text).Get(), value))
        return std::nullopt;
    return value;
}

// Compares the whole text after lowering it, so "TRUE" gives true, while "1", "yes" or " true"
// with a leading space gives no value.
template <>
std::optional<bool> ParseConfigValue<bool>(const std::string& text)
{
    std::string lower = text;
    // The character is taken as unsigned because std::tolower is undefined for negative values,
    // which bytes above 127 would be where char is signed.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char character) { return static_cast<char>(std::tolower(character)); });
    if (lower == "true")
        return true;
    if (lower == "false")
        return false;
    return std::nullopt;
}

std::string ConfigValueText(const std::string& value)
{
    return value;
}
std::string ConfigValueText(int32_t value)
{
    return std::to_string(value);
}
std::string ConfigValueText(float value)
{
    return brisol::FormatFloat(value, "");
}
std::string ConfigValueText(bool value)
{
    return value ? "True" : "False";
}
} // namespace Game
