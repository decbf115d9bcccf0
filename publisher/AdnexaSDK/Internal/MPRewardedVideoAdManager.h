#pragma once
// One ad unit's rewarded video: requests a configuration from the ad server,
// lets an adapter load the custom event it names, follows the failover URL
// when that fails, keeps the loading, ready and played states and reports
// to its delegate (the shared rewarded-video object). Main thread only.
//
// One load ends in exactly one outcome: only the current adapter is heard
// (and, until it has left, the video on the screen a new load replaced),
// a failed or timed-out adapter is cut loose before the failover request,
// and one load follows at most kMPMaximumFailoversPerLoad failovers
// (MPFailoverChain.h): the next failure, or a configuration without a
// failover URL, ends it in the failure callback.

#include "platform/foundation/Location.h"
#include "publisher/AdnexaSDK/Internal/MPAdServerCommunicator.h"
#include "publisher/AdnexaSDK/Internal/MPRewardedVideoAdapter.h"

#include <memory>
#include <optional>
#include <string>

namespace adnexa
{
class MPRewardedVideoAdManager;

// Implemented by the shared rewarded-video object.
class MPRewardedVideoAdManagerDelegate
{
public:
    virtual ~MPRewardedVideoAdManagerDelegate() = default;
    virtual void rewardedVideoDidLoadForAdManager(MPRewardedVideoAdManager& manager) = 0;
    virtual void rewardedVideoDidFailToLoadForAdManager(MPRewardedVideoAdManager& manager,
                                                        const ErrorValue& error) = 0;
    virtual void rewardedVideoDidExpireForAdManager(MPRewardedVideoAdManager& manager) = 0;
    virtual void rewardedVideoDidFailToPlayForAdManager(MPRewardedVideoAdManager& manager,
                                                        const ErrorValue& error) = 0;
    virtual void rewardedVideoWillAppearForAdManager(MPRewardedVideoAdManager& manager) = 0;
    virtual void rewardedVideoDidAppearForAdManager(MPRewardedVideoAdManager& manager) = 0;
    virtual void rewardedVideoWillDisappearForAdManager(MPRewardedVideoAdManager& manager) = 0;
    virtual void rewardedVideoDidDisappearForAdManager(MPRewardedVideoAdManager& manager) = 0;
    virtual void rewardedVideoDidReceiveTapEventForAdManager(MPRewardedVideoAdManager& manager) = 0;
    virtual void rewardedVideoWillLeaveApplicationForAdManager(MPRewardedVideoAdManager& manager) = 0;
    virtual void rewardedVideoShouldRewardUserForAdManager(MPRewardedVideoAdManager& manager,
                                                           const MPRewardedVideoReward& reward) = 0;
    virtual void rewardedVideoDidReceiveParentalGateQuestionForAdManager(
        MPRewardedVideoAdManager& manager, const std::shared_ptr<MPRewardedVideoCustomEvent>& customEvent,
        const std::string& question) = 0;
    virtual void rewardedVideoParentalGateWasCanceledForAdManager(
        MPRewardedVideoAdManager& manager,
        const std::shared_ptr<MPRewardedVideoCustomEvent>& customEvent) = 0;
    virtual void rewardedVideoParentalGateDidSucceedForAdManager(
        MPRewardedVideoAdManager& manager,
        const std::shared_ptr<MPRewardedVideoCustomEvent>& customEvent) = 0;
    virtual void rewardedVideoParentalGateDidFailForAdManager(
        MPRewardedVideoAdManager& manager,
        const std::shared_ptr<MPRewardedVideoCustomEvent>& customEvent) = 0;
};

class MPRewardedVideoAdManager : public MPAdServerCommunicatorDelegate,
                                 public MPRewardedVideoAdapterDelegate,
                                 public std::enable_shared_from_this<MPRewardedVideoAdManager>
{
public:
    using MediationSettingsList = MPRewardedVideoCustomEventDelegate::MediationSettingsList;

    static std::shared_ptr<MPRewardedVideoAdManager>
    initWithAdUnitID(const std::string& adUnitID, std::weak_ptr<MPRewardedVideoAdManagerDelegate> delegate);
    ~MPRewardedVideoAdManager() override;
    MPRewardedVideoAdManager(const MPRewardedVideoAdManager&) = delete;
    MPRewardedVideoAdManager& operator=(const MPRewardedVideoAdManager&) = delete;

    const std::string& adUnitID() const { return m_AdUnitID; }
    void setMediationSettings(MediationSettingsList settings) { m_MediationSettings = std::move(settings); }

    // Ready and unplayed: the delegate hears of the load at once, inside the
    // call.
    void loadRewardedVideoAdWithKeywords(const std::string& keywords,
                                         const std::optional<foundation::Location>& location);
    // A played ad fails to play with -1400.
    void
    presentRewardedVideoAdFromViewController(const std::shared_ptr<foundation::ViewController>& controller);
    // False once played, whatever the adapter says.
    bool hasAdAvailable();
    // Reaches the custom event only while ready.
    void handleAdPlayedForCustomEventNetwork();
    // The configuration's class name; "" without one.
    std::string customEventClass() const;

    bool loading() const { return m_Loading; }
    bool ready() const { return m_Ready; }
    bool playedAd() const { return m_PlayedAd; }
    const std::shared_ptr<MPRewardedVideoAdapter>& adapter() const { return m_Adapter; }

    // MPAdServerCommunicatorDelegate
    void communicatorDidReceiveAdConfiguration(
        const std::shared_ptr<const MPAdConfiguration>& configuration) override;
    void communicatorDidFailWithError(const ErrorValue& error) override;

    // MPRewardedVideoAdapterDelegate
    MediationSettingsList instanceMediationSettings() override { return m_MediationSettings; }
    bool rewardedVideoAdUnitId(std::string& adUnitId) override;
    void rewardedVideoDidLoadForAdapter(MPRewardedVideoAdapter& adapter) override;
    void rewardedVideoDidFailToLoadForAdapter(MPRewardedVideoAdapter& adapter,
                                              const ErrorValue& error) override;
    void rewardedVideoDidExpireForAdapter(MPRewardedVideoAdapter& adapter) override;
    void rewardedVideoDidFailToPlayForAdapter(MPRewardedVideoAdapter& adapter,
                                              const ErrorValue& error) override;
    void rewardedVideoWillAppearForAdapter(MPRewardedVideoAdapter& adapter) override;
    void rewardedVideoDidAppearForAdapter(MPRewardedVideoAdapter& adapter) override;
    void rewardedVideoWillDisappearForAdapter(MPRewardedVideoAdapter& adapter) override;
    void rewardedVideoDidDisappearForAdapter(MPRewardedVideoAdapter& adapter) override;
    void rewardedVideoDidReceiveTapEventForAdapter(MPRewardedVideoAdapter& adapter) override;
    void rewardedVideoWillLeaveApplicationForAdapter(MPRewardedVideoAdapter& adapter) override;
    void rewardedVideoShouldRewardUserForAdapter(MPRewardedVideoAdapter& adapter,
                                                 const MPRewardedVideoReward& reward) override;
    void rewardedVideoDidReceiveParentalGateQuestionForAdapter(
        MPRewardedVideoAdapter& adapter, const std::shared_ptr<MPRewardedVideoCustomEvent>& customEvent,
        const std::string& question) override;
    void rewardedVideoParentalGateWasCanceledForAdapter(
        MPRewardedVideoAdapter& adapter,
        const std::shared_ptr<MPRewardedVideoCustomEvent>& customEvent) override;
    void rewardedVideoParentalGateDidSucceedForAdapter(
        MPRewardedVideoAdapter& adapter,
        const std::shared_ptr<MPRewardedVideoCustomEvent>& customEvent) override;
    void rewardedVideoParentalGateDidFailForAdapter(
        MPRewardedVideoAdapter& adapter,
        const std::shared_ptr<MPRewardedVideoCustomEvent>& customEvent) override;

private:
    MPRewardedVideoAdManager(std::string adUnitID, std::weak_ptr<MPRewardedVideoAdManagerDelegate> delegate)
        : m_AdUnitID(std::move(adUnitID)), m_Delegate(std::move(delegate))
    {
    }
    // Refused, with a warning, while loading.
    void loadAdWithURL(const std::string& url);
    // The current one is unregistered first, so its late calls reach nobody.
    void setAdapter(const std::shared_ptr<MPRewardedVideoAdapter>& adapter);
    void failOver();
    void reportLoadFailure(const ErrorValue& error);
    bool isCurrent(const MPRewardedVideoAdapter& adapter) const { return &adapter == m_Adapter.get(); }
    // The video on the screen, current or already replaced by the next load.
    bool isOnScreen(const MPRewardedVideoAdapter& adapter) const { return &adapter == m_OnScreenAdapter.get(); }
    // Once the video on the screen has left, a later load's adapter is the
    // only one heard.
    void letGoOfOnScreenAdapter();
    std::shared_ptr<MPRewardedVideoAdManagerDelegate> owner() const { return m_Delegate.lock(); }

    std::string m_AdUnitID;
    std::weak_ptr<MPRewardedVideoAdManagerDelegate> m_Delegate;
    MediationSettingsList m_MediationSettings;
    std::shared_ptr<MPRewardedVideoAdapter> m_Adapter;
    // A load started while a video is on the screen replaces the current
    // adapter; the one shown still tells the game how it plays and leaves
    // (its reward, failure to play, will and did disappear), for the game
    // waits for it to leave before it goes on.
    std::shared_ptr<MPRewardedVideoAdapter> m_OnScreenAdapter;
    std::shared_ptr<MPAdServerCommunicator> m_Communicator;
    std::shared_ptr<const MPAdConfiguration> m_Configuration;
    bool m_Loading = false;
    bool m_Ready = false;
    bool m_PlayedAd = false;
    int m_FailoversInLoad = 0;
};
} // namespace adnexa
