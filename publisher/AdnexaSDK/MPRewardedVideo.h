#pragma once
// Rewarded video: a full-screen video the player chooses to watch for a
// reward. The game's ad bridge initialises it with its delegate, loads an ad
// for an ad unit, asks whether one is ready and presents it; the gate type
// and the game's answers to gate questions pass through here.
//
// This library plays no video yet: every load fails at once (an empty ad unit
// with -1500, any other with -1100, no ad available), no ad unit ever has an
// ad, and as no custom event ever asks a gate question, no answer is right.
// Main thread only.
//
// Optional delegate operations answer whether the delegate implements them:
// the base forms do nothing and answer false.

#include "platform/foundation/ViewTree.h"
#include "publisher/AdnexaSDK/Internal/MPErrorValue.h"

#include <memory>
#include <string>

namespace adnexa
{
inline constexpr const char* kMPRewardedVideoErrorDomain = "AdnexaRewardedVideoAdsSDKDomain";
enum MPRewardedVideoErrorCode : long
{
    MPRewardedVideoAdErrorNoAdsAvailable = -1100,
    MPRewardedVideoAdErrorInvalidAdUnitID = -1500,
};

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
    virtual bool rewardedVideoAdShouldRewardForAdUnitID(const std::string& /*adUnitID*/) { return false; }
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
    // The first delegate stays: a second call only warns.
    static void initializeWithDelegate(const std::shared_ptr<MPRewardedVideoDelegate>& delegate);
    static void loadRewardedVideoAdWithAdUnitID(const std::string& adUnitID, const std::string& keywords);
    static bool hasAdAvailableForAdUnitID(const std::string& adUnitID);
    static void presentRewardedVideoAdForAdUnitID(const std::string& adUnitID,
                                                  const std::shared_ptr<foundation::ViewController>& controller);

    // 0 default addition, 1 custom addition, 2 default transcription, 3 custom
    // transcription; other values are kept as they are.
    static void setParentalGateType(int type);
    static int getParentalGateType();
    static bool checkParentalGateAnswer(const std::string& answer);
};
} // namespace adnexa
