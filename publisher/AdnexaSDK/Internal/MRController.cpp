/*
 * Runs one MRAID ad: it builds the web view, bridge, closable view and helpers, loads the
 * creative, and keeps the creative's picture of its position, size, state and visibility in step
 * with the screen. A two-part expansion adds a second bridge and view, so calls go to both bridges
 * or to the active one, which the current state decides. The default creative gets its first
 * properties and ready event when its view first enters a window, not when its page finishes
 * loading. Around size animations and the parental gate, request handling goes off and later on
 * again.
 */
#include "publisher/AdnexaSDK/Internal/MRController.h"

#include "platform/foundation/Application.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/webview/WebView.h"
#include "publisher/AdnexaSDK/Internal/MPAPIEndpoints.h"
#include "publisher/AdnexaSDK/Internal/MPCoreInstanceProvider.h"
#include "publisher/AdnexaSDK/Internal/MPInstanceProvider.h"
#include "publisher/AdnexaSDK/Internal/MPLogging.h"
#include "publisher/AdnexaSDK/Internal/MPTimer.h"
#include "publisher/AdnexaSDK/Internal/MPURLAdditions.h"
#include "publisher/AdnexaSDK/Internal/MRExpandModalViewController.h"
#include "publisher/AdnexaSDK/Internal/MRParentalGateClickThrough.h"
#include "publisher/AdnexaSDK/Internal/MRProperty.h"
#include "publisher/AdnexaSDK/Internal/MRTwoPartDownload.h"

