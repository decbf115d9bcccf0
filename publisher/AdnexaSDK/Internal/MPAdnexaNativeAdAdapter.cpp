/*
 * Turns a server's property dictionary into a native ad adapter, or into null when the texts or
 * trackers do not fit. The links are moved out of the dictionary into fields, and what remains
 * becomes the ad's public properties. Attaching a view starts the impression timer, and taps go to
 * the click-through agent, whose events pass through the adapter to a weakly held delegate. Until
 * that delegate is set, and after it is gone, events are dropped.
 */
#include "publisher/AdnexaSDK/Internal/MPAdnexaNativeAdAdapter.h"

#include "publisher/AdnexaSDK/Internal/MPCoreInstanceProvider.h"
#include "publisher/AdnexaSDK/Internal/MPGeometryAndResources.h"
#include "publisher/AdnexaSDK/Internal/MPLibrarySettings.h"
#include "publisher/AdnexaSDK/MPNativeAd.h"

namespace adnexa
{
namespace
{
bool TextsAreTexts(const foundation::Dictionary& properties)
{
    // A missing key passes; only a key that is present with a value other than a string fails the
    // whole dictionary.
    for (const char* key : {kAdTitleKey, kAdTextKey, kAdIconImageKey, kAdMainImageKey, kAdCTATextKey})
    {
        const auto found = properties.find(key);
        if (found != properties.end() && found->second.As<std::string>() == nullptr)
            return false;
    }
    return true;
}

const foundation::Value* Find(const foundation::Dictionary& properties, const char* key)
{
    const auto found = properties.find(key);
    return found != properties.end() ? &found->second : nullptr;
}
} // namespace

// Changes the caller's dictionary: the three link entries are removed even when the result is
// nullopt.
std::optional<MPAdnexaNativeAdLinks>
MPAdnexaNativeAdAdapter::takeLinksFromProperties(foundation::Dictionary& properties)
{
    MPAdnexaNativeAdLinks links;
    bool valid = false;
    const foundation::Value* impressions = Find(properties, kAdImpressionTrackerURLKey);
    const foundation::Array* impressionList = impressions ? impressions->As<foundation::Array>() : nullptr;
    // A missing, empty or wrongly typed list leaves valid false, and nothing below sets it to true
    // again.
    if (impressionList != nullptr && !impressionList->empty())
    {
        links.impressionTrackerURLs = MPURLsFromStrings(*impressionList);
        valid = true;
    }
    const foundation::Value* clicks = Find(properties, kAdClickTrackerURLKey);
    const foundation::Array* clickList = clicks ? clicks->As<foundation::Array>() : nullptr;
    const std::string* clickText = clicks ? clicks->As<std::string>() : nullptr;
    // Clicks may come as a list or as a single URL text. Both leave valid as the impressions set
    // it, so both kinds of tracker are needed: a good impression list with no click entry goes
    // from true to false here.
    if (clickList != nullptr)
        links.clickTrackerURLs = MPURLsFromStrings(*clickList);
    else if (clickText != nullptr && MPIsURLText(*clickText))
        links.clickTrackerURLs = {*clickText};
    else
        valid = false;

    const foundation::Value* destination = Find(properties, kAdDefaultActionURLKey);
    const std::string* destinationText = destination ? destination->As<std::string>() : nullptr;
    // The destination is optional: a missing or malformed one is not stored, and the ad stays
    // valid.
    if (destinationText != nullptr && MPIsURLText(*destinationText))
        links.defaultActionURL = *destinationText;

    // The pointers read above lead into these entries, so they may be erased only after the last
    // value has been copied out.
    properties.erase(kAdImpressionTrackerURLKey);
    properties.erase(kAdClickTrackerURLKey);
    properties.erase(kAdDefaultActionURLKey);
    if (!valid)
        return std::nullopt;
    // The renderer reads the file this names: only the library's own icon
    // may be named, never a path the server sent.
    properties.erase(kAdDAAIconImageKey);
    // If the bundle lacks the icon the key stays absent, so readers of the properties must allow
    // for that.
    if (const std::optional<std::string> icon = MPBundledResourcePath("MPDAAIcon.png"))
        properties[kAdDAAIconImageKey] = *icon;
    return links;
}

std::shared_ptr<MPAdnexaNativeAdAdapter>
MPAdnexaNativeAdAdapter::initWithAdProperties(foundation::Dictionary properties)
{
    if (!TextsAreTexts(properties))
        return nullptr;
    // Held by a shared_ptr from the start, since the click-through agent and the timer are given
    // the adapter as their delegate.
    const std::shared_ptr<MPAdnexaNativeAdAdapter> adapter(new MPAdnexaNativeAdAdapter());

    std::optional<MPAdnexaNativeAdLinks> links = takeLinksFromProperties(properties);
    // The adapter made above is destroyed here before it has a click-through agent, which is why
    // the destructor tests for one.
    if (!links)
        return nullptr;
    adapter->m_ImpressionTrackerURLs = std::move(links->impressionTrackerURLs);
    adapter->m_ClickTrackerURLs = std::move(links->clickTrackerURLs);
    adapter->m_DefaultActionURL = std::move(links->defaultActionURL);
    adapter->m_Properties = std::move(properties);

    adapter->m_DestinationDisplayAgent =
        MPCoreInstanceProvider::sharedProvider().buildMPAdDestinationDisplayAgentWithDelegate(adapter);
    adapter->m_ImpressionTimer =
        MPStaticNativeAdImpressionTimer::initWithRequiredSecondsForImpressionRequiredViewVisibilityPercentage(
            kRequiredSecondsForImpression, kRequiredViewVisibilityPercentage);
    adapter->m_ImpressionTimer->delegate = adapter;
    return adapter;
}

// Cancelling first stops a click-through still under way from going on after its adapter is gone.
MPAdnexaNativeAdAdapter::~MPAdnexaNativeAdAdapter()
{
    if (m_DestinationDisplayAgent)
    {
        m_DestinationDisplayAgent->cancel();
        m_DestinationDisplayAgent->delegate.reset();
    }
}

bool MPAdnexaNativeAdAdapter::displayContentForURLRootViewController(
    const std::optional<std::string>& url, const std::shared_ptr<foundation::ViewController>& root)
{
    // The controller only decides whether the click goes ahead and is not passed on; the one to
    // present from is supplied by viewControllerForPresentingModalView. The result is true even
    // when nothing was opened.
    if (url && !url->empty() && root)
        m_DestinationDisplayAgent->displayDestinationForURL(*url);
    return true;
}

bool MPAdnexaNativeAdAdapter::willAttachToView(const std::shared_ptr<foundation::View>& view)
{
    // The timer exists in every adapter that initWithAdProperties returns, so it needs no null
    // check.
    m_ImpressionTimer->startTrackingView(view);
    return true;
}

bool MPAdnexaNativeAdAdapter::displayContentForDAAIconTap()
{
    // Without a host the application ships no opt-out page to open.
    const std::string host = MPLibrarySettings::Current().privacyOptOutHost;
    if (!host.empty())
        m_DestinationDisplayAgent->displayDestinationForURL("https://" + host + "/optout");
    return true;
}

bool MPAdnexaNativeAdAdapter::setDelegate(std::weak_ptr<MPNativeAdAdapterDelegate> delegate)
{
    // Held weakly, so the adapter does not keep its delegate alive; each event locks it afresh.
    m_Delegate = std::move(delegate);
    return true;
}

bool MPAdnexaNativeAdAdapter::setAdConfiguration(std::shared_ptr<const MPAdConfiguration> configuration)
{
    m_AdConfiguration = std::move(configuration);
    return true;
}

void MPAdnexaNativeAdAdapter::trackImpression()
{
    // Only tells the delegate that an impression is due; no tracking URL is requested here.
    if (const std::shared_ptr<MPNativeAdAdapterDelegate> ad = m_Delegate.lock())
        ad->nativeAdWillLogImpression(*this);
}

std::shared_ptr<foundation::ViewController> MPAdnexaNativeAdAdapter::viewControllerForPresentingModalView()
{
    const std::shared_ptr<MPNativeAdAdapterDelegate> ad = m_Delegate.lock();
    // Null once the delegate is gone, so the caller must be ready for having nowhere to present.
    return ad ? ad->viewControllerForPresentingModalView() : nullptr;
}

void MPAdnexaNativeAdAdapter::displayAgentWillPresentModal()
{
    if (const std::shared_ptr<MPNativeAdAdapterDelegate> ad = m_Delegate.lock())
        ad->nativeAdWillPresentModalForAdapter(*this);
}

void MPAdnexaNativeAdAdapter::displayAgentWillLeaveApplication()
{
    if (const std::shared_ptr<MPNativeAdAdapterDelegate> ad = m_Delegate.lock())
        ad->nativeAdWillLeaveApplicationFromAdapter(*this);
}

void MPAdnexaNativeAdAdapter::displayAgentDidDismissModal()
{
    if (const std::shared_ptr<MPNativeAdAdapterDelegate> ad = m_Delegate.lock())
        ad->nativeAdDidDismissModalForAdapter(*this);
}
} // namespace adnexa
