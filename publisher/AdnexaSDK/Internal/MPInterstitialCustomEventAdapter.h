#pragma once
// The interstitial adapter that hosts a custom event: it makes the class the
// configuration names, hands it the server's data, shows it when asked and
// turns its callbacks into the manager's. The impression and the first tap
// are reported to the ad server once per adapter unless the event counts
// them itself.

#include "publisher/AdnexaSDK/Internal/MPBaseInterstitialAdapter.h"
#include "publisher/AdnexaSDK/MPInterstitialCustomEvent.h"

namespace adnexa
{
class MPInterstitialCustomEventAdapter : public MPBaseInterstitialAdapter,
                                         public MPPrivateInterstitialCustomEventDelegate
{
public:
    static std::shared_ptr<MPInterstitialCustomEventAdapter>
    initWithDelegate(std::weak_ptr<MPInterstitialAdapterDelegate> delegate);
    ~MPInterstitialCustomEventAdapter() override;

    void getAdWithConfiguration(const std::shared_ptr<const MPAdConfiguration>& configuration) override;
    void showInterstitialFromViewController(const std::shared_ptr<foundation::ViewController>& controller) override;
    void dismissInterstitialAnimated(bool animated) override;
    void unregisterDelegate() override;

    const std::shared_ptr<MPInterstitialCustomEvent>& interstitialCustomEvent() const
    {
        return m_InterstitialCustomEvent;
    }

    // MPPrivateInterstitialCustomEventDelegate
    std::optional<foundation::Location> location() override;
    void interstitialCustomEventDidLoadAd(MPInterstitialCustomEvent& event,
                                          const std::shared_ptr<const void>& ad) override;
    void interstitialCustomEventDidFailToLoadAdWithError(MPInterstitialCustomEvent& event,
                                                         const std::optional<ErrorValue>& error) override;
    void interstitialCustomEventDidExpire(MPInterstitialCustomEvent& event) override;
    void interstitialCustomEventWillAppear(MPInterstitialCustomEvent& event) override;
    void interstitialCustomEventDidAppear(MPInterstitialCustomEvent& event) override;
    void interstitialCustomEventWillDisappear(MPInterstitialCustomEvent& event) override;
    void interstitialCustomEventDidDisappear(MPInterstitialCustomEvent& event) override;
    void interstitialCustomEventDidReceiveTapEvent(MPInterstitialCustomEvent& event) override;
    void interstitialCustomEventWillLeaveApplication(MPInterstitialCustomEvent& event) override;
    void interstitialCustomEventDidReceiveCustomDeeplinkTapEvent(MPInterstitialCustomEvent& event,
                                                                 const std::string& path) override;
    void trackImpression() override { MPBaseInterstitialAdapter::trackImpression(); }
    void trackClick() override { MPBaseInterstitialAdapter::trackClick(); }
    std::string adUnitId() override;
    std::shared_ptr<const MPAdConfiguration> configuration() override { return m_Configuration; }
    std::shared_ptr<MPInterstitialAdControllerDelegate> interstitialDelegate() override;

private:
    using MPBaseInterstitialAdapter::MPBaseInterstitialAdapter;
    // Cuts the custom event loose; it stays alive to the end of the turn.
    void releaseCustomEvent();
    bool countsAutomatically() const;

    std::shared_ptr<MPInterstitialCustomEvent> m_InterstitialCustomEvent;
    bool m_HasTrackedImpression = false;
    bool m_HasTrackedClick = false;
};
} // namespace adnexa
