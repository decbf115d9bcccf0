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

#include <string>

namespace adnexa
{
struct MPLibrarySettings
{
    std::string adServerHost;
    std::string testingHost;
    std::string analyticsHost;
    std::string statusErrorDomain;
    std::string defaultTestAdUnitId;

    // Read from the current main bundle's Info.txt on each call.
    static MPLibrarySettings Current();
};
} // namespace adnexa
