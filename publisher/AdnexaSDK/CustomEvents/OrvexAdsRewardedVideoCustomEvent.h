#pragma once
// Rewarded videos of the engine maker's ad network, through the shared
// MPOrvexRouter. The custom data names the game ("gameId") and the zone
// ("zoneId", may be empty). The reward is the network's reward item with the
// unspecified amount, granted for a video watched to its end.

#include "publisher/AdnexaSDK/CustomEvents/MPOrvexRouter.h"
#include "publisher/AdnexaSDK/MPRewardedVideoCustomEvent.h"

#include <memory>
#include <string>

namespace adnexa
{
class OrvexAdsRewardedVideoCustomEvent : public MPRewardedVideoCustomEvent,
                                         public MPOrvexRouterDelegate,
                                         public std::enable_shared_from_this<OrvexAdsRewardedVideoCustomEvent>
{
public:
    ~OrvexAdsRewardedVideoCustomEvent() override;

    void requestRewardedVideoWithCustomEventInfo(const foundation::Dictionary& info) override;
    bool hasAdAvailable() override;
    void presentRewardedVideoFromViewController(
        const std::shared_ptr<foundation::ViewController>& controller) override;
    void handleAdPlayedForCustomEventNetwork() override;
    void handleCustomEventInvalidated() override;

    // MPOrvexRouterDelegate
    void orvexAdsVideoCompletedSkipped(const std::string& rewardItemKey, bool skipped) override;
    void orvexAdsWillShow() override;
    void orvexAdsDidShow() override;
    void orvexAdsWillHide() override;
    void orvexAdsDidHide() override;
    void orvexAdsWillLeaveApplication() override;
    void orvexAdsFetchCompleted() override;
    void orvexAdsDidFailWithError(const ErrorValue& error) override;

private:
    template <typename Report>
    void tellAdapter(Report report)
    {
        if (const std::shared_ptr<MPRewardedVideoCustomEventDelegate> adapter = delegate.lock())
            report(*adapter);
    }

    std::string m_ZoneId;
};
} // namespace adnexa
