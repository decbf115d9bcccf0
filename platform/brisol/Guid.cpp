/*
 * Makes random 128-bit identifiers and writes them as text. NewGuid fills the fields with kernel
 * random bytes and then stamps the version and variant bits over them. ToString prints the fields
 * in order, and ToText wraps it for scripts, using the default format.
 */
#include "platform/brisol/Guid.h"

#include "platform/brisol/Exception.h"

#include <cstring>
#include <sys/random.h>

namespace brisol
{

BRISOL_REGISTER(Guid, kCoreLibraryImageName, "System")
void Guid::Bind(ClassBuilder<Guid>& c)
{
    c.Field("_a", &Guid::a, kFieldPrivate);
    c.Field("_b", &Guid::b, kFieldPrivate);
    c.Field("_c", &Guid::c, kFieldPrivate);
    c.Method<&Guid::NewGuid>("NewGuid");
    c.Method<&Guid::ToText>("ToString");
}

namespace
{
void FillRandom(uint8_t* bytes, size_t count)
{
    // getrandom may deliver less than was asked for, so each pass requests only the bytes still
    // missing. A result of zero or less leaves the count as it was.
    size_t filled = 0;
    while (filled < count)
    {
        const ssize_t got = getrandom(bytes + filled, count - filled, 0);
        // Only a signal can interrupt a request this small; ask again.
        if (got > 0)
            filled += static_cast<size_t>(got);
    }
}

// Goes from the highest digit down, which keeps leading zeros: 0x1f with 4 digits starts at shift
// 12 and gives "001f".
void AppendHex(std::string& text, uint64_t value, int digits)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4)
        text += kDigits[(value >> shift) & 15];
}
} // namespace

Guid Guid::NewGuid()
{
    uint8_t bytes[16];
    FillRandom(bytes, sizeof bytes);
    Guid guid{};
    std::memcpy(&guid.a, bytes, 4);
    std::memcpy(&guid.b, bytes + 4, 2);
    std::memcpy(&guid.c, bytes + 6, 2);
    std::memcpy(guid.d, bytes + 8, 8);
    // Version 4 (random) in the third group, variant 10 in the fourth.
    guid.c = static_cast<uint16_t>((guid.c & 0x0FFF) | 0x4000);
    guid.d[0] = static_cast<uint8_t>((guid.d[0] & 0x3F) | 0x80);
    return guid;
}

std::string Guid::ToString(const std::string& format) const
{
    // The brace and parenthesis forms count as hyphenated, since they only wrap the "D" text. An
    // empty format is treated as "D".
    const bool hyphens = format.empty() || format == "D" || format == "d" || format == "B" || format == "b" ||
                         format == "P" || format == "p";
    if (!hyphens && format != "N" && format != "n")
        Raise<FormatException>(
            "Format String can be only \"D\", \"d\", \"N\", \"n\", \"P\", \"p\", \"B\" or \"b\".");
    std::string text;
    AppendHex(text, a, 8);
    if (hyphens)
        text += '-';
    AppendHex(text, b, 4);
    if (hyphens)
        text += '-';
    AppendHex(text, c, 4);
    if (hyphens)
        text += '-';
    AppendHex(text, d[0], 2);
    AppendHex(text, d[1], 2);
    if (hyphens)
        text += '-';
    // Bytes 0 and 1 made up the fourth group; the remaining six give the 12 digits of the fifth.
    for (int index = 2; index < 8; ++index)
        AppendHex(text, d[index], 2);
    if (format == "B" || format == "b")
        return "{" + text + "}";
    if (format == "P" || format == "p")
        return "(" + text + ")";
    return text;
}

Ref<String> Guid::ToText() const
{
    const std::string text = ToString();
    return NewStringFromUTF8(text.data(), text.size());
}

} // namespace brisol
