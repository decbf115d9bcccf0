#pragma once
// Rewarded video: a full-screen video the player chooses to watch for a
// reward. The game's ad bridge initialises it with its delegate, loads an ad
// for an ad unit, asks whether one is ready and presents it. One manager per
// ad unit (Internal/MPRewardedVideoAdManager.h) requests the ad and runs it;
// this class keeps them, passes their events on to the game, and keeps the
// library-wide parental-gate settings and the custom event that asked the
// last gate question, to which the game's answer goes. Main thread only.
//
// Optional delegate operations answer whether the delegate implements them:
// the base forms do nothing and answer false.

#include "platform/foundation/Location.h"
#include "platform/foundation/ViewTree.h"
#include "publisher/AdnexaSDK/CustomEvents/MPMediationSettingsProtocol.h"
#include "publisher/AdnexaSDK/Internal/MPErrorValue.h"
#include "publisher/AdnexaSDK/Internal/MPRewardedVideoReward.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace adnexa
{
inline constexpr const char* kMPRewardedVideoErrorDomain = "AdnexaRewardedVideoAdsSDKDomain";
enum MPRewardedVideoErrorCode : long
{
    MPRewardedVideoAdErrorNoAdapter = -1,
    MPRewardedVideoAdErrorTimeout = -1000,
    MPRewardedVideoAdErrorAdUnitWarmingUp = -1001,
    MPRewardedVideoAdErrorNoAdsAvailable = -1100,
    MPRewardedVideoAdErrorInvalidCustomEvent = -1200,
    MPRewardedVideoAdErrorAdAlreadyPlayed = -1400,
    MPRewardedVideoAdErrorInvalidAdUnitID = -1500,
};
ErrorValue MPRewardedVideoError(MPRewardedVideoErrorCode code);

class MPRewardedVideoCustomEvent;

class MPRewardedVideoDelegate
{
public:
    virtual ~MPRewardedVideoDelegate() = default;
    virtual bool rewardedVideoAdDidLoadForAdUnitID(const std::string& /*adUnitID*/) { return false; }
    virtual bool rewardedVideoAdDidFailToLoadForAdUnitID(const std::string& /*adUnitID*/, const ErrorValue& /*error*/)
    {
        return false;
    }
    virtual bool rewardedVideoAdDidFailToPlayForAdUnitID(const std::string& /*adUnitID*/, const ErrorValue& /*error*/)
    {
        return false;
    }
    virtual bool rewardedVideoAdWillAppearForAdUnitID(const std::string& /*adUnitID*/) { return false; }
    virtual bool rewardedVideoAdDidAppearForAdUnitID(const std::string& /*adUnitID*/) { return false; }
    virtual bool rewardedVideoAdWillDisappearForAdUnitID(const std::string& /*adUnitID*/) { return false; }
    virtual bool rewardedVideoAdDidDisappearForAdUnitID(const std::string& /*adUnitID*/) { return false; }
    virtual bool rewardedVideoAdDidExpireForAdUnitID(const std::string& /*adUnitID*/) { return false; }
    virtual bool rewardedVideoAdDidReceiveTapEventForAdUnitID(const std::string& /*adUnitID*/) { return false; }
    virtual bool rewardedVideoAdShouldRewardForAdUnitID(const std::string& /*adUnitID*/,
                                                        const MPRewardedVideoReward& /*reward*/)
    {
        return false;
    }
    virtual bool rewardedVideoAdWillLeaveApplicationForAdUnitID(const std::string& /*adUnitID*/) { return false; }
    virtual bool rewardedVideoDidReceiveParentalGateQuestionForAdUnitID(const std::string& /*adUnitID*/,
                                                                        const std::string& /*question*/)
    {
        return false;
    }
    virtual bool rewardedVideoParentalGateWasCanceledForAdUnitID(const std::string& /*adUnitID*/) { return false; }
    virtual bool rewardedVideoParentalGateDidSucceedForAdUnitID(const std::string& /*adUnitID*/) { return false; }
    virtual bool rewardedVideoParentalGateDidFailForAdUnitID(const std::string& /*adUnitID*/) { return false; }
};

class MPRewardedVideo
{
public:
    using MediationSettingsList = std::vector<std::shared_ptr<MPMediationSettingsProtocol>>;

    // The first delegate stays while it lives: a second call only warns.
    static void initializeWithDelegate(const std::shared_ptr<MPRewardedVideoDelegate>& delegate);
    // The bridge's load: AdColony's instance settings with both pop-ups off.
    static void loadRewardedVideoAdWithAdUnitID(const std::string& adUnitID, const std::string& keywords);
    static void loadRewardedVideoAdWithAdUnitID(const std::string& adUnitID,
                                                MediationSettingsList mediationSettings);
    // An empty ad unit fails with -1500 at once.
    static void loadRewardedVideoAdWithAdUnitID(const std::string& adUnitID, const std::string& keywords,
                                                const std::optional<foundation::Location>& location,
                                                MediationSettingsList mediationSettings);
    static bool hasAdAvailableForAdUnitID(const std::string& adUnitID);
    // Without a loaded ad unit or a controller only a warning; a played ad
    // fails to play with -1400.
    static void presentRewardedVideoAdForAdUnitID(const std::string& adUnitID,
                                                  const std::shared_ptr<foundation::ViewController>& controller);

    // The gate flag: whether the creative on its way asks the gate first.
    static bool getParentalGateEnabled();
    static void setParentalGateEnabled(bool enabled);
    // 0 default addition, 1 custom addition, 2 default transcription, 3 custom
    // transcription; other values are kept as they are.
    static void setParentalGateType(int type);
    static int getParentalGateType();
    // The game's answer to the last gate question, checked by the custom
    // event that asked it; false before any question or when that event
    // takes no answers.
    static bool checkParentalGateAnswer(const std::string& answer);
};
} // namespace adnexa
