/*
 * Reads a text file line by line into a map from name to kind, trimming both sides, and gives up
 * on the whole file at the first malformed line.
 */
#include "platform/sdk/adcatalogue/AdCatalogue.h"

#include <fstream>
#include <string_view>

namespace adcatalogue
{
namespace
{
std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}
} // namespace

std::optional<Catalogue> ReadCatalogue(const std::string& path)
{
    std::ifstream file(path);
    if (!file)
        return std::nullopt;
    Catalogue read;
    for (std::string line; std::getline(file, line);)
    {
        // Without a "#", find returns npos and substr keeps the whole line.
        const std::string_view text = Trimmed(std::string_view(line).substr(0, line.find('#')));
        if (text.empty())
            continue;
        // For example, "a=b = video" gives the name "a=b" and the kind "video".
        const size_t equals = text.rfind('=');
        if (equals == std::string_view::npos)
            return std::nullopt;
        const std::string_view name = Trimmed(text.substr(0, equals));
        const std::string_view kind = Trimmed(text.substr(equals + 1));
        if (name.empty() || kind.empty())
            return std::nullopt;
        // A repeated name keeps the kind of its last line.
        read[std::string(name)] = std::string(kind);
    }
    return read;
}
} // namespace adcatalogue
