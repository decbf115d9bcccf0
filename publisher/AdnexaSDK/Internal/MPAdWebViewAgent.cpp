/*
 * Builds an agent around a web view, a click-through agent, a creative report manager and a touch
 * recogniser that report back to it. loadConfiguration gives the view its markup; after that the
 * page drives the code through WebViewShouldStartLoad, which refuses a navigation, turns it into
 * an owner event, passes it to the click-through agent or lets it load. That choice rests on three
 * pieces of shared state: the request-handling flag, the stored configuration and the record of a
 * user's touch. Click-through events return through the displayAgent methods and go on to the
 * weakly held owner, or nowhere once it is gone.
 */
#include "publisher/AdnexaSDK/Internal/MPAdWebViewAgent.h"

#include "publisher/AdnexaSDK/Internal/MPAPIEndpoints.h"
#include "publisher/AdnexaSDK/Internal/MPAdConfiguration.h"
#include "publisher/AdnexaSDK/Internal/MPAdWebView.h"
#include "publisher/AdnexaSDK/Internal/MPCoreInstanceProvider.h"
#include "publisher/AdnexaSDK/Internal/MPInstanceProvider.h"
#include "publisher/AdnexaSDK/Internal/MPLogging.h"
#include "publisher/AdnexaSDK/Internal/MPURLAdditions.h"
#include "publisher/AdnexaSDK/Internal/MPUserInteractionGestureRecognizer.h"

#include <cstdio>

