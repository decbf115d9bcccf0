/*
 * Builds tracking requests through the shared instance provider and starts them without a
 * callback, so neither success nor failure reaches the caller. The tracker itself holds no state.
 */
#include "publisher/AdnexaSDK/Internal/MPAnalyticsTracker.h"

#include "platform/net/LoopConnection.h"
#include "publisher/AdnexaSDK/Internal/MPCoreInstanceProvider.h"
#include "publisher/AdnexaSDK/Internal/MPLogging.h"

namespace adnexa
{
namespace
{
// An absent URL sends nothing; the two configuration methods rely on this, as they log "(null)"
// and call here all the same.
void Send(const std::optional<std::string>& url)
{
    if (url)
        net::LoopConnection::Start(MPAnalyticsTracker::requestForURL(*url), nullptr);
}
} // namespace

std::shared_ptr<MPAnalyticsTracker> MPAnalyticsTracker::tracker()
{
    return std::make_shared<MPAnalyticsTracker>();
}

void MPAnalyticsTracker::trackImpressionForConfiguration(const MPAdConfiguration& configuration)
{
    MPLogDebugFormat("Tracking impression: %@", configuration.impressionTrackingURL.value_or("(null)"));
    Send(configuration.impressionTrackingURL);
}

void MPAnalyticsTracker::trackClickForConfiguration(const MPAdConfiguration& configuration)
{
    MPLogDebugFormat("Tracking click: %@", configuration.clickTrackingURL.value_or("(null)"));
    Send(configuration.clickTrackingURL);
}

// Duplicates are not removed: a URL listed twice is requested twice.
void MPAnalyticsTracker::sendTrackingRequestForURLs(const std::vector<std::string>& urls)
{
    for (const std::string& url : urls)
        Send(url);
}

net::Request MPAnalyticsTracker::requestForURL(const std::string& url)
{
    return MPCoreInstanceProvider::sharedProvider().buildConfiguredURLRequestWithURL(url);
}
} // namespace adnexa
