/*
 * Holds one platform ad at a time and replaces it as the delegate calls come in. show() listens
 * for the root view's notifications before it presents the ad; their handlers pause and resume the
 * player, and the resuming one ends the listening. Each reload goes through unloadAD, which
 * detaches the delegate before the old ad is released. The object's address is the key for its
 * listeners and delayed calls.
 */
#include "Classes/UI/OrvexInterstitialAd.h"

#include "Classes/UI/OrvexView.h"
#include "Runtime/Player/PlayerEntryPoints.h"

#include "platform/foundation/RunLoop.h"

#include <cstdio>
#include <utility>

OrvexInterstitialAd::OrvexInterstitialAd(std::shared_ptr<foundation::ViewController> controller,
                                         bool autoReload)
    : m_PresentController(std::move(controller)), m_AutoReload(autoReload)
{
    loadAD();
}

OrvexInterstitialAd::~OrvexInterstitialAd()
{
    RemoveViewNotificationListener(this);
    // A reload queued by InterstitialAdActionDidFinish captures this and would otherwise run on a
    // destroyed object.
    foundation::RunLoop::Main().CancelPerformRequests(this);
    unloadAD();
}

void OrvexInterstitialAd::loadAD()
{
    auto fresh = std::make_unique<platformads::InterstitialAd>();
    fresh->SetDelegate(this);
    m_Interstitial = std::move(fresh);
}

void OrvexInterstitialAd::unloadAD()
{
    if (!m_Interstitial)
        return;
    m_Interstitial->SetDelegate(nullptr);
    m_Interstitial = nullptr;
}

void OrvexInterstitialAd::handleReloadAD()
{
    unloadAD();
    // Without auto reload m_Interstitial stays null until reloadAD is called.
    if (m_AutoReload)
        loadAD();
}

void OrvexInterstitialAd::reloadAD()
{
    unloadAD();
    loadAD();
}

void OrvexInterstitialAd::show()
{
    ViewNotificationHandlers handlers;
    handlers.viewDidDisappear = [this](const foundation::Notification&) { viewDidDisappear(); };
    handlers.viewWillAppear = [this](const foundation::Notification&) { viewWillAppear(); };
    AddViewNotificationListener(this, handlers);
    m_DidShowAd = true;
    if (m_Interstitial)
        m_Interstitial->PresentFromViewController(m_PresentController);
}

void OrvexInterstitialAd::InterstitialAdDidLoad(platformads::InterstitialAd&)
{
    NotifyInterstitialWasLoaded();
}

void OrvexInterstitialAd::InterstitialAdDidUnload(platformads::InterstitialAd&)
{
    handleReloadAD();
}

void OrvexInterstitialAd::InterstitialAdDidFail(platformads::InterstitialAd&,
                                                const platformads::AdError& error)
{
    std::printf("ADInterstitialAd error: %s\n", error.localizedDescription.c_str());
    reloadAD();
}

bool OrvexInterstitialAd::InterstitialAdActionShouldBegin(platformads::InterstitialAd&, bool)
{
    NotifyInterstitialWasViewed();
    return true;
}

void OrvexInterstitialAd::InterstitialAdActionDidFinish(platformads::InterstitialAd&)
{
    // Only show() sets the flag, so each showing leads to one reload at most, even if the call
    // comes twice.
    if (!m_DidShowAd)
        return;
    m_DidShowAd = false;
    // Not from inside the ad's own call: the reload lets that ad go.
    foundation::RunLoop::Main().PerformAfterDelay(this, 0.0, [this] { handleReloadAD(); });
}

void OrvexInterstitialAd::viewDidDisappear()
{
    // The root view went away under the ad.
    SetPlayerPaused(true);
}

void OrvexInterstitialAd::viewWillAppear()
{
    SetPlayerPaused(false);
    RemoveViewNotificationListener(this);
}

void ReleaseInterstitialObject(void* interstitial)
{
    // The pointer must have been made from an OrvexInterstitialAd*, not from its delegate base,
    // because the cast back from void* adjusts nothing.
    if (interstitial != nullptr)
        delete static_cast<OrvexInterstitialAd*>(interstitial);
}
