#pragma once
// Turns device identifiers into the texts the analytics service reads in
// "m_token", "ios_vendor_id" and "ios_advertising_id": the UTF-8 bytes,
// zero-filled to whole 16-byte blocks, enciphered with AES-128 in ECB mode
// (no padding block added) under the identifier key, as lower-case
// hexadecimal. The key is the setting "AnalyticsIdentifierKey" (32
// hexadecimal digits); without a valid one identifiers are not sent.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace analytics
{
using IdentifierKey = std::array<uint8_t, 16>;

class DataChangeHelper
{
public:
    // Nothing for no text or no key.
    static std::optional<std::string> VKAChange(const std::optional<std::string>& text);
    static std::optional<std::string> VKAChange(const std::optional<std::string>& text, const IdentifierKey& key);
    // The key of the settings.
    static std::optional<IdentifierKey> identifierKey();
    // 32 hexadecimal digits, else nothing.
    static std::optional<IdentifierKey> parseIdentifierKey(const std::string& hexadecimal);
};
} // namespace analytics
