/*
 * Stateless helpers that turn a line into words and a word into a number or its lower-case form;
 * failure shows as an empty optional or an empty string, not as an exception of their own.
 */
#include "game/hud/GameDebugCommandWords.h"

#include "platform/brisol/String.h"
#include "platform/brisol/StringFunctions.h"

#include <charconv>

namespace Game::DebugCommandWords
{
// "a  b" gives "a", "" and "b", and an empty line gives one empty word, so the result is never
// empty.
std::vector<std::string> Split(std::string_view line)
{
    std::vector<std::string> words;
    size_t start = 0;
    for (;;)
    {
        const size_t space = line.find(' ', start);
        words.emplace_back(line.substr(start, space == std::string_view::npos ? std::string_view::npos : space - start));
        if (space == std::string_view::npos)
            return words;
        start = space + 1;
    }
}

std::string LowerInvariant(const std::string& text)
{
    const brisol::Ref<brisol::String> source = brisol::NewStringFromUTF8(text.data(), text.size());
    return brisol::ToLowerInvariant(source.Get())->ToUTF8();
}

// from_chars must consume the whole word: "-5" is read, while "5 " and "2147483648", one past the
// largest int32_t, give nothing.
std::optional<int32_t> ParseInt(std::string_view text)
{
    int32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end || text.empty())
        return std::nullopt;
    return value;
}

std::optional<float> ParseFloat(std::string_view text)
{
    float value = 0.0f;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end || text.empty())
        return std::nullopt;
    return value;
}

std::string WordAt(const std::vector<std::string>& words, size_t k)
{
    return k < words.size() ? words[k] : std::string();
}
} // namespace Game::DebugCommandWords
