/*
 * Decodes one sequence at a time from its lead byte; the check and the repair both walk the text
 * by the resulting lengths, where 0 marks a byte that starts nothing valid.
 */
#include "platform/foundation/WellFormedUtf8.h"

namespace foundation
{
// `position` must lie below text.size(): the lead byte is read unchecked, and the remaining-length
// subtraction would wrap.
size_t Utf8SequenceLength(std::string_view text, size_t position)
{
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[position + i]); };
    const unsigned char lead = byte(0);
    size_t length = 0;
    unsigned code = 0;
    if (lead < 0x80)
        return 1;
    // C0 and C1 could start only overlong forms, and F5 upwards would exceed U+10FFFF.
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2, code = lead & 0x1F;
    else if (lead >= 0xE0 && lead <= 0xEF)
        length = 3, code = lead & 0x0F;
    else if (lead >= 0xF0 && lead <= 0xF4)
        length = 4, code = lead & 0x07;
    else
        return 0;
    if (text.size() - position < length)
        return 0;
    for (size_t i = 1; i < length; ++i)
    {
        if ((byte(i) & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (byte(i) & 0x3F);
    }
    // E0 80 80 decodes to 0, so it is overlong; ED A0 80 gives 0xD800, a surrogate.
    const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
    const bool surrogate = code >= 0xD800 && code < 0xE000;
    return overlong || surrogate || code > 0x10FFFF ? 0 : length;
}

bool IsWellFormedUtf8(std::string_view text)
{
    for (size_t position = 0; position < text.size();)
    {
        const size_t length = Utf8SequenceLength(text, position);
        if (length == 0)
            return false;
        position += length;
    }
    return true;
}

std::string WellFormedUtf8(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t position = 0; position < text.size();)
    {
        const size_t length = Utf8SequenceLength(text, position);
        if (length == 0)
        {
            out += "\xEF\xBF\xBD";
            // Stepping a single byte keeps what follows: E2 82 41 becomes two replacements, then
            // A.
            ++position;
            continue;
        }
        out.append(text, position, length);
        position += length;
    }
    return out;
}
} // namespace foundation
