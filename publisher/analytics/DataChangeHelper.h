#pragma once
// Turns device identifiers into the texts the analytics service reads in
// "m_token", "ios_vendor_id" and "ios_advertising_id": the UTF-8 bytes,
// zero-filled to whole 16-byte blocks, enciphered with AES-128 in ECB mode
// (no padding block added) under the identifier key, as lower-case
// hexadecimal. The key is the setting "AnalyticsIdentifierKey" (32
// hexadecimal digits); without a valid one identifiers are not sent.
//
// It also has general helpers, which the event path does not use: AES-256 in
// CBC mode with PKCS#7 padding, the key copied into 32 zero bytes (longer
// keys cut), the initialisation vector the first 16 bytes given or zeros.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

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

    // Nothing, after a log line, when the cipher fails (a wrong key's padding).
    static std::optional<std::vector<uint8_t>> changeData(const std::vector<uint8_t>& data,
                                                          const std::vector<uint8_t>& key,
                                                          const std::optional<std::vector<uint8_t>>& iv);
    static std::optional<std::vector<uint8_t>> revertData(const std::vector<uint8_t>& data,
                                                          const std::vector<uint8_t>& key,
                                                          const std::optional<std::vector<uint8_t>>& iv);
    // The text's UTF-8 bytes enciphered under the key text's, as Base64.
    static std::optional<std::string> changeBase64String(const std::string& text, const std::string& key);
    static std::optional<std::string> revertBase64String(const std::string& base64, const std::string& key);
};
} // namespace analytics
