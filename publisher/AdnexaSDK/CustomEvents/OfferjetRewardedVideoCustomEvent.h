#pragma once
// Rewarded videos of the placement-based content network, through its SDK
// (platform/sdk/placementads). The custom data names the placement
// ("name"); the event holds one placement object for its life. The reward
// is the unspecified currency and amount, granted when the video completes;
// the rewarded-video adapter may replace it with the server's.

#include "platform/sdk/placementads/PlacementAds.h"
#include "publisher/AdnexaSDK/MPRewardedVideoCustomEvent.h"

#include <memory>

namespace adnexa
{
class OfferjetRewardedVideoCustomEvent : public MPRewardedVideoCustomEvent,
                                         public placementads::PlacementDelegate,
                                         public placementads::VideoAdDelegate,
                                         public std::enable_shared_from_this<OfferjetRewardedVideoCustomEvent>
{
public:
    ~OfferjetRewardedVideoCustomEvent() override;

    void requestRewardedVideoWithCustomEventInfo(const foundation::Dictionary& info) override;
    // The placement's content availability.
    bool hasAdAvailable() override;
    void presentRewardedVideoFromViewController(
        const std::shared_ptr<foundation::ViewController>& controller) override;
    void handleAdPlayedForCustomEventNetwork() override;
    void handleCustomEventInvalidated() override;

    const std::shared_ptr<placementads::Placement>& placement() const { return m_Event; }

    // placementads::PlacementDelegate
    void SendCompleted(placementads::Placement& placement, bool contentAvailable) override;
    void ContentIsReady(placementads::Placement& placement, int status) override;
    void SendFailed(placementads::Placement& placement, const placementads::Error& error) override;
    void ContentWillAppear(placementads::Placement& placement) override;
    void ContentDidAppear(placementads::Placement& placement) override;
    void ContentWillDisappear(placementads::Placement& placement) override;
    void ContentDidDisappear(placementads::Placement& placement) override;
    // placementads::VideoAdDelegate
    void VideoAdCompleted() override;

private:
    template <typename Report>
    void tellAdapter(Report report)
    {
        if (const std::shared_ptr<MPRewardedVideoCustomEventDelegate> adapter = delegate.lock())
            report(*adapter);
    }
    void reportLoadFailure(const ErrorValue& error);

    std::shared_ptr<placementads::Placement> m_Event;
};
} // namespace adnexa
