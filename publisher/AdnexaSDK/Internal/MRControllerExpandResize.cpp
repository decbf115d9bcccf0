// The MRAID controller's geometry: expand into a full-screen modal, resize
// within the screen, close back from either, custom close, orientation
// commands and rotation.

#include "publisher/AdnexaSDK/Internal/MRController.h"

#include "platform/foundation/RunLoop.h"
#include "platform/webview/WebView.h"
#include "publisher/AdnexaSDK/Internal/MPApplicationAdditions.h"
#include "publisher/AdnexaSDK/Internal/MPForceableOrientationProtocol.h"
#include "publisher/AdnexaSDK/Internal/MPInstanceProvider.h"
#include "publisher/AdnexaSDK/Internal/MRExpandModalViewController.h"
#include "publisher/AdnexaSDK/Internal/MRResizeGeometry.h"
#include "publisher/AdnexaSDK/Internal/MRTwoPartDownload.h"

namespace adnexa
{
namespace
{
constexpr int kModalTransitionStyleCrossDissolve = 2;
constexpr const char* kExpandAction = "expand";
constexpr const char* kResizeAction = "resize";

// A view animation: the change is made at once and, as the platform's
// animations end, the completion runs on a later turn.
void Animate(const std::function<void()>& change, std::function<void()> completion)
{
    // The caller sees the changed view as soon as this returns, but the completion has not run
    // yet. Code after an Animate call must not count on the new MRAID state.
    change();
    foundation::RunLoop::Main().AddTimer(0, 0, std::move(completion));
}

// Null when there is no key window or it has no root view controller. Callers must cope with that:
// the resize falls back to the ad's own frame, and MoveView does nothing for a null superview.
foundation::View* KeyWindowRootView()
{
    const std::shared_ptr<foundation::Window> window = MPAppKeyWindow();
    if (!window || !window->GetRootViewController())
        return nullptr;
    return window->GetRootViewController()->view.get();
}

// Moves `view` under `superview`, keeping it alive across the move.
void MoveView(const std::shared_ptr<foundation::View>& view, foundation::View* superview)
{
    // Checked before the removal, so a missing target leaves the view where it is instead of
    // taking it off the screen.
    if (superview == nullptr)
        return;
    // `view` is a reference to the caller's pointer, often a member, so a copy holds the view even
    // if that member is reset while the view is between parents.
    const std::shared_ptr<foundation::View> keep = view;
    view->RemoveFromSuperview();
    superview->AddSubview(keep);
}
} // namespace

// Custom close means the creative draws its own button. An ordinary creative then keeps an
// invisible tappable area, so the user can still close the ad if the creative draws nothing, while
// a VAST video player gets no button at all.
void MRController::configureCloseButtonForViewForUseCustomClose(MPClosableView& view, bool useCustomClose) const
{
    if (!useCustomClose)
        view.setCloseButtonType(MPClosableViewCloseButtonTypeTappableWithImage);
    else
        view.setCloseButtonType(m_IsAdVastVideoPlayer ? MPClosableViewCloseButtonTypeNone
                                                      : MPClosableViewCloseButtonTypeTappableWithoutImage);
}

// Expand.

void MRController::bridgeHandleNativeCommandExpandWithURLUseCustomClose(MRBridge& bridge,
                                                                         const std::optional<std::string>& url,
                                                                         bool useCustomClose)
{
    // Refusals go back through the bridge that sent the command, and they come before any change
    // to the views, the modal count or the saved frames.
    if (m_PlacementType != MRAdViewPlacementTypeInline)
    {
        bridge.fireErrorEventForActionWithMessage(kExpandAction, "Cannot expand from interstitial ads.");
        return;
    }
    // A creative may send the command in any state (two quick expands both go
    // out before the first one's state change): expanding again would take
    // the modal for the slot and count a second suspension no close undoes,
    // and a hidden ad would fill the screen with nothing to close.
    if (m_CurrentState != MRAdViewStateDefault && m_CurrentState != MRAdViewStateResized)
    {
        bridge.fireErrorEventForActionWithMessage(kExpandAction,
                                                  "An ad can only expand from the default or resized state.");
        return;
    }
    // adWillPresentModalView can reach the owner, which may release the controller there. The
    // completions below also capture this reference, so the controller lives until the state
    // change is made.
    const std::shared_ptr<MRController> self = shared_from_this();
    const bool wasResized = m_CurrentState == MRAdViewStateResized;
    // A resized ad has already saved its slot frame and superview and told the owner about the
    // modal. Doing it again would store the resized frame as the default one and add a suspension
    // that the single dismissal on close does not balance.
    if (wasResized)
    {
        m_ResizeBackgroundView->RemoveFromSuperview();
    }
    else
    {
        m_MraidDefaultAdFrame = m_MraidAdView->GetFrame();
        adWillPresentModalView();
    }
    // With a URL, a second web view, bridge and closable view are built and go into the modal,
    // while the first ad view stays where it is. Without one, the ad view itself moves into the
    // modal.
    if (url)
    {
        const std::shared_ptr<webview::WebView> webView = buildMRAIDWebViewWithFrame(m_MraidAdView->GetFrame());
        m_MraidBridgeTwoPart = MPInstanceProvider::sharedProvider().buildMRBridgeWithWebView(webView, weak_from_this());
        m_MraidAdViewTwoPart = MPInstanceProvider::sharedProvider().buildMRAIDMPClosableViewWithFrameWebViewDelegate(
            m_MraidAdView->GetFrame(), webView, weak_from_this());
        initAdAlertManagerForAdView(m_AdAlertManagerTwoPart.get(), m_MraidAdViewTwoPart);
        // Set before the modal is presented, so isLoadingAd() answers true during the transition
        // too, although the download starts once the presentation has completed.
        m_IsAdLoading = true;
        m_ExpansionContentView = m_MraidAdViewTwoPart;
        const std::string twoPartURL = *url;
        presentExpandModalViewControllerWithView(m_ExpansionContentView, true,
                                                 [self, twoPartURL]
                                                 {
                                                     self->loadTwoPartCreativeFromURL(twoPartURL);
                                                     self->changeStateTo(MRAdViewStateExpanded);
                                                 });
    }
    else
    {
        m_ExpansionContentView = m_MraidAdView;
        // When resized, the current superview is the key window's root view. Saving it would make
        // the close put the ad there instead of back in its slot, so the superview saved by the
        // resize is kept.
        if (!wasResized)
            m_OriginalSuperview = m_MraidAdView->GetSuperview();
        presentExpandModalViewControllerWithView(m_ExpansionContentView, true,
                                                 [self] { self->changeStateTo(MRAdViewStateExpanded); });
    }
    configureCloseButtonForViewForUseCustomClose(*m_ExpansionContentView, useCustomClose);
}

// Builds a new modal from the current m_ForceOrientationMask, moves the content into it and
// presents it. The first expand uses it animated, with a completion that sets the expanded state.
// reconcileOrientationMask uses it again without animation to replace a modal whose mask is out of
// date.
void MRController::presentExpandModalViewControllerWithView(const std::shared_ptr<MPClosableView>& view, bool animated,
                                                            std::function<void()> completion)
{
    willBeginAnimatingAdSize();
    m_ExpandModalViewController = MRExpandModalViewController::initWithOrientationMask(m_ForceOrientationMask);
    MoveView(view, m_ExpandModalViewController->view.get());
    // Set after the move because a frame is measured in the superview's coordinates. The flexible
    // mask then makes the content follow the modal when it turns.
    view->SetFrame(m_ExpandModalViewController->view->GetBounds());
    view->autoresizingMask = kFlexibleWidthAndHeight;
    m_ExpandModalViewController->modalTransitionStyle = kModalTransitionStyleCrossDissolve;
    m_ExpandModalViewController->hideStatusBar();
    const auto owner = delegate.lock();
    const std::shared_ptr<foundation::ViewController> presenter =
        owner ? owner->viewControllerForPresentingModalView() : nullptr;
    if (!presenter)
        return;
    const std::shared_ptr<MRController> self = shared_from_this();
    presenter->PresentViewController(m_ExpandModalViewController, animated,
                                     [self, completion = std::move(completion)]
                                     {
                                         // The modal may have turned the interface. Noting the
                                         // orientation here keeps a later orientationDidChange
                                         // from treating that same turn as a new one.
                                         self->m_CurrentInterfaceOrientation = MPStatusBarOrientation();
                                         self->didEndAnimatingAdSize();
                                         if (completion)
                                             completion();
                                     });
}

void MRController::loadTwoPartCreativeFromURL(const std::string& url)
{
    m_IsAdLoading = true;
    // The controller owns the download, so strong captures in its callbacks could form a cycle and
    // keep both alive.
    const std::weak_ptr<MRController> weakSelf = weak_from_this();
    m_TwoPartDownload = MRTwoPartDownload::startWithURL(
        url,
        [weakSelf](const std::string& html, const std::string& baseURL)
        {
            const auto self = weakSelf.lock();
            // Closing the expanded ad drops the two-part bridge, so HTML that arrives after that
            // is ignored.
            if (self && self->m_MraidBridgeTwoPart)
                self->m_MraidBridgeTwoPart->loadHTMLStringBaseURL(html, baseURL);
        },
        [weakSelf]
        {
            if (const auto self = weakSelf.lock())
            {
                self->m_IsAdLoading = false;
                self->twoPartCreativeFailed();
            }
        });
}

// The modal stays up without its creative, so the close button gets its image whatever
// useCustomClose asked for, and the user has a visible way out. The error goes to the first
// bridge, whose page asked for the expand.
void MRController::twoPartCreativeFailed()
{
    if (m_ExpansionContentView)
        m_ExpansionContentView->setCloseButtonType(MPClosableViewCloseButtonTypeTappableWithImage);
    m_MraidBridge->fireErrorEventForActionWithMessage(kExpandAction, "Could not load URL.");
}

// Resize.

void MRController::bridgeHandleNativeCommandResizeWithParameters(MRBridge& bridge, const MRCommandParameters& params)
{
    if (m_CurrentState == MRAdViewStateExpanded)
    {
        bridge.fireErrorEventForActionWithMessage(kResizeAction, "Cannot resize from and expanded state.");
        return;
    }
    // A closed ad is gone: a resize would tell the creative it shows again.
    if (m_CurrentState == MRAdViewStateHidden)
    {
        bridge.fireErrorEventForActionWithMessage(kResizeAction, "Cannot resize from a hidden state.");
        return;
    }
    if (m_PlacementType != MRAdViewPlacementTypeInline)
    {
        bridge.fireErrorEventForActionWithMessage(kResizeAction, "Cannot resize from interstitial ads.");
        return;
    }
    // The parameters are parsed after the state and placement checks, so a creative that may not
    // resize hears that reason first, even if its parameters are incomplete too.
    const std::optional<MRResizeParameters> parameters = MRResizeParametersFromDictionary(params);
    if (!parameters)
    {
        bridge.fireErrorEventForActionWithMessage(kResizeAction, kMRResizeMissingParameters);
        return;
    }
    // Measured in the default state alone, so repeated resizes do not add up. If the slot sits at
    // (0, 430) in the root view and the ad's frame there is (0, 0, 320, 50), this gives (0, 430,
    // 320, 50). A second resize is still resolved from that rectangle, not from the first resized
    // one.
    if (m_CurrentState == MRAdViewStateDefault)
    {
        const foundation::View* root = KeyWindowRootView();
        const foundation::View* superview = m_MraidAdView->GetSuperview();
        m_MraidDefaultAdFrameInKeyWindow =
            root && superview ? superview->ConvertRectToView(m_MraidAdView->GetFrame(), root) : m_MraidAdView->GetFrame();
    }
    const MRResizeOutcome outcome = MRResolveResize(*parameters, m_MraidDefaultAdFrameInKeyWindow, MPUsableScreenFrame());
    m_MraidAdView->setCloseButtonType(MPClosableViewCloseButtonTypeTappableWithoutImage);
    m_MraidAdView->setCloseButtonLocation(outcome.closeLocation);
    // A refused geometry leaves the ad's frame, superview and state as they were.
    if (outcome.error)
    {
        m_MraidBridge->fireErrorEventForActionWithMessage(kResizeAction, *outcome.error);
        return;
    }
    // The owner may release the controller during adWillPresentModalView, and the animation below
    // still needs it.
    const std::shared_ptr<MRController> keep = shared_from_this();
    // First resize only: a resize from the resized state finds the ad already in the root view and
    // changes its frame, without a second modal notice.
    if (m_CurrentState == MRAdViewStateDefault)
    {
        // Two frames are kept for the way back: this one in the slot's coordinates, for after the
        // ad returns there, and m_MraidDefaultAdFrameInKeyWindow in the root view's, for the
        // closing animation. Both this frame and the superview must be read before the move.
        m_MraidDefaultAdFrame = m_MraidAdView->GetFrame();
        m_OriginalSuperview = m_MraidAdView->GetSuperview();
        m_MraidAdView->SetFrame(m_MraidDefaultAdFrameInKeyWindow);
        m_ResizeBackgroundView->SetFrame(MPUsableScreenFrame());
        foundation::View* root = KeyWindowRootView();
        // The background goes in first, so the ad added after it lies on top.
        MoveView(m_ResizeBackgroundView, root);
        MoveView(m_MraidAdView, root);
        adWillPresentModalView();
    }
    animateViewFromDefaultStateToResizedStateWithFrame(outcome.frame);
}

// Between the two steps the ad already has its new frame while m_CurrentState still holds the old
// state. The completion changes the state before it ends the animation bracket.
void MRController::animateViewFromDefaultStateToResizedStateWithFrame(foundation::Rect frame)
{
    willBeginAnimatingAdSize();
    const std::shared_ptr<MRController> self = shared_from_this();
    Animate([self, frame] { self->m_MraidAdView->SetFrame(frame); },
            [self]
            {
                self->changeStateTo(MRAdViewStateResized);
                self->didEndAnimatingAdSize();
            });
}

// Close.

void MRController::handleNativeCommandCloseWithBridge(MRBridge&)
{
    close();
}

void MRController::closeButtonPressed(MPClosableView&)
{
    close();
}

// The creative's close command, the close button and a rotation while resized all end here. The
// state picks the way back: default hides the ad, expanded and resized return it to default. Any
// other state does nothing, so closing a hidden ad again has no effect.
void MRController::close()
{
    switch (m_CurrentState)
    {
    case MRAdViewStateDefault:
        closeFromDefaultState();
        break;
    case MRAdViewStateExpanded:
        closeFromExpandedState();
        break;
    case MRAdViewStateResized:
        closeFromResizedState();
        break;
    default:
        break;
    }
}

void MRController::closeFromDefaultState()
{
    const std::shared_ptr<MRController> keep = shared_from_this();
    // Holding the delegate for the whole method sends adWillClose and adDidClose to the same
    // owner, even if it is released elsewhere between them.
    const auto owner = delegate.lock();
    if (owner)
        owner->adWillClose(*m_MraidAdView);
    m_MraidAdView->hidden = true;
    changeStateTo(MRAdViewStateHidden);
    // The page goes on running once it is hidden: what its timers ask for
    // then (a click-through, a video, on the strength of an earlier tap)
    // must not open over the game.
    disableRequestHandling();
    if (owner)
        owner->adDidClose(*m_MraidAdView);
}

// Puts the first ad view back in its slot at once, then dismisses the modal. The state stays
// expanded until the dismissal completes, and the cleanup and the change to default wait for that.
void MRController::closeFromExpandedState()
{
    m_MraidAdView->setCloseButtonType(MPClosableViewCloseButtonTypeNone);
    // Null if a two-part expand from the default state came before any move of the ad view: that
    // view never left its slot, so there is nothing to put back. After a resize it is set, and the
    // ad is fetched from the root view.
    if (m_OriginalSuperview != nullptr)
    {
        MoveView(m_MraidAdView, m_OriginalSuperview);
        m_MraidAdView->SetFrame(m_MraidDefaultAdFrame);
        // Undoes the flexible mask the modal needed, so an ad back in its slot keeps its fixed
        // frame when the superview changes size.
        if (m_PlacementType != MRAdViewPlacementTypeInterstitial)
            m_MraidAdView->autoresizingMask = 0;
    }
    willBeginAnimatingAdSize();
    const std::shared_ptr<MRExpandModalViewController> modal = m_ExpandModalViewController;
    if (!modal)
        return;
    modal->restoreStatusBarVisibility();
    const std::weak_ptr<MRController> weakSelf = weak_from_this();
    modal->DismissViewController(true,
                                 [weakSelf]
                                 {
                                     const auto self = weakSelf.lock();
                                     if (!self)
                                         return;
                                     self->didEndAnimatingAdSize();
                                     self->adDidDismissModalView();
                                     if (self->m_MraidAdViewTwoPart)
                                     {
                                         // Cancelled before the view and bridge it was loading for
                                         // are dropped.
                                         if (self->m_TwoPartDownload)
                                             self->m_TwoPartDownload->cancel();
                                         self->m_TwoPartDownload.reset();
                                         self->m_MraidAdViewTwoPart.reset();
                                         self->m_MraidBridgeTwoPart.reset();
                                     }
                                     self->m_ExpansionContentView.reset();
                                     self->m_ExpandModalViewController.reset();
                                     // Comes last, when the modal and the two-part objects are
                                     // gone, so the change to default applies to the first ad view
                                     // alone.
                                     self->changeStateTo(MRAdViewStateDefault);
                                 });
}

// Runs the resize backwards: the ad shrinks to its slot's rectangle while still in the root view,
// and returns to its real superview on a later turn.
void MRController::closeFromResizedState()
{
    m_MraidAdView->setCloseButtonType(MPClosableViewCloseButtonTypeNone);
    willBeginAnimatingAdSize();
    const std::shared_ptr<MRController> self = shared_from_this();
    Animate([self] { self->m_MraidAdView->SetFrame(self->m_MraidDefaultAdFrameInKeyWindow); },
            [self]
            {
                self->m_ResizeBackgroundView->RemoveFromSuperview();
                MoveView(self->m_MraidAdView, self->m_OriginalSuperview);
                // From here the frame is read in the slot's coordinates again, so the slot's own
                // frame replaces the root view's. In the example of a slot at (0, 430), (0, 430,
                // 320, 50) becomes (0, 0, 320, 50).
                self->m_MraidAdView->SetFrame(self->m_MraidDefaultAdFrame);
                self->changeStateTo(MRAdViewStateDefault);
                self->didEndAnimatingAdSize();
                // Matches the one adWillPresentModalView made by the first resize, however many
                // resizes followed.
                self->adDidDismissModalView();
            });
}

// Custom close and orientation.

void MRController::bridgeHandleNativeCommandUseCustomClose(MRBridge&, bool useCustomClose)
{
    // Inline ads ignore this command; for them the choice comes with the expand command's own
    // useCustomClose flag.
    if (m_PlacementType == MRAdViewPlacementTypeInterstitial)
        configureCloseButtonForViewForUseCustomClose(*m_MraidAdView, useCustomClose);
}

void MRController::bridgeHandleNativeCommandSetOrientationPropertiesWithForceOrientationMask(
    MRBridge& bridge, unsigned forceOrientationMask)
{
    const int mask = static_cast<int>(forceOrientationMask);
    if (!mp_supportsOrientationMask(mask))
        return;
    // An inline ad in its slot shares the screen with the app, so it may not turn the interface.
    // Once expanded it may, as an interstitial may in any state.
    if (m_CurrentState != MRAdViewStateExpanded && m_PlacementType != MRAdViewPlacementTypeInterstitial)
        return;
    // While the bridge is not handling requests, the command is kept as a replay of this same
    // call, which repeats all the checks above when it runs. There is one slot, so a newer command
    // replaces an older one. The captures are weak because the controller itself holds the block.
    if (!bridge.shouldHandleRequests)
    {
        const std::weak_ptr<MRController> weakSelf = weak_from_this();
        const std::weak_ptr<MRBridge> weakBridge = bridge.weak_from_this();
        m_ForceOrientationAfterAnimationBlock = [weakSelf, weakBridge, forceOrientationMask]
        {
            const auto self = weakSelf.lock();
            const auto caller = weakBridge.lock();
            if (self && caller)
                self->bridgeHandleNativeCommandSetOrientationPropertiesWithForceOrientationMask(*caller,
                                                                                            forceOrientationMask);
        };
        return;
    }
    // A mask applied now also drops any kept one, so an older command cannot override it later.
    m_ForceOrientationAfterAnimationBlock = nullptr;
    m_ForceOrientationMask = mask;
    reconcileOrientationMask();
}

void MRController::reconcileOrientationMask()
{
    const std::shared_ptr<foundation::ViewController> target = gateTarget();
    if (!target)
        return;
    // Set in the expanded state alone. It decides below whether the modal is rebuilt or the same
    // view controller is presented again.
    const std::shared_ptr<MRExpandModalViewController> modal =
        m_CurrentState == MRAdViewStateExpanded ? m_ExpandModalViewController : nullptr;
    // The interface already stands in an allowed orientation, so handing over the mask is enough
    // and nothing has to leave the screen.
    if (mp_doesOrientationMatchOrientationMask(MPStatusBarOrientation(), m_ForceOrientationMask))
    {
        forceOrientationMaskOn(target);
        return;
    }
    // The replacement modal hides the status bar again itself when it is presented.
    if (modal)
        modal->restoreStatusBarVisibility();
    willBeginAnimatingAdSize();
    // Read before the dismissal, after which the target no longer has a presenter to ask for.
    const std::shared_ptr<foundation::ViewController> presenter = target->PresentingViewController();
    const std::weak_ptr<MRController> weakSelf = weak_from_this();
    const std::weak_ptr<foundation::ViewController> weakPresenter = presenter;
    // The lambda holds the target strongly: once dismissed, it may have no other owner until it is
    // presented again.
    target->DismissViewController(
        false,
        [weakSelf, weakPresenter, target, modal]
        {
            const auto self = weakSelf.lock();
            if (!self)
                return;
            if (modal)
            {
                // Ends the bracket opened before the dismissal, since
                // presentExpandModalViewControllerWithView opens its own. The new modal takes the
                // mask when it is built, so this path does not call forceOrientationMaskOn.
                self->didEndAnimatingAdSize();
                const std::weak_ptr<MRController> again = self;
                self->presentExpandModalViewControllerWithView(self->m_ExpansionContentView, false,
                                                               [again]
                                                               {
                                                                   if (const auto controller = again.lock())
                                                                       controller->updateMRAIDProperties();
                                                               });
                return;
            }
            const auto noted = weakPresenter.lock();
            if (!noted)
                return;
            // The mask must be in place before the target is presented, as that is when the
            // platform picks the orientation.
            self->forceOrientationMaskOn(target);
            noted->PresentViewController(target, false,
                                         [weakSelf]
                                         {
                                             if (const auto controller = weakSelf.lock())
                                             {
                                                 controller->didEndAnimatingAdSize();
                                                 controller->m_CurrentInterfaceOrientation = MPStatusBarOrientation();
                                                 controller->updateMRAIDProperties();
                                             }
                                         });
        });
}

void MRController::forceOrientationMaskOn(const std::shared_ptr<foundation::ViewController>& target) const
{
    // A view controller that does not implement the protocol is left with the orientations it
    // already supports.
    if (const auto forceable = std::dynamic_pointer_cast<MPForceableOrientationProtocol>(target))
        forceable->setSupportedOrientationMask(m_ForceOrientationMask);
}

void MRController::orientationDidChange()
{
    const int orientation = MPStatusBarOrientation();
    // Repeated notices for the orientation already noted stop here, including the turn a
    // presentation has just recorded.
    if (orientation == m_CurrentInterfaceOrientation)
        return;
    const std::shared_ptr<MRController> keep = shared_from_this();
    updateMRAIDProperties();
    // The resized frame was worked out for the screen before the turn, so the ad goes back to its
    // slot instead of staying at a position that may no longer fit.
    if (m_CurrentState == MRAdViewStateResized)
        close();
    m_CurrentInterfaceOrientation = orientation;
}
} // namespace adnexa
