#pragma once
// Reading the custom data the ad server sends for a mediated network's
// custom event: values of the wrong type count as missing.

#include "platform/foundation/Value.h"

#include <optional>
#include <string>
#include <vector>

namespace adnexa
{
inline std::optional<std::string> MPCustomEventString(const foundation::Dictionary& info,
                                                      const std::string& key)
{
    const auto entry = info.find(key);
    const std::string* text = entry == info.end() ? nullptr : entry->second.As<std::string>();
    return text ? std::optional<std::string>(*text) : std::nullopt;
}

// The text elements of an array entry, in order; other elements are skipped.
inline std::vector<std::string> MPCustomEventStrings(const foundation::Dictionary& info,
                                                     const std::string& key)
{
    std::vector<std::string> texts;
    const auto entry = info.find(key);
    const foundation::Array* array = entry == info.end() ? nullptr : entry->second.As<foundation::Array>();
    if (array != nullptr)
        for (const foundation::Value& element : *array)
            if (const std::string* text = element.As<std::string>())
                texts.push_back(*text);
    return texts;
}
} // namespace adnexa
