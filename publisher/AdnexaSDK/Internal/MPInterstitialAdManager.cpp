/*
 * Drives an interstitial load as a small state machine over two flags, loading and ready. A load
 * call sends a URL to the communicator; its answer either ends the load or yields an adapter, and
 * that adapter's callback then makes the manager ready or sends it round again through failOver
 * and loadAdWithURL. Events that reach the delegate from an adapter are first checked against
 * m_Adapter, so replacing that pointer is what silences an old adapter. The delegate is held
 * weakly and locked for each call, so once the controller is gone its events are dropped.
 */
#include "publisher/AdnexaSDK/Internal/MPInterstitialAdManager.h"

#include "publisher/AdnexaSDK/Internal/MPAdServerURLBuilder.h"
#include "publisher/AdnexaSDK/Internal/MPCoreInstanceProvider.h"
#include "publisher/AdnexaSDK/Internal/MPError.h"
#include "publisher/AdnexaSDK/Internal/MPFailoverChain.h"
#include "publisher/AdnexaSDK/Internal/MPInstanceProvider.h"
#include "publisher/AdnexaSDK/Internal/MPLogging.h"
#include "publisher/AdnexaSDK/MPInterstitialAdController.h"

namespace adnexa
{
std::shared_ptr<MPInterstitialAdManager>
MPInterstitialAdManager::initWithDelegate(std::weak_ptr<MPInterstitialAdManagerDelegate> delegate)
{
    // The private constructor rules out make_shared. The communicator is built afterwards because
    // it takes the manager as its delegate, and no shared_ptr to the manager exists while the
    // constructor runs.
    std::shared_ptr<MPInterstitialAdManager> manager(new MPInterstitialAdManager(std::move(delegate)));
    manager->m_Communicator = MPCoreInstanceProvider::sharedProvider().buildMPAdServerCommunicatorWithDelegate(manager);
    return manager;
}

MPInterstitialAdManager::~MPInterstitialAdManager()
{
    // Needs no null check: initWithDelegate is the one way to create a manager and assigns the
    // communicator before returning it.
    m_Communicator->cancel();
    if (m_Adapter)
        m_Adapter->unregisterDelegate();
}

std::string MPInterstitialAdManager::adUnitIdForLog()
{
    // The ID passed to the load call is not stored, so it is read back from the controller, which
    // may be gone by now.
    const std::shared_ptr<MPInterstitialAdController> controller = interstitialAdController();
    return controller ? controller->adUnitId : "(null)";
}

void MPInterstitialAdManager::setAdapter(const std::shared_ptr<MPBaseInterstitialAdapter>& adapter)
{
    // Setting the current adapter again must do nothing, or the steps below would unregister the
    // very adapter that stays in use.
    if (adapter == m_Adapter)
        return;
    if (m_Adapter)
    {
        m_Adapter->unregisterDelegate();
        // Often let go inside one of its own calls.
        MPCoreInstanceProvider::keepObjectAliveForCurrentRunLoopIteration(m_Adapter);
    }
    m_Adapter = adapter;
}

bool MPInterstitialAdManager::isLoadingAdapter(const MPBaseInterstitialAdapter& adapter) const
{
    // Compares identity, not content. With no current adapter the pointer is null and no reference
    // can match it; after the first outcome m_Loading is false, so a repeat is rejected too.
    return m_Loading && &adapter == m_Adapter.get();
}

void MPInterstitialAdManager::loadInterstitialWithAdUnitID(const std::string& adUnitID, const std::string& keywords,
                                                           const std::optional<foundation::Location>& location,
                                                           bool testing)
{
    if (m_Ready)
    {
        // The arguments of this call are ignored: new keywords or a new location take effect only
        // after the ready ad has been dismissed or has expired.
        if (const std::shared_ptr<MPInterstitialAdManagerDelegate> delegate = m_Delegate.lock())
            delegate->managerDidLoadInterstitial(*this);
        return;
    }
    // A call during a load is refused further down, and resetting the count for it would hand the
    // running load a fresh allowance of failovers.
    if (!m_Loading)
        m_FailoversInLoad = 0;
    loadAdWithURL(MPAdServerURLBuilder::URLWithAdUnitID(adUnitID, keywords, location, testing));
}

void MPInterstitialAdManager::loadAdWithURL(const std::string& url)
{
    if (m_Loading)
    {
        MPLogWarnFormat("Interstitial controller is already loading an ad. Wait for previous load to finish.");
        return;
    }
    MPLogInfoFormat("Interstitial controller is loading ad with Adnexa server URL: %@", url);
    // The adapter of the last load (shown, expired or failed) has nothing
    // more to say: while the request runs there is no current adapter.
    setAdapter(nullptr);
    m_Ready = false;
    // Set before the request goes out, so an answer given inside loadURL would find the load
    // running and its result would not be overwritten afterwards.
    m_Loading = true;
    m_Communicator->loadURL(url);
}

void MPInterstitialAdManager::communicatorDidReceiveAdConfiguration(
    const std::shared_ptr<const MPAdConfiguration>& configuration)
{
    // Kept beyond this call because failOver reads the failover URL from it.
    m_Configuration = configuration;
    MPLogInfoFormat("Interstitial ad view is fetching ad network type: %@", configuration->networkType);
    if (configuration->adUnitWarmingUp)
    {
        MPLogInfoFormat("Ad unit %@ is currently warming up. Please try again in a few minutes.", adUnitIdForLog());
        // Cleared before the report, so that the delegate can start a new load inside its
        // callback; loadAdWithURL would refuse it otherwise. This exit and the next two end the
        // load without trying the failover URL.
        m_Loading = false;
        return reportFailure(MPError(MPErrorCodeWarmingUp));
    }
    if (configuration->networkType == "clear")
    {
        MPLogInfoFormat("No ads found for ad unit: %@", adUnitIdForLog());
        m_Loading = false;
        return reportFailure(MPError(MPErrorCodeNoFill));
    }
    if (configuration->adType != MPAdTypeInterstitial)
    {
        MPLogWarnFormat("Could not load ad: interstitial object received a non-interstitial ad unit ID.");
        m_Loading = false;
        return reportFailure(MPError(MPErrorCodeWrongAdFormat));
    }
    // The manager owns the adapter, so the adapter gets only a weak pointer back; a strong one
    // would keep both alive for good.
    const std::shared_ptr<MPBaseInterstitialAdapter> adapter =
        MPInstanceProvider::sharedProvider().buildInterstitialAdapterForConfiguration(*configuration,
                                                                                       weak_from_this());
    // A configuration for which no adapter can be built counts as a failed adapter and moves on to
    // the failover URL.
    if (!adapter)
        return failOver();
    // Made current before it is asked to load: an adapter may answer inside the call, and
    // isLoadingAdapter would ignore one that is not current yet. The local pointer keeps it alive
    // if that answer replaces it.
    setAdapter(adapter);
    adapter->_getAdWithConfiguration(configuration);
}

void MPInterstitialAdManager::communicatorDidFailWithError(const ErrorValue& error)
{
    // A failed request brought no configuration and so no failover URL of its own, which is why
    // the load ends here instead of going through failOver.
    m_Ready = false;
    m_Loading = false;
    reportFailure(error);
}

void MPInterstitialAdManager::reportFailure(const ErrorValue& error)
{
    if (const std::shared_ptr<MPInterstitialAdManagerDelegate> delegate = m_Delegate.lock())
        delegate->managerDidFailToLoadInterstitialWithError(*this, error);
}

void MPInterstitialAdManager::adapterDidFinishLoadingAd(MPBaseInterstitialAdapter& adapter)
{
    // A second "loaded", one while shown, or one from an adapter already cut
    // loose ends no load.
    if (!isLoadingAdapter(adapter))
        return;
    // Both flags change before the delegate hears, so it can present the ad from inside its
    // callback.
    m_Ready = true;
    m_Loading = false;
    if (const std::shared_ptr<MPInterstitialAdManagerDelegate> delegate = m_Delegate.lock())
        delegate->managerDidLoadInterstitial(*this);
}

void MPInterstitialAdManager::adapterDidFailToLoadAdWithError(MPBaseInterstitialAdapter& adapter,
                                                              const std::optional<ErrorValue>&)
{
    // The adapter's own error is not passed on; the delegate hears of a failure only when the
    // whole chain has ended.
    if (!isLoadingAdapter(adapter))
        return;
    failOver();
}

void MPInterstitialAdManager::failOver()
{
    // The failed or timed-out adapter is cut loose: whatever its custom event
    // reports later reaches nobody.
    setAdapter(nullptr);
    m_Ready = false;
    // Must be off before loadAdWithURL is called below, which would otherwise take the failover
    // for a second load and drop it with a warning.
    m_Loading = false;
    // The first request is not counted. If the limit were 3, the failures that find the count at
    // 0, 1 and 2 each send another request, and the fourth finds 3 and reports the end of the
    // chain.
    if (m_FailoversInLoad >= kMPMaximumFailoversPerLoad)
        return reportFailure(MPFailoverChainEndedError());
    ++m_FailoversInLoad;
    // Without a failover URL the communicator is asked to load no URL, which
    // ends in its failure callback on a later turn.
    loadAdWithURL(m_Configuration && m_Configuration->failoverURL ? *m_Configuration->failoverURL : "");
}

void MPInterstitialAdManager::presentInterstitialFromViewController(
    const std::shared_ptr<foundation::ViewController>& controller)
{
    // Presenting leaves m_Ready set; disappearance or expiry clears it.
    if (m_Ready && m_Adapter)
        m_Adapter->showInterstitialFromViewController(controller);
}

void MPInterstitialAdManager::dismissInterstitialAnimated(bool animated)
{
    // Does not ask for m_Ready, because an ad that expires while on screen must still be
    // dismissable.
    if (m_Adapter)
        m_Adapter->dismissInterstitialAnimated(animated);
}

void MPInterstitialAdManager::interstitialWillAppearForAdapter(MPBaseInterstitialAdapter& adapter)
{
    // Unlike the load outcomes, this tests only for the current adapter: by the time an ad
    // appears, m_Loading is already false.
    if (&adapter != m_Adapter.get())
        return;
    if (const std::shared_ptr<MPInterstitialAdManagerDelegate> delegate = m_Delegate.lock())
        delegate->managerWillPresentInterstitial(*this);
}

void MPInterstitialAdManager::interstitialDidAppearForAdapter(MPBaseInterstitialAdapter& adapter)
{
    if (&adapter != m_Adapter.get())
        return;
    if (const std::shared_ptr<MPInterstitialAdManagerDelegate> delegate = m_Delegate.lock())
        delegate->managerDidPresentInterstitial(*this);
}

void MPInterstitialAdManager::interstitialWillDisappearForAdapter(MPBaseInterstitialAdapter& adapter)
{
    if (&adapter != m_Adapter.get())
        return;
    if (const std::shared_ptr<MPInterstitialAdManagerDelegate> delegate = m_Delegate.lock())
        delegate->managerWillDismissInterstitial(*this);
}

void MPInterstitialAdManager::interstitialDidDisappearForAdapter(MPBaseInterstitialAdapter& adapter)
{
    if (&adapter != m_Adapter.get())
        return;
    // Cleared first, so a load started inside the delegate's callback fetches a new ad instead of
    // being answered with the one just shown. The adapter itself stays until that next load
    // replaces it.
    m_Ready = false;
    if (const std::shared_ptr<MPInterstitialAdManagerDelegate> delegate = m_Delegate.lock())
        delegate->managerDidDismissInterstitial(*this);
}

void MPInterstitialAdManager::interstitialDidExpireForAdapter(MPBaseInterstitialAdapter& adapter)
{
    if (&adapter != m_Adapter.get())
        return;
    // The adapter stays current after expiry, so a later disappearance is still reported.
    m_Ready = false;
    if (const std::shared_ptr<MPInterstitialAdManagerDelegate> delegate = m_Delegate.lock())
        delegate->managerDidExpireInterstitial(*this);
}

void MPInterstitialAdManager::interstitialDidReceiveTapEventForAdapter(MPBaseInterstitialAdapter& adapter)
{
    if (&adapter != m_Adapter.get())
        return;
    if (const std::shared_ptr<MPInterstitialAdManagerDelegate> delegate = m_Delegate.lock())
        delegate->managerDidReceiveTapEventFromInterstitial(*this);
}

// The manager's delegate has no matching call, so the event ends here.
void MPInterstitialAdManager::interstitialWillLeaveApplicationForAdapter(MPBaseInterstitialAdapter&) {}

void MPInterstitialAdManager::interstitialDidReceiveCustomDeeplinkTapEventForAdapter(
    MPBaseInterstitialAdapter& adapter, const std::string& path)
{
    if (&adapter != m_Adapter.get())
        return;
    if (const std::shared_ptr<MPInterstitialAdManagerDelegate> delegate = m_Delegate.lock())
        delegate->managerDidReceiveCustomDeeplinkTapEventFromInterstitial(*this, path);
}

std::shared_ptr<MPInterstitialAdController> MPInterstitialAdManager::interstitialAdController()
{
    // Answers an adapter's question by asking the controller. The result is null once the
    // controller is gone, and callers have to allow for that.
    const std::shared_ptr<MPInterstitialAdManagerDelegate> delegate = m_Delegate.lock();
    return delegate ? delegate->interstitialAdController() : nullptr;
}

std::shared_ptr<MPInterstitialAdControllerDelegate> MPInterstitialAdManager::interstitialDelegate()
{
    const std::shared_ptr<MPInterstitialAdManagerDelegate> delegate = m_Delegate.lock();
    return delegate ? delegate->interstitialDelegate() : nullptr;
}

std::optional<foundation::Location> MPInterstitialAdManager::location()
{
    const std::shared_ptr<MPInterstitialAdManagerDelegate> delegate = m_Delegate.lock();
    return delegate ? delegate->location() : std::nullopt;
}
} // namespace adnexa
