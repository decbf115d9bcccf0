/*
 * Shows an HTML creative full screen and translates between its web-view agent and the
 * interstitial's owner. Loading the view creates the agent, so the steps that may come first load
 * the view before they use it. Presentation then runs from hidden web view to visible one, and
 * dismissal turns request handling off before the page hears that it has disappeared. The owner is
 * held weakly and is skipped once it has gone.
 */
#include "publisher/AdnexaSDK/Internal/MPHTMLInterstitialViewController.h"

#include "publisher/AdnexaSDK/Internal/MPAdWebView.h"
#include "publisher/AdnexaSDK/Internal/MPCoreInstanceProvider.h"
#include "publisher/AdnexaSDK/Internal/MPInstanceProvider.h"

#include <cmath>

namespace adnexa
{
namespace
{
// The value is 18, UIKit's autoresizing bits for flexible width (2) and flexible height (16).
constexpr int kFlexibleWidthAndHeight = 2 | 16;

// Gives a whole number and never a negative one: 375 around 320 leaves 55, half is 27.5, so the
// origin is 27. When the inner length is the larger, or less than one point is left, it is 0.
float CentredOrigin(float outer, float inner)
{
    const float margin = std::trunc(outer - inner);
    return margin >= 1.0f ? std::trunc((outer - inner) / 2.0f) : 0.0f;
}
} // namespace

// A square view counts as landscape. The creative's size is fixed and not shrunk to fit: a phone
// view of 375 x 667 gives x 27, y 93, 320 x 480, and 667 x 375 gives x 93, y 27, 480 x 320.
foundation::Rect MPHTMLInterstitialWebViewFrame(const foundation::Rect& bounds, bool tablet)
{
    const bool landscape = bounds.width >= bounds.height;
    const float shortSide = tablet ? 768.0f : 320.0f;
    const float longSide = tablet ? 1024.0f : 480.0f;
    const float width = landscape ? longSide : shortSide;
    const float height = landscape ? shortSide : longSide;
    return {CentredOrigin(bounds.width, width), CentredOrigin(bounds.height, height), width, height};
}

// The constructor is private, so controllers are made here and owned by a shared_ptr from the
// start, which viewDidLoad needs to hand itself to the agent.
std::shared_ptr<MPHTMLInterstitialViewController>
MPHTMLInterstitialViewController::make(std::weak_ptr<MPInterstitialViewControllerDelegate> delegate,
                                       unsigned orientationType)
{
    std::shared_ptr<MPHTMLInterstitialViewController> controller(new MPHTMLInterstitialViewController());
    controller->delegate = std::move(delegate);
    controller->orientationType = orientationType;
    return controller;
}

MPHTMLInterstitialViewController::~MPHTMLInterstitialViewController() = default;

// Null until the view has loaded, since viewDidLoad creates the agent.
std::shared_ptr<MPAdWebView> MPHTMLInterstitialViewController::backingView() const
{
    return m_BackingViewAgent ? m_BackingViewAgent->view() : nullptr;
}

void MPHTMLInterstitialViewController::viewDidLoad()
{
    MPInterstitialViewController::viewDidLoad();
    const bool tablet =
        MPCoreInstanceProvider::sharedProvider().sharedCurrentDevice().idiom == foundation::DeviceIdiom::Pad;
    m_BackingViewAgent = MPInstanceProvider::sharedProvider().buildMPAdWebViewAgentWithAdWebViewFrame(
        MPHTMLInterstitialWebViewFrame(view->GetBounds(), tablet),
        std::static_pointer_cast<MPAdWebViewAgentDelegate>(
            SharedFromDerived<MPHTMLInterstitialViewController>()));
    m_BackingViewAgent->view()->autoresizingMask = kFlexibleWidthAndHeight;
    view->AddSubview(m_BackingViewAgent->view());
}

void MPHTMLInterstitialViewController::loadConfiguration(
    std::shared_ptr<const MPAdConfiguration> configuration)
{
    // Without this the agent would still be null on the next line.
    loadViewIfNeeded();
    m_BackingViewAgent->loadConfiguration(std::move(configuration));
}

void MPHTMLInterstitialViewController::willPresentInterstitial()
{
    loadViewIfNeeded();
    // The web view stays transparent during the presentation; didPresentInterstitial makes it
    // visible again.
    m_BackingViewAgent->view()->alpha = 0.0f;
    if (const auto owner = delegate.lock())
        owner->interstitialWillAppear(*this);
}

// Needs the view loaded, as willPresentInterstitial ensures. The page gets its event and a redraw
// while still transparent, and the owner hears of the appearance last, when the ad can be seen.
void MPHTMLInterstitialViewController::didPresentInterstitial()
{
    m_BackingViewAgent->enableRequestHandling();
    m_BackingViewAgent->invokeJavaScriptForEvent(MPAdWebViewEventAdDidAppear);
    m_BackingViewAgent->forceRedraw();
    // The platform fades it in; here the fade is over at once.
    m_BackingViewAgent->view()->alpha = 1.0f;
    if (const auto owner = delegate.lock())
        owner->interstitialDidAppear(*this);
}

void MPHTMLInterstitialViewController::willDismissInterstitial()
{
    m_BackingViewAgent->disableRequestHandling();
    if (const auto owner = delegate.lock())
        owner->interstitialWillDisappear(*this);
}

void MPHTMLInterstitialViewController::didDismissInterstitial()
{
    m_BackingViewAgent->invokeJavaScriptForEvent(MPAdWebViewEventAdDidDisappear);
    if (const auto owner = delegate.lock())
        owner->interstitialDidDisappear(*this);
}

void MPHTMLInterstitialViewController::DidRotateFromInterfaceOrientation(int orientation)
{
    MPInterstitialViewController::DidRotateFromInterfaceOrientation(orientation);
    // The argument is the orientation turned away from, so the agent is given the controller's
    // current one instead. A rotation before the view has loaded has no agent to tell.
    if (m_BackingViewAgent)
        m_BackingViewAgent->rotateToOrientation(interfaceOrientation);
}

std::string MPHTMLInterstitialViewController::adUnitId()
{
    const auto owner = delegate.lock();
    return owner ? owner->adUnitId() : std::string();
}

std::optional<foundation::Location> MPHTMLInterstitialViewController::location()
{
    const auto owner = delegate.lock();
    return owner ? owner->location() : std::nullopt;
}

std::shared_ptr<foundation::ViewController>
MPHTMLInterstitialViewController::viewControllerForPresentingModalView()
{
    // Modal views opened from the ad go on top of this controller, not the one that presented it.
    return shared_from_this();
}

void MPHTMLInterstitialViewController::adDidFinishLoadingAd(MPAdWebView& /*ad*/)
{
    if (const auto owner = delegate.lock())
        owner->interstitialDidLoadAd(*this);
}

void MPHTMLInterstitialViewController::adDidFailToLoadAd(MPAdWebView& /*ad*/)
{
    if (const auto owner = delegate.lock())
        owner->interstitialDidFailToLoadAd(*this);
}

void MPHTMLInterstitialViewController::adDidClose(MPAdWebView& /*ad*/)
{
    dismissInterstitialAnimated(true);
}

// The start of an action is what the owner learns of as a tap; its end, in adActionDidFinish, is
// not passed on.
void MPHTMLInterstitialViewController::adActionWillBegin(MPAdWebView& /*ad*/)
{
    if (const auto owner = delegate.lock())
        owner->interstitialDidReceiveTapEvent(*this);
}

void MPHTMLInterstitialViewController::adActionWillLeaveApplication(MPAdWebView& /*ad*/)
{
    // The owner is told before the dismissal, so this report comes ahead of those the dismissal
    // causes.
    if (const auto owner = delegate.lock())
        owner->interstitialWillLeaveApplication(*this);
    dismissInterstitialAnimated(false);
}

void MPHTMLInterstitialViewController::adActionDidFinish(MPAdWebView& /*ad*/) {}

void MPHTMLInterstitialViewController::adActionDidReceiveCustomDeeplinkTapEvent(MPAdWebView& /*ad*/,
                                                                                const std::string& path)
{
    // The dismissal may make others drop their references to this controller; this one keeps it
    // alive until the owner has been given the path.
    const std::shared_ptr<MPHTMLInterstitialViewController> keep =
        SharedFromDerived<MPHTMLInterstitialViewController>();
    dismissInterstitialAnimated(true);
    if (const auto owner = delegate.lock())
        owner->interstitialDidReceiveCustomDeeplinkTapEvent(*this, path);
}
} // namespace adnexa
