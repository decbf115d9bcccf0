/*
 * Carries one click-through from a tapped URL to its destination: a store sheet, the in-app
 * browser, another application, a phone call, a share sheet or the delegate's own deeplink
 * handling. A resolver turns the URL into an action, and the switch on that action picks the
 * route. m_IsLoadingDestination admits one click-through at a time, and m_ModalAnnounced keeps the
 * modal announcement to the delegate from repeating. Routes that leave a sheet or browser on
 * screen finish in its dismissal callback; several others finish through
 * completeDestinationLoading().
 */
#include "publisher/AdnexaSDK/Internal/MPAdDestinationDisplayAgent.h"

#include "platform/foundation/Application.h"
#include "publisher/AdnexaSDK/Internal/MPAnalyticsTracker.h"
#include "publisher/AdnexaSDK/Internal/MPCoreInstanceProvider.h"
#include "publisher/AdnexaSDK/Internal/MPLastResortDelegate.h"
#include "publisher/AdnexaSDK/Internal/MPLogging.h"
#include "publisher/AdnexaSDK/Internal/MPStoreKitProvider.h"
#include "publisher/AdnexaSDK/Internal/MPTelephoneConfirmationController.h"
#include "publisher/AdnexaSDK/Internal/MPURLAdditions.h"
#include "publisher/AdnexaSDK/Internal/MPURLResolver.h"

#include <utility>

