/*
 * Ties together one native ad's adapter, its renderer and the container view the application puts
 * on screen. The renderer builds the content, which is placed in a container that stays the same
 * for the ad's whole life. A tap on the container, or a click reported by the adapter, leads to
 * click tracking, and a tap also opens the ad's destination. Impressions and clicks are each
 * counted once per ad, whichever path reports them first. Modal and leave-application events from
 * the adapter are passed on to the application's delegate, if it is still alive.
 */
#include "publisher/AdnexaSDK/MPNativeAd.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/GestureRecognizer.h"
#include "platform/net/LoopConnection.h"
#include "publisher/AdnexaSDK/Internal/MPCoreInstanceProvider.h"
#include "publisher/AdnexaSDK/Internal/MPLogging.h"
#include "publisher/AdnexaSDK/MPNativeAdRenderer.h"

namespace adnexa
{
namespace
{
// Names the ads of a process in log lines: 0, 1, 2, ...
unsigned long NextAdIdentifier()
{
    // The counter has no lock, so ads are to be created on one thread.
    static unsigned long counter = 0;
    return counter++;
}

void OnTapRecognized(const std::weak_ptr<MPNativeAd>& ad, foundation::GestureRecognizer& recognizer)
{
    // A recognizer can report several states; acting on the ended one alone gives one tap per
    // gesture.
    if (recognizer.GetState() != foundation::kGestureStateEnded)
        return;
    if (const std::shared_ptr<MPNativeAd> live = ad.lock())
        live->adViewTapped();
}
} // namespace

MPNativeAd::MPNativeAd(std::shared_ptr<MPNativeAdAdapter> adapter)
    : m_CreationDate(foundation::GetWallClockTime()), m_AdAdapter(std::move(adapter)),
      m_AdIdentifier(std::to_string(NextAdIdentifier())), m_AssociatedView(std::make_shared<MPNativeView>())
{
}

// The adapter must not be null. Wiring happens here and not in the constructor because the
// adapter, the view and the recognizer need a pointer to an ad that is already owned by a shared
// pointer.
std::shared_ptr<MPNativeAd> MPNativeAd::initWithAdAdapter(const std::shared_ptr<MPNativeAdAdapter>& adapter)
{
    const std::shared_ptr<MPNativeAd> ad(new MPNativeAd(adapter));
    adapter->setDelegate(ad);
    ad->m_AssociatedView->clipsToBounds = true;
    ad->m_AssociatedView->delegate = ad;
    // Decided once, at creation. An adapter that handles clicks itself gets no recognizer, and its
    // clicks arrive through nativeAdDidClick instead.
    if (!ad->isThirdPartyHandlingClicks())
    {
        const auto recognizer = std::make_shared<foundation::TapGestureRecognizer>();
        // The action holds the ad weakly. A strong pointer would close a ring from ad to view to
        // recognizer and back to the ad, and none of them would be freed.
        recognizer->AddAction(ad.get(),
                              [weak = std::weak_ptr<MPNativeAd>(ad)](foundation::GestureRecognizer& tap)
                              { OnTapRecognized(weak, tap); });
        ad->m_AssociatedView->AddGestureRecognizer(recognizer);
    }
    return ad;
}

bool MPNativeAd::isThirdPartyHandlingClicks() const
{
    // An adapter that gives no answer counts as not handling clicks.
    return m_AdAdapter->enableThirdPartyClickTracking().value_or(false);
}

// The container is emptied before the renderer is asked, so a failure returns null and leaves it
// empty. Without a renderer the result is also null, and the error is left unwritten.
std::shared_ptr<foundation::View> MPNativeAd::retrieveAdViewWithError(ErrorValue* error)
{
    // Copied: removing a subview changes the list.
    const std::vector<std::shared_ptr<foundation::View>> old = m_AssociatedView->GetSubviews();
    for (const std::shared_ptr<foundation::View>& subview : old)
        subview->RemoveFromSuperview();
    const std::shared_ptr<foundation::View> content =
        renderer ? renderer->retrieveViewWithAdapterError(m_AdAdapter, error) : nullptr;
    if (!content)
        return nullptr;
    // The adapter hears of the container once, however often the view is retrieved, and only after
    // content was made. A failed first attempt therefore leaves the notice for the next one.
    if (!m_HasAttachedToView)
    {
        willAttachToView(m_AssociatedView);
        m_HasAttachedToView = true;
    }
    // Content takes the container's bounds as they are now, so call updateAdViewSize first: after
    // 320 by 250, the content is laid out at that size.
    content->SetFrame(m_AssociatedView->GetBounds());
    m_AssociatedView->AddSubview(content);
    return m_AssociatedView;
}

// For measuring only: the container keeps its present content and the adapter is not told of an
// attachment.
std::shared_ptr<foundation::View> MPNativeAd::retrieveAdViewForSizeCalculationWithError(ErrorValue* error)
{
    const std::shared_ptr<foundation::View> content =
        renderer ? renderer->retrieveViewWithAdapterError(m_AdAdapter, error) : nullptr;
    if (content)
        content->SetFrame(m_AssociatedView->GetBounds());
    return content;
}

void MPNativeAd::updateAdViewSize(MPSize size)
{
    m_AssociatedView->SetFrame({0, 0, size.width, size.height});
}

void MPNativeAd::willAttachToView(const std::shared_ptr<foundation::View>& view)
{
    m_AdAdapter->willAttachToView(view);
}

void MPNativeAd::trackImpression()
{
    if (m_HasTrackedImpression)
    {
        MPLogDebugFormat("Impression already tracked.");
        return;
    }
    MPLogDebugFormat("Tracking an impression for %@.", m_AdIdentifier);
    // Set before the requests go out, so a repeated report sends nothing, and a tracker that fails
    // is not tried again.
    m_HasTrackedImpression = true;
    trackMetricsForURLs(impressionTrackerURLs);
}

void MPNativeAd::trackClick()
{
    if (m_HasTrackedClick)
    {
        MPLogDebugFormat("Click already tracked.");
        return;
    }
    MPLogDebugFormat("Tracking a click for %@.", m_AdIdentifier);
    m_HasTrackedClick = true;
    trackMetricsForURLs(clickTrackerURLs);
    // An adapter that handles clicks has already seen this one, so only the others are told.
    if (!isThirdPartyHandlingClicks())
        m_AdAdapter->trackClick();
}

void MPNativeAd::trackMetricsForURLs(const std::set<std::string>& urls)
{
    // The set drops repeated URLs, so a tracker listed twice is called once per event.
    for (const std::string& url : urls)
        trackMetricForURL(url);
}

void MPNativeAd::trackMetricForURL(const std::string& url)
{
    // Fire and forget: neither the answer nor a failure matters. Nothing is
    // cached on this platform, so every tracker reaches its server.
    net::LoopConnection::Start(MPCoreInstanceProvider::sharedProvider().buildConfiguredURLRequestWithURL(url),
                               nullptr);
}

void MPNativeAd::adViewTapped()
{
    // The user may let the ad go while its destination opens; its container
    // must outlive the touch that is still being delivered to it.
    const std::shared_ptr<MPNativeAd> self = shared_from_this();
    MPCoreInstanceProvider::keepObjectAliveForCurrentRunLoopIteration(self);
    // The destination is opened before the renderer hears of the tap.
    displayAdContent();
    if (renderer)
        renderer->nativeAdTapped();
}

void MPNativeAd::displayAdContent()
{
    // Tracked first, so the click counts even when the adapter cannot show the content.
    trackClick();
    const std::shared_ptr<MPNativeAdDelegate> user = delegate.lock();
    const std::shared_ptr<foundation::ViewController> root =
        user ? user->viewControllerForPresentingModalView() : nullptr;
    // The root controller is null when there is no delegate or it offers none, and is passed on as
    // such. A false answer is only logged.
    if (!m_AdAdapter->displayContentForURLRootViewController(m_AdAdapter->defaultActionURL(), root))
        MPLogWarnFormat(
            "Cannot display native ad content. -displayContentForURL:rootViewController:completion: not "
            "implemented by native ad adapter: %@",
            m_AdAdapter->className());
}

std::shared_ptr<foundation::ViewController> MPNativeAd::viewControllerForPresentingModalView()
{
    const std::shared_ptr<MPNativeAdDelegate> user = delegate.lock();
    return user ? user->viewControllerForPresentingModalView() : nullptr;
}

void MPNativeAd::nativeAdWillPresentModalForAdapter(MPNativeAdAdapter&)
{
    if (const std::shared_ptr<MPNativeAdDelegate> user = delegate.lock())
        user->willPresentModalForNativeAd(*this);
}

void MPNativeAd::nativeAdDidDismissModalForAdapter(MPNativeAdAdapter&)
{
    if (const std::shared_ptr<MPNativeAdDelegate> user = delegate.lock())
        user->didDismissModalForNativeAd(*this);
}

void MPNativeAd::nativeAdWillLeaveApplicationFromAdapter(MPNativeAdAdapter&)
{
    if (const std::shared_ptr<MPNativeAdDelegate> user = delegate.lock())
        user->willLeaveApplicationFromNativeAd(*this);
}

// Answers true even if the impression had been counted before; the flag in trackImpression absorbs
// the repeat.
bool MPNativeAd::nativeAdWillLogImpression(MPNativeAdAdapter&)
{
    trackImpression();
    return true;
}

// The way in for adapters that detect clicks themselves. It tracks the click but opens nothing.
bool MPNativeAd::nativeAdDidClick(MPNativeAdAdapter&)
{
    trackClick();
    return true;
}

// Called by the container, whose delegate is this ad. The superview goes to the renderer
// unchecked.
void MPNativeAd::nativeViewWillMoveToSuperview(foundation::View* superview)
{
    if (renderer)
        renderer->adViewWillMoveToSuperview(superview);
}
} // namespace adnexa
