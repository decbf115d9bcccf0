/*
 * A start builds an ad server URL and, unless a load is running, hands it to the communicator,
 * which answers through the two communicator callbacks. A usable answer is matched to a renderer
 * configuration and turned into a custom event, which reports through the two custom event
 * callbacks. A failed event leads to the answer's failover URL, and that load takes the same path
 * again under the same stored handler. m_AdConfiguration keeps the latest answer, from which later
 * steps take the trackers and the failover URL. Finished loads meet in
 * completeAdRequestWithAdObjectError, which clears the loading flag and releases the handler.
 */
#include "publisher/AdnexaSDK/MPNativeAdRequest.h"

#include "publisher/AdnexaSDK/Internal/MPAdServerURLBuilder.h"
#include "publisher/AdnexaSDK/Internal/MPCoreInstanceProvider.h"
#include "publisher/AdnexaSDK/Internal/MPInstanceProvider.h"
#include "publisher/AdnexaSDK/Internal/MPLogging.h"
#include "publisher/AdnexaSDK/Internal/MPResponseHelpers.h"

#include <algorithm>

namespace adnexa
{
namespace
{
// The classes whose class data is the answer's JSON body.
bool TakesJSONBody(const std::string& className)
{
    return className == "MPAdnexaNativeCustomEvent" || className == "ADNEXANativeVideoCustomEvent";
}

// Gives an empty dictionary when the body does not parse or its top level is not a dictionary, so
// the custom event is still asked, just without data.
foundation::Dictionary ClassDataFromBody(const MPAdConfiguration& configuration)
{
    const std::optional<foundation::Value> parsed =
        mp_JSONObjectWithData(std::string(configuration.adResponseHTMLString()), true);
    const foundation::Dictionary* dictionary = parsed ? parsed->As<foundation::Dictionary>() : nullptr;
    return dictionary != nullptr ? *dictionary : foundation::Dictionary{};
}
} // namespace

std::shared_ptr<MPNativeAdRequestTargeting> MPNativeAdRequestTargeting::targeting()
{
    return std::make_shared<MPNativeAdRequestTargeting>();
}

void MPNativeAdRequestTargeting::setDesiredAssets(const std::set<std::string>& assets)
{
    static const std::set<std::string> known = {kAdTitleKey,     kAdTextKey,    kAdIconImageKey,
                                                kAdMainImageKey, kAdCTATextKey, kAdStarRatingKey};
    std::set<std::string> kept;
    // std::set_intersection needs both ranges sorted alike, which two std::set<std::string> are.
    // Given "title" and "clk", only "title" is kept, since "clk" is not among the known names.
    std::set_intersection(assets.begin(), assets.end(), known.begin(), known.end(),
                          std::inserter(kept, kept.end()));
    m_DesiredAssets = std::move(kept);
}

MPNativeAdRequest::MPNativeAdRequest(std::string adUnitIdentifier,
                                     std::vector<MPNativeAdRendererConfiguration> configurations)
    : m_AdUnitIdentifier(std::move(adUnitIdentifier)), m_RendererConfigurations(std::move(configurations))
{
}

std::shared_ptr<MPNativeAdRequest> MPNativeAdRequest::requestWithAdUnitIdentifier(
    const std::string& adUnitIdentifier, std::vector<MPNativeAdRendererConfiguration> rendererConfigurations)
{
    // Uses new because the constructor is private, out of std::make_shared's reach. The
    // communicator comes second: it is given a shared pointer to the request, which does not exist
    // until construction has finished.
    const std::shared_ptr<MPNativeAdRequest> request(
        new MPNativeAdRequest(adUnitIdentifier, std::move(rendererConfigurations)));
    request->m_Communicator =
        MPCoreInstanceProvider::sharedProvider().buildMPAdServerCommunicatorWithDelegate(request);
    return request;
}

MPNativeAdRequest::~MPNativeAdRequest()
{
    // The communicator is used unchecked, which relies on requestWithAdUnitIdentifier having set
    // it. No handler can still be stored at this point, as a stored one would hold a reference and
    // keep this destructor from running.
    m_Communicator->cancel();
    // The last outcome may be what let this request go: its event is still
    // reporting.
    dropCustomEvent();
}

void MPNativeAdRequest::startWithCompletionHandler(CompletionHandler handler)
{
    startForAdSequence(-1, std::move(handler));
}

void MPNativeAdRequest::startForAdSequenceWithCompletionHandler(int32_t adSequence, CompletionHandler handler)
{
    startForAdSequence(adSequence, std::move(handler));
}

void MPNativeAdRequest::startForAdSequence(long adSequence, CompletionHandler handler)
{
    if (!handler)
    {
        MPLogWarnFormat("Native Ad Request did not start - requires completion handler block.");
        return;
    }
    // Stays without a value when there is no targeting or its asset set is empty, so the URL
    // builder can tell "no wish" from a list of names.
    std::optional<std::vector<std::string>> assets;
    if (m_Targeting && !m_Targeting->desiredAssets().empty())
        assets.emplace(m_Targeting->desiredAssets().begin(), m_Targeting->desiredAssets().end());
    m_URL = MPAdServerURLBuilder::URLWithAdUnitID(
        m_AdUnitIdentifier, m_Targeting ? m_Targeting->keywords : std::string(),
        m_Targeting ? m_Targeting->location : std::nullopt, "nsv", kMPSDKVersion, false, assets, adSequence);
    // The handler goes in before the load starts, so an answer finds it in place however soon it
    // comes.
    assignCompletionHandler(std::move(handler));
    loadAdWithURL(m_URL);
}

void MPNativeAdRequest::assignCompletionHandler(CompletionHandler handler)
{
    // A handler replaced while its load runs would never hear of it: it
    // learns at once that its start was cancelled.
    auto replaced = std::move(m_CompletionHandler);
    // Capturing a shared pointer to this request in its own member makes a reference cycle on
    // purpose. completeAdRequestWithAdObjectError breaks it by taking the handler out; a path that
    // ended a load without going through there would leak the request.
    const std::shared_ptr<MPNativeAdRequest> self = shared_from_this();
    m_CompletionHandler = [self, handler = std::move(handler)](const std::shared_ptr<MPNativeAd>& ad,
                                                               const std::optional<ErrorValue>& error)
    { handler(self, ad, error); };
    if (replaced)
        replaced(nullptr, UserCancelledError());
}

void MPNativeAdRequest::loadAdWithURL(const std::string& url)
{
    if (m_Loading)
    {
        MPLogWarnFormat("Native ad request is already loading an ad. Wait for previous load to finish.");
        return;
    }
    MPLogInfoFormat("Starting ad request with URL: %@", url);
    // Set before the call, so that an answer delivered from inside loadURL would have its reset of
    // the flag stand.
    m_Loading = true;
    m_Communicator->loadURL(url);
}

void MPNativeAdRequest::communicatorDidReceiveAdConfiguration(
    const std::shared_ptr<const MPAdConfiguration>& configuration)
{
    // Stored before any branch, because the failover, the trackers and the ad's adapter read the
    // configuration from the member later. It replaces the previous answer's, so a failover answer
    // brings its own failover URL and trackers.
    m_AdConfiguration = configuration;
    // An ad unit warming up and the "clear" network type both end the load at once, without
    // looking at the failover URL.
    if (configuration->adUnitWarmingUp)
    {
        MPLogInfoFormat("Ad unit %@ is currently warming up. Please try again in a few minutes.",
                        m_AdUnitIdentifier);
        return completeAdRequestWithAdObjectError(nullptr, MPNativeAdError(MPNativeAdErrorWarmingUp));
    }
    if (configuration->networkType == "clear")
    {
        MPLogInfoFormat("No ads found for ad unit: %@", m_AdUnitIdentifier);
        return completeAdRequestWithAdObjectError(nullptr, MPNativeAdError(MPNativeAdErrorNoInventory));
    }
    MPLogInfoFormat("Received data from Adnexa to construct native ad.\n");
    getAdWithConfiguration(*configuration);
}

void MPNativeAdRequest::communicatorDidFailWithError(const ErrorValue& error)
{
    // The communicator's own error goes to the log only; the handler is given the general
    // connection error instead.
    MPLogDebugFormat("Error: Couldn't retrieve an ad from Adnexa. Message: %@", MPErrorDescription(error));
    completeAdRequestWithAdObjectError(nullptr, MPNativeAdError(MPNativeAdErrorConnection));
}

void MPNativeAdRequest::getAdWithConfiguration(const MPAdConfiguration& configuration)
{
    // A custom event made for an earlier answer is never asked again.
    dropCustomEvent();
    // Cleared so that an answer without a matching configuration cannot leave the renderer of an
    // earlier attempt behind.
    m_CustomEventRenderer = nullptr;
    const std::optional<MPClass>& customClass = configuration.customEventClass;
    if (customClass)
        MPLogInfoFormat("Looking for custom event class named %@.", customClass->name);
    foundation::Dictionary classData = configuration.customEventClassData.value_or(foundation::Dictionary{});
    if (customClass && TakesJSONBody(customClass->name))
        classData = ClassDataFromBody(configuration);

    // The search runs in the order the configurations were offered, so the first wins when two
    // support the same custom event. An answer without a custom event class matches none and ends
    // in the invalid response error below.
    const auto match = std::find_if(m_RendererConfigurations.begin(), m_RendererConfigurations.end(),
                                    [&](const MPNativeAdRendererConfiguration& offered)
                                    {
                                        return customClass && std::find(offered.supportedCustomEvents.begin(),
                                                                        offered.supportedCustomEvents.end(),
                                                                        customClass->name) !=
                                                                  offered.supportedCustomEvents.end();
                                    });
    if (match != m_RendererConfigurations.end())
    {
        m_CustomEventRenderer = match->rendererClass.initWithRendererSettings(match->rendererSettings);
        // The event gets a weak pointer to this request, as the request owns the event and a
        // strong one would tie the two together. If no event is built, the code falls through to
        // the failover step, just as for a missing configuration.
        m_NativeCustomEvent = MPInstanceProvider::sharedProvider().buildNativeCustomEventFromCustomClass(
            *customClass, weak_from_this());
    }
    else
    {
        MPLogErrorFormat("Could not find renderer configuration for custom event class: %@",
                         customClass ? customClass->name : std::string("(null)"));
    }
    if (m_NativeCustomEvent)
    {
        // The event may report at once; what it reports may end this request.
        const std::shared_ptr<MPNativeCustomEvent> event = m_NativeCustomEvent;
        // Given before the request is made, so the event can read the configuration while it
        // loads.
        event->adConfiguration = m_AdConfiguration;
        event->requestAdWithCustomEventInfo(classData);
        return;
    }
    failOverOrCompleteWithError(MPNativeAdError(MPNativeAdErrorInvalidServerResponse));
}

void MPNativeAdRequest::failOverOrCompleteWithError(const ErrorValue& error)
{
    // A missing and an empty failover URL count the same. Say the first answer's event fails and
    // names a failover URL: that URL is loaded and the first error is not passed on. If the second
    // answer's event fails too and names none, the handler gets the second error.
    const std::string failover = m_AdConfiguration ? m_AdConfiguration->failoverURL.value_or("") : "";
    if (failover.empty())
        return completeAdRequestWithAdObjectError(nullptr, error);
    // The failed attempt's event is done with: whatever it reports later is
    // not heard.
    dropCustomEvent();
    // loadAdWithURL turns a load away while this flag is set. The handler stays stored, so the
    // failover load reports to it.
    m_Loading = false;
    loadAdWithURL(failover);
}

void MPNativeAdRequest::dropCustomEvent()
{
    if (!m_NativeCustomEvent)
        return;
    // Without its delegate, a later report from this event finds no one to tell.
    m_NativeCustomEvent->delegate.reset();
    MPCoreInstanceProvider::keepObjectAliveForCurrentRunLoopIteration(std::move(m_NativeCustomEvent));
    m_NativeCustomEvent = nullptr;
}

void MPNativeAdRequest::nativeCustomEventDidLoadAd(MPNativeCustomEvent& event,
                                                   const std::shared_ptr<MPNativeAd>& ad)
{
    // Compared by address, so a report from an event already dropped or replaced is ignored.
    if (&event != m_NativeCustomEvent.get() || !ad)
        return;
    // The answer's trackers join those the custom event put on the ad; being sets, they hold a URL
    // given by both just once.
    if (m_AdConfiguration && m_AdConfiguration->clickTrackingURL)
        ad->clickTrackerURLs.insert(*m_AdConfiguration->clickTrackingURL);
    if (m_AdConfiguration && m_AdConfiguration->impressionTrackingURL)
        ad->impressionTrackerURLs.insert(*m_AdConfiguration->impressionTrackingURL);
    // One tracker of each kind is required, whichever side supplied it: an ad with just an
    // impression tracker passes if the answer adds a click tracker. Otherwise the load ends with
    // an error, and the failover URL is not tried.
    if (!ad->clickTrackerURLs.empty() && !ad->impressionTrackerURLs.empty())
        completeAdRequestWithAdObjectError(ad, std::nullopt);
    else
        completeAdRequestWithAdObjectError(nullptr, MPNativeAdInvalidResponseError("Invalid ad trackers"));
}

void MPNativeAdRequest::nativeCustomEventDidFailToLoadAdWithError(MPNativeCustomEvent& event,
                                                                  const ErrorValue& error)
{
    if (&event != m_NativeCustomEvent.get())
        return;
    failOverOrCompleteWithError(error);
}

void MPNativeAdRequest::completeAdRequestWithAdObjectError(const std::shared_ptr<MPNativeAd>& ad,
                                                           const std::optional<ErrorValue>& error)
{
    // Cleared before the handler runs, or a new start from inside the handler would be refused as
    // already loading.
    m_Loading = false;
    if (ad)
    {
        // The ad is completed before the handler sees it, since the handler may ask for its view
        // straight away.
        ad->renderer = m_CustomEventRenderer;
        ad->adAdapter()->setAdConfiguration(m_AdConfiguration);
    }
    if (error)
        MPLogErrorFormat("Native ad failed to load with error: %@", MPErrorDescription(*error));
    else
        MPLogInfoFormat("Successfully loaded native ad.");
    // Taken out first: the handler may start this request again, and it
    // holds the last reference to this request.
    const auto handler = std::move(m_CompletionHandler);
    // A moved-from std::function may still hold something, so it is emptied explicitly; otherwise
    // the next start could take it for a waiting handler and cancel it.
    m_CompletionHandler = nullptr;
    if (handler)
        handler(ad, error);
}
} // namespace adnexa