namespace adnexa
{
namespace
{
ErrorValue AgentError(long code, const char* description)
{
    return ErrorValue{kMPAdDestinationDisplayAgentErrorDomain, code, description, nullptr, "", ""};
}

// The custom deeplink's path: what follows the scheme's "//" (or its ":"
// when the URL has no "//").
std::string CustomDeeplinkPath(const std::string& url)
{
    std::string rest = mp_URLResourceSpecifier(url);
    if (rest.rfind("//", 0) == 0)
        rest.erase(0, 2);
    return rest;
}

void SendTrackingURLs(const std::vector<std::string>& urls)
{
    MPCoreInstanceProvider::sharedProvider().sharedMPAnalyticsTracker()->sendTrackingRequestForURLs(urls);
}
} // namespace

// Builds the agent in two steps, because the overlay and the activity helper take a shared pointer
// to it as their delegate and none exists while the constructor runs. An agent made by the
// constructor alone would have a null overlay, which hideOverlay() dereferences.
std::shared_ptr<MPAdDestinationDisplayAgent>
MPAdDestinationDisplayAgent::agentWithDelegate(std::weak_ptr<MPAdDestinationDisplayAgentDelegate> delegate)
{
    std::shared_ptr<MPAdDestinationDisplayAgent> agent(new MPAdDestinationDisplayAgent(std::move(delegate)));
    agent->m_OverlayView = MPProgressOverlayView::initWithDelegate(
        std::static_pointer_cast<MPProgressOverlayViewDelegate>(agent));
    agent->m_ActivityViewControllerHelper = std::make_unique<MPActivityViewControllerHelper>(
        std::static_pointer_cast<MPActivityViewControllerHelperDelegate>(agent));
    return agent;
}

MPAdDestinationDisplayAgent::MPAdDestinationDisplayAgent(
    std::weak_ptr<MPAdDestinationDisplayAgentDelegate> owner)
    : delegate(std::move(owner))
{
}

// Detaches the helpers that may outlive the agent and cancels pending resolution. The delegate
// hears nothing from here, neither a dismissal nor a cancellation.
MPAdDestinationDisplayAgent::~MPAdDestinationDisplayAgent()
{
    if (m_OverlayView)
    {
        m_OverlayView->hide();
        m_OverlayView->delegate.reset();
    }
    // A sheet still up is dismissed when the player finishes with it.
    if (m_StoreKitController)
        m_StoreKitController->delegate = MPLastResortDelegate::sharedDelegate();
    if (m_BrowserController)
        m_BrowserController->delegate.reset();
    if (m_Resolver)
        m_Resolver->cancel();
    if (m_EnhancedDeeplinkFallbackResolver)
        m_EnhancedDeeplinkFallbackResolver->cancel();
}

// Wraps a completion so that it runs with a live agent or not at all. The agent owns its
// resolvers, so capturing it strongly in their completion would form an ownership cycle; the weak
// pointer avoids that, and the lock keeps the agent alive while the completion runs.
std::shared_ptr<MPURLResolver> MPAdDestinationDisplayAgent::buildResolver(
    const std::string& url,
    std::function<void(MPAdDestinationDisplayAgent&, const std::optional<MPURLActionInfo>&,
                       const std::optional<ErrorValue>&)>
        completion)
{
    std::weak_ptr<MPAdDestinationDisplayAgent> weakSelf = weak_from_this();
    return MPCoreInstanceProvider::sharedProvider().buildMPURLResolverWithURL(
        url,
        [weakSelf, completion = std::move(completion)](const std::optional<MPURLActionInfo>& info,
                                                       const std::optional<ErrorValue>& error)
        {
            if (const std::shared_ptr<MPAdDestinationDisplayAgent> self = weakSelf.lock())
                completion(*self, info, error);
        });
}

void MPAdDestinationDisplayAgent::displayDestinationForURL(const std::string& url)
{
    // A tap while a click-through is under way is dropped, not queued. The flag is set before the
    // delegate is called, so a tap made from inside that call is dropped too.
    if (m_IsLoadingDestination)
        return;
    m_IsLoadingDestination = true;
    // Held through the click-through's first steps: a delegate may drop the agent in its calls.
    const std::shared_ptr<MPAdDestinationDisplayAgent> self = shared_from_this();
    // The delegate hears of the modal before the overlay appears, giving it the chance to pause
    // its own content first.
    announceModal();
    m_OverlayView->show();
    // Resolvers left from an earlier click-through are cancelled so that a late answer cannot act
    // on this one.
    if (m_Resolver)
        m_Resolver->cancel();
    if (m_EnhancedDeeplinkFallbackResolver)
        m_EnhancedDeeplinkFallbackResolver->cancel();
    m_Resolver =
        buildResolver(url,
                      [](MPAdDestinationDisplayAgent& agent, const std::optional<MPURLActionInfo>& info,
                         const std::optional<ErrorValue>& error)
                      {
                          if (error)
                              agent.failedToResolveURLWithError(*error);
                          else
                              agent.handleSuggestedURLActionIsResolvingEnhancedDeeplink(info, false);
                      });
    // The local pointer keeps the resolver alive through start(), even if a callback replaces
    // m_Resolver or releases the agent. The member is assigned first so that cancel() can reach
    // the resolver from such a callback.
    const std::shared_ptr<MPURLResolver> resolver = m_Resolver;
    resolver->start();
}

// Routes a resolved action to its handler. True means the action was handed on, not that its
// destination opened; the fallback path uses this to decide on its tracking URLs, and the main
// path ignores it. The flag is true when the URL being resolved was itself an enhanced deeplink's
// fallback.
bool MPAdDestinationDisplayAgent::handleSuggestedURLActionIsResolvingEnhancedDeeplink(
    const std::optional<MPURLActionInfo>& info, bool isResolvingEnhancedDeeplink)
{
    if (!info)
    {
        failedToResolveURLWithError(AgentError(-1, "Invalid URL action"));
        return false;
    }
    switch (info->actionType)
    {
    case MPURLActionTypeStoreKit:
        showStoreKitProductWithParameterFallbackURL(info->iTunesItemIdentifier, info->iTunesStoreFallbackURL);
        return true;
    case MPURLActionTypeOpenInApplication:
        openURLInApplication(info->deeplinkURL);
        return true;
    case MPURLActionTypeEnhancedDeeplink:
        // Allows one level of nesting: a fallback that resolves to another enhanced deeplink ends
        // the click-through, so deeplinks naming each other as fallback cannot loop.
        if (isResolvingEnhancedDeeplink)
        {
            failedToResolveURLWithError(AgentError(
                -1, "Cannot resolve an enhanced deeplink that is nested within another enhanced deeplink."));
            return false;
        }
        handleEnhancedDeeplinkRequest(*info->enhancedDeeplinkRequest);
        return true;
    case MPURLActionTypeCustomDeeplink:
        handleCustomDeeplinkRequest(info->deeplinkURL);
        return true;
    case MPURLActionTypeOpenInSafari:
        // Shares the route for other applications, so a telephone URL arriving here also gets the
        // confirmation step.
        openURLInApplication(info->safariDestinationURL);
        return true;
    case MPURLActionTypeGenericURL:
        showWebViewWithHTMLStringBaseURL(info->HTTPResponseString, info->webViewBaseURL);
        return true;
    case MPURLActionTypeShare:
        openShareURL(info->shareURL);
        return true;
    default:
        failedToResolveURLWithError(AgentError(-2, "Unrecognized URL action type."));
        return false;
    }
}

// Tries three destinations in order: the primary URL, then the fallback if the request has one,
// then the original URL. The primary tracking URLs are sent when the primary opened, so a failed
// attempt is not counted.
void MPAdDestinationDisplayAgent::handleEnhancedDeeplinkRequest(const MPEnhancedDeeplinkRequest& request)
{
    if (foundation::Application::Shared().OpenURL(request.primaryURL))
    {
        hideOverlay();
        if (const std::shared_ptr<MPAdDestinationDisplayAgentDelegate> owner = delegate.lock())
            owner->displayAgentWillLeaveApplication();
        completeDestinationLoading();
        SendTrackingURLs(request.primaryTrackingURLs);
    }
    else if (request.fallbackURL)
        handleEnhancedDeeplinkFallbackForRequest(request);
    else
        openURLInApplication(request.originalURL);
}

void MPAdDestinationDisplayAgent::handleEnhancedDeeplinkFallbackForRequest(
    const MPEnhancedDeeplinkRequest& request)
{
    if (m_EnhancedDeeplinkFallbackResolver)
        m_EnhancedDeeplinkFallbackResolver->cancel();
    // The request is captured by value because the resolver can answer after the caller's
    // reference has ended, and the original and tracking URLs are still needed then.
    m_EnhancedDeeplinkFallbackResolver = buildResolver(
        *request.fallbackURL,
        [request](MPAdDestinationDisplayAgent& agent, const std::optional<MPURLActionInfo>& info,
                  const std::optional<ErrorValue>& error)
        {
            // A failed resolution goes on to the original URL without fallback tracking. Tracking
            // is also withheld when the resolved action is refused, for instance a nested enhanced
            // deeplink.
            if (error)
                agent.openURLInApplication(request.originalURL);
            else if (agent.handleSuggestedURLActionIsResolvingEnhancedDeeplink(info, true))
                SendTrackingURLs(request.fallbackTrackingURLs);
        });
    const std::shared_ptr<MPURLResolver> resolver = m_EnhancedDeeplinkFallbackResolver;
    resolver->start();
}

// Leaves the destination to the delegate, passing the path without its scheme.
void MPAdDestinationDisplayAgent::handleCustomDeeplinkRequest(const std::string& url)
{
    hideOverlay();
    // Cleared before the delegate is called, so its handler may start another click-through
    // straight away.
    m_IsLoadingDestination = false;
    if (const std::shared_ptr<MPAdDestinationDisplayAgentDelegate> owner = delegate.lock())
        owner->displayAgentDidReceiveCustomDeeplinkTapEvent(CustomDeeplinkPath(url));
}

// Opens the fetched page in the in-app browser. Once the browser is presented, the click-through
// stays under way, and further taps are ignored until dismissBrowserControllerAnimated() clears
// the flag.
void MPAdDestinationDisplayAgent::showWebViewWithHTMLStringBaseURL(
    const std::optional<std::string>& HTMLString, const std::string& baseURL)
{
    hideOverlay();
    m_BrowserController = MPAdBrowserController::initWithURLHTMLStringDelegate(
        baseURL, HTMLString, std::static_pointer_cast<MPAdBrowserControllerDelegate>(shared_from_this()));
    if (!m_BrowserController)
    {
        // The browser could not be built (its interface is missing): nothing to show.
        completeDestinationLoading();
        return;
    }
    m_BrowserController->modalTransitionStyle = 2; // cross dissolve
    const std::shared_ptr<MPAdDestinationDisplayAgentDelegate> owner = delegate.lock();
    // The presenter is asked for at the moment of use, since the delegate is held weakly and may
    // be gone or have no controller to offer.
    const std::shared_ptr<foundation::ViewController> presenter =
        owner ? owner->viewControllerForPresentingModalView() : nullptr;
    if (presenter)
        presenter->PresentViewController(m_BrowserController, true, nullptr);
}

void MPAdDestinationDisplayAgent::showStoreKitProductWithParameterFallbackURL(const std::string& identifier,
                                                                              const std::string& fallbackURL)
{
    // The fallback URL serves devices without the store sheet; where the sheet exists, the product
    // identifier alone is used.
    if (MPStoreKitProvider::deviceHasStoreKit())
        presentStoreKitControllerWithItemIdentifierFallbackURL(identifier, fallbackURL);
    else
        openURLInApplication(fallbackURL);
}

void MPAdDestinationDisplayAgent::presentStoreKitControllerWithItemIdentifierFallbackURL(
    const std::string& identifier, const std::string&)
{
    m_StoreKitController = MPStoreKitProvider::buildController();
    // The delegate is set before loading and presenting, so the sheet has someone to report to
    // from the start. Its finish arrives in ProductViewControllerDidFinish(), which ends the
    // click-through.
    m_StoreKitController->delegate =
        std::static_pointer_cast<foundation::StoreSheetDelegate>(shared_from_this());
    m_StoreKitController->LoadProductWithParameters(
        {{foundation::kStoreProductParameterItemIdentifier, identifier}}, nullptr);
    hideOverlay();
    const std::shared_ptr<MPAdDestinationDisplayAgentDelegate> owner = delegate.lock();
    const std::shared_ptr<foundation::ViewController> presenter =
        owner ? owner->viewControllerForPresentingModalView() : nullptr;
    if (presenter)
        presenter->PresentViewController(m_StoreKitController, true, nullptr);
}

// Hands a URL to the platform, with telephone URLs going through a confirmation first. The
// delegate hears of leaving the application if the open succeeded, but the click-through is
// completed either way, so a URL nothing can open does not block later taps.
void MPAdDestinationDisplayAgent::openURLInApplication(const std::string& url)
{
    hideOverlay();
    if (mp_hasTelephoneScheme(url) || mp_hasTelephonePromptScheme(url))
    {
        interceptTelephoneURL(url);
        // Returns without completing: the confirmation's answer does that later.
        return;
    }
    if (foundation::Application::Shared().OpenURL(url))
    {
        if (const std::shared_ptr<MPAdDestinationDisplayAgentDelegate> owner = delegate.lock())
            owner->displayAgentWillLeaveApplication();
    }
    completeDestinationLoading();
}

bool MPAdDestinationDisplayAgent::openShareURL(const std::string& url)
{
    MPLogDebugFormat("MPAdDestinationDisplayAgent - loading Share URL: %@", url);
    // A result other than 0 marks a share command that is not handled here; 0 goes on to the tweet
    // sheet.
    if (mp_AdnexaShareHostCommand(url) != 0)
    {
        // The click-through stays under way, the overlay up, until the player cancels it.
        MPLogWarnFormat("MPAdDestinationDisplayAgent - unsupported Share URL: %@", url);
        return false;
    }
    return m_ActivityViewControllerHelper->presentActivityViewControllerWithTweetShareURL(url);
}

// Asks the player before calling. Both answers complete the click-through, and a confirmed one
// opens the URL that the controller hands back. The weak capture lets the agent be released while
// the question is open, in which case the answer has no effect.
void MPAdDestinationDisplayAgent::interceptTelephoneURL(const std::string& url)
{
    std::weak_ptr<MPAdDestinationDisplayAgent> weakSelf = weak_from_this();
    m_TelephoneConfirmationController = MPTelephoneConfirmationController::initWithURL(
        url,
        [weakSelf](const std::string& telephoneURL, bool confirmed)
        {
            const std::shared_ptr<MPAdDestinationDisplayAgent> self = weakSelf.lock();
            if (!self)
                return;
            if (confirmed)
            {
                // The delegate is told before the URL opens, so it can prepare for the application
                // going to the background. In openURLInApplication() the notice follows a
                // successful open instead.
                if (const std::shared_ptr<MPAdDestinationDisplayAgentDelegate> owner = self->delegate.lock())
                    owner->displayAgentWillLeaveApplication();
                foundation::Application::Shared().OpenURL(telephoneURL);
            }
            self->completeDestinationLoading();
        });
    // No controller means no answer will ever come, so the click-through has to be completed here
    // or later taps would be ignored.
    if (!m_TelephoneConfirmationController)
    {
        completeDestinationLoading();
        return;
    }
    m_TelephoneConfirmationController->show();
}

// The error's content is not passed on; to the delegate a failure looks like a modal that closed.
void MPAdDestinationDisplayAgent::failedToResolveURLWithError(const ErrorValue&)
{
    hideOverlay();
    completeDestinationLoading();
}

// Clears the loading flag before telling the delegate, so a new click-through started from inside
// that callback is accepted rather than dropped.
void MPAdDestinationDisplayAgent::completeDestinationLoading()
{
    m_IsLoadingDestination = false;
    announceModalDismissed();
}

void MPAdDestinationDisplayAgent::announceModal()
{
    // Sets the flag and reads its old value in one step, before the call out. A share
    // click-through comes here twice, at the tap and when the sheet is presented, yet is announced
    // once.
    if (std::exchange(m_ModalAnnounced, true))
        return;
    if (const std::shared_ptr<MPAdDestinationDisplayAgentDelegate> owner = delegate.lock())
        owner->displayAgentWillPresentModal();
}

void MPAdDestinationDisplayAgent::announceModalDismissed()
{
    // Reset ahead of the callback, so that a click-through begun inside it is announced as a new
    // modal.
    m_ModalAnnounced = false;
    if (const std::shared_ptr<MPAdDestinationDisplayAgentDelegate> owner = delegate.lock())
        owner->displayAgentDidDismissModal();
}

// Closes the store sheet or browser and reports the dismissal after its animation has ended.
// Callers clear m_IsLoadingDestination themselves first.
void MPAdDestinationDisplayAgent::hideModalAndNotifyDelegate()
{
    m_ModalAnnounced = false;
    const std::shared_ptr<MPAdDestinationDisplayAgentDelegate> owner = delegate.lock();
    const std::shared_ptr<foundation::ViewController> presenter =
        owner ? owner->viewControllerForPresentingModalView() : nullptr;
    std::weak_ptr<MPAdDestinationDisplayAgentDelegate> weakOwner = delegate;
    // Captures the delegate weakly and the agent not at all, so the notice still works if the
    // agent is released during the animation, and does not prolong the delegate's life.
    auto notify = [weakOwner]
    {
        if (const std::shared_ptr<MPAdDestinationDisplayAgentDelegate> listener = weakOwner.lock())
            listener->displayAgentDidDismissModal();
    };
    // With no presenter, or nothing presented on it, there is no animation to wait for, and the
    // delegate is notified directly.
    if (presenter && presenter->PresentedViewController())
        presenter->DismissViewController(true, notify);
    else
        notify();
}

void MPAdDestinationDisplayAgent::hideOverlay()
{
    m_OverlayView->hide();
}

// Takes down the loading overlay; a presented sheet or browser stays, and the loading flag is
// unchanged.
void MPAdDestinationDisplayAgent::dismissAllModalContent()
{
    hideOverlay();
}

void MPAdDestinationDisplayAgent::cancel()
{
    // Without a click-through under way the delegate gets no dismissal notice, so a repeated
    // cancel is harmless.
    if (!m_IsLoadingDestination)
        return;
    // Resolution is stopped before the delegate is told, so an answer to the cancelled tap does
    // not arrive after the dismissal notice.
    if (m_Resolver)
        m_Resolver->cancel();
    if (m_EnhancedDeeplinkFallbackResolver)
        m_EnhancedDeeplinkFallbackResolver->cancel();
    hideOverlay();
    completeDestinationLoading();
}

// The overlay's cancel button takes the same path as a cancel by the owner, including the
// dismissal notice.
bool MPAdDestinationDisplayAgent::overlayCancelButtonPressed()
{
    cancel();
    return true;
}

void MPAdDestinationDisplayAgent::ProductViewControllerDidFinish(foundation::StoreSheet&)
{
    m_IsLoadingDestination = false;
    hideModalAndNotifyDelegate();
}

// The browser's request to close. Its animation argument is ignored: the dismissal is always
// animated.
void MPAdDestinationDisplayAgent::dismissBrowserControllerAnimated(MPAdBrowserController&, bool)
{
    m_IsLoadingDestination = false;
    hideModalAndNotifyDelegate();
}

// Passes the browser's question on to the agent's own delegate; null when that delegate is gone.
std::shared_ptr<const MPAdConfiguration> MPAdDestinationDisplayAgent::adConfiguration()
{
    const std::shared_ptr<MPAdDestinationDisplayAgentDelegate> owner = delegate.lock();
    return owner ? owner->adConfiguration() : nullptr;
}

std::shared_ptr<foundation::ViewController>
MPAdDestinationDisplayAgent::viewControllerForPresentingActivityViewController()
{
    const std::shared_ptr<MPAdDestinationDisplayAgentDelegate> owner = delegate.lock();
    return owner ? owner->viewControllerForPresentingModalView() : nullptr;
}

// The share sheet replaces the overlay here. The loading flag is cleared already at presentation,
// unlike for the store sheet and browser, which hold it until they close.
bool MPAdDestinationDisplayAgent::activityViewControllerWillPresent()
{
    hideOverlay();
    m_IsLoadingDestination = false;
    announceModal();
    return true;
}

// Reports the end of the modal; the loading flag needs no change, having been cleared when the
// sheet was presented.
bool MPAdDestinationDisplayAgent::activityViewControllerDidDismiss()
{
    announceModalDismissed();
    return true;
}
} // namespace adnexa
