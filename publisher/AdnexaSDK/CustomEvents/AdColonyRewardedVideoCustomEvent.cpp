/*
 * Plays rewarded videos of one zone and brings two signals that can come in either order, the
 * SDK's finish and the router's reward, into a fixed order for the adapter. A request sets the SDK
 * up and joins the router; presenting checks the reward availability and starts the video.
 * AdStarted clears two flags, through which shouldRewardUserWithReward and AdAttemptFinished
 * settle which of them sends the disappear reports: the one that comes second.
 */
#include "publisher/AdnexaSDK/CustomEvents/AdColonyRewardedVideoCustomEvent.h"

#include "publisher/AdnexaSDK/CustomEvents/AdColonyCustomEvent.h"
#include "publisher/AdnexaSDK/CustomEvents/MPCustomEventInfo.h"
#include "publisher/AdnexaSDK/CustomEvents/MPMediationSettings.h"
#include "publisher/AdnexaSDK/Internal/MPLogging.h"
#include "publisher/AdnexaSDK/MPRewardedVideo.h"

namespace adnexa
{
void AdColonyRewardedVideoCustomEvent::requestRewardedVideoWithCustomEventInfo(
    const foundation::Dictionary& info)
{
    const std::optional<std::string> appId = MPCustomEventString(info, "appId");
    AdColonyCustomEvent::initializeAdColonyCustomEventWithAppIdAllZoneIds(
        appId.value_or(""), MPCustomEventStrings(info, "allZoneIds"));
    m_ZoneId = MPCustomEventString(info, "zoneId");
    m_ZoneAvailable = false;
    if (appId && m_ZoneId)
        MPAdColonyRouter::sharedRouter()->setCustomEventForZoneId(shared_from_this(), *m_ZoneId);
    // True only when a zone is set, so m_ZoneId can be dereferenced inside.
    if (hasAdAvailable())
    {
        MPLogInfoFormat("AdColony zone %@ available", *m_ZoneId);
        zoneDidLoad();
    }
}

bool AdColonyRewardedVideoCustomEvent::hasAdAvailable()
{
    // Asks the SDK afresh at each call. m_ZoneAvailable is no substitute: it records what was last
    // announced, for the router's filter.
    return m_ZoneId && zonevideoads::IsVirtualCurrencyRewardAvailable(*m_ZoneId);
}

void AdColonyRewardedVideoCustomEvent::presentRewardedVideoFromViewController(
    const std::shared_ptr<foundation::ViewController>&)
{
    // Without a zone this is empty and the check below fails, so the empty text gets no further
    // than the log.
    const std::string zone = m_ZoneId.value_or("");
    if (!hasAdAvailable())
    {
        MPLogInfoFormat(
            "Failed to show AdColony rewarded video: AdColony now claims zone %@ is not available", zone);
        return tellAdapter(
            [&](MPRewardedVideoCustomEventDelegate& adapter)
            {
                adapter.rewardedVideoDidFailToPlayForCustomEvent(
                    *this, MPRewardedVideoError(MPRewardedVideoAdErrorNoAdsAvailable));
            });
    }
    MPLogInfoFormat("AdColony zone %@ attempting to start", zone);
    // The popup choices come from the adapter, so the delegate is locked here; with no adapter or
    // no settings both popups stay off.
    const std::shared_ptr<MPRewardedVideoCustomEventDelegate> adapter = delegate.lock();
    const std::shared_ptr<AdColonyInstanceMediationSettings> settings =
        adapter ? adapter->instanceMediationSettingsForClass<AdColonyInstanceMediationSettings>() : nullptr;
    zonevideoads::PlayRewardedVideoAd(zone, weak_from_this(), settings && settings->showPrePopup,
                                      settings && settings->showPostPopup);
    tellAdapter([&](MPRewardedVideoCustomEventDelegate& a)
                { a.rewardedVideoWillAppearForCustomEvent(*this); });
}

void AdColonyRewardedVideoCustomEvent::handleAdPlayedForCustomEventNetwork()
{
    // Expiry is reported only when the SDK no longer offers a reward for the zone; otherwise the
    // loaded ad stands.
    if (!hasAdAvailable())
        tellAdapter([&](MPRewardedVideoCustomEventDelegate& adapter)
                    { adapter.rewardedVideoDidExpireForCustomEvent(*this); });
}

void AdColonyRewardedVideoCustomEvent::handleCustomEventInvalidated()
{
    // The router holds the event by shared_ptr, so leaving it is what lets the event be released.
    if (m_ZoneId)
        MPAdColonyRouter::sharedRouter()->removeCustomEventForZoneId(this, *m_ZoneId);
}

void AdColonyRewardedVideoCustomEvent::zoneDidLoad()
{
    m_ZoneAvailable = true;
    tellAdapter([&](MPRewardedVideoCustomEventDelegate& adapter)
                { adapter.rewardedVideoDidLoadAdForCustomEvent(*this); });
}

void AdColonyRewardedVideoCustomEvent::zoneDidExpire()
{
    m_ZoneAvailable = false;
    tellAdapter([&](MPRewardedVideoCustomEventDelegate& adapter)
                { adapter.rewardedVideoDidExpireForCustomEvent(*this); });
}

void AdColonyRewardedVideoCustomEvent::shouldRewardUserWithReward(const MPRewardedVideoReward& reward)
{
    tellAdapter([&](MPRewardedVideoCustomEventDelegate& adapter)
                { adapter.rewardedVideoShouldRewardUserForCustomEvent(*this, reward); });
    mUserWasRewarded = true;
    // True when the attempt finished first: AdAttemptFinished then sent nothing, and the adapter
    // now gets the reward, will disappear and did disappear in that order. Lowering the flag
    // before reporting keeps a second reward from repeating the disappear reports.
    if (mDoPostponeDidDisappearEvent)
    {
        mDoPostponeDidDisappearEvent = false;
        reportDisappeared();
    }
}

void AdColonyRewardedVideoCustomEvent::AdStarted(const std::string& zoneId)
{
    MPLogInfoFormat("AdColony zone %@ started", zoneId);
    tellAdapter([&](MPRewardedVideoCustomEventDelegate& adapter)
                { adapter.rewardedVideoDidAppearForCustomEvent(*this); });
    // Both flags must be cleared for each attempt. After a postponed ending mUserWasRewarded is
    // still true, and left so it would let the next finish report the disappearance ahead of its
    // own reward.
    mDoPostponeDidDisappearEvent = false;
    mUserWasRewarded = false;
}

void AdColonyRewardedVideoCustomEvent::AdAttemptFinished(bool, const std::string& zoneId)
{
    MPLogInfoFormat("AdColony zone %@ finished", zoneId);
    // With no reward yet, the disappear reports are left to shouldRewardUserWithReward; with the
    // reward already delivered, they go out below at once.
    if (!mUserWasRewarded)
    {
        mDoPostponeDidDisappearEvent = true;
        return;
    }
    mUserWasRewarded = false;
    reportDisappeared();
}

void AdColonyRewardedVideoCustomEvent::reportDisappeared()
{
    tellAdapter(
        [&](MPRewardedVideoCustomEventDelegate& adapter)
        {
            adapter.rewardedVideoWillDisappearForCustomEvent(*this);
            adapter.rewardedVideoDidDisappearForCustomEvent(*this);
        });
}
} // namespace adnexa
