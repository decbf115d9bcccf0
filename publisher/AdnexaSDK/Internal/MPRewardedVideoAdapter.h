/*
 * Declares the two ends of a rewarded-video load: the interface through which the manager hears
 * results, and the adapter that produces them. The expected sequence is initWithDelegate(),
 * getAdWithConfiguration(), a load or failure report, then presentation. The event and the timer
 * come into being during the request, so their accessors may return null before it. The manager's
 * reference is weak, and once it is gone or unregistered the callbacks still update the adapter's
 * state but tell nobody.
 */
#pragma once
// Between a rewarded-video manager and the custom event its configuration
// names: the adapter makes the event, guards its load with a time-out,
// reports the impression and the first tap once each unless the event counts
// them itself, chooses the reward (the server's named currency wins over the
// event's) and passes every event on to the manager, which it does not own.
// A second load report and a second expiry are ignored. Main thread only.

#include "publisher/AdnexaSDK/Internal/MPAdConfiguration.h"
#include "publisher/AdnexaSDK/Internal/MPTimer.h"
#include "publisher/AdnexaSDK/MPRewardedVideoCustomEvent.h"

#include <memory>
#include <string>

namespace adnexa
{
// Declared ahead because the delegate's methods take the adapter by reference while the adapter's
// own class needs the delegate.
class MPRewardedVideoAdapter;

// Implemented by the rewarded-video manager.
class MPRewardedVideoAdapterDelegate
{
public:
    virtual ~MPRewardedVideoAdapterDelegate() = default;
    // Passed through to the event when it asks; without a manager the event gets an empty list
    // instead.
    virtual MPRewardedVideoCustomEventDelegate::MediationSettingsList instanceMediationSettings() = 0;
    virtual void rewardedVideoDidLoadForAdapter(MPRewardedVideoAdapter& adapter) = 0;
    // Has three sources: no event could be built, the time-out fired, or the event reported a
    // failure. The first can arrive while getAdWithConfiguration() is still running.
    virtual void rewardedVideoDidFailToLoadForAdapter(MPRewardedVideoAdapter& adapter,
                                                      const ErrorValue& error) = 0;
    virtual void rewardedVideoDidExpireForAdapter(MPRewardedVideoAdapter& adapter) = 0;
    virtual void rewardedVideoDidFailToPlayForAdapter(MPRewardedVideoAdapter& adapter,
                                                      const ErrorValue& error) = 0;
    virtual void rewardedVideoWillAppearForAdapter(MPRewardedVideoAdapter& adapter) = 0;
    virtual void rewardedVideoDidAppearForAdapter(MPRewardedVideoAdapter& adapter) = 0;
    virtual void rewardedVideoWillDisappearForAdapter(MPRewardedVideoAdapter& adapter) = 0;
    virtual void rewardedVideoDidDisappearForAdapter(MPRewardedVideoAdapter& adapter) = 0;
    // Called for every tap the event reports, although at most the first is tracked.
    virtual void rewardedVideoDidReceiveTapEventForAdapter(MPRewardedVideoAdapter& adapter) = 0;
    virtual void rewardedVideoWillLeaveApplicationForAdapter(MPRewardedVideoAdapter& adapter) = 0;
    // The reward may refer to the value inside the adapter's configuration or to the event's own
    // argument, so copy it if it is needed after the call.
    virtual void rewardedVideoShouldRewardUserForAdapter(MPRewardedVideoAdapter& adapter,
                                                         const MPRewardedVideoReward& reward) = 0;
    // In the four parental-gate calls customEvent is null when the reporting event is not the one
    // the adapter holds, so check it before use.
    virtual void rewardedVideoDidReceiveParentalGateQuestionForAdapter(
        MPRewardedVideoAdapter& adapter, const std::shared_ptr<MPRewardedVideoCustomEvent>& customEvent,
        const std::string& question) = 0;
    virtual void rewardedVideoParentalGateWasCanceledForAdapter(
        MPRewardedVideoAdapter& adapter, const std::shared_ptr<MPRewardedVideoCustomEvent>& customEvent) = 0;
    virtual void rewardedVideoParentalGateDidSucceedForAdapter(
        MPRewardedVideoAdapter& adapter, const std::shared_ptr<MPRewardedVideoCustomEvent>& customEvent) = 0;
    virtual void rewardedVideoParentalGateDidFailForAdapter(
        MPRewardedVideoAdapter& adapter, const std::shared_ptr<MPRewardedVideoCustomEvent>& customEvent) = 0;
    // Optional: answer whether the manager tells.
    virtual bool rewardedVideoAdUnitId(std::string& /*adUnitId*/) { return false; }
};

// Has to be owned by a shared_ptr: shared_from_this() throws std::bad_weak_ptr on an adapter
// without such an owner.
class MPRewardedVideoAdapter : public MPPrivateRewardedVideoCustomEventDelegate,
                               public std::enable_shared_from_this<MPRewardedVideoAdapter>
{
public:
    // Without a time-out from the server.
    static constexpr double kDefaultTimeoutInterval = 30.0;

    static std::shared_ptr<MPRewardedVideoAdapter>
    initWithDelegate(std::weak_ptr<MPRewardedVideoAdapterDelegate> delegate);
    // Invalidates the event and the timer, so dropping the last reference during a load ends that
    // load without a report to the manager.
    ~MPRewardedVideoAdapter() override;
    // A copy would share the event and the timer, and destroying either adapter would invalidate
    // them for the other.
    MPRewardedVideoAdapter(const MPRewardedVideoAdapter&) = delete;
    MPRewardedVideoAdapter& operator=(const MPRewardedVideoAdapter&) = delete;

    // Fails with -1200 when the configuration names no rewarded-video event.
    void getAdWithConfiguration(const std::shared_ptr<const MPAdConfiguration>& configuration);
    // Asks the event anew at every call; nothing is cached here.
    bool hasAdAvailable();
    void
    presentRewardedVideoFromViewController(const std::shared_ptr<foundation::ViewController>& controller);
    void handleAdPlayedForCustomEventNetwork();
    // The manager lets the adapter go: nothing more reaches it.
    void unregisterDelegate() { m_Delegate.reset(); }

    // Reads the stored configuration, so the request calls it after setting that and before asking
    // the event to load.
    void startTimeoutTimer();
    void timeout();
    void didStopLoading();

    // Null before a request, after a failed load and when no event could be built.
    const std::shared_ptr<MPRewardedVideoCustomEvent>& rewardedVideoCustomEvent() const
    {
        return m_RewardedVideoCustomEvent;
    }
    // Stays set after the timer is stopped, so a non-null result does not mean a time-out is
    // pending.
    const std::shared_ptr<MPTimer>& timeoutTimer() const { return m_TimeoutTimer; }

    // MPPrivateRewardedVideoCustomEventDelegate
    MediationSettingsList instanceMediationSettings() override;
    std::string adUnitId() override;
    // Null until getAdWithConfiguration() has been called; a failed load does not clear it.
    std::shared_ptr<const MPAdConfiguration> configuration() override { return m_Configuration; }
    void rewardedVideoDidLoadAdForCustomEvent(MPRewardedVideoCustomEvent& event) override;
    // Lets the event go, so after this report the adapter cannot present.
    void rewardedVideoDidFailToLoadAdForCustomEvent(MPRewardedVideoCustomEvent& event,
                                                    const ErrorValue& error) override;
    void rewardedVideoDidExpireForCustomEvent(MPRewardedVideoCustomEvent& event) override;
    void rewardedVideoDidFailToPlayForCustomEvent(MPRewardedVideoCustomEvent& event,
                                                  const ErrorValue& error) override;
    void rewardedVideoWillAppearForCustomEvent(MPRewardedVideoCustomEvent& event) override;
    void rewardedVideoDidAppearForCustomEvent(MPRewardedVideoCustomEvent& event) override;
    void rewardedVideoWillDisappearForCustomEvent(MPRewardedVideoCustomEvent& event) override;
    void rewardedVideoDidDisappearForCustomEvent(MPRewardedVideoCustomEvent& event) override;
    void rewardedVideoWillLeaveApplicationForCustomEvent(MPRewardedVideoCustomEvent& event) override;
    void rewardedVideoDidReceiveTapEventForCustomEvent(MPRewardedVideoCustomEvent& event) override;
    void rewardedVideoShouldRewardUserForCustomEvent(MPRewardedVideoCustomEvent& event,
                                                     const MPRewardedVideoReward& reward) override;
    void rewardedVideoDidReceiveParentalGateQuestionForCustomEvent(MPRewardedVideoCustomEvent& event,
                                                                   const std::string& question) override;
    void rewardedVideoParentalGateWasCanceledForCustomEvent(MPRewardedVideoCustomEvent& event) override;
    void rewardedVideoParentalGateDidSucceedForCustomEvent(MPRewardedVideoCustomEvent& event) override;
    void rewardedVideoParentalGateDidFailForCustomEvent(MPRewardedVideoCustomEvent& event) override;
    // These two send at every call; the once-only flags guard just the automatic path through the
    // appearance and tap callbacks.
    void trackImpression() override;
    void trackClick() override;

private:
    explicit MPRewardedVideoAdapter(std::weak_ptr<MPRewardedVideoAdapterDelegate> delegate)
        : m_Delegate(std::move(delegate))
    {
    }
    // Tells the event it is invalidated and lets it go at the end of the turn.
    void releaseCustomEvent();
    bool countsAutomatically() const;
    std::shared_ptr<MPRewardedVideoCustomEvent> eventHeld(MPRewardedVideoCustomEvent& event) const;

    // Weak so that a manager owning its adapter does not form a cycle; locked afresh for each
    // report.
    std::weak_ptr<MPRewardedVideoAdapterDelegate> m_Delegate;
    // The adapter's owning reference. The event is given a weak one back, which keeps the pair
    // from holding each other alive.
    std::shared_ptr<MPRewardedVideoCustomEvent> m_RewardedVideoCustomEvent;
    // Serves the time-out interval, the tracking calls and the choice of reward, so it must
    // outlast the load.
    std::shared_ptr<const MPAdConfiguration> m_Configuration;
    std::shared_ptr<MPTimer> m_TimeoutTimer;
    // The four flags go from false to true and are not reset, which ties an adapter to a single
    // ad: a second request on it would have its load report swallowed.
    bool m_HasTrackedImpression = false;
    bool m_HasTrackedClick = false;
    bool m_HasSuccessfullyLoaded = false;
    bool m_HasExpired = false;
};
} // namespace adnexa
