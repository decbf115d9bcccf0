/*
 * Builds the library's settings from the main bundle's dictionary and matches URL hosts against a
 * configured host. Each call to Current reads the keys into a new value and caches nothing. Lists
 * pass through HostList, which trims them, while single values are taken as written.
 */
#include "publisher/AdnexaSDK/Internal/MPLibrarySettings.h"

#include "platform/foundation/InfoDictionary.h"

#include <cctype>

namespace adnexa
{
namespace
{
// The comma-separated items of the text, trimmed; empty items dropped.
std::vector<std::string> HostList(const std::string& text)
{
    std::vector<std::string> hosts;
    size_t start = 0;
    // With <=, the last turn may start at the very end, where substr gives an empty item. "a, b,"
    // gives "a", "b" and an empty item that is dropped; start is then 6, past the size of 5, and
    // the loop ends.
    while (start <= text.size())
    {
        size_t end = text.find(',', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string item = text.substr(start, end - start);
        const size_t first = item.find_first_not_of(" \t");
        // An item of blanks alone has no first character to keep, so it is dropped before the
        // length is worked out.
        if (first != std::string::npos)
            hosts.push_back(item.substr(first, item.find_last_not_of(" \t") - first + 1));
        start = end + 1;
    }
    return hosts;
}

std::string Lower(std::string text)
{
    // The cast to unsigned char is needed because tolower is undefined for negative values other
    // than EOF.
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}
} // namespace

MPLibrarySettings MPLibrarySettings::Current()
{
    const foundation::Dictionary info = foundation::GetMainBundleInfo();
    MPLibrarySettings settings;
    settings.adServerHost = foundation::GetInfoString(info, "AdnexaAdServerHost", "");
    settings.testingHost = foundation::GetInfoString(info, "AdnexaTestingHost", "");
    settings.analyticsHost = foundation::GetInfoString(info, "AdnexaAnalyticsHost", "");
    settings.statusErrorDomain = foundation::GetInfoString(info, "AdnexaStatusErrorDomain", "adnexa.com");
    settings.defaultTestAdUnitId = foundation::GetInfoString(info, "AdnexaDefaultTestAdUnitId", "");
    // Positions matter: the first store host is the web store's, the second its content host's.
    const std::string storeHosts = foundation::GetInfoString(info, "AdnexaStoreHosts", "");
    // Split before empty items are dropped, so that an empty first place stays empty: ",b" gives
    // no web host and "b" as the content host. A single HostList over the whole text would move
    // "b" into the web host's place.
    const size_t comma = storeHosts.find(',');
    const std::vector<std::string> web = HostList(storeHosts.substr(0, comma));
    const std::vector<std::string> content =
        comma == std::string::npos ? std::vector<std::string>() : HostList(storeHosts.substr(comma + 1));
    settings.storeWebHost = web.empty() ? "" : web.front();
    settings.storeContentHost = content.empty() ? "" : content.front();
    settings.mapHosts = HostList(foundation::GetInfoString(info, "AdnexaMapHosts", ""));
    settings.shareOrigin = foundation::GetInfoString(info, "AdnexaShareOrigin", "");
    settings.creativeReviewAddress = foundation::GetInfoString(info, "AdnexaCreativeReviewAddress", "");
    settings.privacyOptOutHost = foundation::GetInfoString(info, "AdnexaPrivacyOptOutHost", "");
    return settings;
}

bool MPHostEndsWith(const std::string& urlHost, const std::string& host)
{
    // The size test also keeps the subtraction below from wrapping around.
    if (host.empty() || urlHost.size() < host.size())
        return false;
    return Lower(urlHost).compare(urlHost.size() - host.size(), host.size(), Lower(host)) == 0;
}
} // namespace adnexa
