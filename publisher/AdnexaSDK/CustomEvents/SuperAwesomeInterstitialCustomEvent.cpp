/*
 * Builds an interstitial from loaded ad data, presents it on request and translates SDK callbacks
 * into calls on the interstitial adapter. The base class starts the load and decides when the
 * report methods here run; each of them goes through tellAdapter, which does nothing once the
 * adapter is gone. The ad exists from DidLoadAd until the base class handles the close and calls
 * releaseAd.
 */
#include "publisher/AdnexaSDK/CustomEvents/SuperAwesomeInterstitialCustomEvent.h"

namespace adnexa
{
void SuperAwesomeInterstitialCustomEvent::DidLoadAd(const kidsafeads::AdData& ad)
{
    m_Interstitial = kidsafeads::MakeInterstitialAd();
    // The settings and the delegate are in place before the ad receives its data, and the adapter
    // is told last, when the ad is complete.
    configure(*m_Interstitial);
    m_Interstitial->SetAd(ad);
    tellAdapter([&](MPInterstitialCustomEventDelegate& adapter)
                { adapter.interstitialCustomEventDidLoadAd(*this, m_Interstitial); });
}

void SuperAwesomeInterstitialCustomEvent::showInterstitialFromRootViewController(
    const std::shared_ptr<foundation::ViewController>& root)
{
    // Before a load succeeds, or after the ad has closed, a show request does nothing and the
    // adapter hears nothing.
    if (!m_Interstitial)
        return;
    // The presentation callback must not keep the event alive. It checks both the event and the ad
    // again, since either may have gone before the callback runs.
    const std::weak_ptr<SuperAwesomeInterstitialCustomEvent> weakSelf =
        std::static_pointer_cast<SuperAwesomeInterstitialCustomEvent>(shared_from_this());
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

void SuperAwesomeInterstitialCustomEvent::reportFailedToLoad(const ErrorValue& error)
{
    tellAdapter([&](MPInterstitialCustomEventDelegate& adapter)
                { adapter.interstitialCustomEventDidFailToLoadAdWithError(*this, error); });
}

void SuperAwesomeInterstitialCustomEvent::reportTap()
{
    tellAdapter([&](MPInterstitialCustomEventDelegate& adapter)
                { adapter.interstitialCustomEventDidReceiveTapEvent(*this); });
}

void SuperAwesomeInterstitialCustomEvent::reportWillLeave()
{
    tellAdapter([&](MPInterstitialCustomEventDelegate& adapter)
                { adapter.interstitialCustomEventWillLeaveApplication(*this); });
}

void SuperAwesomeInterstitialCustomEvent::reportClosed()
{
    // Each report locks the adapter anew, so an adapter that goes away while handling the first
    // one does not get the second.
    tellAdapter([&](MPInterstitialCustomEventDelegate& adapter)
                { adapter.interstitialCustomEventWillDisappear(*this); });
    tellAdapter([&](MPInterstitialCustomEventDelegate& adapter)
                { adapter.interstitialCustomEventDidDisappear(*this); });
}
} // namespace adnexa
