#include "publisher/AdnexaSDK/CustomEvents/SuperAwesomeInterstitialCustomEvent.h"

namespace adnexa
{
void SuperAwesomeInterstitialCustomEvent::requestInterstitialWithCustomEventInfo(
    const foundation::Dictionary& info)
{
    const std::optional<SuperAwesomeCustomData> data = SuperAwesomeReadCustomData(info);
    if (!data)
        return tellAdapter(
            [&](MPInterstitialCustomEventDelegate& adapter) {
                adapter.interstitialCustomEventDidFailToLoadAdWithError(*this, SuperAwesomeCustomDataError());
            });
    m_Data = *data;
    m_ShouldLockOrientation = m_Data.shouldLockOrientation;
    if (m_Data.lockOrientation)
    {
        const std::optional<unsigned> mask = SuperAwesomeOrientationMask(*m_Data.lockOrientation);
        m_LockOrientation = mask.value_or(0);
        if (!mask)
            m_ShouldLockOrientation = false;
    }
    kidsafeads::SetTestMode(m_Data.isTestEnabled);
    m_Loader = std::make_shared<kidsafeads::Loader>();
    m_Loader->delegate = std::weak_ptr<kidsafeads::LoaderDelegate>(shared_from_this());
    m_Loader->LoadAd(m_Data.placementId);
}

void SuperAwesomeInterstitialCustomEvent::DidLoadAd(const kidsafeads::AdData& ad)
{
    m_Interstitial = kidsafeads::MakeInterstitialAd();
    m_Interstitial->isParentalGateEnabled = m_Data.isParentalGateEnabled;
    m_Interstitial->adDelegate = std::weak_ptr<kidsafeads::AdDelegate>(shared_from_this());
    m_Interstitial->shouldLockOrientation = m_ShouldLockOrientation;
    m_Interstitial->lockOrientation = m_LockOrientation;
    m_Interstitial->SetAd(ad);
    tellAdapter([&](MPInterstitialCustomEventDelegate& adapter)
                { adapter.interstitialCustomEventDidLoadAd(*this, m_Interstitial); });
}

void SuperAwesomeInterstitialCustomEvent::DidFailToLoadAd(int placementId)
{
    tellAdapter(
        [&](MPInterstitialCustomEventDelegate& adapter)
        {
            adapter.interstitialCustomEventDidFailToLoadAdWithError(
                *this, SuperAwesomeNoAdError("Interstitial Ad", placementId));
        });
}

void SuperAwesomeInterstitialCustomEvent::showInterstitialFromRootViewController(
    const std::shared_ptr<foundation::ViewController>& root)
{
    if (!m_Interstitial)
        return;
    const std::weak_ptr<SuperAwesomeInterstitialCustomEvent> weakSelf = shared_from_this();
    m_Interstitial->PresentFrom(root, true,
                                [weakSelf]
                                {
                                    const auto self = weakSelf.lock();
                                    if (!self || !self->m_Interstitial)
                                        return;
                                    self->tellAdapter([&](MPInterstitialCustomEventDelegate& adapter)
                                                      { adapter.interstitialCustomEventWillAppear(*self); });
                                    self->m_Interstitial->Play();
                                });
}

void SuperAwesomeInterstitialCustomEvent::AdWasShown(int)
{
    tellAdapter([&](MPInterstitialCustomEventDelegate& adapter)
                { adapter.interstitialCustomEventDidAppear(*this); });
}

void SuperAwesomeInterstitialCustomEvent::AdFailedToShow(int placementId)
{
    if (m_Interstitial)
        m_Interstitial->Close();
    tellAdapter(
        [&](MPInterstitialCustomEventDelegate& adapter)
        {
            adapter.interstitialCustomEventDidFailToLoadAdWithError(
                *this, SuperAwesomeDisplayError("Interstitial Ad", placementId));
        });
}

void SuperAwesomeInterstitialCustomEvent::AdWasClicked(int)
{
    tellAdapter([&](MPInterstitialCustomEventDelegate& adapter)
                { adapter.interstitialCustomEventDidReceiveTapEvent(*this); });
    if (!m_Data.isParentalGateEnabled)
        reportWillLeave();
}

void SuperAwesomeInterstitialCustomEvent::GateWasPassed(int)
{
    reportWillLeave();
}

void SuperAwesomeInterstitialCustomEvent::reportWillLeave()
{
    tellAdapter([&](MPInterstitialCustomEventDelegate& adapter)
                { adapter.interstitialCustomEventWillLeaveApplication(*this); });
}

void SuperAwesomeInterstitialCustomEvent::AdWasClosed(int)
{
    // The adapter may let this event go inside either report.
    const std::shared_ptr<SuperAwesomeInterstitialCustomEvent> self = shared_from_this();
    tellAdapter([&](MPInterstitialCustomEventDelegate& adapter)
                { adapter.interstitialCustomEventWillDisappear(*this); });
    tellAdapter([&](MPInterstitialCustomEventDelegate& adapter)
                { adapter.interstitialCustomEventDidDisappear(*this); });
    m_Interstitial.reset();
    m_Loader.reset();
}

void SuperAwesomeInterstitialCustomEvent::AdHasIncorrectPlacement(int)
{
    if (m_Interstitial)
        m_Interstitial->Close();
}
} // namespace adnexa
