#pragma once
// Video interstitials of the zone-based video network, through its SDK and
// the shared MPAdColonyRouter. The custom data names the application
// ("appId"), every zone it uses ("allZoneIds") and the zone to show
// ("zoneId"); the class-level values of the retired set-up calls, then
// placeholders, stand in for missing ones, each with a warning. The event is
// loaded while its zone is active, and reports its failure to show without
// an error.

#include "platform/sdk/zonevideoads/ZoneVideoAds.h"
#include "publisher/AdnexaSDK/CustomEvents/MPAdColonyRouter.h"
#include "publisher/AdnexaSDK/MPInterstitialCustomEvent.h"

#include <memory>
#include <string>
#include <vector>

namespace adnexa
{
class AdColonyInterstitialCustomEvent : public MPInterstitialCustomEvent,
                                        public MPAdColonyRouterDelegate,
                                        public zonevideoads::AdDelegate,
                                        public std::enable_shared_from_this<AdColonyInterstitialCustomEvent>
{
public:
    // Retired: the custom data carries these now.
    static void setAppId(const std::string& appId);
    static void setDefaultZoneId(const std::string& zoneId);
    static void setAllZoneIds(const std::vector<std::string>& zoneIds);
    // Empties the three class-level values (tests).
    static void clearClassLevelValues();

    void requestInterstitialWithCustomEventInfo(const foundation::Dictionary& info) override;
    void
    showInterstitialFromRootViewController(const std::shared_ptr<foundation::ViewController>& root) override;
    // Leaves the router.
    bool invalidate() override;

    const std::string& zoneId() const { return m_ZoneId; }

    // MPAdColonyRouterDelegate
    bool zoneAvailable() const override { return m_ZoneAvailable; }
    void zoneDidLoad() override;
    void zoneDidExpire() override;
    // zonevideoads::AdDelegate
    void AdStarted(const std::string& zoneId) override;
    void AdAttemptFinished(bool shown, const std::string& zoneId) override;

private:
    template <typename Report>
    void tellAdapter(Report report)
    {
        if (const std::shared_ptr<MPInterstitialCustomEventDelegate> adapter = delegate.lock())
            report(*adapter);
    }

    bool m_ZoneAvailable = false;
    std::string m_ZoneId;
};
} // namespace adnexa
