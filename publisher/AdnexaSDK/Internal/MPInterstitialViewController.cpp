/*
 * Shows a full-screen interstitial with a close button over another view controller and takes it
 * down again. Presenting runs the will-present hook, hides the status bar, lays out the button and
 * hands over to the platform, whose completion runs the did-present hook; dismissal mirrors this
 * and restores the bar. View and close button are created on first use. The orientation methods
 * combine what the application supports with what the ad wants.
 */
#include "publisher/AdnexaSDK/Internal/MPInterstitialViewController.h"

#include "platform/foundation/Application.h"
#include "platform/foundation/Button.h"
#include "platform/foundation/Screen.h"
#include "publisher/AdnexaSDK/Internal/MPApplicationAdditions.h"
#include "publisher/AdnexaSDK/Internal/MPImageButton.h"
#include "publisher/AdnexaSDK/Internal/MPLogging.h"
#include "publisher/AdnexaSDK/Internal/MPViewHelpers.h"

namespace adnexa
{
namespace
{
// Each mask has one bit per orientation, at position 1 to 4: portrait uses 1 and 2, giving 2 | 4 =
// 6, and landscape uses 3 and 4, giving 8 | 16 = 24.
constexpr int kPortraitMask = 2 | 4;
constexpr int kLandscapeMask = 8 | 16;
constexpr int kFlexibleLeftMargin = 1;
constexpr int kFlexibleBottomMargin = 32;

int MaskOf(int orientation)
{
    // Orientation 3, for example, becomes 1 << 3 = 8, which lies in the landscape mask.
    return 1 << orientation;
}

const char* OrientationName(unsigned type)
{
    return type == 0 ? "portrait" : type == 1 ? "landscape" : "any";
}
} // namespace

int MPApplicationSupportedInterfaceOrientations()
{
    foundation::ApplicationDelegate* application = foundation::Application::Shared().GetDelegate();
    // Without an application delegate all four orientations count as supported: 2 + 4 + 8 + 16 =
    // 30.
    return application != nullptr ? application->SupportedInterfaceOrientationsForWindow() : 30;
}

MPInterstitialViewController::~MPInterstitialViewController() = default;

const std::shared_ptr<foundation::View>& MPInterstitialViewController::loadViewIfNeeded()
{
    if (!m_ViewLoaded)
    {
        // Set before viewDidLoad runs, so an override that calls loadViewIfNeeded again does not
        // recurse. A view supplied beforehand is kept but still gets its viewDidLoad.
        m_ViewLoaded = true;
        if (!view)
        {
            const std::shared_ptr<foundation::Screen> screen = foundation::GetMainScreen();
            view = std::make_shared<foundation::View>(screen ? screen->GetBounds() : foundation::Rect{});
        }
        viewDidLoad();
    }
    return view;
}

void MPInterstitialViewController::viewDidLoad()
{
    // Opaque black, so the presenting screen does not show through around the ad.
    view->backgroundColor[0] = view->backgroundColor[1] = view->backgroundColor[2] = 0.0f;
    view->backgroundColor[3] = 1.0f;
}

void MPInterstitialViewController::presentInterstitialFromViewController(
    const std::shared_ptr<foundation::ViewController>& controller)
{
    if (PresentingViewController())
    {
        MPLogWarnFormat("Cannot present an interstitial that is already on-screen.");
        return;
    }
    willPresentInterstitial();
    // Has to be read before the bar is hidden on the next step; read later, it would say there was
    // no bar and dismissal would not bring it back.
    m_ApplicationHasStatusBar = !foundation::IsStatusBarHidden();
    setApplicationStatusBarHidden(true);
    layoutCloseButton();
    if (!controller)
        return;
    // Weak, so a completion that runs after the interstitial is gone does nothing.
    const std::weak_ptr<MPInterstitialViewController> weakSelf =
        SharedFromDerived<MPInterstitialViewController>();
    controller->PresentViewController(shared_from_this(), true,
                                      [weakSelf]
                                      {
                                          if (const auto self = weakSelf.lock())
                                              self->didPresentInterstitial();
                                      });
}

void MPInterstitialViewController::dismissInterstitialAnimated(bool /*animated*/)
{
    // A bar that was hidden before the presentation stays hidden.
    if (m_ApplicationHasStatusBar)
        setApplicationStatusBarHidden(false);
    willDismissInterstitial();
    const std::shared_ptr<foundation::ViewController> presenter = PresentingViewController();
    // When this controller is not the one its presenter is showing, there is no transition to wait
    // for, so the did-dismiss hook runs at once and still follows the will-dismiss one.
    if (!presenter || presenter->PresentedViewController().get() != this)
    {
        didDismissInterstitial();
        return;
    }
    // Kept until its dismissal is done, whoever lets go of it meanwhile.
    const std::shared_ptr<MPInterstitialViewController> self =
        SharedFromDerived<MPInterstitialViewController>();
    presenter->DismissViewController(true, [self] { self->didDismissInterstitial(); });
}

const std::shared_ptr<MPImageButton>& MPInterstitialViewController::closeButton()
{
    if (!m_CloseButton)
    {
        m_CloseButton = std::make_shared<MPImageButton>();
        m_CloseButton->image = MPBundledImage("MPCloseButtonX.png");
        // Gives the button the size that layoutCloseButton later reads from its frame.
        m_CloseButton->SizeToFit();
        m_CloseButton->accessibilityLabel = "Close Interstitial Ad";
        // Flexible left and bottom margins keep the button in the top right corner when the view
        // changes size, as on rotation.
        m_CloseButton->autoresizingMask = kFlexibleLeftMargin | kFlexibleBottomMargin;
        // The controller owns the button and the button owns this action, so a strong capture
        // would form a cycle.
        const std::weak_ptr<MPInterstitialViewController> weakSelf =
            SharedFromDerived<MPInterstitialViewController>();
        m_CloseButton->AddAction(
            [weakSelf]
            {
                if (const auto self = weakSelf.lock())
                    self->closeButtonPressed();
            },
            foundation::kControlEventTouchUpInside);
    }
    return m_CloseButton;
}

void MPInterstitialViewController::layoutCloseButton()
{
    const std::shared_ptr<foundation::View>& container = loadViewIfNeeded();
    const std::shared_ptr<MPImageButton>& button = closeButton();
    const foundation::Rect frame = button->GetFrame();
    // Places the button in the top right corner. If the margin were 10, a button 30 wide in a view
    // 320 wide would get x = 320 - 10 - 30 = 280 and y = 10.
    button->SetFrame({container->GetBounds().width - kMPCloseButtonMargin - frame.width, kMPCloseButtonMargin,
                      frame.width, frame.height});
    setMp_TouchAreaInsets(
        *button, {kMPCloseButtonMargin, kMPCloseButtonMargin, kMPCloseButtonMargin, kMPCloseButtonMargin});
    // Applied again at each layout, because the answer of shouldDisplayCloseButton may have
    // changed since the style was set.
    setCloseButtonStyle(m_CloseButtonStyle);
    container->AddSubview(button);
    // Content already in the view would otherwise be able to cover the button.
    container->BringSubviewToFront(button.get());
}

void MPInterstitialViewController::setCloseButtonStyle(unsigned style)
{
    m_CloseButtonStyle = style;
    // Only the ad-controlled style asks shouldDisplayCloseButton; of the others, always-hidden
    // hides the button and the rest show it.
    if (style == MPInterstitialCloseButtonStyleAdControlled)
        closeButton()->hidden = !shouldDisplayCloseButton();
    else
        closeButton()->hidden = style == MPInterstitialCloseButtonStyleAlwaysHidden;
}

void MPInterstitialViewController::setCloseButtonImageWithImageNamed(const std::string& name)
{
    closeButton()->image = MPBundledImage(name);
    // A new image can change the width; the right-hand alignment is worked out from it at the next
    // layoutCloseButton.
    closeButton()->SizeToFit();
}

void MPInterstitialViewController::setApplicationStatusBarHidden(bool hidden)
{
    mp_preIOS7setApplicationStatusBarHidden(hidden);
}

int MPInterstitialViewController::SupportedInterfaceOrientations()
{
    const int application = MPApplicationSupportedInterfaceOrientations();
    int wanted = application;
    if (orientationType == 0)
        wanted &= kPortraitMask;
    else if (orientationType == 1)
        wanted &= kLandscapeMask;
    // With an application mask of 30 and a landscape ad, 30 & 24 = 24 is returned. With a
    // portrait-only mask of 2, 2 & 24 = 0, so the mismatch is logged and the application's own 2
    // is used instead.
    if (wanted != 0)
        return wanted;
    MPLogErrorFormat("Your application does not support this interstitial's desired orientation (%@).",
                     OrientationName(orientationType));
    return application;
}

int MPInterstitialViewController::preferredInterfaceOrientationForPresentation()
{
    const int supported = SupportedInterfaceOrientations();
    const int current = foundation::GetStatusBarOrientation();
    // Staying in the current orientation avoids a needless turn. The range test comes first, so
    // only 1 to 4 are ever shifted into a mask.
    if (current >= 1 && current <= 4 && (supported & MaskOf(current)) != 0)
        return current;
    for (const int orientation : {1, 2, 3})
    {
        // With a supported mask of 24 and the device upright at 1, bits 2 and 4 are missing and 3
        // matches through bit 8. What remains after the loop is 4.
        if ((supported & MaskOf(orientation)) != 0)
            return orientation;
    }
    return 4;
}

bool MPInterstitialViewController::shouldAutorotateToInterfaceOrientation(int orientation)
{
    // Looks only at the ad's own type and does not consult the application's mask.
    if (orientationType == 1)
        return orientation == 3 || orientation == 4;
    if (orientationType == 0)
        return orientation == 1 || orientation == 2;
    return true;
}
} // namespace adnexa
