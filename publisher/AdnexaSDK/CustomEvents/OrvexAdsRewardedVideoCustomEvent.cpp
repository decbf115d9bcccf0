/*
 * Each event keeps its zone and goes through the shared router for loading, availability and
 * showing. The router calls back through the orvexAds methods, which pass the news to the adapter
 * if it still exists. Because the router serves one delegate at a time, an event hears nothing
 * more once another event has requested or presented successfully. An event withdraws from the
 * router when it is invalidated and again when it is destroyed.
 */
#include "publisher/AdnexaSDK/CustomEvents/OrvexAdsRewardedVideoCustomEvent.h"

#include "publisher/AdnexaSDK/CustomEvents/MPCustomEventInfo.h"
#include "publisher/AdnexaSDK/CustomEvents/MPMediationSettings.h"
#include "publisher/AdnexaSDK/Internal/MPLogging.h"
#include "publisher/AdnexaSDK/MPRewardedVideo.h"

namespace adnexa
{
// By now the router's weak pointer to this event has expired, so the call clears it; a newer
// event's registration is left alone.
OrvexAdsRewardedVideoCustomEvent::~OrvexAdsRewardedVideoCustomEvent()
{
    MPOrvexRouter::sharedRouter()->clearDelegate(this);
}

void OrvexAdsRewardedVideoCustomEvent::requestRewardedVideoWithCustomEventInfo(
    const foundation::Dictionary& info)
{
    // Kept for the later availability checks and the show, which are not given the custom data
    // again. A missing zone or game id is not refused here.
    m_ZoneId = MPCustomEventString(info, "zoneId").value_or("");
    // The event must be owned by a shared_ptr, or shared_from_this throws. The router keeps no
    // ownership. If an ad is already there, the adapter hears of the load before this call
    // returns.
    MPOrvexRouter::sharedRouter()->requestRewardedVideoAdWithGameIdZoneIdDelegate(
        MPCustomEventString(info, "gameId").value_or(""), m_ZoneId, shared_from_this());
}

bool OrvexAdsRewardedVideoCustomEvent::hasAdAvailable()
{
    // This also selects the event's zone in the SDK, so it is not free of side effects.
    return MPOrvexRouter::sharedRouter()->isAdAvailableForZoneId(m_ZoneId);
}

void OrvexAdsRewardedVideoCustomEvent::presentRewardedVideoFromViewController(
    const std::shared_ptr<foundation::ViewController>& controller)
{
    // This does not test whether the router is busy. With an ad available while another video
    // plays, the router refuses the show itself and answers through orvexAdsDidFailWithError.
    if (!hasAdAvailable())
    {
        MPLogInfoFormat(
            "Failed to show Orvex rewarded video: Orvex now claims that there is no available video ad.");
        return tellAdapter(
            [&](MPRewardedVideoCustomEventDelegate& adapter)
            {
                adapter.rewardedVideoDidFailToPlayForCustomEvent(
                    *this, MPRewardedVideoError(MPRewardedVideoAdErrorNoAdsAvailable));
            });
    }
    // The settings belong to the adapter, so without one there are none. The router accepts null
    // settings and then shows the ad without a user id.
    const std::shared_ptr<MPRewardedVideoCustomEventDelegate> adapter = delegate.lock();
    const std::shared_ptr<OrvexAdsInstanceMediationSettings> settings =
        adapter ? adapter->instanceMediationSettingsForClass<OrvexAdsInstanceMediationSettings>() : nullptr;
    MPOrvexRouter::sharedRouter()->presentRewardedVideoAdFromViewControllerZoneIdSettingsDelegate(
        controller, m_ZoneId, settings, shared_from_this());
}

// All events of the network draw on the same SDK, so a video played for one may leave no ad for
// this one. The adapter is then told that its ad has expired.
void OrvexAdsRewardedVideoCustomEvent::handleAdPlayedForCustomEventNetwork()
{
    if (!hasAdAvailable())
        tellAdapter([&](MPRewardedVideoCustomEventDelegate& adapter)
                    { adapter.rewardedVideoDidExpireForCustomEvent(*this); });
}

void OrvexAdsRewardedVideoCustomEvent::handleCustomEventInvalidated()
{
    MPOrvexRouter::sharedRouter()->clearDelegate(this);
}

void OrvexAdsRewardedVideoCustomEvent::orvexAdsVideoCompletedSkipped(const std::string& rewardItemKey,
                                                                     bool skipped)
{
    // A reward needs both a video watched to the end and an item name. With "coins" and not
    // skipped, the currency is "coins" and the amount stays unspecified; with "coins" and skipped,
    // or with no item name, nothing is granted.
    if (skipped || rewardItemKey.empty())
        return;
    const MPRewardedVideoReward reward = MPRewardedVideoReward::initWithCurrencyType(
        rewardItemKey, kMPRewardedVideoRewardCurrencyAmountUnspecified);
    tellAdapter([&](MPRewardedVideoCustomEventDelegate& adapter)
                { adapter.rewardedVideoShouldRewardUserForCustomEvent(*this, reward); });
}

void OrvexAdsRewardedVideoCustomEvent::orvexAdsWillShow()
{
    tellAdapter([&](MPRewardedVideoCustomEventDelegate& adapter)
                { adapter.rewardedVideoWillAppearForCustomEvent(*this); });
}

void OrvexAdsRewardedVideoCustomEvent::orvexAdsDidShow()
{
    tellAdapter([&](MPRewardedVideoCustomEventDelegate& adapter)
                { adapter.rewardedVideoDidAppearForCustomEvent(*this); });
}

void OrvexAdsRewardedVideoCustomEvent::orvexAdsWillHide()
{
    tellAdapter([&](MPRewardedVideoCustomEventDelegate& adapter)
                { adapter.rewardedVideoWillDisappearForCustomEvent(*this); });
}

void OrvexAdsRewardedVideoCustomEvent::orvexAdsDidHide()
{
    tellAdapter([&](MPRewardedVideoCustomEventDelegate& adapter)
                { adapter.rewardedVideoDidDisappearForCustomEvent(*this); });
}

void OrvexAdsRewardedVideoCustomEvent::orvexAdsWillLeaveApplication()
{
    tellAdapter([&](MPRewardedVideoCustomEventDelegate& adapter)
                { adapter.rewardedVideoWillLeaveApplicationForCustomEvent(*this); });
}

void OrvexAdsRewardedVideoCustomEvent::orvexAdsFetchCompleted()
{
    tellAdapter([&](MPRewardedVideoCustomEventDelegate& adapter)
                { adapter.rewardedVideoDidLoadAdForCustomEvent(*this); });
}

// The router has this one failure callback for refused requests, refused shows and the SDK's own
// failures, and the adapter hears each of them as a load failure.
void OrvexAdsRewardedVideoCustomEvent::orvexAdsDidFailWithError(const ErrorValue& error)
{
    tellAdapter([&](MPRewardedVideoCustomEventDelegate& adapter)
                { adapter.rewardedVideoDidFailToLoadAdForCustomEvent(*this, error); });
}
} // namespace adnexa
