#pragma once
// Rewarded videos of the kid-safe ad network, through its SDK
// (platform/sdk/kidsafeads). The reward is the network's: the unspecified
// currency and 0, granted when the video ends. The click gate is the
// library's own (MPParentalGate) with this event as its delegate: for the
// gate types the game shows itself (1 and 3) the video leaves the screen
// while the question is open and comes back, without animation, after the
// answer; every step of the gate is reported, and that the app will be
// left only after it is passed (at once with the gate off).

#include "publisher/AdnexaSDK/CustomEvents/SuperAwesomeFullScreenCustomEvent.h"
#include "publisher/AdnexaSDK/Internal/MPParentalGate.h"
#include "publisher/AdnexaSDK/MPRewardedVideoCustomEvent.h"

#include <memory>
#include <optional>

namespace adnexa
{
class SuperAwesomeRewardedVideoCustomEvent : public MPRewardedVideoCustomEvent,
                                             public SuperAwesomeFullScreenCustomEvent,
                                             public kidsafeads::VideoDelegate,
                                             public MPParentalGateProtocol
{
public:
    SuperAwesomeRewardedVideoCustomEvent() : SuperAwesomeFullScreenCustomEvent("Video Ad", kAllOrientations)
    {
    }

    void requestRewardedVideoWithCustomEventInfo(const foundation::Dictionary& info) override
    {
        startLoad(info);
    }
    // While loaded ad data is held.
    bool hasAdAvailable() override { return m_Ad.has_value(); }
    void presentRewardedVideoFromViewController(
        const std::shared_ptr<foundation::ViewController>& controller) override;
    void handleAdPlayedForCustomEventNetwork() override {}
    void handleCustomEventInvalidated() override {}
    // Checked by the video's gate.
    bool checkParentalGateAnswer(const std::string& answer) override;

    const std::shared_ptr<kidsafeads::VideoAd>& videoAd() const { return m_VideoAd; }

    // kidsafeads::LoaderDelegate
    void DidLoadAd(const kidsafeads::AdData& ad) override;
    // kidsafeads::AdDelegate; the network's own gate has no say here.
    void AdWasShown(int placementId) override;
    void GateWasCanceled(int) override {}
    void GateWasPassed(int) override {}
    void GateWasFailed(int) override {}
    // kidsafeads::VideoDelegate
    void VideoEnded(int placementId) override;
    // MPParentalGateProtocol
    bool parentalGateShouldAppear(const std::optional<std::string>& question) override;
    bool parentalGateWasCanceled(int) override;
    bool parentalGateWasSucceded(int) override;
    bool parentalGateWasFailed(int) override;

private:
    static constexpr unsigned kAllOrientations = 30;

    std::shared_ptr<SuperAwesomeRewardedVideoCustomEvent> self()
    {
        return std::static_pointer_cast<SuperAwesomeRewardedVideoCustomEvent>(shared_from_this());
    }
    kidsafeads::FullScreenAd* fullScreenAd() override { return m_VideoAd.get(); }
    void reportFailedToLoad(const ErrorValue& error) override;
    void reportFailedToShow(const ErrorValue& error) override;
    void reportTap() override;
    void reportWillLeave() override;
    void reportClosed() override;
    void releaseAd() override;
    template <typename Report>
    void tellAdapter(Report report)
    {
        if (const std::shared_ptr<MPRewardedVideoCustomEventDelegate> adapter = delegate.lock())
            report(*adapter);
    }
    // After a question the game showed: the video comes back, unanimated.
    void showAgainIfHidden();

    std::shared_ptr<foundation::ViewController> m_ViewController;
    bool m_ViewControllerIsVisible = false;
    std::optional<kidsafeads::AdData> m_Ad;
    std::shared_ptr<kidsafeads::VideoAd> m_VideoAd;
    std::optional<MPRewardedVideoReward> m_Reward;
};
} // namespace adnexa
