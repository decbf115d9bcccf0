#pragma once
// What a rewarded-video custom event is: an object of a class the ad server
// names, found by name in the class registry, that loads one video of its ad
// source, plays it when asked and reports its life, the reward and the steps
// of its parental gate to its adapter. The base operations only say on the
// system log that a class left them out. Main thread only.

#include "platform/foundation/Value.h"
#include "platform/foundation/ViewTree.h"
#include "publisher/AdnexaSDK/CustomEvents/MPMediationSettingsProtocol.h"
#include "publisher/AdnexaSDK/Internal/MPClassRegistry.h"
#include "publisher/AdnexaSDK/Internal/MPErrorValue.h"
#include "publisher/AdnexaSDK/Internal/MPRewardedVideoReward.h"

#include <memory>
#include <string>
#include <vector>

namespace adnexa
{
class MPAdConfiguration;
class MPRewardedVideoCustomEvent;

// Implemented by the rewarded-video adapter.
class MPRewardedVideoCustomEventDelegate
{
public:
    virtual ~MPRewardedVideoCustomEventDelegate() = default;
    using MediationSettingsList = std::vector<std::shared_ptr<MPMediationSettingsProtocol>>;
    // The settings records of the load; none outside one.
    virtual MediationSettingsList instanceMediationSettings() = 0;
    // The first record of class `Settings` or derived from it.
    template <typename Settings>
    std::shared_ptr<Settings> instanceMediationSettingsForClass()
    {
        return MPMediationSettingsForClass<Settings>(instanceMediationSettings());
    }
    virtual void rewardedVideoDidLoadAdForCustomEvent(MPRewardedVideoCustomEvent& event) = 0;
    virtual void rewardedVideoDidFailToLoadAdForCustomEvent(MPRewardedVideoCustomEvent& event,
                                                            const ErrorValue& error) = 0;
    virtual void rewardedVideoDidExpireForCustomEvent(MPRewardedVideoCustomEvent& event) = 0;
    virtual void rewardedVideoDidFailToPlayForCustomEvent(MPRewardedVideoCustomEvent& event,
                                                          const ErrorValue& error) = 0;
    virtual void rewardedVideoWillAppearForCustomEvent(MPRewardedVideoCustomEvent& event) = 0;
    virtual void rewardedVideoDidAppearForCustomEvent(MPRewardedVideoCustomEvent& event) = 0;
    virtual void rewardedVideoWillDisappearForCustomEvent(MPRewardedVideoCustomEvent& event) = 0;
    virtual void rewardedVideoDidDisappearForCustomEvent(MPRewardedVideoCustomEvent& event) = 0;
    virtual void rewardedVideoWillLeaveApplicationForCustomEvent(MPRewardedVideoCustomEvent& event) = 0;
    virtual void rewardedVideoDidReceiveTapEventForCustomEvent(MPRewardedVideoCustomEvent& event) = 0;
    virtual void rewardedVideoShouldRewardUserForCustomEvent(MPRewardedVideoCustomEvent& event,
                                                             const MPRewardedVideoReward& reward) = 0;
    virtual void rewardedVideoDidReceiveParentalGateQuestionForCustomEvent(MPRewardedVideoCustomEvent& event,
                                                                           const std::string& question) = 0;
    virtual void rewardedVideoParentalGateWasCanceledForCustomEvent(MPRewardedVideoCustomEvent& event) = 0;
    virtual void rewardedVideoParentalGateDidSucceedForCustomEvent(MPRewardedVideoCustomEvent& event) = 0;
    virtual void rewardedVideoParentalGateDidFailForCustomEvent(MPRewardedVideoCustomEvent& event) = 0;
    // For events that count impressions and clicks themselves.
    virtual void trackImpression() = 0;
    virtual void trackClick() = 0;
};

// What the library's own custom events may also ask.
class MPPrivateRewardedVideoCustomEventDelegate : public MPRewardedVideoCustomEventDelegate
{
public:
    // "" when the manager does not say.
    virtual std::string adUnitId() = 0;
    virtual std::shared_ptr<const MPAdConfiguration> configuration() = 0;
};

class MPRewardedVideoCustomEvent : public MPRuntimeObject
{
public:
    // Not owned: the adapter.
    std::weak_ptr<MPRewardedVideoCustomEventDelegate> delegate;

    virtual void requestRewardedVideoWithCustomEventInfo(const foundation::Dictionary& info);
    virtual bool hasAdAvailable();
    virtual void
    presentRewardedVideoFromViewController(const std::shared_ptr<foundation::ViewController>& controller);
    // False: the event calls the delegate's trackImpression and trackClick itself.
    virtual bool enableAutomaticImpressionAndClickTracking() { return true; }
    // Another ad unit played an ad of this event's network.
    virtual void handleAdPlayedForCustomEventNetwork();
    // The adapter lets the event go: it releases what it holds.
    virtual void handleCustomEventInvalidated();
    // The game's answer to the gate question this event asked; false for an
    // event that asks none.
    virtual bool checkParentalGateAnswer(const std::string& /*answer*/) { return false; }
};
} // namespace adnexa
