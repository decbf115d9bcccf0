#pragma once
// Interstitials of the kid-safe ad network, through its SDK
// (platform/sdk/kidsafeads): loaded for the placement of the custom data,
// presented over the given controller and played once on screen. A failure
// to show is reported as a failed load. With the network's gate on (the
// default) a click reports the tap at once and that the app will be left
// only after the gate is passed.

#include "platform/sdk/kidsafeads/KidSafeAds.h"
#include "publisher/AdnexaSDK/CustomEvents/SuperAwesomeCustomData.h"
#include "publisher/AdnexaSDK/MPInterstitialCustomEvent.h"

#include <memory>

namespace adnexa
{
class SuperAwesomeInterstitialCustomEvent
    : public MPInterstitialCustomEvent,
      public kidsafeads::LoaderDelegate,
      public kidsafeads::AdDelegate,
      public std::enable_shared_from_this<SuperAwesomeInterstitialCustomEvent>
{
public:
    void requestInterstitialWithCustomEventInfo(const foundation::Dictionary& info) override;
    void
    showInterstitialFromRootViewController(const std::shared_ptr<foundation::ViewController>& root) override;

    bool shouldLockOrientation() const { return m_ShouldLockOrientation; }
    unsigned lockOrientation() const { return m_LockOrientation; }
    const std::shared_ptr<kidsafeads::InterstitialAd>& interstitial() const { return m_Interstitial; }

    // kidsafeads::LoaderDelegate
    void DidLoadAd(const kidsafeads::AdData& ad) override;
    void DidFailToLoadAd(int placementId) override;
    // kidsafeads::AdDelegate
    void AdWasShown(int placementId) override;
    void AdFailedToShow(int placementId) override;
    void AdWasClicked(int placementId) override;
    void AdWasClosed(int placementId) override;
    void AdHasIncorrectPlacement(int placementId) override;
    void GateWasCanceled(int) override {}
    void GateWasPassed(int placementId) override;
    void GateWasFailed(int) override {}

private:
    void reportWillLeave();
    template <typename Report>
    void tellAdapter(Report report)
    {
        if (const std::shared_ptr<MPInterstitialCustomEventDelegate> adapter = delegate.lock())
            report(*adapter);
    }

    SuperAwesomeCustomData m_Data;
    bool m_ShouldLockOrientation = false;
    unsigned m_LockOrientation = 0;
    std::shared_ptr<kidsafeads::Loader> m_Loader;
    std::shared_ptr<kidsafeads::InterstitialAd> m_Interstitial;
};
} // namespace adnexa
