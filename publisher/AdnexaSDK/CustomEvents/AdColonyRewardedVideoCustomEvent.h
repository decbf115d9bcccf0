#pragma once
// Rewarded videos of the zone-based video network, through its SDK and the
// shared MPAdColonyRouter, which brings the reward. The custom data names
// the application ("appId"), every zone it uses ("allZoneIds") and the zone
// to play ("zoneId"), with no fallbacks. The disappear events always follow
// the reward: an attempt that ends before its reward arrives holds them
// back until it does.

#include "platform/sdk/zonevideoads/ZoneVideoAds.h"
#include "publisher/AdnexaSDK/CustomEvents/MPAdColonyRouter.h"
#include "publisher/AdnexaSDK/MPRewardedVideoCustomEvent.h"

#include <memory>
#include <optional>
#include <string>

namespace adnexa
{
class AdColonyRewardedVideoCustomEvent : public MPRewardedVideoCustomEvent,
                                         public MPAdColonyRouterDelegate,
                                         public zonevideoads::AdDelegate,
                                         public std::enable_shared_from_this<AdColonyRewardedVideoCustomEvent>
{
public:
    void requestRewardedVideoWithCustomEventInfo(const foundation::Dictionary& info) override;
    // The SDK's reward availability for the zone.
    bool hasAdAvailable() override;
    void presentRewardedVideoFromViewController(
        const std::shared_ptr<foundation::ViewController>& controller) override;
    void handleAdPlayedForCustomEventNetwork() override;
    void handleCustomEventInvalidated() override;

    // MPAdColonyRouterDelegate
    bool zoneAvailable() const override { return m_ZoneAvailable; }
    void zoneDidLoad() override;
    void zoneDidExpire() override;
    bool takesRewards() const override { return true; }
    void shouldRewardUserWithReward(const MPRewardedVideoReward& reward) override;
    // zonevideoads::AdDelegate
    void AdStarted(const std::string& zoneId) override;
    void AdAttemptFinished(bool shown, const std::string& zoneId) override;

private:
    template <typename Report>
    void tellAdapter(Report report)
    {
        if (const std::shared_ptr<MPRewardedVideoCustomEventDelegate> adapter = delegate.lock())
            report(*adapter);
    }
    void reportDisappeared();

    bool mUserWasRewarded = false;
    bool mDoPostponeDidDisappearEvent = false;
    bool m_ZoneAvailable = false;
    std::optional<std::string> m_ZoneId;
};
} // namespace adnexa
