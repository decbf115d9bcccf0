#pragma once
// Interstitials of the kid-safe ad network, through its SDK
// (platform/sdk/kidsafeads): loaded for the placement of the custom data,
// presented over the given controller and played once on screen. A failure
// to show is reported as a failed load. With the network's gate on (the
// default) a click reports the tap at once and that the app will be left
// only after the gate is passed.

#include "publisher/AdnexaSDK/CustomEvents/SuperAwesomeFullScreenCustomEvent.h"
#include "publisher/AdnexaSDK/MPInterstitialCustomEvent.h"

#include <memory>

namespace adnexa
{
class SuperAwesomeInterstitialCustomEvent : public MPInterstitialCustomEvent,
                                            public SuperAwesomeFullScreenCustomEvent
{
public:
    SuperAwesomeInterstitialCustomEvent() : SuperAwesomeFullScreenCustomEvent("Interstitial Ad", 0) {}

    void requestInterstitialWithCustomEventInfo(const foundation::Dictionary& info) override
    {
        startLoad(info);
    }
    void
    showInterstitialFromRootViewController(const std::shared_ptr<foundation::ViewController>& root) override;

    const std::shared_ptr<kidsafeads::InterstitialAd>& interstitial() const { return m_Interstitial; }

    // kidsafeads::LoaderDelegate
    void DidLoadAd(const kidsafeads::AdData& ad) override;
    // kidsafeads::AdDelegate
    void AdWasShown(int placementId) override;
    void GateWasCanceled(int) override {}
    void GateWasPassed(int) override { reportWillLeave(); }
    void GateWasFailed(int) override {}

private:
    kidsafeads::FullScreenAd* fullScreenAd() override { return m_Interstitial.get(); }
    void reportFailedToLoad(const ErrorValue& error) override;
    // As a failed load: an interstitial has no failure to play.
    void reportFailedToShow(const ErrorValue& error) override { reportFailedToLoad(error); }
    void reportTap() override;
    void reportWillLeave() override;
    void reportClosed() override;
    void releaseAd() override { m_Interstitial.reset(); }
    template <typename Report>
    void tellAdapter(Report report)
    {
        if (const std::shared_ptr<MPInterstitialCustomEventDelegate> adapter = delegate.lock())
            report(*adapter);
    }

    std::shared_ptr<kidsafeads::InterstitialAd> m_Interstitial;
};
} // namespace adnexa
