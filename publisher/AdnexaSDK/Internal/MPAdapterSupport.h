#pragma once
// What the banner and interstitial adapters share: the load time-out's
// interval and the impression and click reports to the ad server.

#include "publisher/AdnexaSDK/Internal/MPAdConfiguration.h"

namespace adnexa
{
// The server's time-out when it gave one (0 or more), else the format's
// default; 0 means no time-out.
double MPAdapterTimeoutInterval(const MPAdConfiguration* configuration, double defaultInterval);
// A GET of the configuration's impression or click tracking URL, if any.
void MPTrackImpressionForConfiguration(const MPAdConfiguration* configuration);
void MPTrackClickForConfiguration(const MPAdConfiguration* configuration);
} // namespace adnexa
