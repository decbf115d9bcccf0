/*
 * Loads a video ad from a tag URL and plays it in a view of its own, turning the loader's and
 * manager's callbacks into interstitial reports. A request creates the loader, AdsLoaded brings
 * the manager, and showing attaches the view and initializes the manager, whose loaded event
 * starts playback. Content pause and resume mark the beginning and end of playing; resume also
 * dismisses the ad and invalidates the event, which lets go of its delegate, loader, manager and
 * view controller.
 */
#include "publisher/AdnexaSDK/CustomEvents/MPIMAInterstitialCustomEvent.h"

#include "publisher/AdnexaSDK/CustomEvents/MPCustomEventInfo.h"
#include "publisher/AdnexaSDK/Internal/MPLogging.h"

namespace adnexa
{
MPIMAInterstitialCustomEvent::~MPIMAInterstitialCustomEvent()
{
    invalidate();
}

void MPIMAInterstitialCustomEvent::requestInterstitialWithCustomEventInfo(const foundation::Dictionary& info)
{
    MPLogInfoFormat("IMA Requesting interstitial with custom event info.");
    m_IsAdPlaying = false;
    const std::string adTagUrl = MPCustomEventString(info, "url").value_or("");
    // The ad request below needs this controller's view, so it has to exist first. A repeated
    // request reuses it; after invalidate a new one is made.
    if (!m_VideoViewController)
        m_VideoViewController = std::make_shared<MPIMAVideoViewController>();
    m_AdsLoader = std::make_shared<videoads::AdsLoader>();
    // Weak because the event owns the loader: a strong reference back would keep both alive for
    // good. It is set before RequestAds so that no answer finds the delegate missing.
    m_AdsLoader->delegate = weak_from_this();
    m_AdsLoader->RequestAds(videoads::AdsRequest{adTagUrl, m_VideoViewController->view});
}

void MPIMAInterstitialCustomEvent::AdsLoaded(const std::shared_ptr<videoads::AdsManager>& manager)
{
    MPLogInfoFormat("IMA AdsLoader delegate adsLoadedWithData.");
    m_AdsManager = manager;
    m_AdsManager->delegate = weak_from_this();
    tellAdapter([&](MPInterstitialCustomEventDelegate& adapter)
                { adapter.interstitialCustomEventDidLoadAd(*this, nullptr); });
}

void MPIMAInterstitialCustomEvent::AdsFailedToLoad(const std::string& message)
{
    MPLogErrorFormat("IMA loading error: %@", message);
    tellAdapter([&](MPInterstitialCustomEventDelegate& adapter)
                { adapter.interstitialCustomEventDidFailToLoadAdWithError(*this, std::nullopt); });
}

void MPIMAInterstitialCustomEvent::showInterstitialFromRootViewController(
    const std::shared_ptr<foundation::ViewController>& root)
{
    MPLogInfoFormat("IMA Showing interstitial from root view controller.");
    // The ad's view joins the hierarchy before the manager is initialized, so playback has
    // somewhere to appear.
    if (root && root->view && m_VideoViewController)
        root->view->AddSubview(m_VideoViewController->view);
    if (m_AdsManager)
        m_AdsManager->InitializeWithPresenter(root);
    tellAdapter([&](MPInterstitialCustomEventDelegate& adapter)
                { adapter.interstitialCustomEventDidAppear(*this); });
}

void MPIMAInterstitialCustomEvent::DidReceiveAdEvent(videoads::AdsManager& manager, int type)
{
    MPLogInfoFormat("IMA AdsManager delegate didReceiveAdEvent.");
    // Initializing the manager does not start the video; this event is what triggers Start.
    if (type == videoads::kEventLoaded)
        manager.Start();
    else if (type == videoads::kEventClicked)
        tellAdapter([](MPInterstitialCustomEventDelegate& adapter) { adapter.trackClick(); });
}

void MPIMAInterstitialCustomEvent::DidReceiveAdError(videoads::AdsManager&, const std::string& message)
{
    MPLogErrorFormat("IMA error: %@", message);
    // The same callback covers two stages: an error after the content pause is reported as expiry,
    // one before it as a failure to load.
    if (m_IsAdPlaying)
        return tellAdapter([&](MPInterstitialCustomEventDelegate& adapter)
                           { adapter.interstitialCustomEventDidExpire(*this); });
    tellAdapter([&](MPInterstitialCustomEventDelegate& adapter)
                { adapter.interstitialCustomEventDidFailToLoadAdWithError(*this, std::nullopt); });
}

void MPIMAInterstitialCustomEvent::DidRequestContentPause(videoads::AdsManager&)
{
    tellAdapter([&](MPInterstitialCustomEventDelegate& adapter)
                { adapter.interstitialCustomEventWillAppear(*this); });
    m_IsAdPlaying = true;
}

void MPIMAInterstitialCustomEvent::DidRequestContentResume(videoads::AdsManager&)
{
    // The manager reporting this is let go inside: keep the event whole.
    const std::shared_ptr<MPIMAInterstitialCustomEvent> keptAlive = shared_from_this();
    MPLogInfoFormat("IMA AdsManager requesting content resume.");
    // Has to precede the dismissal, which sends the did-disappear report and then drops the
    // delegate.
    tellAdapter([&](MPInterstitialCustomEventDelegate& adapter)
                { adapter.interstitialCustomEventWillDisappear(*this); });
    dismissInterstitialAnimated(true);
    m_IsAdPlaying = false;
}

void MPIMAInterstitialCustomEvent::dismissInterstitialAnimated(bool)
{
    if (m_VideoViewController)
    {
        m_VideoViewController->view->SetFrame(foundation::Rect{});
        m_VideoViewController->view->RemoveFromSuperview();
    }
    // The manager must be destroyed while it is still held; invalidate below lets the pointer go.
    if (m_AdsManager)
        m_AdsManager->Destroy();
    // Sent before invalidate, which resets the delegate this report goes to.
    tellAdapter([&](MPInterstitialCustomEventDelegate& adapter)
                { adapter.interstitialCustomEventDidDisappear(*this); });
    invalidate();
}

bool MPIMAInterstitialCustomEvent::invalidate()
{
    // Resetting empty pointers does nothing, so the call may be repeated, as when the destructor
    // runs after a dismissal.
    delegate.reset();
    m_AdsLoader.reset();
    m_AdsManager.reset();
    m_VideoViewController.reset();
    return true;
}
} // namespace adnexa
