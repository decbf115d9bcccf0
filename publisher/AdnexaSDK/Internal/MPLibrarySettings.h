#pragma once
// Where the ad library talks to, as the application's build states it in the
// main bundle's Info.txt. Every host is empty unless set, and a request to an
// empty host fails at once.
//   AdnexaAdServerHost      the ad server, "host" or "host:port"
//   AdnexaTestingHost       the ad server's testing host
//   AdnexaAnalyticsHost     where sampled ad events are uploaded
//   AdnexaStatusErrorDomain the domain of the errors that carry the ad
//                           server's HTTP status ("adnexa.com" unless set)
//   AdnexaDefaultTestAdUnitId the ad unit of a banner made without one
//   AdnexaStoreHosts        the app store's web host, then its older content
//                           host, comma separated: URLs on them (or their
//                           subdomains) name store items
//   AdnexaMapHosts          the web map hosts, comma separated: http and https
//                           URLs on them open in the map application
//   AdnexaShareOrigin       the short-message service's web host, where a
//                           shared post's page is
//   AdnexaCreativeReviewAddress the mail address creative reports go to
//   AdnexaPrivacyOptOutHost the ad network's web host whose "/optout" page
//                           the privacy icon of native ads opens
// An empty host names nothing: no URL is on it.

#include <string>
#include <vector>

namespace adnexa
{
struct MPLibrarySettings
{
    std::string adServerHost;
    std::string testingHost;
    std::string analyticsHost;
    std::string statusErrorDomain;
    std::string defaultTestAdUnitId;
    std::string storeWebHost;
    std::string storeContentHost;
    std::vector<std::string> mapHosts;
    std::string shareOrigin;
    std::string creativeReviewAddress;
    std::string privacyOptOutHost;

    // Read from the current main bundle's Info.txt on each call.
    static MPLibrarySettings Current();
};

// Whether the URL's host is `host` or ends with it (letter case aside); never
// for an empty host.
bool MPHostEndsWith(const std::string& urlHost, const std::string& host);
} // namespace adnexa
