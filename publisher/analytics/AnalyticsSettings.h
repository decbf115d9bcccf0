#pragma once
// The analytics library's settings, from the main bundle's Info.txt; every
// one is empty unless the build names it, and none is ever logged:
//   PublisherApiHost             the publisher's API host ("host" or
//                                "host:port"): the default endpoint is
//                                https://<host>/pelta/bi/v1; empty sends nothing
//   AnalyticsNotificationHost    the device-token service's host (plain HTTP)
//   AnalyticsClientIdentifier    the library's client id and secret, sent in
//   AnalyticsClientSecret        "Authorization: FD <id>:<secret>"
//   AnalyticsIdentifierKey       the identifier key, 32 hexadecimal digits

#include <string>

namespace analytics
{
struct AnalyticsSettings
{
    std::string apiHost;
    std::string notificationHost;
    std::string clientIdentifier;
    std::string clientSecret;
    std::string identifierKey;
};

// Read from the current main bundle at every call.
AnalyticsSettings GetAnalyticsSettings();
} // namespace analytics