namespace adnexa
{
namespace
{

// Gives text such as {{0, 0}, {320, 50}} for the trace log.
std::string RectText(const foundation::Rect& rect)
{
    return MPFormat("{{%g, %g}, {%g, %g}}", rect.x, rect.y, rect.width, rect.height);
}

MPSize SizeOf(const foundation::Rect& rect)
{
    return {rect.width, rect.height};
}

// The frame of `view` in the key window's root view, where the creative
// measures its position.
foundation::Rect FrameInKeyWindowRootView(const foundation::View& view)
{
    // A frame is in its superview's coordinates, so the superview does the converting: a view at
    // (10, 20) in a superview at (0, 100) of the root view comes out at (10, 120). Without a key
    // window, root view or superview the frame is returned unconverted.
    const std::shared_ptr<foundation::Window> window = MPAppKeyWindow();
    const foundation::View* superview = view.GetSuperview();
    if (!window || !window->GetRootViewController() || !window->GetRootViewController()->view || !superview)
        return view.GetFrame();
    return superview->ConvertRectToView(view.GetFrame(), window->GetRootViewController()->view.get());
}
} // namespace

std::shared_ptr<MRController> MRController::initWithAdViewFrameAdPlacementType(foundation::Rect adViewFrame,
                                                                              unsigned placementType)
{
    // Creation takes two steps because build uses weak_from_this and shared_from_this, which work
    // only once a shared_ptr owns the object.
    const std::shared_ptr<MRController> controller(new MRController(adViewFrame, placementType));
    controller->build();
    return controller;
}

MRController::MRController(foundation::Rect adViewFrame, unsigned placementType)
    : m_PlacementType(placementType), m_CurrentState(MRAdViewStateDefault), m_MraidDefaultAdFrame(adViewFrame)
{
}

void MRController::build()
{
    // The callbacks below capture this weak pointer. A strong one inside the click-through, which
    // the controller owns, would form a cycle, and the controller would never be destroyed.
    const std::weak_ptr<MRController> weakSelf = weak_from_this();
    m_AdPropertyUpdateTimer = MPCoreInstanceProvider::sharedProvider().buildMPTimerWithTimeInterval(
        1.0, shared_from_this(), &MRController::updateMRAIDProperties, true);
    m_AdPropertyUpdateTimer->runLoopMode = foundation::kCommonRunLoopModes;
    // Going to the background marks the ad as not viewable at once, without waiting for the next
    // timer tick.
    foundation::NotificationCenter::Default().AddObserver(this, foundation::kApplicationDidEnterBackgroundNotification,
                                                          [weakSelf](const foundation::Notification&)
                                                          {
                                                              if (const auto self = weakSelf.lock())
                                                                  self->updateViewabilityWithBool(false);
                                                          });
    m_ResizeBackgroundView = std::make_shared<foundation::View>(m_MraidDefaultAdFrame);
    m_ResizeBackgroundView->opaque = false;

    const std::shared_ptr<webview::WebView> webView = buildMRAIDWebViewWithFrame(m_MraidDefaultAdFrame);
    m_MraidBridge = MPInstanceProvider::sharedProvider().buildMRBridgeWithWebView(webView, weakSelf);
    m_DestinationDisplayAgent = MPCoreInstanceProvider::sharedProvider().buildMPAdDestinationDisplayAgentWithDelegate(weakSelf);
    m_AdAlertManager = MPCoreInstanceProvider::sharedProvider().buildMPAdAlertManagerWithDelegate(weakSelf);
    m_AdAlertManagerTwoPart = MPCoreInstanceProvider::sharedProvider().buildMPAdAlertManagerWithDelegate(weakSelf);
    m_MraidAdView = MPInstanceProvider::sharedProvider().buildMRAIDMPClosableViewWithFrameWebViewDelegate(
        m_MraidDefaultAdFrame, webView, weakSelf);
    // An interstitial's view stretches with its container, for instance when the screen turns.
    if (m_PlacementType == MRAdViewPlacementTypeInterstitial)
        m_MraidAdView->autoresizingMask = kFlexibleWidthAndHeight;
    m_ClickThrough = MRParentalGateClickThrough::initWithOpenDestination(
        [weakSelf](const std::string& url)
        {
            if (const auto self = weakSelf.lock())
                self->m_DestinationDisplayAgent->displayDestinationForURL(url);
        });
}

std::shared_ptr<webview::WebView> MRController::buildMRAIDWebViewWithFrame(foundation::Rect frame) const
{
    const auto webView = std::make_shared<webview::WebView>(frame);
    webView->autoresizingMask = kFlexibleWidthAndHeight;
    webView->clipsToBounds = true;
    webView->opaque = false;
    webView->scrollViewScrollEnabled = false;
    return webView;
}

MRController::~MRController()
{
    // A close tap on a modal that outlives the controller still dismisses it.
    if (m_ExpansionContentView && m_ExpandModalViewController)
        m_ExpansionContentView->delegate = m_ExpandModalViewController;
    if (m_AdPropertyUpdateTimer)
        m_AdPropertyUpdateTimer->invalidate();
    if (m_TwoPartDownload)
        m_TwoPartDownload->cancel();
    // The observers are registered under this address, so one call drops both the background and
    // the orientation one.
    foundation::NotificationCenter::Default().RemoveObserver(this);
}

// Fills the alert manager from the delegate, with empty values when the delegate is gone.
// Monitoring starts last, once the manager has its data and target view. A null manager is
// skipped.
void MRController::initAdAlertManagerForAdView(MPAdAlertManagerProtocol* manager,
                                               const std::shared_ptr<MPClosableView>& view)
{
    if (!manager)
        return;
    const std::shared_ptr<MRControllerDelegate> owner = delegate.lock();
    manager->setAdConfiguration(owner ? owner->adConfiguration() : nullptr);
    manager->setAdUnitId(owner ? owner->adUnitId() : std::string());
    manager->setLocation(owner ? owner->location() : std::nullopt);
    manager->setTargetAdView(view);
    manager->beginMonitoringAlerts();
}

// The configuration must not be null, as it is read at once. The loading flag goes up before the
// bridge starts, because bridgeDidFinishLoadingWebView ignores a finish that arrives while it is
// down. The click-through learns the HTML and its owner before the load, so both are in place when
// the creative first navigates.
void MRController::loadAdWithConfiguration(std::shared_ptr<const MPAdConfiguration> configuration)
{
    m_AdConfiguration = std::move(configuration);
    m_IsAdLoading = true;
    m_AdRequiresPrecaching = m_AdConfiguration->precacheRequired;
    m_IsAdVastVideoPlayer = m_AdConfiguration->isVastVideoPlayer;
    initAdAlertManagerForAdView(m_AdAlertManager.get(), m_MraidAdView);
    m_MraidAdView->setCloseButtonType(m_PlacementType == MRAdViewPlacementTypeInline
                                          ? MPClosableViewCloseButtonTypeNone
                                          : MPClosableViewCloseButtonTypeTappableWithImage);
    const std::string html(m_AdConfiguration->adResponseHTMLString());
    m_ClickThrough->noteCreativeHTML(html);
    m_ClickThrough->owner = delegate;
    m_MraidBridge->loadHTMLStringBaseURL(html, MPAPIEndpoints::baseURL());
}

// Loading and the ready event.

void MRController::bridgeDidFinishLoadingWebView(MRBridge& bridge, webview::WebView&)
{
    // A web view can report several finished loads; only the first one after a load began counts.
    if (!m_IsAdLoading)
        return;
    m_IsAdLoading = false;
    // A creative that precaches is reported as loaded when it sends its precache-complete URL, not
    // when its page finishes.
    if (m_AdRequiresPrecaching)
        return;
    // Holds the controller until the method returns, since the delegate may let go of it inside
    // its call. Other methods that call the delegate do the same.
    const std::shared_ptr<MRController> keep = shared_from_this();
    if (&bridge == m_MraidBridge.get())
    {
        if (const auto owner = delegate.lock())
            owner->adDidLoad(*m_MraidAdView);
        return;
    }
    // The second creative hasn't heard that the ad is viewable, and updateViewabilityWithBool
    // sends nothing when the flag is already true, so the event goes to this bridge directly.
    // While the flag is false, that call tells both bridges.
    if (m_IsViewable)
        bridge.fireChangeEventForProperty(*MRViewableProperty::propertyWithViewable(true));
    else
        updateViewabilityWithBool(true);
    initializeLoadedAdForBridge(bridge);
}

void MRController::bridgeDidFailLoadingWebViewError(MRBridge& bridge, webview::WebView&, const ErrorValue&)
{
    m_IsAdLoading = false;
    const std::shared_ptr<MRController> keep = shared_from_this();
    if (&bridge == m_MraidBridge.get())
    {
        if (const auto owner = delegate.lock())
            owner->adDidFailToLoad(*m_MraidAdView);
        return;
    }
    twoPartCreativeFailed();
}

// Starts the default creative the first time its view enters a window. A null window, the two-part
// view and later moves change nothing. The orientation observer is removed before it is added, so
// there is at most one.
bool MRController::closableViewDidMoveToWindow(MPClosableView& view, foundation::Window* window)
{
    if (bridgeForAdView(&view) != m_MraidBridge.get() || window == nullptr || m_FiredReadyEventForDefaultAd)
        return true;
    const std::weak_ptr<MRController> weakSelf = weak_from_this();
    foundation::NotificationCenter::Default().RemoveObserver(this, foundation::kDeviceOrientationDidChangeNotification);
    foundation::NotificationCenter::Default().AddObserver(this, foundation::kDeviceOrientationDidChangeNotification,
                                                          [weakSelf](const foundation::Notification&)
                                                          {
                                                              if (const auto self = weakSelf.lock())
                                                                  self->orientationDidChange();
                                                          });
    m_CurrentInterfaceOrientation = MPStatusBarOrientation();
    m_AdPropertyUpdateTimer->scheduleNow();
    initializeLoadedAdForBridge(*m_MraidBridge);
    m_FiredReadyEventForDefaultAd = true;
    return true;
}

// The properties go out before the ready event, because a creative may read them as soon as its
// ready handler runs.
void MRController::initializeLoadedAdForBridge(MRBridge& bridge)
{
    MPLogDebugFormat("Injecting initial JavaScript state.");
    bridge.fireChangeEventsForProperties({MRHostSDKVersionProperty::defaultProperty(),
                                          MRPlacementTypeProperty::propertyWithType(m_PlacementType),
                                          MRSupportsProperty::defaultProperty(),
                                          MRStateProperty::propertyWithState(m_CurrentState)});
    updateMRAIDProperties();
    bridge.fireReadyEvent();
}

// Properties and viewability.

template <typename Fire>
void MRController::forEachBridge(Fire fire) const
{
    // Copies: a creative's answer to one call may drop a bridge.
    const std::shared_ptr<MRBridge> bridges[] = {m_MraidBridge, m_MraidBridgeTwoPart};
    for (const std::shared_ptr<MRBridge>& bridge : bridges)
        if (bridge)
            fire(*bridge);
}

// Sends the positions and limits on each run, but a size event only on a change: going from 320 x
// 50 to 320 x 250 fires one, and the next tick at the same size fires none. The current position
// and size go to the active creative, the rest to both. During a size animation it sends nothing
// and skips the viewability check too, so the creative doesn't see frames that are still changing.
void MRController::updateMRAIDProperties()
{
    if (m_IsAnimatingAdSize)
        return;
    checkViewability();
    MRBridge* active = activeBridge();
    const foundation::Rect current = activeAdFrameInScreenSpace();
    active->fireSetCurrentPositionWithPositionRect(current);
    MPLogTraceFormat("Current Position: %@", RectText(current));
    const foundation::Rect defaultFrame = defaultAdFrameInScreenSpace();
    forEachBridge([&](MRBridge& bridge) { bridge.fireSetDefaultPositionWithPositionRect(defaultFrame); });
    MPLogTraceFormat("Default Position: %@", RectText(defaultFrame));
    const MPSize screen = SizeOf(MPOrientedScreenBounds());
    forEachBridge([&](MRBridge& bridge) { bridge.fireSetScreenSize(screen); });
    MPLogTraceFormat("Screen Size: %@", MPFormat("{%g, %g}", screen.width, screen.height));
    const MPSize maximum = SizeOf(MPUsableScreenFrame());
    forEachBridge([&](MRBridge& bridge) { bridge.fireSetMaxSize(maximum); });
    MPLogTraceFormat("Max Size: %@", MPFormat("{%g, %g}", maximum.width, maximum.height));
    const MPSize size = SizeOf(current);
    if (size.width != m_CurrentAdSize.width || size.height != m_CurrentAdSize.height)
    {
        m_CurrentAdSize = size;
        MPLogDebugFormat("Ad Size (Size Event): %@", MPFormat("{%g, %g}", size.width, size.height));
        activeBridge()->fireSizeChangeEvent(size);
    }
}

// Being on the screen isn't enough: an app that is visible but inactive, as under a system alert,
// makes the ad not viewable at the next check.
void MRController::checkViewability()
{
    const bool active = foundation::Application::Shared().GetState() == foundation::ApplicationState::Active;
    updateViewabilityWithBool(active && MPIsViewOnScreen(*activeView()));
}

// Repeated checks with the same result send nothing, so the creative hears only real changes. The
// flag is stored before the events go out, so a nested call with the same value stops at the first
// test.
void MRController::updateViewabilityWithBool(bool viewable)
{
    if (viewable == m_IsViewable)
        return;
    MPLogDebugFormat("Viewable changed to: %@", viewable ? "YES" : "NO");
    m_IsViewable = viewable;
    const std::shared_ptr<MRViewableProperty> property = MRViewableProperty::propertyWithViewable(viewable);
    forEachBridge([&](MRBridge& bridge) { bridge.fireChangeEventForProperty(*property); });
}

void MRController::changeStateTo(unsigned state)
{
    // The state is stored first because activeView and the frame methods choose by it. The
    // geometry goes out before the state event, so outside an animation the creative's state
    // handler already reads the new position and size.
    m_CurrentState = state;
    updateMRAIDProperties();
    const std::shared_ptr<MRStateProperty> property = MRStateProperty::propertyWithState(state);
    forEachBridge([&](MRBridge& bridge) { bridge.fireChangeEventForProperty(*property); });
}

MPClosableView* MRController::activeView() const
{
    // An expanded state without a content view falls back to the ad's own view, so after build
    // there is a view to return.
    return m_CurrentState == MRAdViewStateExpanded && m_ExpansionContentView ? m_ExpansionContentView.get()
                                                                             : m_MraidAdView.get();
}

MRBridge* MRController::bridgeForAdView(const MPClosableView* view) const
{
    // Without the first test a null `view` would match an absent two-part view and yield a null
    // bridge. A view that isn't the two-part one gets the default bridge.
    if (m_MraidAdViewTwoPart && view == m_MraidAdViewTwoPart.get())
        return m_MraidBridgeTwoPart.get();
    return m_MraidBridge.get();
}

MPClosableView* MRController::adViewForBridge(const MRBridge& bridge) const
{
    if (m_MraidBridgeTwoPart && &bridge == m_MraidBridgeTwoPart.get())
        return m_MraidAdViewTwoPart.get();
    return m_MraidAdView.get();
}

MRBridge* MRController::activeBridge() const
{
    return bridgeForAdView(activeView());
}

foundation::Rect MRController::activeAdFrameInScreenSpace() const
{
    if (m_PlacementType == MRAdViewPlacementTypeInterstitial)
        return m_MraidAdView->GetFrame();
    if (m_PlacementType != MRAdViewPlacementTypeInline)
        return {};
    if (m_CurrentState == MRAdViewStateExpanded && m_ExpansionContentView)
        return m_ExpansionContentView->GetFrame();
    return FrameInKeyWindowRootView(*m_MraidAdView);
}

foundation::Rect MRController::defaultAdFrameInScreenSpace() const
{
    if (m_PlacementType == MRAdViewPlacementTypeInterstitial)
        return m_MraidAdView->GetFrame();
    if (m_PlacementType != MRAdViewPlacementTypeInline)
        return {};
    // The two are equal in two cases: both are null, or the two-part view is the one expanded.
    // Then the ad's own view is measured live. Otherwise the stored default frame is converted
    // from the original superview, or returned as it stands when that superview or the root view
    // is missing.
    if (m_ExpansionContentView == m_MraidAdViewTwoPart)
        return FrameInKeyWindowRootView(*m_MraidAdView);
    const std::shared_ptr<foundation::Window> window = MPAppKeyWindow();
    const foundation::View* superview = m_OriginalSuperview;
    if (!superview || !window || !window->GetRootViewController() || !window->GetRootViewController()->view)
        return m_MraidDefaultAdFrame;
    return superview->ConvertRectToView(m_MraidDefaultAdFrame, window->GetRootViewController()->view.get());
}

void MRController::handleMRAIDInterstitialDidPresentWithViewController(
    std::shared_ptr<foundation::ViewController> controller)
{
    // Presentation turns request handling on and checks viewability right away instead of at the
    // next timer tick.
    m_InterstitialViewController = controller;
    enableRequestHandling();
    checkViewability();
}

// Request handling and modal views.

void MRController::enableRequestHandling()
{
    // A closed ad handles no more requests, whatever ends later (a gate's
    // re-presentation, a presentation's completion).
    if (m_CurrentState == MRAdViewStateHidden)
        return;
    // Each bridge must handle requests again before its held commands are released, or they would
    // run into the block they waited for.
    forEachBridge(
        [](MRBridge& bridge)
        {
            bridge.shouldHandleRequests = true;
            bridge.releaseCommands();
        });
    // The block is taken out before it is called, so it runs once even if it leads back to this
    // method.
    if (const std::function<void()> deferred = std::exchange(m_ForceOrientationAfterAnimationBlock, nullptr))
        deferred();
}

void MRController::disableRequestHandling()
{
    forEachBridge([](MRBridge& bridge) { bridge.shouldHandleRequests = false; });
    // Blocking new requests alone would let a click-through already under way open in the middle
    // of the animation.
    m_DestinationDisplayAgent->cancel();
}

// Pair each call with didEndAnimatingAdSize: until then the creative gets no property updates and
// its requests stay blocked.
void MRController::willBeginAnimatingAdSize()
{
    m_IsAnimatingAdSize = true;
    disableRequestHandling();
}

void MRController::didEndAnimatingAdSize()
{
    // Cleared first, so that released commands and the deferred orientation block find the
    // animation over.
    m_IsAnimatingAdSize = false;
    enableRequestHandling();
}

bool MRController::hasUserInteractedWithWebViewForBridge(MRBridge& bridge)
{
    // An interstitial or an expanded ad counts as touched without a tap. An inline ad in its
    // default state needs a real tap on the view that belongs to this bridge.
    if (m_PlacementType == MRAdViewPlacementTypeInterstitial || m_CurrentState == MRAdViewStateExpanded)
        return true;
    return adViewForBridge(bridge)->wasTapped();
}

std::shared_ptr<foundation::ViewController> MRController::viewControllerForPresentingModalView()
{
    // While the expand modal is on the screen it has to do the presenting, because a controller
    // that already presents one can't present another.
    if (m_ExpandModalViewController && m_ExpandModalViewController->PresentingViewController())
        return m_ExpandModalViewController;
    const auto owner = delegate.lock();
    return owner ? owner->viewControllerForPresentingModalView() : nullptr;
}

void MRController::adWillPresentModalView()
{
    // Counts overlapping modals so that the app is suspended once: two presentations take the
    // count to 2 but suspend only at 1, and the app resumes when the second dismissal brings it
    // back to 0.
    if (++m_ModalViewCount != 1)
        return;
    const std::shared_ptr<MRController> keep = shared_from_this();
    if (const auto owner = delegate.lock())
        owner->appShouldSuspendForAd(*m_MraidAdView);
}

void MRController::adDidDismissModalView()
{
    // The zero test keeps an unmatched dismissal from taking the count below zero, which would
    // make the next presentation miss its suspend call.
    if (m_ModalViewCount == 0 || --m_ModalViewCount != 0)
        return;
    const std::shared_ptr<MRController> keep = shared_from_this();
    if (const auto owner = delegate.lock())
        owner->appShouldResumeFromAd(*m_MraidAdView);
}

// The creative's own URLs and click-throughs.

void MRController::bridgePerformActionForAdnexaSpecificURL(MRBridge&, const std::string& url)
{
    MPLogDebugFormat("MRController - loading Adnexa URL: %@", url);
    const std::shared_ptr<MRController> keep = shared_from_this();
    const std::shared_ptr<MRControllerDelegate> owner = delegate.lock();
    switch (mp_adnexaHostCommand(url))
    {
    case MPAdnexaHostCommandFailLoad:
        if (owner)
            owner->adDidFailToLoad(*m_MraidAdView);
        return;
    case MPAdnexaHostCommandRewardedVideoEnded:
        if (owner)
            owner->rewardedVideoEnded();
        return;
    case MPAdnexaHostCommandPrecacheComplete:
        // Without precaching the finished page already counted as the load, so this URL ends in
        // the warning below instead of reporting a second one.
        if (m_AdRequiresPrecaching)
        {
            if (owner)
                owner->adDidLoad(*m_MraidAdView);
            return;
        }
        break;
    default:
        break;
    }
    MPLogWarnFormat("MRController - unsupported Adnexa URL: %@", url);
}

void MRController::bridgeHandleDisplayForDestinationURL(MRBridge& bridge, const std::string& url)
{
    // A creative that navigates away by itself, without user interaction, opens nothing.
    if (!hasUserInteractedWithWebViewForBridge(bridge))
        return;
    const std::shared_ptr<MRController> keep = shared_from_this();
    // The delegate can change after loading, so the click-through gets the current one before each
    // use.
    m_ClickThrough->owner = delegate;
    m_ClickThrough->handleDestinationURL(url);
}

void MRController::displayAgentDidReceiveCustomDeeplinkTapEvent(const std::string& path)
{
    const std::shared_ptr<MRController> keep = shared_from_this();
    if (const auto owner = delegate.lock())
        owner->adDidReceiveCustomDeeplinkTapEventPath(*m_MraidAdView, path);
}

// The parental gate.

void MRController::showParentalGate(const std::string& url)
{
    const std::shared_ptr<MRController> keep = shared_from_this();
    m_ClickThrough->owner = delegate;
    m_ClickThrough->showParentalGate(url);
}

bool MRController::checkParentalGateAnswer(const std::string& answer)
{
    const std::shared_ptr<MRController> keep = shared_from_this();
    return m_ClickThrough->checkParentalGateAnswer(answer);
}

void MRController::advanceToClick()
{
    m_ClickThrough->advanceToClick();
}

// The controller that the gate takes off the screen and brings back: the expand modal in the
// expanded state, otherwise the interstitial's. It is null when no such controller is set or
// alive, and then hiding and re-showing leave the screen as it is.
std::shared_ptr<foundation::ViewController> MRController::gateTarget() const
{
    if (m_CurrentState == MRAdViewStateExpanded)
        return m_ExpandModalViewController;
    return m_InterstitialViewController.lock();
}

void MRController::hideViewController()
{
    // Comes before the early returns, so requests are blocked behind the gate even when there is
    // nothing to hide; reShowViewController lifts the block in that case too.
    willBeginAnimatingAdSize();
    const std::shared_ptr<foundation::ViewController> target = gateTarget();
    if (!target)
        return;
    const std::shared_ptr<foundation::ViewController> presenter = target->PresentingViewController();
    // Saved before the dismissal, because afterwards the target no longer knows who presented it.
    m_PreviousPresentingViewController = presenter;
    if (!presenter)
        return;
    m_HidingViewController = true;
    forEachBridge([](MRBridge& bridge) { bridge.holdCommands(); });
    const std::weak_ptr<MRController> weakSelf = weak_from_this();
    presenter->DismissViewController(false,
                                     [weakSelf]
                                     {
                                         const auto self = weakSelf.lock();
                                         if (!self)
                                             return;
                                         self->m_HidingViewController = false;
                                         // Empty means that nobody asked for the ad back yet;
                                         // false is a request too, without a click. If the answer
                                         // comes during the dismissal, reShowViewController(true)
                                         // only stores true. This completion then takes it out and
                                         // calls again with the hiding flag down, so the ad is
                                         // presented and the click follows.
                                         if (const std::optional<bool> advance =
                                                 std::exchange(self->m_ReShowAfterHiding, std::nullopt))
                                             self->reShowViewController(*advance);
                                     });
}

void MRController::reShowViewController(bool advance)
{
    if (m_HidingViewController)
    {
        // Presenting it now would be refused: it is still on the screen.
        m_ReShowAfterHiding = advance;
        return;
    }
    const std::shared_ptr<foundation::ViewController> target = gateTarget();
    const std::shared_ptr<foundation::ViewController> presenter = m_PreviousPresentingViewController.lock();
    if (!target || !presenter)
    {
        // Nothing was taken off the screen: the ad is where it was.
        didEndAnimatingAdSize();
        if (advance)
            advanceToClick();
        return;
    }
    forceOrientationMaskOn(target);
    // Strong, unlike the capture in hideViewController: the controller stays alive until the
    // completion has turned request handling back on.
    const std::shared_ptr<MRController> self = shared_from_this();
    presenter->PresentViewController(target, false,
                                     [self, advance]
                                     {
                                         // The animation must end first, because
                                         // updateMRAIDProperties returns at once while its flag is
                                         // up. The click goes last, when the ad is back on the
                                         // screen and the creative has its new geometry.
                                         self->didEndAnimatingAdSize();
                                         self->m_CurrentInterfaceOrientation = MPStatusBarOrientation();
                                         self->updateMRAIDProperties();
                                         if (advance)
                                             self->advanceToClick();
                                     });
}
} // namespace adnexa