namespace adnexa
{
namespace
{
// The page's orientation angle for a status-bar orientation; false for one
// the page has no angle for.
bool PageAngle(int orientation, int& angle)
{
    // The angle is written only on success: 3 gives -90 and true, while 0 gives false and leaves
    // the caller's value as it was.
    switch (orientation)
    {
    case 1:
        angle = 0;
        return true;
    case 2:
        angle = 180;
        return true;
    case 3:
        angle = -90;
        return true;
    case 4:
        angle = 90;
        return true;
    default:
        return false;
    }
}
} // namespace

MPAdWebViewAgent::MPAdWebViewAgent(std::weak_ptr<MPAdWebViewAgentDelegate> delegate)
    : m_Delegate(std::move(delegate))
{
}

std::shared_ptr<MPAdWebViewAgent>
MPAdWebViewAgent::initWithAdWebViewFrame(foundation::Rect frame,
                                         std::weak_ptr<MPAdWebViewAgentDelegate> delegate)
{
    // The constructor is private, so make_shared cannot reach it. The wiring below happens here
    // because an object has no shared_ptr to itself while its constructor runs, and the helpers
    // are given one.
    std::shared_ptr<MPAdWebViewAgent> agent(new MPAdWebViewAgent(std::move(delegate)));
    // The view is handed a raw pointer, which does not keep the agent alive; the destructor has to
    // take it back.
    agent->m_View = MPInstanceProvider::sharedProvider().buildMPAdWebViewWithFrame(frame, agent.get());
    MPCoreInstanceProvider& core = MPCoreInstanceProvider::sharedProvider();
    agent->m_DestinationDisplayAgent = core.buildMPAdDestinationDisplayAgentWithDelegate(agent);
    agent->m_AdAlertManager = core.buildMPAdAlertManagerWithDelegate(agent);
    agent->m_UserInteractionRecognizer = std::make_shared<MPUserInteractionGestureRecognizer>();
    agent->m_UserInteractionRecognizer->AddTarget(agent, &MPAdWebViewAgent::handleInteraction);
    // The recogniser only watches: the page must still get the touches, or links in the creative
    // would stop working.
    agent->m_UserInteractionRecognizer->cancelsTouchesInView = false;
    agent->m_UserInteractionRecognizer->delegate =
        std::weak_ptr<foundation::GestureRecognizerDelegate>(agent);
    agent->m_View->AddGestureRecognizer(agent->m_UserInteractionRecognizer);
    return agent;
}

MPAdWebViewAgent::~MPAdWebViewAgent()
{
    // The recogniser, the click-through agent and the view are shared objects that may outlive
    // this one, so each is cut loose from it here.
    m_UserInteractionRecognizer->delegate.reset();
    m_UserInteractionRecognizer->RemoveTarget(this);
    m_DestinationDisplayAgent->cancel();
    m_DestinationDisplayAgent->delegate.reset();
    // Cleared only while it still names this agent, so a delegate someone else has set since stays
    // in place.
    if (m_View->delegate == this)
        m_View->delegate = nullptr;
}

std::shared_ptr<MPAdWebViewAgentDelegate> MPAdWebViewAgent::ownerForEvent()
{
    MPCoreInstanceProvider::keepObjectAliveForCurrentRunLoopIteration(shared_from_this());
    return m_Delegate.lock();
}

void MPAdWebViewAgent::loadConfiguration(std::shared_ptr<const MPAdConfiguration> configuration)
{
    // Stored before the null check: a null configuration clears the old one, so links are no
    // longer intercepted for it, but the page already in the view stays.
    m_Configuration = std::move(configuration);
    if (!m_Configuration)
        return;
    const bool interstitial = m_Configuration->adType == MPAdTypeInterstitial;
    if (!interstitial && m_Configuration->hasPreferredSize())
    {
        // Only the size changes, the origin stays: a frame of 10, 20, 320, 50 with a preferred
        // size of 300 by 250 becomes 10, 20, 300, 250.
        const foundation::Rect frame = m_View->GetFrame();
        m_View->SetFrame(
            {frame.x, frame.y, m_Configuration->preferredSize.width, m_Configuration->preferredSize.height});
    }
    // An interstitial fills the screen the user chose to see: its page may
    // navigate anywhere from the start.
    if (interstitial)
        m_UserInteractedWithWebView = true;
    mp_setScrollable(*m_View, m_Configuration->scrollable);
    disableJavaScriptDialogs(*m_View);
    m_View->LoadHTMLString(std::string(m_Configuration->adResponseHTMLString()), MPAPIEndpoints::baseURL());

    if (m_AdAlertManager)
    {
        // The owner may already be gone; the report is then armed with an empty ad unit and no
        // location.
        const std::shared_ptr<MPAdWebViewAgentDelegate> owner = m_Delegate.lock();
        m_AdAlertManager->setAdConfiguration(m_Configuration);
        m_AdAlertManager->setAdUnitId(owner ? owner->adUnitId() : std::string());
        m_AdAlertManager->setTargetAdView(m_View);
        m_AdAlertManager->setLocation(owner ? owner->location() : std::nullopt);
        m_AdAlertManager->beginMonitoringAlerts();
    }
}

void MPAdWebViewAgent::invokeJavaScriptForEvent(unsigned event)
{
    // Any other event value runs no script.
    if (event == MPAdWebViewEventAdDidAppear)
        m_View->EvaluateScript("webviewDidAppear();");
    else if (event == MPAdWebViewEventAdDidDisappear)
        m_View->EvaluateScript("webviewDidClose();");
}

void MPAdWebViewAgent::disableRequestHandling()
{
    // The flag stops new navigations, and cancel stops one already handed over; either step alone
    // would let a click through.
    m_ShouldHandleRequests = false;
    m_DestinationDisplayAgent->cancel();
}

// The argument is ignored, since forceRedraw reads the status bar's orientation itself. Call this
// once the view has its new frame, because the width sent to the page is read from it.
void MPAdWebViewAgent::rotateToOrientation(int /*orientation*/)
{
    forceRedraw();
}

void MPAdWebViewAgent::forceRedraw()
{
    int angle = 0;
    // Without an angle neither script runs, so the viewport width is not refreshed either.
    if (!PageAngle(foundation::GetStatusBarOrientation(), angle))
        return;
    char script[512];
    // The getter is replaced before the event is sent, so a page that reads window.orientation in
    // its handler already sees the new angle.
    std::snprintf(script, sizeof script,
                  "window.__defineGetter__('orientation',function(){return %d;});(function(){ var evt = "
                  "document.createEvent('Events');evt.initEvent('orientationchange',true,true);window."
                  "dispatchEvent(evt);})();",
                  angle);
    m_View->EvaluateScript(script);
    // The same buffer serves again, as the first script has been evaluated by now. A width of 320
    // is written as "width=320.000000;".
    std::snprintf(
        script, sizeof script,
        "document.querySelector('meta[name=viewport]').setAttribute('content', 'width=%f;', false);",
        static_cast<double>(m_View->GetFrame().width));
    m_View->EvaluateScript(script);
}

bool MPAdWebViewAgent::WebViewShouldStartLoad(webview::WebView& /*view*/, const std::string& url,
                                              int navigationType, const std::string& /*mainDocumentURL*/)
{
    // The order of these checks matters: each one returns, so a later check sees only what the
    // earlier ones let pass.
    if (!m_ShouldHandleRequests)
        return false;
    // Commands come before the link and touch checks, so a page can report finishLoad even though
    // nobody has touched the ad yet.
    if (mp_isAdnexaScheme(url))
    {
        performActionForAdnexaSpecificURL(url);
        return false;
    }
    if (shouldIntercept(url, navigationType))
    {
        interceptURL(url);
        return false;
    }
    if (m_UserInteractedWithWebView)
        return true;
    return mp_isSafeForLoadingWithoutUserAction(url);
}

// A new page brings its own window object with working dialogs, so the ones silenced in
// loadConfiguration must be silenced again for each load.
void MPAdWebViewAgent::WebViewDidStartLoad(webview::WebView& view)
{
    disableJavaScriptDialogs(view);
}

bool MPAdWebViewAgent::shouldIntercept(const std::string& url, int navigationType) const
{
    // Tested before the configuration, so phone links are caught even when none is loaded or it
    // leaves links alone.
    if (mp_hasTelephoneScheme(url) || mp_hasTelephonePromptScheme(url))
        return true;
    if (!m_Configuration || !m_Configuration->shouldInterceptLinks)
        return false;
    if (navigationType == webview::kNavigationLinkClicked)
        return true;
    if (navigationType == webview::kNavigationOther)
    {
        // Covers navigations that are not link clicks, such as those started by script: they count
        // as clicks only if the URL starts with the prefix. An empty prefix must be ruled out,
        // because comparing zero characters matches every URL.
        const std::string prefix = m_Configuration->clickDetectionURLPrefix();
        return !prefix.empty() && url.compare(0, prefix.size(), prefix) == 0;
    }
    return false;
}

void MPAdWebViewAgent::interceptURL(const std::string& url)
{
    std::string destination = url;
    if (m_Configuration && m_Configuration->clickTrackingURL)
        destination = *m_Configuration->clickTrackingURL + "&r=" + mp_URLEncodedString(url);
    // The click-through agent may call back into the owner during this call, and the owner may
    // then drop its last reference; this one keeps the agent whole until the call returns.
    const std::shared_ptr<MPAdWebViewAgent> keep = shared_from_this();
    m_DestinationDisplayAgent->displayDestinationForURL(destination);
}

void MPAdWebViewAgent::performActionForAdnexaSpecificURL(const std::string& url)
{
    MPLogDebugFormat("MPAdWebView - loading Adnexa URL: %@", url);
    const int command = mp_adnexaHostCommand(url);
    // Other commands are dropped before the owner is fetched; the final else below relies on this,
    // as it takes whatever is left to be failLoad.
    if (command != MPAdnexaHostCommandClose && command != MPAdnexaHostCommandFinishLoad &&
        command != MPAdnexaHostCommandFailLoad)
    {
        MPLogWarnFormat("MPAdWebView - unsupported Adnexa URL: %@", url);
        return;
    }
    const std::shared_ptr<MPAdWebViewAgentDelegate> owner = ownerForEvent();
    if (!owner)
        return;
    if (command == MPAdnexaHostCommandClose)
        owner->adDidClose(*m_View);
    else if (command == MPAdnexaHostCommandFinishLoad)
        owner->adDidFinishLoadingAd(*m_View);
    else
        owner->adDidFailToLoadAd(*m_View);
}

void MPAdWebViewAgent::handleInteraction(foundation::GestureRecognizer& recognizer)
{
    // Only a finished gesture counts. Nothing sets the flag back to false, so it also holds for
    // configurations loaded later.
    if (recognizer.GetState() == foundation::kGestureStateEnded)
        m_UserInteractedWithWebView = true;
}

std::shared_ptr<foundation::ViewController> MPAdWebViewAgent::viewControllerForPresentingModalView()
{
    // Locks the owner directly, without the lifetime extension of ownerForEvent, because this is a
    // question and not an event. Null when the owner is gone.
    const std::shared_ptr<MPAdWebViewAgentDelegate> owner = m_Delegate.lock();
    return owner ? owner->viewControllerForPresentingModalView() : nullptr;
}

void MPAdWebViewAgent::displayAgentWillPresentModal()
{
    // The owner is locked for the length of the call, so it cannot be destroyed while it handles
    // the event.
    if (const std::shared_ptr<MPAdWebViewAgentDelegate> owner = ownerForEvent())
        owner->adActionWillBegin(*m_View);
}

void MPAdWebViewAgent::displayAgentWillLeaveApplication()
{
    if (const std::shared_ptr<MPAdWebViewAgentDelegate> owner = ownerForEvent())
        owner->adActionWillLeaveApplication(*m_View);
}

void MPAdWebViewAgent::displayAgentDidDismissModal()
{
    if (const std::shared_ptr<MPAdWebViewAgentDelegate> owner = ownerForEvent())
        owner->adActionDidFinish(*m_View);
}

void MPAdWebViewAgent::displayAgentDidReceiveCustomDeeplinkTapEvent(const std::string& path)
{
    if (const std::shared_ptr<MPAdWebViewAgentDelegate> owner = ownerForEvent())
        owner->adActionDidReceiveCustomDeeplinkTapEvent(*m_View, path);
}

void MPAdWebViewAgent::adAlertManagerDidTriggerAlert(MPAdAlertManagerProtocol& manager)
{
    manager.processAdAlertOnce();
}

std::shared_ptr<foundation::ViewController> MPAdWebViewAgent::viewControllerForPresentingMailVC()
{
    return viewControllerForPresentingModalView();
}
} // namespace adnexa
