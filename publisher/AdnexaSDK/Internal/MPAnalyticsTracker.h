#pragma once
// Sends an ad's impression and click tracking requests, and any list of
// tracking URLs, as plain GET requests whose answers are ignored. Main
// thread only.

#include "platform/net/Messages.h"
#include "publisher/AdnexaSDK/Internal/MPAdConfiguration.h"

#include <memory>
#include <string>
#include <vector>

namespace adnexa
{
class MPAnalyticsTracker
{
public:
    static std::shared_ptr<MPAnalyticsTracker> tracker();

    void trackImpressionForConfiguration(const MPAdConfiguration& configuration);
    void trackClickForConfiguration(const MPAdConfiguration& configuration);
    // In order, without logging.
    void sendTrackingRequestForURLs(const std::vector<std::string>& urls);
    static net::Request requestForURL(const std::string& url);
};
} // namespace adnexa
