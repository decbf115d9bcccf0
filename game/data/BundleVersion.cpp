/*
 * Reads the running application's version text from the main bundle's Info dictionary and splits
 * dotted version text into int32 numbers.
 */
#include "game/data/BundleVersion.h"

#include "platform/foundation/InfoDictionary.h"

#include <algorithm>
#include <charconv>

namespace Game
{
std::string GetBundleVersion()
{
    return foundation::GetInfoString(foundation::GetMainBundleInfo(), "CFBundleVersion", "");
}

std::optional<std::vector<int32_t>> VersionParts(const std::string& text)
{
    std::vector<int32_t> parts;
    size_t start = 0;
    while (true)
    {
        const size_t end = std::min(text.find('.', start), text.size());
        int32_t part = 0;
        const char* first = text.data() + start;
        const char* last = text.data() + end;
        const auto [stop, error] = std::from_chars(first, last, part);
        // An empty part, a stray character or an int32 overflow voids the whole text: "1.2.3"
        // gives 1, 2, 3, but "1..2" gives none.
        if (first == last || error != std::errc() || stop != last)
            return std::nullopt;
        parts.push_back(part);
        if (end == text.size())
            return parts;
        start = end + 1;
    }
}
} // namespace Game
