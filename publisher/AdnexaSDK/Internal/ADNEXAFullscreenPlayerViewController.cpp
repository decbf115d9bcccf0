/*
 * Moves an existing player's view into a black root view, lays the controls over it and gives the
 * view's old parent to the dismiss block on closing. The factory records that parent, hooks up the
 * player and the display agent, then builds the views; from then on the root's layout hook places
 * them. Player events come in as delegate calls that drive the two spinners and forward progress,
 * while display agent events pause and resume the player. Callbacks stored in views hold the
 * controller weakly, because the controller owns those views.
 */
#include "publisher/AdnexaSDK/Internal/ADNEXAFullscreenPlayerViewController.h"

#include "publisher/AdnexaSDK/Internal/MPColorHelpers.h"
#include "publisher/AdnexaSDK/Internal/MPCoreInstanceProvider.h"
#include "publisher/AdnexaSDK/Internal/MPGeometryAndResources.h"
#include "publisher/AdnexaSDK/Internal/MPIntegralRect.h"
#include "publisher/AdnexaSDK/Internal/MPLayoutHookView.h"
#include "publisher/AdnexaSDK/Internal/MPLibrarySettings.h"

namespace adnexa
{
namespace
{
bool IsLandscape() { return MPStatusBarOrientation() == 3 || MPStatusBarOrientation() == 4; }

// Takes just the size from `frame` and ignores its origin: a 100 by 50 frame centred on (160, 240)
// gives {110, 215, 100, 50}.
foundation::Rect CentredOn(const foundation::Rect& frame, float x, float y)
{
    return {x - frame.width / 2, y - frame.height / 2, frame.width, frame.height};
}

// The call to action's text runs about half its 18-point size per letter;
// nothing here measures type.
constexpr float kCTATextWidth = 10 * 9.0f;
constexpr float kCTATextHeight = 22.0f;
} // namespace

std::shared_ptr<ADNEXAFullscreenPlayerViewController>
ADNEXAFullscreenPlayerViewController::initWithVideoPlayerDismissBlock(
    const std::shared_ptr<ADNEXAPlayerViewController>& player, DismissBlock dismissBlock)
{
    std::shared_ptr<ADNEXAFullscreenPlayerViewController> controller(new ADNEXAFullscreenPlayerViewController());
    controller->m_PlayerController = player;
    controller->m_PlayerView = player->playerView();
    // Has to be read before loadView, which puts the player view under the new root; afterwards
    // the superview would be that root and the dismiss block would get the wrong parent.
    controller->m_OriginalParentView = controller->m_PlayerView->GetSuperview();
    player->delegate = controller;
    controller->m_DismissBlock = std::move(dismissBlock);
    controller->m_DisplayAgent =
        MPCoreInstanceProvider::sharedProvider().buildMPAdDestinationDisplayAgentWithDelegate(controller);
    // Comes last: it needs the player members set above, and a controller already held by a
    // shared_ptr so that it can take weak pointers to itself.
    controller->loadView();
    return controller;
}

ADNEXAFullscreenPlayerViewController::~ADNEXAFullscreenPlayerViewController()
{
    // displayAgent() hands out shared ownership, so the agent can outlive this controller;
    // clearing its delegate cuts the tie before the members go.
    if (m_DisplayAgent)
        m_DisplayAgent->delegate.reset();
}

void ADNEXAFullscreenPlayerViewController::loadView()
{
    auto root = std::make_shared<MPLayoutHookView>();
    std::weak_ptr<ADNEXAFullscreenPlayerViewController> weak = WeakFromDerived<ADNEXAFullscreenPlayerViewController>();
    // The controller owns the root and the root owns this hook, so a strong capture would be a
    // cycle that keeps both alive. If the controller is gone, a late layout pass does nothing.
    root->beforeLayout = [weak] {
        if (const auto alive = weak.lock())
            alive->viewWillLayoutSubviews();
    };
    root->SetFrame(MPOrientedScreenBounds());
    view = root;

    foundation::SetStatusBarHidden(true);
    m_PlayerController->willEnterFullscreen();
    root->backgroundColor[0] = root->backgroundColor[1] = root->backgroundColor[2] = 0;
    root->backgroundColor[3] = 1;
    // Added first so that the gradient, buttons and spinners, added after it, lie above the video.
    root->AddSubview(m_PlayerView);

    const float width = MPOrientedScreenBounds().width;
    // Black in both colours; just the alpha runs, from 0.4 down to 0, so the strip darkens the
    // video without a hard edge.
    m_GradientView = std::make_shared<MPGradientView>(foundation::Rect{0, 0, width, kGradientHeight},
                                                      mp_colorFromHexStringAlpha("#000000", 0.4f),
                                                      mp_colorFromHexStringAlpha("#000000", 0.0f));
    root->AddSubview(m_GradientView);

    // Turns a member function into a button action. The weak pointer avoids a cycle through the
    // button, which the controller owns, and a tap that arrives after the controller is gone is
    // dropped.
    const auto action = [weak](void (ADNEXAFullscreenPlayerViewController::*tapped)()) {
        return [weak, tapped] {
            if (const auto alive = weak.lock())
                ((*alive).*tapped)();
        };
    };
    m_DaaButton = std::make_shared<MPImageButton>(foundation::Rect{0, 0, 16, 16});
    m_DaaButton->image = MPBundledImage("MPDAAIcon.png");
    m_DaaButton->touchAreaInsets = {10, 10, 10, 10};
    m_DaaButton->AddAction(action(&ADNEXAFullscreenPlayerViewController::daaButtonTapped),
                           foundation::kControlEventTouchUpInside);
    root->AddSubview(m_DaaButton);

    m_CloseButton = std::make_shared<MPImageButton>();
    m_CloseButton->image = MPBundledImage("MPCloseBtn.png");
    m_CloseButton->touchAreaInsets = {10, 10, 10, 10};
    m_CloseButton->AddAction(action(&ADNEXAFullscreenPlayerViewController::closeButtonTapped),
                             foundation::kControlEventTouchUpInside);
    // This button starts without a frame, so it is sized after its image is set; the layout later
    // reads this width and height and changes just the position.
    m_CloseButton->SizeToFit();
    root->AddSubview(m_CloseButton);

    // 35 + 90 + 35 gives a width of 160 and 10 + 22 + 10 a height of 42. Later layouts move the
    // button but keep this size.
    m_CtaButton = std::make_shared<foundation::Button>(
        kMPButtonTypeCustom, foundation::Rect{0, 0, 35 + kCTATextWidth + 35, 10 + kCTATextHeight + 10});
    m_CtaButton->SetTitle("Learn More", foundation::kControlStateNormal);
    const std::array<float, 4> shade = mp_colorFromHexStringAlpha("#000000", 0.2f);
    std::copy(shade.begin(), shade.end(), m_CtaButton->backgroundColor);
    m_CtaButton->AddAction(action(&ADNEXAFullscreenPlayerViewController::ctaButtonTapped),
                           foundation::kControlEventTouchUpInside);
    root->AddSubview(m_CtaButton);

    // A player that is ready gets no such spinner, and the pointer stays null; the layout and
    // playerPlaybackDidStart both allow for that.
    if (!m_PlayerController->isReadyToPlay())
    {
        m_PlayerNotReadySpinner = std::make_shared<foundation::ActivityIndicator>(foundation::kActivityIndicatorStyleWhite);
        root->AddSubview(m_PlayerNotReadySpinner);
        m_PlayerNotReadySpinner->StartAnimating();
    }
    if (m_PlayerController->paused())
        m_PlayerController->resume();
}

// Runs from the root's hook before a layout pass and may run many times, for instance after a
// rotation. Positions are worked out afresh from the screen and the views' sizes, so repeated
// passes do not drift. It uses the views without null checks, except the spinners, and so depends
// on loadView having made them.
void ADNEXAFullscreenPlayerViewController::viewWillLayoutSubviews()
{
    const foundation::Rect screen = MPOrientedScreenBounds();
    const bool landscape = IsLandscape();
    // Aspect fill keeps the picture's proportions and crops what overflows. That shows in
    // landscape, where the frame is the whole screen; in portrait the frame below already has the
    // video's ratio.
    m_PlayerView->setVideoGravity(media::kLayerVideoGravityResizeAspectFill);
    const foundation::Rect bounds = view->GetBounds();
    const float centreX = bounds.x + bounds.width / 2, centreY = bounds.y + bounds.height / 2;
    if (landscape)
        m_PlayerView->SetFrame({0, 0, screen.width, screen.height});
    else
    {
        // The ratio is width over height: a 320 wide screen and a 16:9 video give a height of 180.
        // Centred in bounds 568 high, the video's top is at 284 - 90 = 194.
        const float width = screen.width;
        const float height = width / m_PlayerController->videoAspectRatio();
        m_PlayerView->SetFrame(MPIntegralRect(CentredOn({0, 0, width, height}, centreX, centreY)));
    }
    // Read back after the frame is set, so that the call to action follows the video's final
    // rectangle in both orientations.
    const foundation::Rect video = m_PlayerView->GetFrame();

    const foundation::Rect daa = m_DaaButton->GetFrame();
    m_DaaButton->SetFrame({kButtonMargin, kButtonMargin, daa.width, daa.height});
    // Lines up the vertical centres of the two top buttons. With the privacy button 16 high and a
    // close button 24 square on a 320 wide screen, y is 16 + 8 - 12 = 12 and x is 320 - 16 - 24 =
    // 280.
    const foundation::Rect close = m_CloseButton->GetFrame();
    m_CloseButton->SetFrame(MPIntegralRect({screen.width - kButtonMargin - close.width,
                                            kButtonMargin + daa.height / 2 - close.height / 2, close.width,
                                            close.height}));

    const foundation::Rect cta = m_CtaButton->GetFrame();
    // Landscape puts the button inside the video's bottom right corner: on a 568 by 320 screen, x
    // is 568 - 15 - 160 = 393 and y is 320 - 15 - 42 = 263. Portrait centres it below the video:
    // with the video from 194 to 374, y is 389.
    if (landscape)
        m_CtaButton->SetFrame(MPIntegralRect({video.x + video.width - kCTAMargin - cta.width,
                                              video.y + video.height - kCTAMargin - cta.height, cta.width, cta.height}));
    else
    {
        const foundation::Rect centred = CentredOn(cta, centreX, centreY);
        m_CtaButton->SetFrame(MPIntegralRect({centred.x, video.y + video.height + kCTAMargin, cta.width, cta.height}));
    }

    // Either spinner may be null here. The casts give both pointers one type, which the braced
    // list needs.
    for (foundation::View* spinner : {static_cast<foundation::View*>(m_StallSpinner.get()),
                                      static_cast<foundation::View*>(m_PlayerNotReadySpinner.get())})
        if (spinner != nullptr)
            spinner->SetFrame(MPIntegralRect(CentredOn(spinner->GetFrame(), screen.width / 2, screen.height / 2)));

    // Needed in landscape alone, where the video runs up under the top buttons.
    m_GradientView->hidden = !landscape;
    m_GradientView->gradientFrame = {0, 0, screen.width, kGradientHeight};
    m_GradientView->SetFrame({0, 0, screen.width, kGradientHeight});
}

void ADNEXAFullscreenPlayerViewController::closeButtonTapped()
{
    std::weak_ptr<ADNEXAFullscreenPlayerViewController> weak = WeakFromDerived<ADNEXAFullscreenPlayerViewController>();
    // The dismiss block runs from the completion, not at once, and gets the old parent; this class
    // does not put the player view back itself. If the controller has been destroyed by then, the
    // block is not called, so the presenter's hold on it matters.
    DismissViewController(false, [weak] {
        const auto alive = weak.lock();
        if (alive && alive->m_DismissBlock)
            alive->m_DismissBlock(alive->m_OriginalParentView);
    });
}

void ADNEXAFullscreenPlayerViewController::ctaButtonTapped()
{
    // The listener hears of the tap even when the player has no URL to open, and before any
    // destination is shown.
    if (const auto listener = delegate.lock())
        listener->ctaTapped(*this);
    if (m_PlayerController->defaultActionURL)
        m_DisplayAgent->displayDestinationForURL(*m_PlayerController->defaultActionURL);
}

void ADNEXAFullscreenPlayerViewController::daaButtonTapped()
{
    // Without a host the application ships no opt-out page to open.
    const std::string host = MPLibrarySettings::Current().privacyOptOutHost;
    if (!host.empty())
        m_DisplayAgent->displayDestinationForURL("https://" + host + "/optout");
}

bool ADNEXAFullscreenPlayerViewController::playerPlaybackDidStart(ADNEXAPlayerViewController&)
{
    // Clearing the pointer makes a second start report harmless and takes the spinner out of later
    // layouts.
    if (m_PlayerNotReadySpinner)
    {
        m_PlayerNotReadySpinner->StopAnimating();
        m_PlayerNotReadySpinner->RemoveFromSuperview();
        m_PlayerNotReadySpinner = nullptr;
    }
    return true;
}

bool ADNEXAFullscreenPlayerViewController::playerDidProgressToTime(double seconds)
{
    if (const auto listener = delegate.lock())
        listener->fullscreenPlayerDidProgressToTime(seconds);
    return true;
}

bool ADNEXAFullscreenPlayerViewController::playerViewControllerWillShowReplayView(ADNEXAPlayerViewController&,
                                                                                  ADNEXAPlayerView&)
{
    view->BringSubviewToFront(m_DaaButton.get());
    return true;
}

bool ADNEXAFullscreenPlayerViewController::playerViewControllerDidStall(ADNEXAPlayerViewController&, ADNEXAAVPlayer&)
{
    // The first stall creates the spinner and later ones reuse it. The two checks below let a
    // repeated stall report pass without adding or starting it twice. The origin given here is
    // temporary; the layout centres it.
    if (!m_StallSpinner)
    {
        m_StallSpinner = ADNEXAActivityIndicatorView::initWithFrame({0, 0, 35, 35});
        view->AddSubview(m_StallSpinner);
    }
    if (m_StallSpinner->GetSuperview() == nullptr)
        view->AddSubview(m_StallSpinner);
    if (!m_StallSpinner->isAnimating())
        m_StallSpinner->startAnimating();
    return true;
}

bool ADNEXAFullscreenPlayerViewController::playerViewControllerDidRecoverFromStall(ADNEXAPlayerViewController&,
                                                                                   ADNEXAAVPlayer&)
{
    // Unlike the start-up spinner, this one is kept after removal so that the next stall can add
    // it again. A recovery with no stall before it does nothing.
    if (m_StallSpinner)
    {
        m_StallSpinner->stopAnimating();
        m_StallSpinner->RemoveFromSuperview();
    }
    return true;
}

std::shared_ptr<foundation::ViewController> ADNEXAFullscreenPlayerViewController::viewControllerForPresentingModalView()
{
    return shared_from_this();
}

void ADNEXAFullscreenPlayerViewController::displayAgentWillPresentModal() { m_PlayerController->pause(); }

void ADNEXAFullscreenPlayerViewController::displayAgentWillLeaveApplication()
{
    // The pause comes first, so the video is already told to stop when the listener hears that the
    // application is being left.
    m_PlayerController->pause();
    if (const auto listener = delegate.lock())
        listener->fullscreenPlayerWillLeaveApplication(*this);
}

void ADNEXAFullscreenPlayerViewController::displayAgentDidDismissModal() { m_PlayerController->resume(); }
} // namespace adnexa
