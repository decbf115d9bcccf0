/*
 * Guards the video network SDK's set-up with one process-wide flag, so that interstitial and
 * rewarded events can both ask for it on each request while only the first call's application id
 * and zones reach Configure.
 */
#include "publisher/AdnexaSDK/CustomEvents/AdColonyCustomEvent.h"

#include "platform/sdk/zonevideoads/ZoneVideoAds.h"
#include "publisher/AdnexaSDK/Adnexa.h"
#include "publisher/AdnexaSDK/CustomEvents/MPAdColonyRouter.h"
#include "publisher/AdnexaSDK/CustomEvents/MPMediationSettings.h"

namespace adnexa
{
namespace
{
bool& SetUpDone()
{
    static bool done = false;
    return done;
}
} // namespace

void AdColonyCustomEvent::initializeAdColonyCustomEventWithAppIdAllZoneIds(
    const std::string& appId, const std::vector<std::string>& allZoneIds)
{
    if (SetUpDone())
        return;
    // Raised before the SDK is called, so a request made from inside Configure returns at once.
    SetUpDone() = true;
    const std::shared_ptr<AdColonyGlobalMediationSettings> settings =
        Adnexa::sharedInstance().globalMediationSettingsForClass<AdColonyGlobalMediationSettings>();
    if (settings && !settings->customId.empty())
        zonevideoads::SetCustomId(settings->customId);
    zonevideoads::Configure(appId, allZoneIds, MPAdColonyRouter::sharedRouter(), false);
}

void AdColonyCustomEvent::forgetSetUp()
{
    SetUpDone() = false;
}
} // namespace adnexa
