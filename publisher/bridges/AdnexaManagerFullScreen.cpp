// Interstitials and rewarded videos: requested and shown by ad unit, their
// events passed on to the scripts. Each pauses the player while it covers
// the game; the scripts only silence their sounds.

#include "platform/foundation/EngineHooks.h"
#include "platform/foundation/SystemLog.h"
#include "publisher/AdnexaSDK/Adnexa.h"
#include "publisher/bridges/AdnexaManager.h"

namespace publisher
{
// Passes requests by ad unit to the ad library and turns the library's events into messages for
// the scripts. Loading and showing an interstitial are separate calls that look up a controller by
// ad unit, so showing relies on the lookup giving back the one that loaded. Rewarded videos need
// initializeRewardedVideo first, as requests before it are dropped. Both kinds pause the player
// through beginModal and endModal, which must stay paired; rewarded videos go through a set of ad
// units to ensure this, since several of their events can mark the end.
void AdnexaManager::requestInterstitialAd(const std::string& adUnitId, const std::string& keywords)
{
    const std::shared_ptr<adnexa::MPInterstitialAdController> controller =
        adnexa::MPInterstitialAdController::interstitialAdControllerForAdUnitId(adUnitId);
    if (m_LocationEnabled && m_LastKnownLocation)
        controller->setLocation(m_LastKnownLocation);
    // Keywords and delegate go in before the load, so that the request carries the keywords and an
    // immediate result has a listener.
    controller->keywords = keywords;
    controller->delegate = weak_from_this();
    controller->loadAd();
}

// Without a loaded ad this just logs and returns. No message is posted, so scripts that need to
// know ask isInterstitalAdReady beforehand.
void AdnexaManager::showInterstitialAd(const std::string& adUnitId)
{
    const std::shared_ptr<adnexa::MPInterstitialAdController> controller =
        adnexa::MPInterstitialAdController::interstitialAdControllerForAdUnitId(adUnitId);
    if (!controller->ready())
    {
        foundation::SystemLog("interstitial ad is not yet loaded");
        return;
    }
    controller->showFromViewController(foundation::GetRootViewController());
}

bool AdnexaManager::isInterstitalAdReady(const std::string& adUnitId)
{
    return adnexa::MPInterstitialAdController::interstitialAdControllerForAdUnitId(adUnitId)->ready();
}

bool AdnexaManager::interstitialDidLoadAd(adnexa::MPInterstitialAdController& controller)
{
    PostAdMessage("interstitialDidLoadAd", controller.adUnitId);
    return true;
}

bool AdnexaManager::interstitialDidFailToLoadAd(adnexa::MPInterstitialAdController& controller)
{
    PostAdMessage("interstitialDidFailToLoadAd", controller.adUnitId);
    return true;
}

bool AdnexaManager::interstitialDidExpire(adnexa::MPInterstitialAdController& controller)
{
    PostAdMessage("interstitialDidExpire", controller.adUnitId);
    return true;
}

bool AdnexaManager::interstitialWillAppear(adnexa::MPInterstitialAdController& controller)
{
    PostAdMessage("interstitialWillAppear", controller.adUnitId);
    // Paired with the endModal in interstitialWillDisappear. Adding a second call on either side
    // would upset the pairing, as interstitials have no set of paused ad units to absorb repeats.
    beginModal();
    return true;
}

// The player may resume as soon as the ad starts to leave. The scripts get no message here; they
// hear of the end from interstitialDidDisappear.
bool AdnexaManager::interstitialWillDisappear(adnexa::MPInterstitialAdController&)
{
    endModal();
    return true;
}

bool AdnexaManager::interstitialDidDisappear(adnexa::MPInterstitialAdController& controller)
{
    // The message is named for the dismissal, not after this method. Scripts listen for that name,
    // so it cannot be changed on this side alone.
    PostAdMessage("interstitialDidDismiss", controller.adUnitId);
    return true;
}

// Repeated calls do nothing after the first. The manager hands itself over as the listener for all
// rewarded videos, so requests and shows need no delegate of their own.
void AdnexaManager::initializeRewardedVideo()
{
    if (isRewardedVideoInitialzed)
        return;
    adnexa::Adnexa::sharedInstance().initializeRewardedVideoWithGlobalMediationSettings({}, shared_from_this());
    isRewardedVideoInitialzed = true;
}

void AdnexaManager::requestRewardedVideo(const std::string& adUnitId, const std::string& keywords)
{
    if (isRewardedVideoInitialzed)
        adnexa::MPRewardedVideo::loadRewardedVideoAdWithAdUnitID(adUnitId, keywords);
}

// Does nothing, and posts nothing, when no video is available for the ad unit.
void AdnexaManager::showRewardedVideo(const std::string& adUnitId)
{
    if (adnexa::MPRewardedVideo::hasAdAvailableForAdUnitID(adUnitId))
        adnexa::MPRewardedVideo::presentRewardedVideoAdForAdUnitID(adUnitId, foundation::GetRootViewController());
}

bool AdnexaManager::isRewardedVideoReady(const std::string& adUnitId)
{
    return adnexa::MPRewardedVideo::hasAdAvailableForAdUnitID(adUnitId);
}

void AdnexaManager::setRewardedVideoParentalGateType(int type)
{
    adnexa::Adnexa::sharedInstance().setRewardedVideoParentalGateType(type);
}

bool AdnexaManager::checkRewardedVideoParentalGateAnswer(const std::string& answer)
{
    return adnexa::Adnexa::sharedInstance().checkRewardedVideoParentalGateAnswer(answer);
}

bool AdnexaManager::rewardedVideoAdDidLoadForAdUnitID(const std::string& adUnitID)
{
    PostAdMessage("rewardedVideoAdDidLoadAd", adUnitID);
    return true;
}

// The scripts learn which ad unit failed, but not why: the error is not passed on.
bool AdnexaManager::rewardedVideoAdDidFailToLoadForAdUnitID(const std::string& adUnitID, const adnexa::ErrorValue&)
{
    PostAdMessage("rewardedVideoAdDidFailToLoad", adUnitID);
    return true;
}

bool AdnexaManager::rewardedVideoAdDidFailToPlayForAdUnitID(const std::string& adUnitID, const adnexa::ErrorValue&)
{
    // Does nothing if the video failed before it appeared, as no pause was recorded for it then.
    endVideoModal(adUnitID);
    PostAdMessage("rewardedVideoAdDidFailToPlay", adUnitID);
    return true;
}

bool AdnexaManager::rewardedVideoAdWillAppearForAdUnitID(const std::string& adUnitID)
{
    PostAdMessage("rewardedVideoAdWillAppear", adUnitID);
    beginVideoModal(adUnitID);
    return true;
}

bool AdnexaManager::rewardedVideoAdDidAppearForAdUnitID(const std::string& adUnitID)
{
    PostAdMessage("rewardedVideoAdDidAppear", adUnitID);
    return true;
}

bool AdnexaManager::rewardedVideoAdWillDisappearForAdUnitID(const std::string& adUnitID)
{
    endVideoModal(adUnitID);
    PostAdMessage("rewardedVideoAdWillDisappear", adUnitID);
    return true;
}

bool AdnexaManager::rewardedVideoAdDidDisappearForAdUnitID(const std::string& adUnitID)
{
    // Usually the pause has already ended at the will-disappear event. This call covers a video
    // that reports its disappearance without announcing it.
    endVideoModal(adUnitID);
    PostAdMessage("rewardedVideoAdDidDisappear", adUnitID);
    return true;
}

void AdnexaManager::beginVideoModal(const std::string& adUnitId)
{
    // The insert tells whether the ad unit is new to the set, so a repeated appearance of the same
    // video adds no second pause.
    if (m_PausedVideos.insert(adUnitId).second)
        beginModal();
}

// Ends the pause at most once for each one begun. Say video "A" appeared: its will-disappear event
// erases one entry and ends the modal, then its did-disappear event erases none and changes
// nothing. Another video's entry is untouched.
void AdnexaManager::endVideoModal(const std::string& adUnitId)
{
    if (m_PausedVideos.erase(adUnitId) > 0)
        endModal();
}

bool AdnexaManager::rewardedVideoAdDidExpireForAdUnitID(const std::string& adUnitID)
{
    PostAdMessage("rewardedVideoAdDidExpire", adUnitID);
    return true;
}

bool AdnexaManager::rewardedVideoAdDidReceiveTapEventForAdUnitID(const std::string& adUnitID)
{
    PostAdMessage("rewardedVideoAdDidReceiveTap", adUnitID);
    return true;
}

bool AdnexaManager::rewardedVideoAdShouldRewardForAdUnitID(const std::string& adUnitID,
                                                           const adnexa::MPRewardedVideoReward&)
{
    PostAdMessage("rewardedVideoAdShouldReward", adUnitID);
    return true;
}

bool AdnexaManager::rewardedVideoAdWillLeaveApplicationForAdUnitID(const std::string& adUnitID)
{
    PostAdMessage("rewardedVideoAdWillLeaveApplication", adUnitID);
    return true;
}

bool AdnexaManager::rewardedVideoDidReceiveParentalGateQuestionForAdUnitID(const std::string& adUnitID,
                                                                           const std::string& question)
{
    // A message has one payload, so ad unit and question share it with a slash between them:
    // "unit1" and "2 + 3?" arrive as "unit1/2 + 3?". The answer comes back through
    // checkRewardedVideoParentalGateAnswer.
    PostAdMessage("rewardedVideoDidReceiveParentalGateQuestionForAdUnitID", adUnitID + "/" + question);
    return true;
}

// The three outcomes of the gate (canceled, succeeded, failed) are just reported. None of them
// touches the pause, which follows the video's own appearance.
bool AdnexaManager::rewardedVideoParentalGateWasCanceledForAdUnitID(const std::string& adUnitID)
{
    PostAdMessage("rewardedVideoParentalGateWasCanceledForAdUnitID", adUnitID);
    return true;
}

bool AdnexaManager::rewardedVideoParentalGateDidSucceedForAdUnitID(const std::string& adUnitID)
{
    PostAdMessage("rewardedVideoParentalGateDidSucceedForAdUnitID", adUnitID);
    return true;
}

bool AdnexaManager::rewardedVideoParentalGateDidFailForAdUnitID(const std::string& adUnitID)
{
    PostAdMessage("rewardedVideoParentalGateDidFailForAdUnitID", adUnitID);
    return true;
}
} // namespace publisher
