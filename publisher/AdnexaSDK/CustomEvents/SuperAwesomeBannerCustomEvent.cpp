/*
 * A request reads the custom data, starts a loader and keeps what the later callbacks need. When
 * the ad arrives, a banner view of the requested size is built, started and handed to the adapter.
 * Load and display failures share one report, and so do the two ways of leaving the application.
 */
#include "publisher/AdnexaSDK/CustomEvents/SuperAwesomeBannerCustomEvent.h"

namespace adnexa
{
void SuperAwesomeBannerCustomEvent::requestAdWithSize(MPSize size,
                                                      const foundation::Dictionary& customEventInfo)
{
    const std::optional<SuperAwesomeCustomData> data = SuperAwesomeReadCustomData(customEventInfo);
    if (!data)
        return reportFailure(SuperAwesomeCustomDataError());
    m_Data = *data;
    // The view is placed at the origin: a 320 by 50 request gives the frame {0, 0, 320, 50}.
    m_BannerFrame = foundation::Rect{0, 0, size.width, size.height};
    kidsafeads::SetTestMode(m_Data.isTestEnabled);
    m_Loader = std::make_shared<kidsafeads::Loader>();
    // Set before LoadAd, so that the loader's answer finds its receiver.
    m_Loader->delegate = std::weak_ptr<kidsafeads::LoaderDelegate>(shared_from_this());
    m_Loader->LoadAd(m_Data.placementId);
}

void SuperAwesomeBannerCustomEvent::DidLoadAd(const kidsafeads::AdData& ad)
{
    m_Banner = kidsafeads::MakeBannerAd(m_BannerFrame);
    // The delegate and the gate setting are in place before the ad is set and played, so they
    // apply from its first callback on.
    m_Banner->adDelegate = std::weak_ptr<kidsafeads::AdDelegate>(shared_from_this());
    m_Banner->isParentalGateEnabled = m_Data.isParentalGateEnabled;
    m_Banner->SetAd(ad);
    m_Banner->Play();
    if (const std::shared_ptr<MPBannerCustomEventDelegate> adapter = delegate.lock())
        adapter->bannerCustomEventDidLoadAd(*this, m_Banner->view);
}

void SuperAwesomeBannerCustomEvent::DidFailToLoadAd(int placementId)
{
    reportFailure(SuperAwesomeNoAdError("Banner Ad", placementId));
}

// Reported as a load failure, even though DidLoadAd may already have announced the banner.
void SuperAwesomeBannerCustomEvent::AdFailedToShow(int placementId)
{
    reportFailure(SuperAwesomeDisplayError("Banner Ad", placementId));
}

void SuperAwesomeBannerCustomEvent::AdWasClicked(int)
{
    // With the gate on, the click merely opens the question and GateWasPassed reports the leaving;
    // with it off, the click reports at once. Testing the setting here keeps one click from being
    // reported twice.
    if (!m_Data.isParentalGateEnabled)
        reportWillLeave();
}

void SuperAwesomeBannerCustomEvent::GateWasPassed(int)
{
    reportWillLeave();
}

void SuperAwesomeBannerCustomEvent::reportFailure(const ErrorValue& error)
{
    if (const std::shared_ptr<MPBannerCustomEventDelegate> adapter = delegate.lock())
        adapter->bannerCustomEventDidFailToLoadAdWithError(*this, error);
}

void SuperAwesomeBannerCustomEvent::reportWillLeave()
{
    if (const std::shared_ptr<MPBannerCustomEventDelegate> adapter = delegate.lock())
        adapter->bannerCustomEventWillLeaveApplication(*this);
}
} // namespace adnexa
