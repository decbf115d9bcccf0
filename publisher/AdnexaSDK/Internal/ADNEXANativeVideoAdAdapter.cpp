/*
 * Builds a native video ad from server properties and ready-made video parts, then passes its
 * impressions, clicks and modal events to a delegate. Creation checks the texts, reads the links
 * and only then stores the rest, so a refused ad leaves nothing behind. Impressions come from a
 * static timer or from the video renderer and end in the same delegate call; a progress report
 * drops the timer. The delegate is held weakly and locked for each event, so events without a
 * living delegate are lost quietly.
 */
#include "publisher/AdnexaSDK/Internal/ADNEXANativeVideoAdAdapter.h"

#include "publisher/AdnexaSDK/Internal/MPAdnexaNativeAdAdapter.h"
#include "publisher/AdnexaSDK/Internal/MPCoreInstanceProvider.h"
#include "publisher/AdnexaSDK/Internal/MPLibrarySettings.h"
#include "publisher/AdnexaSDK/MPNativeAd.h"

namespace adnexa
{
namespace
{
// A missing key passes, but a key that is present with another type fails: an ad without a title
// gets through, one whose title is a number is refused whole.
bool TextsAreTexts(const foundation::Dictionary& properties)
{
    for (const char* key : {kAdIconImageKey, kAdMainImageKey, kAdTextKey, kAdTitleKey, kAdCTATextKey, kAdVideoKey})
    {
        const auto found = properties.find(key);
        if (found != properties.end() && found->second.As<std::string>() == nullptr)
            return false;
    }
    return true;
}
} // namespace

std::shared_ptr<ADNEXANativeVideoAdAdapter>
ADNEXANativeVideoAdAdapter::initWithAdProperties(foundation::Dictionary properties, ADNEXANativeVideoAdParts parts)
{
    if (!TextsAreTexts(properties))
        return nullptr;
    const std::shared_ptr<ADNEXANativeVideoAdAdapter> adapter(new ADNEXANativeVideoAdAdapter());

    // Has to come before `properties` is moved into the adapter below, or there would be nothing
    // left to read the links from. An empty result refuses the ad.
    std::optional<MPAdnexaNativeAdLinks> links = MPAdnexaNativeAdAdapter::takeLinksFromProperties(properties);
    if (!links)
        return nullptr;
    adapter->m_ImpressionTrackerURLs = std::move(links->impressionTrackerURLs);
    adapter->m_ClickTrackerURLs = std::move(links->clickTrackerURLs);
    adapter->m_DefaultActionURL = std::move(links->defaultActionURL);
    adapter->m_Properties = std::move(properties);
    adapter->m_Parts = std::move(parts);
    // Built last, so that refused properties never get an agent. The adapter is already held by a
    // shared_ptr here and can be passed as delegate.
    adapter->m_DestinationDisplayAgent =
        MPCoreInstanceProvider::sharedProvider().buildMPAdDestinationDisplayAgentWithDelegate(adapter);
    return adapter;
}

ADNEXANativeVideoAdAdapter::~ADNEXANativeVideoAdAdapter()
{
    dropImpressionTimer();
    if (m_DestinationDisplayAgent)
    {
        // Pending work is cancelled before the tie is cut. The agent is shared through an accessor
        // and may outlive the adapter, so its delegate is cleared too.
        m_DestinationDisplayAgent->cancel();
        m_DestinationDisplayAgent->delegate.reset();
    }
}

void ADNEXANativeVideoAdAdapter::dropImpressionTimer()
{
    if (!m_ImpressionTimer)
        return;
    // Someone else may still hold the timer through staticImpressionTimer(); without a delegate it
    // can no longer report to this adapter. Calling this with no timer does nothing.
    m_ImpressionTimer->delegate.reset();
    m_ImpressionTimer = nullptr;
}

bool ADNEXANativeVideoAdAdapter::willAttachToView(const std::shared_ptr<foundation::View>& view)
{
    // Attaching again starts the count afresh; without this the old timer could still report for
    // the former view.
    dropImpressionTimer();
    const std::shared_ptr<const ADNEXANativeVideoAdConfigValues>& thresholds = m_Parts.nativeVideoAdConfig;
    if (!thresholds)
        return true;
    // The configuration holds whole percent and the timer takes a share, so 50 becomes 0.5.
    // Without a configuration no timer starts, and the attach still succeeds.
    m_ImpressionTimer =
        MPStaticNativeAdImpressionTimer::initWithRequiredSecondsForImpressionRequiredViewVisibilityPercentage(
            thresholds->impressionVisible, static_cast<float>(thresholds->impressionMinVisiblePercent) * 0.01f);
    // Set before tracking starts, so that no report can come while there is no one to hear it.
    m_ImpressionTimer->delegate = weak_from_this();
    m_ImpressionTimer->startTrackingView(view);
    return true;
}

// The time itself does not matter: a report at 0 seconds drops the timer as well. If the view is
// attached again later, a new timer runs until the next report.
void ADNEXANativeVideoAdAdapter::handleVideoHasProgressedToTime(double /*playbackTime*/)
{
    // From the first progress report on, only the video's rule counts.
    dropImpressionTimer();
}

// Keeps no record of earlier calls: two calls tell the delegate twice, so counting an impression
// once is left to the other side.
void ADNEXANativeVideoAdAdapter::handleVideoViewImpression()
{
    if (const std::shared_ptr<MPNativeAdAdapterDelegate> ad = m_Delegate.lock())
        ad->nativeAdWillLogImpression(*this);
}

void ADNEXANativeVideoAdAdapter::handleVideoViewClick()
{
    if (const std::shared_ptr<MPNativeAdAdapterDelegate> ad = m_Delegate.lock())
        ad->nativeAdDidClick(*this);
}

void ADNEXANativeVideoAdAdapter::trackImpression()
{
    if (const std::shared_ptr<MPNativeAdAdapterDelegate> ad = m_Delegate.lock())
        ad->nativeAdWillLogImpression(*this);
}

bool ADNEXANativeVideoAdAdapter::displayContentForURLRootViewController(
    const std::optional<std::string>& url, const std::shared_ptr<foundation::ViewController>& root)
{
    // A missing or empty URL, or a null `root`, opens nothing, yet the answer is still true.
    // `root` is just tested, not passed on; this adapter offers the delegate's controller for
    // presenting.
    if (url && !url->empty() && root)
        m_DestinationDisplayAgent->displayDestinationForURL(*url);
    return true;
}

bool ADNEXANativeVideoAdAdapter::displayContentForDAAIconTap()
{
    // Without a host the application ships no opt-out page to open.
    const std::string host = MPLibrarySettings::Current().privacyOptOutHost;
    if (!host.empty())
        m_DestinationDisplayAgent->displayDestinationForURL("https://" + host + "/optout");
    return true;
}

bool ADNEXANativeVideoAdAdapter::setDelegate(std::weak_ptr<MPNativeAdAdapterDelegate> delegate)
{
    m_Delegate = std::move(delegate);
    return true;
}

bool ADNEXANativeVideoAdAdapter::setAdConfiguration(std::shared_ptr<const MPAdConfiguration> configuration)
{
    m_AdConfiguration = std::move(configuration);
    return true;
}

// Gives null when no delegate is set or it has gone, so the caller has to allow for having nothing
// to present from.
std::shared_ptr<foundation::ViewController> ADNEXANativeVideoAdAdapter::viewControllerForPresentingModalView()
{
    const std::shared_ptr<MPNativeAdAdapterDelegate> ad = m_Delegate.lock();
    return ad ? ad->viewControllerForPresentingModalView() : nullptr;
}

void ADNEXANativeVideoAdAdapter::displayAgentWillPresentModal()
{
    if (const std::shared_ptr<MPNativeAdAdapterDelegate> ad = m_Delegate.lock())
        ad->nativeAdWillPresentModalForAdapter(*this);
}

void ADNEXANativeVideoAdAdapter::displayAgentWillLeaveApplication()
{
    if (const std::shared_ptr<MPNativeAdAdapterDelegate> ad = m_Delegate.lock())
        ad->nativeAdWillLeaveApplicationFromAdapter(*this);
}

void ADNEXANativeVideoAdAdapter::displayAgentDidDismissModal()
{
    if (const std::shared_ptr<MPNativeAdAdapterDelegate> ad = m_Delegate.lock())
        ad->nativeAdDidDismissModalForAdapter(*this);
}
} // namespace adnexa
