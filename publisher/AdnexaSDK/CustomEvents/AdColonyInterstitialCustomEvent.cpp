/*
 * Resolves the application, the zone list and the zone to show, sets the SDK up once and registers
 * the event with the shared router under its zone. Loading is reported straight from the request
 * when the zone is already active, otherwise when the router calls zoneDidLoad. Showing asks for
 * the zone's status again and gives the SDK a weak reference to the event, whose AdStarted and
 * AdAttemptFinished then become the appear and disappear reports. Reports pass through
 * tellAdapter, which drops them once the delegate is gone.
 */
#include "publisher/AdnexaSDK/CustomEvents/AdColonyInterstitialCustomEvent.h"

#include "publisher/AdnexaSDK/CustomEvents/AdColonyCustomEvent.h"
#include "publisher/AdnexaSDK/CustomEvents/MPCustomEventInfo.h"
#include "publisher/AdnexaSDK/Internal/MPLogging.h"

namespace adnexa
{
namespace
{
// Process-wide fallbacks written by the retired setters; an empty member counts as not set.
struct ClassLevelValues
{
    std::string appId;
    std::string defaultZoneId;
    std::vector<std::string> allZoneIds;
};

ClassLevelValues& ClassLevel()
{
    static ClassLevelValues values;
    return values;
}

std::string ApplicationId(const foundation::Dictionary& info)
{
    // A text entry wins even when it is empty; only a missing or non-text one falls through to the
    // class-level value and then to the placeholder.
    if (std::optional<std::string> appId = MPCustomEventString(info, "appId"))
        return *appId;
    // No warning on this path: setAppId logged one when the value was stored.
    if (!ClassLevel().appId.empty())
        return ClassLevel().appId;
    MPLogWarnFormat("Setting kAdColonyAppId in AdColonyInterstitialCustomEvent is deprecated. Use the appId "
                    "parameter when configuring your network in the Adnexa website.");
    return "YOUR_ADCOLONY_APPID";
}

std::vector<std::string> ZoneList(const foundation::Dictionary& info)
{
    // An array without a text element counts as missing: {7, "z1"} gives {"z1"}, while {7} gives
    // an empty list and falls through.
    std::vector<std::string> zones = MPCustomEventStrings(info, "allZoneIds");
    if (!zones.empty())
        return zones;
    if (!ClassLevel().allZoneIds.empty())
        return ClassLevel().allZoneIds;
    MPLogWarnFormat(
        "Setting AdColonyZoneIds in AdColonyInterstitialCustomEvent is deprecated. Use the allZoneIds "
        "parameter when configuring your network in the Adnexa website.");
    return {"YOUR_ADCOLONY_ZONEID1", "YOUR_ADCOLONY_ZONEID2"};
}

std::string ZoneToShow(const foundation::Dictionary& info)
{
    if (std::optional<std::string> zoneId = MPCustomEventString(info, "zoneId"))
        return *zoneId;
    if (!ClassLevel().defaultZoneId.empty())
        return ClassLevel().defaultZoneId;
    MPLogWarnFormat(
        "Setting kAdColonyDefaultZoneId in AdColonyInterstitialCustomEvent is deprecated. Use the "
        "zondId parameter when configuring your network in the Adnexa website.");
    return "YOUR_ADCOLONY_DEFAULT_ZONEID";
}
} // namespace

void AdColonyInterstitialCustomEvent::setAppId(const std::string& appId)
{
    MPLogWarnFormat(
        "+setAppId for class AdColonyInterstitialCustomEvent is deprecated. Use the appId parameter "
        "when configuring your network in the Adnexa website.");
    ClassLevel().appId = appId;
}

void AdColonyInterstitialCustomEvent::setDefaultZoneId(const std::string& zoneId)
{
    MPLogWarnFormat(
        "+setDefaultZoneId for class AdColonyInterstitialCustomEvent is deprecated. Use the zoneId "
        "parameter when configuring your network in the Adnexa website.");
    ClassLevel().defaultZoneId = zoneId;
}

void AdColonyInterstitialCustomEvent::setAllZoneIds(const std::vector<std::string>& zoneIds)
{
    MPLogWarnFormat(
        "+setAllZoneIds for class AdColonyInterstitialCustomEvent is deprecated. Use the allZoneIds "
        "parameter when configuring your network in the Adnexa website.");
    ClassLevel().allZoneIds = zoneIds;
}

void AdColonyInterstitialCustomEvent::clearClassLevelValues()
{
    ClassLevel() = ClassLevelValues{};
}

void AdColonyInterstitialCustomEvent::requestInterstitialWithCustomEventInfo(
    const foundation::Dictionary& info)
{
    const std::string appId = ApplicationId(info);
    // ZoneList runs on each request, even when the SDK is already set up, so its placeholder
    // warning can repeat although the zones are then ignored.
    AdColonyCustomEvent::initializeAdColonyCustomEventWithAppIdAllZoneIds(appId, ZoneList(info));
    m_ZoneId = ZoneToShow(info);
    // Cleared before joining the router, which calls zoneDidLoad only on an event whose flag is
    // false.
    m_ZoneAvailable = false;
    // The event must already be owned by a shared_ptr for shared_from_this to work. The router
    // then keeps it alive until invalidate, or until a later event takes the zone.
    MPAdColonyRouter::sharedRouter()->setCustomEventForZoneId(shared_from_this(), m_ZoneId);
    // The router acts only when the SDK sends an availability report, so a zone that is active
    // already is announced from here. zoneDidLoad raises the flag, which keeps a later "available"
    // report from loading the event twice.
    if (zonevideoads::ZoneStatus(m_ZoneId) == zonevideoads::kZoneStatusActive)
    {
        MPLogInfoFormat("AdColony zone %@ available", m_ZoneId);
        zoneDidLoad();
    }
}

void AdColonyInterstitialCustomEvent::showInterstitialFromRootViewController(
    const std::shared_ptr<foundation::ViewController>&)
{
    // The zone may have lost its ad since loading, so the SDK's current status decides, not
    // m_ZoneAvailable.
    if (zonevideoads::ZoneStatus(m_ZoneId) != zonevideoads::kZoneStatusActive)
    {
        MPLogInfoFormat(
            "Failed to show AdColony video interstitial: AdColony now claims zone %@ is not available",
            m_ZoneId);
        return tellAdapter([&](MPInterstitialCustomEventDelegate& adapter)
                           { adapter.interstitialCustomEventDidFailToLoadAdWithError(*this, std::nullopt); });
    }
    MPLogInfoFormat("AdColony zone %@ attempting to start", m_ZoneId);
    zonevideoads::PlayVideoAd(m_ZoneId, weak_from_this());
    tellAdapter([&](MPInterstitialCustomEventDelegate& adapter)
                { adapter.interstitialCustomEventWillAppear(*this); });
}

bool AdColonyInterstitialCustomEvent::invalidate()
{
    // Passing this makes the router erase the entry only while it is still this event's. The erase
    // can drop the last reference to the event, so no member may be used after it.
    MPAdColonyRouter::sharedRouter()->removeCustomEventForZoneId(this, m_ZoneId);
    return true;
}

void AdColonyInterstitialCustomEvent::zoneDidLoad()
{
    m_ZoneAvailable = true;
    tellAdapter([&](MPInterstitialCustomEventDelegate& adapter)
                { adapter.interstitialCustomEventDidLoadAd(*this, nullptr); });
}

void AdColonyInterstitialCustomEvent::zoneDidExpire()
{
    // Lowered so that the router treats the next "available" report as a new load.
    m_ZoneAvailable = false;
    tellAdapter([&](MPInterstitialCustomEventDelegate& adapter)
                { adapter.interstitialCustomEventDidExpire(*this); });
}

void AdColonyInterstitialCustomEvent::AdStarted(const std::string& zoneId)
{
    MPLogInfoFormat("AdColony zone %@ started", zoneId);
    tellAdapter([&](MPInterstitialCustomEventDelegate& adapter)
                { adapter.interstitialCustomEventDidAppear(*this); });
}

void AdColonyInterstitialCustomEvent::AdAttemptFinished(bool, const std::string& zoneId)
{
    MPLogInfoFormat("AdColony zone %@ finished", zoneId);
    // The SDK's single finish call stands for both reports, sent in the order will, then did,
    // whether or not the video was shown.
    tellAdapter(
        [&](MPInterstitialCustomEventDelegate& adapter)
        {
            adapter.interstitialCustomEventWillDisappear(*this);
            adapter.interstitialCustomEventDidDisappear(*this);
        });
}
} // namespace adnexa
