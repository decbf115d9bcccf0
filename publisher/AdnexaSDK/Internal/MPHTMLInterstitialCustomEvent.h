#pragma once
// The ad server's own HTML interstitials ("html"): the creative runs in the
// library's HTML interstitial view controller, in the orientation the ad
// asks for. It counts its impression itself, once, when the ad has appeared;
// clicks leave through the ad's click-tracking URL and are not counted here.
// Found by name ("MPHTMLInterstitialCustomEvent").

#include "publisher/AdnexaSDK/Internal/MPInterstitialViewControllerCustomEvent.h"

namespace adnexa
{
class MPHTMLInterstitialCustomEvent : public MPInterstitialViewControllerCustomEvent
{
public:
    MPHTMLInterstitialCustomEvent()
        : MPInterstitialViewControllerCustomEvent("Adnexa HTML interstitial", "Adnexa: HTML interstitial")
    {
    }

    void requestInterstitialWithCustomEventInfo(const foundation::Dictionary& info) override;
    bool enableAutomaticImpressionAndClickTracking() override { return false; }
    bool trackedImpression() const { return m_TrackedImpression; }

    void interstitialDidAppear(MPInterstitialViewController& interstitial) override;

private:
    bool m_TrackedImpression = false;
};
} // namespace adnexa
