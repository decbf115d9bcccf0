/*
 * Rewrites engine text in one pass: a high surrogate directly followed by a low one becomes a
 * four-byte sequence, a surrogate without its partner becomes U+FFFD, and other bytes are copied
 * as they are for the closing WellFormedUtf8 call to judge.
 */
#include "platform/webview/ScriptText.h"

#include "platform/foundation/WellFormedUtf8.h"

#include <cstdint>

namespace webview
{
namespace
{
// The surrogate written at `at` as three bytes (ED A0..BF 80..BF), or 0.
uint32_t SurrogateAt(std::string_view text, size_t at)
{
    // Needs `at` within the text, or the unsigned subtraction wraps; the look at `at + 3` keeps
    // this because the first surrogate already took three bytes.
    if (text.size() - at < 3)
        return 0;
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[at + i]); };
    if (byte(0) != 0xED || byte(1) < 0xA0 || byte(1) > 0xBF || (byte(2) & 0xC0) != 0x80)
        return 0;
    return 0xD000u | (uint32_t{byte(1)} & 0x3F) << 6 | (byte(2) & 0x3F);
}

void AppendFourByteSequence(std::string& out, uint32_t codePoint)
{
    out += static_cast<char>(0xF0 | codePoint >> 18);
    out += static_cast<char>(0x80 | (codePoint >> 12 & 0x3F));
    out += static_cast<char>(0x80 | (codePoint >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
}
} // namespace

std::string ScriptTextToUtf8(std::string_view text)
{
    std::string joined;
    joined.reserve(text.size());
    for (size_t at = 0; at < text.size();)
    {
        const uint32_t high = SurrogateAt(text, at);
        const uint32_t low = high >= 0xD800 && high < 0xDC00 ? SurrogateAt(text, at + 3) : 0;
        if (low >= 0xDC00)
        {
            // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600, written F0 9F 98 80.
            AppendFourByteSequence(joined, 0x10000 + ((high - 0xD800) << 10) + (low - 0xDC00));
            at += 6;
        }
        else if (high != 0)
        {
            joined += "\xEF\xBF\xBD";
            at += 3;
        }
        else
            joined += text[at++];
    }
    return foundation::WellFormedUtf8(joined);
}
} // namespace webview
