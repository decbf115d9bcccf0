#pragma once
// The native video in full screen: it borrows the current player's view and
// shows it on black with a privacy button, a close button and a "Learn
// More" call to action, a spinner while the player has not started and
// another during stalls; closing hands the player view back to where it
// was. Portrait shows the video across the screen's width at its aspect
// ratio, landscape fills the screen. Destinations pause the video while
// they cover it. Main thread only.

#include "platform/foundation/ActivityIndicator.h"
#include "platform/foundation/Button.h"
#include "publisher/AdnexaSDK/Internal/ADNEXAActivityIndicatorView.h"
#include "publisher/AdnexaSDK/Internal/ADNEXAPlayerViewController.h"
#include "publisher/AdnexaSDK/Internal/MPAdDestinationDisplayAgent.h"
#include "publisher/AdnexaSDK/Internal/MPGradientView.h"
#include "publisher/AdnexaSDK/Internal/MPImageButton.h"

#include <functional>
#include <memory>

namespace adnexa
{
class ADNEXAFullscreenPlayerViewController;

class ADNEXAFullscreenPlayerViewControllerDelegate
{
public:
    virtual ~ADNEXAFullscreenPlayerViewControllerDelegate() = default;
    virtual void fullscreenPlayerDidProgressToTime(double seconds) = 0;
    virtual void ctaTapped(ADNEXAFullscreenPlayerViewController& controller) = 0;
    virtual void fullscreenPlayerWillLeaveApplication(ADNEXAFullscreenPlayerViewController& controller) = 0;
};

class ADNEXAFullscreenPlayerViewController : public foundation::ViewController,
                                             public ADNEXAPlayerViewControllerDelegate,
                                             public MPAdDestinationDisplayAgentDelegate
{
public:
    static constexpr float kGradientHeight = 42;
    static constexpr float kButtonMargin = 16;
    static constexpr float kCTAMargin = 15;

    // `dismissBlock` gets the view the player view was in (not owned: the
    // ad's own video area, which outlives the full screen).
    using DismissBlock = std::function<void(foundation::View* originalParentView)>;
    static std::shared_ptr<ADNEXAFullscreenPlayerViewController>
    initWithVideoPlayerDismissBlock(const std::shared_ptr<ADNEXAPlayerViewController>& player, DismissBlock dismissBlock);
    ~ADNEXAFullscreenPlayerViewController() override;

    void viewWillLayoutSubviews();
    bool PrefersStatusBarHidden() override { return true; }

    void daaButtonTapped();
    void closeButtonTapped();
    void ctaButtonTapped();

    std::weak_ptr<ADNEXAFullscreenPlayerViewControllerDelegate> delegate;

    const std::shared_ptr<ADNEXAPlayerViewController>& playerController() const { return m_PlayerController; }
    const std::shared_ptr<MPImageButton>& daaButton() const { return m_DaaButton; }
    const std::shared_ptr<MPImageButton>& closeButton() const { return m_CloseButton; }
    const std::shared_ptr<foundation::Button>& ctaButton() const { return m_CtaButton; }
    const std::shared_ptr<ADNEXAActivityIndicatorView>& stallSpinner() const { return m_StallSpinner; }
    const std::shared_ptr<foundation::ActivityIndicator>& playerNotReadySpinner() const { return m_PlayerNotReadySpinner; }
    const std::shared_ptr<MPGradientView>& gradientView() const { return m_GradientView; }
    const std::shared_ptr<MPAdDestinationDisplayAgent>& displayAgent() const { return m_DisplayAgent; }

    // ADNEXAPlayerViewControllerDelegate
    bool playerPlaybackDidStart(ADNEXAPlayerViewController& player) override;
    bool playerDidProgressToTime(double seconds) override;
    bool playerViewControllerWillShowReplayView(ADNEXAPlayerViewController& player, ADNEXAPlayerView& view) override;
    bool playerViewControllerDidStall(ADNEXAPlayerViewController& player, ADNEXAAVPlayer& avPlayer) override;
    bool playerViewControllerDidRecoverFromStall(ADNEXAPlayerViewController& player, ADNEXAAVPlayer& avPlayer) override;

    // MPAdDestinationDisplayAgentDelegate
    std::shared_ptr<foundation::ViewController> viewControllerForPresentingModalView() override;
    void displayAgentWillPresentModal() override;
    void displayAgentWillLeaveApplication() override;
    void displayAgentDidDismissModal() override;
    void displayAgentDidReceiveCustomDeeplinkTapEvent(const std::string& /*path*/) override {}

private:
    ADNEXAFullscreenPlayerViewController() = default;
    void loadView();

    std::shared_ptr<ADNEXAPlayerViewController> m_PlayerController;
    std::shared_ptr<ADNEXAPlayerView> m_PlayerView;
    foundation::View* m_OriginalParentView = nullptr;
    DismissBlock m_DismissBlock;
    std::shared_ptr<MPImageButton> m_DaaButton;
    std::shared_ptr<MPImageButton> m_CloseButton;
    std::shared_ptr<foundation::Button> m_CtaButton;
    std::shared_ptr<ADNEXAActivityIndicatorView> m_StallSpinner;
    std::shared_ptr<foundation::ActivityIndicator> m_PlayerNotReadySpinner;
    std::shared_ptr<MPGradientView> m_GradientView;
    std::shared_ptr<MPAdDestinationDisplayAgent> m_DisplayAgent;
};
} // namespace adnexa
