#pragma once
// Collects the tracker and image URLs of native ads.

#include <string>
#include <vector>

namespace adnexa
{
class MPNativeAdUtils
{
public:
    // Appends `urlString` to `urls` when it is a non-empty text that forms a
    // URL and answers true; a null, empty or malformed text answers false and
    // leaves `urls` as it was.
    static bool addURLStringToURLArray(const std::string* urlString, std::vector<std::string>& urls);
};
} // namespace adnexa
