// The ad library's query-string readers on arbitrary text: nothing they give
// back is longer than what they read, every decoded value is UTF-8 that
// encodes and decodes back to itself.
#include "FuzzEntry.h"

#include "publisher/AdnexaSDK/Internal/MPGeometryAndResources.h"
#include "publisher/AdnexaSDK/Internal/MPURLAdditions.h"

#include <cstdlib>
#include <string>

int fuzz::TestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string url = "adnexa://close?" + text;
    for (const auto& [key, value] : adnexa::mp_queryAsDictionary(url))
    {
        if (key.size() + value.size() > size)
            std::abort();
        if (adnexa::mp_URLDecodedString(adnexa::mp_URLEncodedString(value)) != value)
            std::abort();
        for (const std::string& each : adnexa::mp_queryParametersForKey(url, key))
        {
            if (each.empty() || each.size() > size)
                std::abort();
        }
    }
    for (const auto& [key, value] : adnexa::MPParseQueryString(text))
    {
        if (key.size() > size || value.size() > size)
            std::abort();
    }
    adnexa::mp_adnexaHostCommand(text);
    return 0;
}
