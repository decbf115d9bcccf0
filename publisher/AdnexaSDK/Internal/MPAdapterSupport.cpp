/*
 * Accepts a null configuration throughout: the time-out falls back to the caller's default and the
 * two reports do nothing.
 */
#include "publisher/AdnexaSDK/Internal/MPAdapterSupport.h"

#include "publisher/AdnexaSDK/Internal/MPAnalyticsTracker.h"
#include "publisher/AdnexaSDK/Internal/MPCoreInstanceProvider.h"

namespace adnexa
{
double MPAdapterTimeoutInterval(const MPAdConfiguration* configuration, double defaultInterval)
{
    // A negative interval stands for no server value: -1 with a default of 10 gives 10, while 0
    // stays 0 and is not replaced by the default.
    return configuration && configuration->adTimeoutInterval >= 0 ? configuration->adTimeoutInterval
                                                                  : defaultInterval;
}

void MPTrackImpressionForConfiguration(const MPAdConfiguration* configuration)
{
    if (configuration)
        MPCoreInstanceProvider::sharedProvider().sharedMPAnalyticsTracker()->trackImpressionForConfiguration(
            *configuration);
}

void MPTrackClickForConfiguration(const MPAdConfiguration* configuration)
{
    if (configuration)
        MPCoreInstanceProvider::sharedProvider().sharedMPAnalyticsTracker()->trackClickForConfiguration(
            *configuration);
}
} // namespace adnexa
