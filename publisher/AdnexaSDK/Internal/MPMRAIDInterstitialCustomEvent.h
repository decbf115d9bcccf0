#pragma once
// The ad server's own MRAID interstitials ("mraid"): the creative runs in the
// library's MRAID interstitial view controller, whose own close button stays
// hidden because the creative's close region closes it. Its adapter counts
// the impression and the click. Found by name
// ("MPMRAIDInterstitialCustomEvent").

#include "publisher/AdnexaSDK/Internal/MPInterstitialViewControllerCustomEvent.h"

namespace adnexa
{
class MPMRAIDInterstitialCustomEvent : public MPInterstitialViewControllerCustomEvent
{
public:
    MPMRAIDInterstitialCustomEvent()
        : MPInterstitialViewControllerCustomEvent("Adnexa MRAID interstitial", "Adnexa MRAID interstitial")
    {
    }

    void requestInterstitialWithCustomEventInfo(const foundation::Dictionary& info) override;
};
} // namespace adnexa
