#pragma once
// What the library's full-screen ads have in common: presented modally over
// the game's view controller with the status bar hidden (and shown again on
// dismissal when the application had it), the close button at the top right
// with a touch area 5 points wider on every side, and the orientations the ad
// asks for among those the application supports. The variants hook into
// presentation and dismissal. Main thread only.

#include "platform/foundation/Location.h"
#include "platform/foundation/ViewTree.h"

#include <memory>
#include <optional>
#include <string>

namespace adnexa
{
class MPImageButton;
class MPInterstitialViewController;

enum MPInterstitialCloseButtonStyle : unsigned
{
    MPInterstitialCloseButtonStyleAlwaysVisible = 0,
    MPInterstitialCloseButtonStyleAlwaysHidden = 1,
    MPInterstitialCloseButtonStyleAdControlled = 2,
};

inline constexpr float kMPCloseButtonMargin = 5.0f;

// Implemented by the owner (a custom event).
class MPInterstitialViewControllerDelegate
{
public:
    virtual ~MPInterstitialViewControllerDelegate() = default;
    virtual std::string adUnitId() = 0;
    virtual void interstitialDidLoadAd(MPInterstitialViewController& interstitial) = 0;
    virtual void interstitialDidFailToLoadAd(MPInterstitialViewController& interstitial) = 0;
    virtual void interstitialWillAppear(MPInterstitialViewController& interstitial) = 0;
    virtual void interstitialDidAppear(MPInterstitialViewController& interstitial) = 0;
    virtual void interstitialWillDisappear(MPInterstitialViewController& interstitial) = 0;
    virtual void interstitialDidDisappear(MPInterstitialViewController& interstitial) = 0;
    virtual void interstitialDidReceiveTapEvent(MPInterstitialViewController& interstitial) = 0;
    virtual void interstitialWillLeaveApplication(MPInterstitialViewController& interstitial) = 0;
    virtual void interstitialDidReceiveCustomDeeplinkTapEvent(MPInterstitialViewController& interstitial,
                                                              const std::string& path) = 0;
    // Optional.
    virtual std::optional<foundation::Location> location() { return std::nullopt; }
    virtual bool interstitialRewardedVideoEnded() { return false; }
};

class MPInterstitialViewController : public foundation::ViewController
{
public:
    ~MPInterstitialViewController() override;

    void presentInterstitialFromViewController(const std::shared_ptr<foundation::ViewController>& controller);
    void dismissInterstitialAnimated(bool animated);
    void closeButtonPressed() { dismissInterstitialAnimated(true); }

    // The view, made at the main screen's bounds on first use.
    const std::shared_ptr<foundation::View>& loadViewIfNeeded();

    const std::shared_ptr<MPImageButton>& closeButton();
    void layoutCloseButton();
    void setCloseButtonStyle(unsigned style);
    unsigned closeButtonStyle() const { return m_CloseButtonStyle; }
    void setCloseButtonImageWithImageNamed(const std::string& name);
    virtual bool shouldDisplayCloseButton() { return true; }

    bool PrefersStatusBarHidden() override { return true; }
    void setApplicationStatusBarHidden(bool hidden);
    bool applicationHasStatusBar() const { return m_ApplicationHasStatusBar; }

    // 0 portrait, 1 landscape, anything else any orientation.
    unsigned orientationType = 2;
    bool ShouldAutorotate() override { return true; }
    int SupportedInterfaceOrientations() override;
    int preferredInterfaceOrientationForPresentation();
    virtual bool shouldAutorotateToInterfaceOrientation(int orientation);

protected:
    virtual void viewDidLoad();
    virtual void willPresentInterstitial() {}
    virtual void didPresentInterstitial() {}
    virtual void willDismissInterstitial() {}
    virtual void didDismissInterstitial() {}

private:
    bool m_ViewLoaded = false;
    bool m_ApplicationHasStatusBar = false;
    unsigned m_CloseButtonStyle = MPInterstitialCloseButtonStyleAlwaysVisible;
    std::shared_ptr<MPImageButton> m_CloseButton;
};

// The application's orientations for its key window.
int MPApplicationSupportedInterfaceOrientations();
} // namespace adnexa
