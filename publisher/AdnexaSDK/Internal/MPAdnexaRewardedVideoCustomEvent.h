#pragma once
// The ad server's own rewarded videos ("rewarded_video"): an MRAID creative
// played in the library's MRAID interstitial view controller, whose close
// button stays hidden because the creative closes itself. The creative's
// "rewardedVideoEnded" earns the reward the server configured. A creative
// marked for the parental gate asks it before a click-through; for the gate
// types whose question the game shows itself (1 and 3) the ad leaves the
// screen while the question is open and comes back after the answer. Found
// by name ("MPAdnexaRewardedVideoCustomEvent"). Main thread only.

#include "publisher/AdnexaSDK/Internal/MPMRAIDInterstitialViewController.h"
#include "publisher/AdnexaSDK/Internal/MPParentalGate.h"
#include "publisher/AdnexaSDK/MPRewardedVideoCustomEvent.h"

#include <memory>
#include <optional>
#include <string>

namespace adnexa
{
class MPAdnexaRewardedVideoCustomEvent : public MPRewardedVideoCustomEvent,
                                         public MPInterstitialViewControllerDelegate,
                                         public MPParentalGateProtocol,
                                         public std::enable_shared_from_this<MPAdnexaRewardedVideoCustomEvent>
{
public:
    void requestRewardedVideoWithCustomEventInfo(const foundation::Dictionary& info) override;
    bool hasAdAvailable() override { return m_AdAvailable; }
    void presentRewardedVideoFromViewController(
        const std::shared_ptr<foundation::ViewController>& controller) override;
    void handleCustomEventInvalidated() override {}
    bool checkParentalGateAnswer(const std::string& answer) override;

    const std::shared_ptr<MPMRAIDInterstitialViewController>& interstitial() const { return m_Interstitial; }
    std::shared_ptr<const MPAdConfiguration> configuration() const;

    // The view controller's delegate.
    std::string adUnitId() override;
    void interstitialDidLoadAd(MPInterstitialViewController& interstitial) override;
    void interstitialDidFailToLoadAd(MPInterstitialViewController& interstitial) override;
    void interstitialWillAppear(MPInterstitialViewController& interstitial) override;
    void interstitialDidAppear(MPInterstitialViewController& interstitial) override;
    void interstitialWillDisappear(MPInterstitialViewController& interstitial) override;
    void interstitialDidDisappear(MPInterstitialViewController& interstitial) override;
    void interstitialDidReceiveTapEvent(MPInterstitialViewController& interstitial) override;
    void interstitialWillLeaveApplication(MPInterstitialViewController& interstitial) override;
    void interstitialDidReceiveCustomDeeplinkTapEvent(MPInterstitialViewController& interstitial,
                                                      const std::string& path) override;
    bool interstitialRewardedVideoEnded() override;

    // The gate the creative asks, through the view controller.
    bool parentalGateShouldAppear(const std::optional<std::string>& question) override;
    bool parentalGateWasCanceled(int value) override;
    bool parentalGateWasSucceded(int value) override;
    bool parentalGateWasFailed(int value) override;

private:
    std::shared_ptr<MPPrivateRewardedVideoCustomEventDelegate> privateDelegate() const;
    // The adapter may let this event go inside any report.
    template <typename Report>
    void tellAdapter(Report report)
    {
        const std::shared_ptr<MPAdnexaRewardedVideoCustomEvent> keep = shared_from_this();
        if (const std::shared_ptr<MPRewardedVideoCustomEventDelegate> adapter = delegate.lock())
            report(*adapter);
    }

    std::shared_ptr<MPMRAIDInterstitialViewController> m_Interstitial;
    bool m_AdAvailable = false;
    std::shared_ptr<foundation::ViewController> m_ViewController;
    // False while the ad is off the screen for a question the game shows.
    bool m_ViewControllerIsVisible = false;
};
} // namespace adnexa
