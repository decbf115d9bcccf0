#pragma once
// Banners of the kid-safe ad network, through its SDK
// (platform/sdk/kidsafeads): the custom data names the placement and the
// test mode; the loaded banner view plays at once. With the network's gate
// on (the default) a click reports that the app will be left only after the
// gate is passed; the banner reports no taps of its own.

#include "platform/sdk/kidsafeads/KidSafeAds.h"
#include "publisher/AdnexaSDK/CustomEvents/SuperAwesomeCustomData.h"
#include "publisher/AdnexaSDK/MPBannerCustomEvent.h"

#include <memory>

namespace adnexa
{
class SuperAwesomeBannerCustomEvent : public MPBannerCustomEvent,
                                      public kidsafeads::LoaderDelegate,
                                      public kidsafeads::AdDelegate,
                                      public std::enable_shared_from_this<SuperAwesomeBannerCustomEvent>
{
public:
    void requestAdWithSize(MPSize size, const foundation::Dictionary& customEventInfo) override;

    const std::shared_ptr<kidsafeads::BannerAd>& banner() const { return m_Banner; }

    // kidsafeads::LoaderDelegate
    void DidLoadAd(const kidsafeads::AdData& ad) override;
    void DidFailToLoadAd(int placementId) override;
    // kidsafeads::AdDelegate
    void AdWasShown(int) override {}
    void AdFailedToShow(int placementId) override;
    void AdWasClicked(int placementId) override;
    void AdWasClosed(int) override {}
    void AdHasIncorrectPlacement(int) override {}
    void GateWasCanceled(int) override {}
    void GateWasPassed(int placementId) override;
    void GateWasFailed(int) override {}

private:
    void reportFailure(const ErrorValue& error);
    void reportWillLeave();

    SuperAwesomeCustomData m_Data;
    foundation::Rect m_BannerFrame;
    std::shared_ptr<kidsafeads::Loader> m_Loader;
    std::shared_ptr<kidsafeads::BannerAd> m_Banner;
};
} // namespace adnexa
