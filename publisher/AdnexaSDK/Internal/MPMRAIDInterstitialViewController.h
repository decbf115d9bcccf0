#pragma once
// The full-screen MRAID ad: an MRAID controller placed as an interstitial,
// whose ad view fills the view. Request handling is off from the start of
// the presentation until a turn after it has ended (so the creative sees a
// settled screen), and off again from the start of the dismissal. The
// creative may lock the orientations; until it does, every one is allowed.
// The gate's callbacks go on to an owner that has them, and the owner's
// answers come back through here. Main thread only.

#include "publisher/AdnexaSDK/Internal/MPForceableOrientationProtocol.h"
#include "publisher/AdnexaSDK/Internal/MPInterstitialViewController.h"
#include "publisher/AdnexaSDK/Internal/MRController.h"

#include <memory>
#include <optional>
#include <string>

namespace adnexa
{
class MPAdConfiguration;

class MPMRAIDInterstitialViewController : public MPInterstitialViewController,
                                          public MRControllerDelegate,
                                          public MPForceableOrientationProtocol
{
public:
    static std::shared_ptr<MPMRAIDInterstitialViewController>
    initWithAdConfiguration(std::shared_ptr<const MPAdConfiguration> configuration);
    ~MPMRAIDInterstitialViewController() override;

    std::weak_ptr<MPInterstitialViewControllerDelegate> delegate;

    void startLoading();
    const std::shared_ptr<MRController>& mraidController() const { return m_MraidController; }
    const std::shared_ptr<foundation::View>& interstitialView() const { return m_InterstitialView; }

    // The creative's orientation lock.
    void setSupportedOrientationMask(int orientationMask) override;
    int supportedOrientationMask() const { return m_SupportedOrientationMask; }
    int SupportedInterfaceOrientations() override;
    bool shouldAutorotateToInterfaceOrientation(int orientation) override;

    // The owner's answers to the gate, passed to the controller.
    bool checkParentalGateAnswer(const std::string& answer);
    void hideViewController();
    void reShowViewController(bool advance);
    void advanceToClick();

    // The controller's delegate.
    std::string adUnitId() override;
    std::shared_ptr<const MPAdConfiguration> adConfiguration() override { return m_Configuration; }
    std::optional<foundation::Location> location() override;
    std::shared_ptr<foundation::ViewController> viewControllerForPresentingModalView() override;
    void appShouldSuspendForAd(foundation::View& adView) override;
    void appShouldResumeFromAd(foundation::View& adView) override;
    bool adDidLoad(foundation::View& adView) override;
    bool adDidFailToLoad(foundation::View& adView) override;
    bool adWillClose(foundation::View& adView) override;
    bool adDidClose(foundation::View& adView) override;
    bool adDidReceiveCustomDeeplinkTapEventPath(foundation::View& adView, const std::string& path) override;
    bool rewardedVideoEnded() override;

    // The gate's callbacks, for an owner that has them.
    bool parentalGateShouldAppear(const std::optional<std::string>& question) override;
    bool parentalGateWasCanceled(int value) override;
    bool parentalGateWasSucceded(int value) override;
    bool parentalGateWasFailed(int value) override;

protected:
    void willPresentInterstitial() override;
    void didPresentInterstitial() override;
    void willDismissInterstitial() override;
    void didDismissInterstitial() override;

private:
    explicit MPMRAIDInterstitialViewController(std::shared_ptr<const MPAdConfiguration> configuration);
    std::shared_ptr<MPParentalGateProtocol> gateOwner() const;

    std::shared_ptr<const MPAdConfiguration> m_Configuration;
    std::shared_ptr<MRController> m_MraidController;
    std::shared_ptr<foundation::View> m_InterstitialView;
    int m_SupportedOrientationMask = 0;
};
} // namespace adnexa
