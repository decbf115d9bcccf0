/*
 * Runs the load, show and refresh cycle of one banner. The communicator fetches a configuration,
 * an adapter built from it loads the creative, and that requesting adapter replaces the onscreen
 * one when it is ready and no user action is in progress. Failed adapters lead to the next
 * failover URL, up to a limit per load. Showing an ad or failing for good arms the refresh timer,
 * which starts the next load. The delegate is held weakly, so every use of it has to cope with its
 * absence.
 */
#include "publisher/AdnexaSDK/Internal/MPBannerAdManager.h"

#include "platform/foundation/Application.h"
#include "platform/foundation/NotificationCenter.h"
#include "publisher/AdnexaSDK/Internal/MPAdServerURLBuilder.h"
#include "publisher/AdnexaSDK/Internal/MPCoreInstanceProvider.h"
#include "publisher/AdnexaSDK/Internal/MPError.h"
#include "publisher/AdnexaSDK/Internal/MPFailoverChain.h"
#include "publisher/AdnexaSDK/Internal/MPGeometryAndResources.h"
#include "publisher/AdnexaSDK/Internal/MPInstanceProvider.h"
#include "publisher/AdnexaSDK/Internal/MPLogging.h"

namespace adnexa
{
// Works in two steps because the communicator and the observers need a pointer to the manager, and
// neither shared_from_this nor weak_from_this works inside the constructor.
std::shared_ptr<MPBannerAdManager> MPBannerAdManager::initWithDelegate(std::weak_ptr<MPBannerAdManagerDelegate> delegate)
{
    std::shared_ptr<MPBannerAdManager> manager(new MPBannerAdManager(std::move(delegate)));
    manager->m_Communicator = MPCoreInstanceProvider::sharedProvider().buildMPAdServerCommunicatorWithDelegate(manager);
    manager->startObservingApplication();
    return manager;
}

MPBannerAdManager::MPBannerAdManager(std::weak_ptr<MPBannerAdManagerDelegate> delegate)
    : m_Delegate(std::move(delegate)), m_CurrentOrientation(MPStatusBarOrientation())
{
}

// The handlers hold the manager weakly, so observing does not prolong its life. Both are
// registered under this, which lets the destructor remove them with one call.
void MPBannerAdManager::startObservingApplication()
{
    foundation::NotificationCenter& center = foundation::NotificationCenter::Default();
    const std::weak_ptr<MPBannerAdManager> weakSelf = weak_from_this();
    center.AddObserver(this, foundation::kApplicationWillEnterForegroundNotification,
                       [weakSelf](const foundation::Notification&)
                       {
                           if (const auto self = weakSelf.lock())
                               self->applicationWillEnterForeground();
                       });
    center.AddObserver(this, foundation::kApplicationDidEnterBackgroundNotification,
                       [weakSelf](const foundation::Notification&)
                       {
                           if (const auto self = weakSelf.lock())
                               self->applicationDidEnterBackground();
                       });
}

// Adapters are shared and may outlive the manager, so they are detached here and cannot report to
// it afterwards.
MPBannerAdManager::~MPBannerAdManager()
{
    foundation::NotificationCenter::Default().RemoveObserver(this);
    if (m_Communicator)
        m_Communicator->cancel();
    if (m_RefreshTimer)
        m_RefreshTimer->invalidate();
    if (m_OnscreenAdapter)
        m_OnscreenAdapter->unregisterDelegate();
    if (m_RequestingAdapter)
        m_RequestingAdapter->unregisterDelegate();
}

// Covers both stages, fetching the configuration and loading the creative. An adapter whose ad is
// ready but waits for a user action to end is still the requesting one, so it counts as loading
// too.
bool MPBannerAdManager::loading() const
{
    return m_Communicator->loading() || m_RequestingAdapter != nullptr;
}

std::string MPBannerAdManager::adUnitIdForLog() const
{
    const std::shared_ptr<MPBannerAdManagerDelegate> delegate = m_Delegate.lock();
    return delegate ? delegate->adUnitId() : "(null)";
}

void MPBannerAdManager::loadAd()
{
    // Set even when the call is refused below; coming back to the foreground loads only after this
    // has been set.
    m_HasRequestedAtLeastOneAd = true;
    if (loading())
    {
        MPLogWarnFormat("Banner view (%@) is already loading an ad. Wait for previous load to finish.",
                        adUnitIdForLog());
        return;
    }
    beginLoad();
}

// Skips the check for a running load; loadAdWithURL cancels that load and starts over.
void MPBannerAdManager::forceRefreshAd()
{
    beginLoad();
}

// Entry point of a new load, where the failover count starts at zero. failOver() calls
// loadAdWithURL directly instead, so that its count carries on.
void MPBannerAdManager::beginLoad()
{
    m_FailoversInLoad = 0;
    loadAdWithURL(std::nullopt);
}

// The content view goes together with its adapter, so an old view can never be paired with the
// next adapter.
void MPBannerAdManager::dropRequestingAdapter()
{
    if (m_RequestingAdapter)
        m_RequestingAdapter->unregisterDelegate();
    m_RequestingAdapter.reset();
    m_RequestingAdapterAdContentView.reset();
}

// Clears everything left from the previous attempt before the new request, but leaves the onscreen
// adapter alone, so the current ad stays up meanwhile. With the configuration cleared, a request
// that fails before an answer arrives is retried after kFailedRequestRefreshInterval.
void MPBannerAdManager::loadAdWithURL(const std::optional<std::string>& url)
{
    m_RequestingConfiguration.reset();
    dropRequestingAdapter();
    m_Communicator->cancel();
    std::string requestURL;
    if (url)
        requestURL = *url;
    else if (const std::shared_ptr<MPBannerAdManagerDelegate> delegate = m_Delegate.lock())
        requestURL = MPAdServerURLBuilder::URLWithAdUnitID(delegate->adUnitId(), delegate->keywords(),
                                                           delegate->location(), delegate->isTesting());
    else
        requestURL = MPAdServerURLBuilder::URLWithAdUnitID("", "", std::nullopt, false);
    MPLogInfoFormat("Banner view (%@) loading ad with Adnexa server URL: %@", adUnitIdForLog(), requestURL);
    m_Communicator->loadURL(requestURL);
}

void MPBannerAdManager::communicatorDidReceiveAdConfiguration(
    const std::shared_ptr<const MPAdConfiguration>& configuration)
{
    // Stored before the checks, because the failures below arm the refresh timer with this
    // answer's interval.
    m_RequestingConfiguration = configuration;
    MPLogInfoFormat("Banner ad view is fetching ad network type: %@", configuration->networkType);
    if (configuration->adType == MPAdTypeUnknown)
        return didFailToLoadAdapterWithError(MPError(MPErrorCodeBadResponse));
    if (configuration->adType == MPAdTypeInterstitial)
    {
        MPLogWarnFormat("Could not load ad: banner object received an interstitial ad unit ID.");
        return didFailToLoadAdapterWithError(MPError(MPErrorCodeWrongAdFormat));
    }
    if (configuration->adUnitWarmingUp)
    {
        MPLogInfoFormat("Ad unit %@ is currently warming up. Please try again in a few minutes.", adUnitIdForLog());
        return didFailToLoadAdapterWithError(MPError(MPErrorCodeWarmingUp));
    }
    if (configuration->networkType == "clear")
    {
        MPLogInfoFormat("No ads found for ad unit: %@", adUnitIdForLog());
        return didFailToLoadAdapterWithError(MPError(MPErrorCodeNoFill));
    }
    const std::shared_ptr<MPBaseBannerAdapter> adapter =
        MPInstanceProvider::sharedProvider().buildBannerAdapterForConfiguration(*configuration, weak_from_this());
    // No adapter for this network is treated like an adapter that failed: the next failover URL
    // gets its turn.
    if (!adapter)
        return failOver();
    // Has to be set before the adapter starts, since reports are matched by address and one made
    // during the call would otherwise be ignored. The local pointer keeps the adapter alive if
    // such a report drops it.
    m_RequestingAdapter = adapter;
    const std::shared_ptr<MPBannerAdManagerDelegate> delegate = m_Delegate.lock();
    adapter->_getAdWithConfiguration(configuration, delegate ? delegate->containerSize() : MPSize{});
}

void MPBannerAdManager::communicatorDidFailWithError(const ErrorValue& error)
{
    didFailToLoadAdapterWithError(error);
}

// A load makes its first request and at most kMPMaximumFailoversPerLoad further ones, so a chain
// of failover URLs that leads back to itself still ends.
void MPBannerAdManager::failOver()
{
    if (m_FailoversInLoad >= kMPMaximumFailoversPerLoad)
    {
        dropRequestingAdapter();
        return didFailToLoadAdapterWithError(MPFailoverChainEndedError());
    }
    ++m_FailoversInLoad;
    // Without a failover URL this is a fresh ad request.
    const std::optional<std::string> failoverURL =
        m_RequestingConfiguration ? m_RequestingConfiguration->failoverURL : std::nullopt;
    // The URL was copied out above because loadAdWithURL lets go of the configuration that holds
    // it.
    loadAdWithURL(failoverURL);
}

// The end of a load without an ad. An ad already on screen is not touched; the timer gives the
// banner its next attempt.
void MPBannerAdManager::didFailToLoadAdapterWithError(const ErrorValue& error)
{
    if (const std::shared_ptr<MPBannerAdManagerDelegate> delegate = m_Delegate.lock())
        delegate->managerDidFailToLoadAd();
    scheduleRefreshTimer();
    MPLogErrorFormat("Banner view (%@) failed. Error: %@", adUnitIdForLog(), MPErrorDescription(error));
}

void MPBannerAdManager::adapterDidFinishLoadingAd(MPBaseBannerAdapter& adapter,
                                                  const std::shared_ptr<foundation::View>& ad)
{
    // A late report from an adapter that has been replaced must not put its view on screen.
    if (&adapter != m_RequestingAdapter.get())
        return;
    m_RequestingAdapterAdContentView = ad;
    presentRequestingAdapter();
}

// Called when an ad arrives, when a user action ends and when the shown creative breaks. While the
// user is busy with the current ad it does nothing, and the new ad keeps waiting in the requesting
// members.
void MPBannerAdManager::presentRequestingAdapter()
{
    if (m_AdActionInProgress || !requestingAdapterIsReadyToBePresented())
        return;
    if (m_OnscreenAdapter)
        m_OnscreenAdapter->unregisterDelegate();
    const std::shared_ptr<MPBaseBannerAdapter> shown = m_RequestingAdapter;
    const std::shared_ptr<foundation::View> ad = std::move(m_RequestingAdapterAdContentView);
    m_OnscreenAdapter = shown;
    // The swap is complete before the delegate is called, so a load started from that callback
    // cannot drop the adapter now being shown.
    m_RequestingAdapter.reset();
    shown->rotateToOrientation(m_CurrentOrientation);
    if (const std::shared_ptr<MPBannerAdManagerDelegate> delegate = m_Delegate.lock())
        delegate->managerDidLoadAd(ad);
    shown->didDisplayAd();
    // Uses the shown ad's own interval, as its configuration stays in m_RequestingConfiguration
    // until the next request.
    scheduleRefreshTimer();
}

// Three cases: the requesting adapter failing moves on to the failover, the onscreen one failing
// takes the banner down, and any other adapter is ignored.
void MPBannerAdManager::adapterDidFailToLoadAdWithError(MPBaseBannerAdapter& adapter,
                                                        const std::optional<ErrorValue>&)
{
    if (&adapter == m_RequestingAdapter.get())
        return failOver();
    if (&adapter != m_OnscreenAdapter.get())
        return;
    // The shown creative broke.
    const std::shared_ptr<MPBannerAdManagerDelegate> delegate = m_Delegate.lock();
    if (delegate)
    {
        delegate->managerDidFailToLoadAd();
        delegate->invalidateContentView();
    }
    m_OnscreenAdapter->unregisterDelegate();
    m_OnscreenAdapter.reset();
    // The delegate was told that an action began, so it is also told that it finished. The flag
    // must be false before the next step, or presentRequestingAdapter would refuse to show a
    // waiting ad.
    if (m_AdActionInProgress)
    {
        if (delegate)
            delegate->userActionDidFinish();
        m_AdActionInProgress = false;
    }
    // If another load is already running, loadAd only logs a warning and that load fills the empty
    // banner.
    if (requestingAdapterIsReadyToBePresented())
        presentRequestingAdapter();
    else
        loadAd();
}

// From here until the action finishes no new ad is swapped in, so the ad the user is interacting
// with stays in place.
void MPBannerAdManager::userActionWillBeginForAdapter(MPBaseBannerAdapter& adapter)
{
    if (&adapter != m_OnscreenAdapter.get())
        return;
    m_AdActionInProgress = true;
    if (const std::shared_ptr<MPBannerAdManagerDelegate> delegate = m_Delegate.lock())
        delegate->userActionWillBegin();
}

void MPBannerAdManager::userActionDidFinishForAdapter(MPBaseBannerAdapter& adapter)
{
    if (&adapter != m_OnscreenAdapter.get())
        return;
    if (const std::shared_ptr<MPBannerAdManagerDelegate> delegate = m_Delegate.lock())
        delegate->userActionDidFinish();
    // Cleared only after the delegate has been told, so nothing is swapped in during its callback.
    // The next line then shows an ad that became ready in the meantime.
    m_AdActionInProgress = false;
    presentRequestingAdapter();
}

void MPBannerAdManager::userWillLeaveApplicationFromAdapter(MPBaseBannerAdapter& adapter)
{
    if (&adapter != m_OnscreenAdapter.get())
        return;
    if (const std::shared_ptr<MPBannerAdManagerDelegate> delegate = m_Delegate.lock())
        delegate->userWillLeaveApplication();
}

void MPBannerAdManager::userDidTapCustomDeeplinkFromAdapter(MPBaseBannerAdapter& adapter, const std::string& path)
{
    if (&adapter != m_OnscreenAdapter.get())
        return;
    if (const std::shared_ptr<MPBannerAdManagerDelegate> delegate = m_Delegate.lock())
        delegate->userDidTapCustomDeeplink(path);
}

void MPBannerAdManager::rotateToOrientation(int orientation)
{
    // Remembered for adapters that do not exist yet: presentRequestingAdapter applies it just
    // before an ad is shown.
    m_CurrentOrientation = orientation;
    if (m_RequestingAdapter)
        m_RequestingAdapter->rotateToOrientation(orientation);
    if (m_OnscreenAdapter)
        m_OnscreenAdapter->rotateToOrientation(orientation);
}

// At most one timer counts down, since the old one is invalidated first, even when no new one
// follows. It is armed also while automatic refresh is off; refreshTimerDidFire checks that flag.
void MPBannerAdManager::scheduleRefreshTimer()
{
    if (m_RefreshTimer)
        m_RefreshTimer->invalidate();
    const double interval =
        m_RequestingConfiguration ? m_RequestingConfiguration->refreshInterval : kFailedRequestRefreshInterval;
    // Without "X-Refreshtime" the banner stops refreshing.
    if (interval <= 0)
        return;
    m_RefreshTimer = MPCoreInstanceProvider::sharedProvider().buildMPTimerWithTimeInterval(
        interval, shared_from_this(), &MPBannerAdManager::refreshTimerDidFire, false);
    m_RefreshTimer->scheduleNow();
    MPLogDebugFormat("Scheduled the autorefresh timer to fire in %.1f seconds (%p).", interval,
                     static_cast<const void*>(m_RefreshTimer.get()));
}

void MPBannerAdManager::refreshTimerDidFire()
{
    // Nothing is lost when a load is running: it arms the timer again when its ad is shown or it
    // fails.
    if (!loading() && m_AutomaticallyRefreshesContents)
        loadAd();
}

void MPBannerAdManager::pauseRefreshTimer()
{
    if (m_RefreshTimer && m_RefreshTimer->isValid())
        m_RefreshTimer->pause();
}

void MPBannerAdManager::stopAutomaticallyRefreshingContents()
{
    m_AutomaticallyRefreshesContents = false;
    pauseRefreshTimer();
}

// A paused timer goes on with its remaining time, while one that is no longer valid is replaced by
// a new full interval. Without a timer nothing happens here; the end of the next load creates one.
void MPBannerAdManager::startAutomaticallyRefreshingContents()
{
    m_AutomaticallyRefreshesContents = true;
    if (m_RefreshTimer && m_RefreshTimer->isValid())
        m_RefreshTimer->resume();
    else if (m_RefreshTimer)
        scheduleRefreshTimer();
}

void MPBannerAdManager::applicationDidEnterBackground()
{
    pauseRefreshTimer();
}

// Starts a fresh load instead of resuming the timer paused in the background, cancelling any load
// still under way. Banners with automatic refresh off, or that were never asked to load, stay as
// they are.
void MPBannerAdManager::applicationWillEnterForeground()
{
    if (m_AutomaticallyRefreshesContents && m_HasRequestedAtLeastOneAd)
        beginLoad();
}

std::shared_ptr<MPAdView> MPBannerAdManager::banner()
{
    const std::shared_ptr<MPBannerAdManagerDelegate> delegate = m_Delegate.lock();
    return delegate ? delegate->banner() : nullptr;
}

std::shared_ptr<MPAdViewDelegate> MPBannerAdManager::bannerDelegate()
{
    const std::shared_ptr<MPBannerAdManagerDelegate> delegate = m_Delegate.lock();
    return delegate ? delegate->bannerDelegate() : nullptr;
}

std::shared_ptr<foundation::ViewController> MPBannerAdManager::viewControllerForPresentingModalView()
{
    const std::shared_ptr<MPBannerAdManagerDelegate> delegate = m_Delegate.lock();
    return delegate ? delegate->viewControllerForPresentingModalView() : nullptr;
}

// Without a delegate the answer is 0, whereas the neighbouring getters give null or no value.
int MPBannerAdManager::allowedNativeAdsOrientation()
{
    const std::shared_ptr<MPBannerAdManagerDelegate> delegate = m_Delegate.lock();
    return delegate ? delegate->allowedNativeAdsOrientation() : 0;
}

std::optional<foundation::Location> MPBannerAdManager::location()
{
    const std::shared_ptr<MPBannerAdManagerDelegate> delegate = m_Delegate.lock();
    return delegate ? delegate->location() : std::nullopt;
}
} // namespace adnexa
