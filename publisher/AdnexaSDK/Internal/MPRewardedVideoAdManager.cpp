/*
 * Runs one load at a time from request through configuration and adapter to the delegate's
 * callback. The adapter built for a configuration becomes the current one, and later reports are
 * matched against it by address; those that match neither it nor, for some events, the adapter on
 * the screen are dropped. An adapter's load failure goes through the failover chain, while a
 * failed request ends the load at once. State flags that an event changes are updated before the
 * delegate is called, so a callback that starts another load or a presentation finds them settled.
 */
#include "publisher/AdnexaSDK/Internal/MPRewardedVideoAdManager.h"

#include "publisher/AdnexaSDK/Internal/MPAdServerURLBuilder.h"
#include "publisher/AdnexaSDK/Internal/MPCoreInstanceProvider.h"
#include "publisher/AdnexaSDK/Internal/MPFailoverChain.h"
#include "publisher/AdnexaSDK/Internal/MPInstanceProvider.h"
#include "publisher/AdnexaSDK/Internal/MPLogging.h"
#include "publisher/AdnexaSDK/MPRewardedVideo.h"

namespace adnexa
{
namespace
{
// Both ends of the failover chain share the no-ads-available code; only the description tells them
// apart.
ErrorValue FailoverChainEnded(const char* description)
{
    ErrorValue error = MPRewardedVideoError(MPRewardedVideoAdErrorNoAdsAvailable);
    error.description = description;
    return error;
}
} // namespace

std::shared_ptr<MPRewardedVideoAdManager>
MPRewardedVideoAdManager::initWithAdUnitID(const std::string& adUnitID,
                                           std::weak_ptr<MPRewardedVideoAdManagerDelegate> delegate)
{
    // The communicator takes the manager as its delegate, so it can only be built once a shared
    // pointer owns the manager. That ownership is also what shared_from_this and weak_from_this
    // rely on later.
    std::shared_ptr<MPRewardedVideoAdManager> manager(
        new MPRewardedVideoAdManager(adUnitID, std::move(delegate)));
    manager->m_Communicator =
        MPCoreInstanceProvider::sharedProvider().buildMPAdServerCommunicatorWithDelegate(manager);
    return manager;
}

MPRewardedVideoAdManager::~MPRewardedVideoAdManager()
{
    m_Communicator->cancel();
    if (m_Adapter)
        m_Adapter->unregisterDelegate();
    if (m_OnScreenAdapter)
        m_OnScreenAdapter->unregisterDelegate();
}

void MPRewardedVideoAdManager::setAdapter(const std::shared_ptr<MPRewardedVideoAdapter>& adapter)
{
    if (adapter == m_Adapter)
        return;
    // The adapter on the screen keeps its registration when it stops being current, because its
    // reward and its leaving must still be reported. m_OnScreenAdapter keeps it alive, and
    // letGoOfOnScreenAdapter unregisters it in the end.
    if (m_Adapter && m_Adapter != m_OnScreenAdapter)
    {
        m_Adapter->unregisterDelegate();
        // Often let go inside one of its own calls.
        MPCoreInstanceProvider::keepObjectAliveForCurrentRunLoopIteration(m_Adapter);
    }
    m_Adapter = adapter;
}

void MPRewardedVideoAdManager::letGoOfOnScreenAdapter()
{
    if (!m_OnScreenAdapter)
        return;
    // While it is also the current adapter it stays registered, and the next setAdapter that
    // replaces it does the unregistering.
    if (m_OnScreenAdapter != m_Adapter)
        m_OnScreenAdapter->unregisterDelegate();
    // Let go inside its own call.
    MPCoreInstanceProvider::keepObjectAliveForCurrentRunLoopIteration(m_OnScreenAdapter);
    m_OnScreenAdapter.reset();
}

std::string MPRewardedVideoAdManager::customEventClass() const
{
    // The configuration is not cleared when a new load starts, so until the next answer arrives
    // this still names the class of the previous one.
    return m_Configuration && m_Configuration->customEventClass ? m_Configuration->customEventClass->name
                                                                : "";
}

bool MPRewardedVideoAdManager::rewardedVideoAdUnitId(std::string& adUnitId)
{
    adUnitId = m_AdUnitID;
    return true;
}

void MPRewardedVideoAdManager::loadRewardedVideoAdWithKeywords(
    const std::string& keywords, const std::optional<foundation::Location>& location)
{
    // The ready video still on the screen is no answer to a load: the game
    // asks for the next one.
    if (m_Ready && !m_PlayedAd && !(m_Adapter && isOnScreen(*m_Adapter)))
    {
        if (const std::shared_ptr<MPRewardedVideoAdManagerDelegate> delegate = owner())
            delegate->rewardedVideoDidLoadForAdManager(*this);
        return;
    }
    // A call made during a running load must not refill that load's allowance of failovers.
    // Failover requests go straight to loadAdWithURL and so leave the count alone too.
    if (!m_Loading)
        m_FailoversInLoad = 0;
    loadAdWithURL(MPAdServerURLBuilder::URLWithAdUnitID(m_AdUnitID, keywords, location, false));
}

void MPRewardedVideoAdManager::loadAdWithURL(const std::string& url)
{
    m_PlayedAd = false;
    if (m_Loading)
    {
        MPLogWarnFormat("Rewarded video manager is already loading an ad. Wait for previous load to finish.");
        return;
    }
    MPLogInfoFormat("Rewarded video manager is loading ad with Adnexa server URL: %@", url);
    // The adapter of the last ad (played, expired or failed) has nothing more
    // to say: while the request runs there is no current adapter.
    setAdapter(nullptr);
    m_Ready = false;
    // Set before the request goes out, so that an answer given inside loadURL would find the load
    // running and its result would not be overwritten afterwards.
    m_Loading = true;
    m_Communicator->loadURL(url);
}

void MPRewardedVideoAdManager::communicatorDidReceiveAdConfiguration(
    const std::shared_ptr<const MPAdConfiguration>& configuration)
{
    // Stored before anything else, because failOver takes the next URL from it, even when no
    // adapter can be built.
    m_Configuration = configuration;
    MPLogInfoFormat("Rewarded video ad is fetching ad network type: %@", configuration->networkType);
    if (configuration->adUnitWarmingUp)
    {
        MPLogInfoFormat("Ad unit %@ is currently warming up. Please try again in a few minutes.", m_AdUnitID);
        // A warming-up unit and a "clear" answer both end the load here, without a look at the
        // failover URL. Loading is lowered before the report so that the delegate may load again
        // from inside the callback.
        m_Loading = false;
        return reportLoadFailure(MPRewardedVideoError(MPRewardedVideoAdErrorAdUnitWarmingUp));
    }
    if (configuration->networkType == "clear")
    {
        MPLogInfoFormat("No ads found for ad unit: %@", m_AdUnitID);
        m_Loading = false;
        return reportLoadFailure(MPRewardedVideoError(MPRewardedVideoAdErrorNoAdsAvailable));
    }
    // The manager owns its adapter, so it hands itself over as a weak pointer; a strong one held
    // in return would keep both alive for good.
    const std::shared_ptr<MPRewardedVideoAdapter> adapter =
        MPInstanceProvider::sharedProvider().buildRewardedVideoAdapterWithDelegate(weak_from_this());
    if (!adapter)
    {
        m_Ready = false;
        // Must be lowered before failOver, since loadAdWithURL refuses a request while a load is
        // running and the chain would stop without any callback.
        m_Loading = false;
        return failOver();
    }
    // Made current before it starts work: a result reported from inside getAdWithConfiguration
    // would otherwise fail the isCurrent test and be dropped, leaving the load without an end.
    setAdapter(adapter);
    adapter->getAdWithConfiguration(configuration);
}

void MPRewardedVideoAdManager::communicatorDidFailWithError(const ErrorValue& error)
{
    // A failed request ends the whole load, even partway through a failover chain; the URL in the
    // stored configuration belongs to an earlier answer and is not tried.
    m_Ready = false;
    m_Loading = false;
    reportLoadFailure(error);
}

void MPRewardedVideoAdManager::reportLoadFailure(const ErrorValue& error)
{
    // The lock keeps the delegate alive for the length of the call. If it is already gone, the
    // report is dropped.
    if (const std::shared_ptr<MPRewardedVideoAdManagerDelegate> delegate = owner())
        delegate->rewardedVideoDidFailToLoadForAdManager(*this, error);
}

void MPRewardedVideoAdManager::failOver()
{
    // The failed or timed-out adapter is cut loose: whatever its custom event
    // reports later reaches nobody.
    setAdapter(nullptr);
    // The count is of failovers, not of creatives: were the bound 3, a load could try four
    // creatives, the first and three failovers, and the fourth failure would end it.
    if (m_FailoversInLoad >= kMPMaximumFailoversPerLoad)
        return reportLoadFailure(
            FailoverChainEnded("No creative of the ad unit loaded after the failovers of one load."));
    if (!m_Configuration || !m_Configuration->failoverURL || m_Configuration->failoverURL->empty())
        return reportLoadFailure(FailoverChainEnded("The ad unit's creative failed and named no failover."));
    ++m_FailoversInLoad;
    loadAdWithURL(*m_Configuration->failoverURL);
}

void MPRewardedVideoAdManager::presentRewardedVideoAdFromViewController(
    const std::shared_ptr<foundation::ViewController>& controller)
{
    if (m_PlayedAd)
    {
        if (const std::shared_ptr<MPRewardedVideoAdManagerDelegate> delegate = owner())
            delegate->rewardedVideoDidFailToPlayForAdManager(
                *this, MPRewardedVideoError(MPRewardedVideoAdErrorAdAlreadyPlayed));
        return;
    }
    if (m_Adapter)
        m_Adapter->presentRewardedVideoFromViewController(controller);
}

bool MPRewardedVideoAdManager::hasAdAvailable()
{
    // Asks the adapter rather than m_Ready. While a request runs there is no current adapter, so
    // the answer is false then, even if the previous video is still on the screen.
    return !m_PlayedAd && m_Adapter && m_Adapter->hasAdAvailable();
}

void MPRewardedVideoAdManager::handleAdPlayedForCustomEventNetwork()
{
    if (m_Ready && m_Adapter)
        m_Adapter->handleAdPlayedForCustomEventNetwork();
}

void MPRewardedVideoAdManager::rewardedVideoDidLoadForAdapter(MPRewardedVideoAdapter& adapter)
{
    // A load report after a time-out already moved on reaches nobody.
    if (!isCurrent(adapter))
        return;
    // With the flags set first, a delegate that presents the video from inside this callback finds
    // the manager ready and no longer loading.
    m_Ready = true;
    m_Loading = false;
    if (const std::shared_ptr<MPRewardedVideoAdManagerDelegate> delegate = owner())
        delegate->rewardedVideoDidLoadForAdManager(*this);
}

void MPRewardedVideoAdManager::rewardedVideoDidFailToLoadForAdapter(MPRewardedVideoAdapter& adapter,
                                                                    const ErrorValue& error)
{
    if (!isCurrent(adapter))
        return;
    MPLogInfoFormat("Rewarded video adapter failed: %@", MPErrorDescription(error));
    m_Ready = false;
    m_Loading = false;
    // The delegate does not hear of this failure by itself; it gets a load failure only when the
    // chain cannot go on.
    failOver();
}

void MPRewardedVideoAdManager::rewardedVideoDidExpireForAdapter(MPRewardedVideoAdapter& adapter)
{
    if (!isCurrent(adapter))
        return;
    // The adapter stays current, but with ready lowered the next load sends a new request instead
    // of reporting the expired video as loaded.
    m_Ready = false;
    if (const std::shared_ptr<MPRewardedVideoAdManagerDelegate> delegate = owner())
        delegate->rewardedVideoDidExpireForAdManager(*this);
}

void MPRewardedVideoAdManager::rewardedVideoDidFailToPlayForAdapter(MPRewardedVideoAdapter& adapter,
                                                                    const ErrorValue& error)
{
    if (!isCurrent(adapter) && !isOnScreen(adapter))
        return;
    // Holds the manager to the end of the method, in case the delegate drops its last other
    // reference during the callback.
    const std::shared_ptr<MPRewardedVideoAdManager> keep = shared_from_this();
    if (isOnScreen(adapter))
        letGoOfOnScreenAdapter();
    if (const std::shared_ptr<MPRewardedVideoAdManagerDelegate> delegate = owner())
        delegate->rewardedVideoDidFailToPlayForAdManager(*this, error);
}

void MPRewardedVideoAdManager::rewardedVideoWillAppearForAdapter(MPRewardedVideoAdapter& adapter)
{
    if (!isCurrent(adapter))
        return;
    // From here on a new load can replace m_Adapter while this video plays, and the adapter shown
    // is still recognised by isOnScreen.
    m_OnScreenAdapter = m_Adapter;
    if (const std::shared_ptr<MPRewardedVideoAdManagerDelegate> delegate = owner())
        delegate->rewardedVideoWillAppearForAdManager(*this);
}

void MPRewardedVideoAdManager::rewardedVideoDidAppearForAdapter(MPRewardedVideoAdapter& adapter)
{
    // Unlike the reports of leaving, reward and failure to play, this one is not taken from an
    // adapter that a newer load has replaced.
    if (!isCurrent(adapter))
        return;
    if (const std::shared_ptr<MPRewardedVideoAdManagerDelegate> delegate = owner())
        delegate->rewardedVideoDidAppearForAdManager(*this);
}

void MPRewardedVideoAdManager::rewardedVideoWillDisappearForAdapter(MPRewardedVideoAdapter& adapter)
{
    if (!isCurrent(adapter) && !isOnScreen(adapter))
        return;
    if (const std::shared_ptr<MPRewardedVideoAdManagerDelegate> delegate = owner())
        delegate->rewardedVideoWillDisappearForAdManager(*this);
}

void MPRewardedVideoAdManager::rewardedVideoDidDisappearForAdapter(MPRewardedVideoAdapter& adapter)
{
    if (!isCurrent(adapter) && !isOnScreen(adapter))
        return;
    const std::shared_ptr<MPRewardedVideoAdManager> keep = shared_from_this();
    // The flags describe the current adapter only. If video A is on the screen while B loads and
    // becomes ready, A's leaving must not touch them: marking the ad as played would make B fail
    // to play as already played.
    if (isCurrent(adapter))
    {
        m_Ready = false;
        m_PlayedAd = true;
    }
    // Comes before the delegate call, so a load started in the callback no longer sees a video on
    // the screen.
    if (isOnScreen(adapter))
        letGoOfOnScreenAdapter();
    if (const std::shared_ptr<MPRewardedVideoAdManagerDelegate> delegate = owner())
        delegate->rewardedVideoDidDisappearForAdManager(*this);
}

void MPRewardedVideoAdManager::rewardedVideoDidReceiveTapEventForAdapter(MPRewardedVideoAdapter& adapter)
{
    if (!isCurrent(adapter))
        return;
    if (const std::shared_ptr<MPRewardedVideoAdManagerDelegate> delegate = owner())
        delegate->rewardedVideoDidReceiveTapEventForAdManager(*this);
}

void MPRewardedVideoAdManager::rewardedVideoWillLeaveApplicationForAdapter(MPRewardedVideoAdapter& adapter)
{
    if (!isCurrent(adapter))
        return;
    if (const std::shared_ptr<MPRewardedVideoAdManagerDelegate> delegate = owner())
        delegate->rewardedVideoWillLeaveApplicationForAdManager(*this);
}

void MPRewardedVideoAdManager::rewardedVideoShouldRewardUserForAdapter(MPRewardedVideoAdapter& adapter,
                                                                       const MPRewardedVideoReward& reward)
{
    // The played flag is not consulted: a reward that arrives after the video has left still
    // counts as long as its adapter is current, which lasts until the next load starts.
    if (!isCurrent(adapter) && !isOnScreen(adapter))
        return;
    if (const std::shared_ptr<MPRewardedVideoAdManagerDelegate> delegate = owner())
        delegate->rewardedVideoShouldRewardUserForAdManager(*this, reward);
}

void MPRewardedVideoAdManager::rewardedVideoDidReceiveParentalGateQuestionForAdapter(
    MPRewardedVideoAdapter& adapter, const std::shared_ptr<MPRewardedVideoCustomEvent>& customEvent,
    const std::string& question)
{
    // The parental gate's question and its three outcomes below are taken from the current adapter
    // alone, so a replaced one is not heard here even while its video is on the screen.
    if (!isCurrent(adapter))
        return;
    if (const std::shared_ptr<MPRewardedVideoAdManagerDelegate> delegate = owner())
        delegate->rewardedVideoDidReceiveParentalGateQuestionForAdManager(*this, customEvent, question);
}

void MPRewardedVideoAdManager::rewardedVideoParentalGateWasCanceledForAdapter(
    MPRewardedVideoAdapter& adapter, const std::shared_ptr<MPRewardedVideoCustomEvent>& customEvent)
{
    if (!isCurrent(adapter))
        return;
    if (const std::shared_ptr<MPRewardedVideoAdManagerDelegate> delegate = owner())
        delegate->rewardedVideoParentalGateWasCanceledForAdManager(*this, customEvent);
}

void MPRewardedVideoAdManager::rewardedVideoParentalGateDidSucceedForAdapter(
    MPRewardedVideoAdapter& adapter, const std::shared_ptr<MPRewardedVideoCustomEvent>& customEvent)
{
    if (!isCurrent(adapter))
        return;
    if (const std::shared_ptr<MPRewardedVideoAdManagerDelegate> delegate = owner())
        delegate->rewardedVideoParentalGateDidSucceedForAdManager(*this, customEvent);
}

void MPRewardedVideoAdManager::rewardedVideoParentalGateDidFailForAdapter(
    MPRewardedVideoAdapter& adapter, const std::shared_ptr<MPRewardedVideoCustomEvent>& customEvent)
{
    if (!isCurrent(adapter))
        return;
    if (const std::shared_ptr<MPRewardedVideoAdManagerDelegate> delegate = owner())
        delegate->rewardedVideoParentalGateDidFailForAdManager(*this, customEvent);
}
} // namespace adnexa
