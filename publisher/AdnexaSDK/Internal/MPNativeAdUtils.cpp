/*
 * Filters one URL text at a time; the null test comes first because the URL check needs a real
 * string.
 */
#include "publisher/AdnexaSDK/Internal/MPNativeAdUtils.h"

#include "publisher/AdnexaSDK/Internal/MPGeometryAndResources.h"

namespace adnexa
{
bool MPNativeAdUtils::addURLStringToURLArray(const std::string* urlString, std::vector<std::string>& urls)
{
    if (urlString == nullptr || !MPIsURLText(*urlString))
        return false;
    urls.push_back(*urlString);
    return true;
}
} // namespace adnexa
