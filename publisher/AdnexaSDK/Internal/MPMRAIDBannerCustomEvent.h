#pragma once
// The ad server's own MRAID banners ("mraid"): the creative runs in an MRAID
// controller placed inline, at the ad's own size (none when the ad states
// none: the requested size is not used). Its adapter counts the impression
// and the click. A custom deep link tapped in the banner reaches nobody.
// Found by name ("MPMRAIDBannerCustomEvent").

#include "publisher/AdnexaSDK/Internal/MRController.h"
#include "publisher/AdnexaSDK/MPBannerCustomEvent.h"

namespace adnexa
{
class MPMRAIDBannerCustomEvent : public MPBannerCustomEvent,
                                 public MRControllerDelegate,
                                 public std::enable_shared_from_this<MPMRAIDBannerCustomEvent>
{
public:
    void requestAdWithSize(MPSize size, const foundation::Dictionary& customEventInfo) override;
    const std::shared_ptr<MRController>& mraidController() const { return m_MraidController; }

    // The controller's delegate.
    std::string adUnitId() override;
    std::shared_ptr<const MPAdConfiguration> adConfiguration() override;
    std::optional<foundation::Location> location() override;
    std::shared_ptr<foundation::ViewController> viewControllerForPresentingModalView() override;
    void appShouldSuspendForAd(foundation::View& adView) override;
    void appShouldResumeFromAd(foundation::View& adView) override;
    bool adDidLoad(foundation::View& adView) override;
    bool adDidFailToLoad(foundation::View& adView) override;

private:
    std::shared_ptr<MPPrivateBannerCustomEventDelegate> privateDelegate() const;

    std::shared_ptr<MRController> m_MraidController;
};
} // namespace adnexa
