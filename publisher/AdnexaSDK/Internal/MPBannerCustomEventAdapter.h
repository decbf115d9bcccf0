#pragma once
// The banner adapter that hosts a custom event: it makes the class the
// configuration names, hands it the server's data and turns its callbacks
// into the manager's. The impression and the first click are reported to the
// ad server once per adapter unless the event counts them itself.

#include "publisher/AdnexaSDK/Internal/MPBaseBannerAdapter.h"
#include "publisher/AdnexaSDK/MPBannerCustomEvent.h"

namespace adnexa
{
class MPBannerCustomEventAdapter : public MPBaseBannerAdapter, public MPPrivateBannerCustomEventDelegate
{
public:
    static std::shared_ptr<MPBannerCustomEventAdapter> initWithDelegate(std::weak_ptr<MPBannerAdapterDelegate> delegate);
    ~MPBannerCustomEventAdapter() override;

    void getAdWithConfiguration(const std::shared_ptr<const MPAdConfiguration>& configuration,
                                MPSize containerSize) override;
    void unregisterDelegate() override;
    void rotateToOrientation(int orientation) override;
    void didDisplayAd() override;
    void trackClickOnce();

    const std::shared_ptr<MPBannerCustomEvent>& bannerCustomEvent() const { return m_BannerCustomEvent; }

    // MPPrivateBannerCustomEventDelegate
    std::shared_ptr<foundation::ViewController> viewControllerForPresentingModalView() override;
    std::optional<foundation::Location> location() override;
    void bannerCustomEventDidLoadAd(MPBannerCustomEvent& event, const std::shared_ptr<foundation::View>& ad) override;
    void bannerCustomEventDidFailToLoadAdWithError(MPBannerCustomEvent& event,
                                                   const std::optional<ErrorValue>& error) override;
    void bannerCustomEventWillBeginAction(MPBannerCustomEvent& event) override;
    void bannerCustomEventDidFinishAction(MPBannerCustomEvent& event) override;
    void bannerCustomEventWillLeaveApplication(MPBannerCustomEvent& event) override;
    void bannerCustomEventDidReceiveCustomDeeplinkTapEvent(MPBannerCustomEvent& event,
                                                           const std::string& path) override;
    void trackImpression() override { MPBaseBannerAdapter::trackImpression(); }
    void trackClick() override { MPBaseBannerAdapter::trackClick(); }
    std::string adUnitId() override;
    std::shared_ptr<const MPAdConfiguration> configuration() override { return m_Configuration; }
    std::shared_ptr<MPAdViewDelegate> bannerDelegate() override;

private:
    using MPBaseBannerAdapter::MPBaseBannerAdapter;
    // Cuts the custom event loose; it stays alive to the end of the turn.
    void releaseCustomEvent();

    std::shared_ptr<MPBannerCustomEvent> m_BannerCustomEvent;
    bool m_HasTrackedImpression = false;
    bool m_HasTrackedClick = false;
};
} // namespace adnexa
