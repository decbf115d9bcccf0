/*
 * Splits the line once, at construction, and then serves its words by position from the stored
 * array. The number parsers are static and accept a result of Word directly: a null word, a
 * non-ASCII word and a malformed number all come back as an empty optional, so callers need a
 * single check.
 */
#include "game/hud/DebugConsoleLine.h"

#include "platform/brisol/StringFunctions.h"

#include <charconv>
#include <system_error>

namespace Game
{
namespace
{
// The word as ASCII, or nothing when it holds anything else: no number has
// other characters, and this keeps a lone surrogate from reaching the parser.
std::optional<std::string> Ascii(const brisol::String* word)
{
    if (word == nullptr)
        return std::nullopt;
    std::string text;
    text.reserve(static_cast<size_t>(word->GetLength()));
    for (int32_t i = 0; i < word->GetLength(); ++i)
    {
        const char16_t unit = word->GetChars()[i];
        if (unit > 0x7F)
            return std::nullopt;
        text.push_back(static_cast<char>(unit));
    }
    return text;
}

// The number must fill the word: "12" gives 12, while "12x" stops early and gives nothing. So do
// "+5", as from_chars takes no plus sign, and a value outside the range of T.
template <typename T>
std::optional<T> ParseWhole(const brisol::String* word)
{
    const std::optional<std::string> text = Ascii(word);
    if (!text || text->empty())
        return std::nullopt;
    T value{};
    const char* end = text->data() + text->size();
    const auto [stop, error] = std::from_chars(text->data(), end, value);
    if (error != std::errc() || stop != end)
        return std::nullopt;
    return value;
}
} // namespace

// Trimming first keeps leading spaces from pushing the command's name off position 0.
DebugConsoleLine::DebugConsoleLine(const brisol::String* line)
    : m_Parts(brisol::Split(brisol::Trim(line).Get(), {u' '}))
{
}

brisol::Ref<brisol::String> DebugConsoleLine::Word(size_t index) const
{
    if (index >= Count())
        return nullptr;
    return brisol::RefCast<brisol::String>(m_Parts->GetObject(index));
}

brisol::Ref<brisol::String> DebugConsoleLine::Name() const
{
    return brisol::ToLowerInvariant(Word(0).Get());
}

std::optional<int32_t> DebugConsoleLine::ParseInt(const brisol::String* word)
{
    return ParseWhole<int32_t>(word);
}

std::optional<float> DebugConsoleLine::ParseFloat(const brisol::String* word)
{
    return ParseWhole<float>(word);
}

std::string DebugConsoleLine::Utf8(const brisol::String* word)
{
    return brisol::StringToUTF8(word);
}
} // namespace Game
