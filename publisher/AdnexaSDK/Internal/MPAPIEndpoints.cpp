/*
 * Builds ad server addresses from a process-wide scheme flag, atomic so that threads may set and
 * read it freely, and from library settings fetched anew on each call.
 */
#include "publisher/AdnexaSDK/Internal/MPAPIEndpoints.h"

#include "publisher/AdnexaSDK/Internal/MPLibrarySettings.h"

#include <atomic>

namespace adnexa
{
namespace
{
std::atomic<bool> g_UsesHTTPS{true};
}

void MPAPIEndpoints::setUsesHTTPS(bool usesHTTPS)
{
    g_UsesHTTPS = usesHTTPS;
}

std::string MPAPIEndpoints::baseURLScheme()
{
    return g_UsesHTTPS ? "https://" : "http://";
}

std::string MPAPIEndpoints::baseURLStringWithPath(const std::string& path, bool testing)
{
    const MPLibrarySettings settings = MPLibrarySettings::Current();
    // Nothing is put between host and path, so the path must bring its own leading slash.
    return baseURLScheme() + (testing ? settings.testingHost : settings.adServerHost) + path;
}

std::string MPAPIEndpoints::baseURL()
{
    return "http://" + MPLibrarySettings::Current().adServerHost;
}
} // namespace adnexa
