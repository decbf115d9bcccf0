/*
 * Loads a native video ad in two halves joined by an asynchronous VAST read. The first half turns
 * away a request without usable thresholds or a video document before any reading starts. The
 * second builds the adapter and the ad from the parsed response and the same properties, then
 * waits for the images. The event stores no progress between the halves: the callbacks carry the
 * properties and the finished ad along.
 */
#include "publisher/AdnexaSDK/Internal/ADNEXANativeVideoCustomEvent.h"

#include "publisher/AdnexaSDK/Internal/ADNEXANativeVideoAdAdapter.h"
#include "publisher/AdnexaSDK/Internal/MPAdConfiguration.h"
#include "publisher/AdnexaSDK/Internal/MPAdServerCommunicator.h"
#include "publisher/AdnexaSDK/Internal/MPLogging.h"
#include "publisher/AdnexaSDK/Internal/MPNativeAdError.h"
#include "publisher/AdnexaSDK/Internal/MPNativeAdUtils.h"
#include "publisher/AdnexaSDK/Internal/MPVASTManager.h"
#include "publisher/AdnexaSDK/MPNativeAd.h"

#include <algorithm>
#include <cctype>

namespace adnexa
{
namespace
{
// Compares the end of the key without regard to case: "mainImage" becomes "mainimage" and matches,
// "imageURL" does not. The key is taken by value because it is lowered in place.
bool NamesAnImage(std::string key)
{
    // tolower is undefined for negative values other than EOF, so the characters go in as unsigned
    // char.
    std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return std::tolower(c); });
    static constexpr std::string_view kSuffix = "image";
    // The length test must come first: for a shorter key such as "img" the subtraction would wrap
    // round and compare would throw.
    return key.size() >= kSuffix.size() &&
           key.compare(key.size() - kSuffix.size(), kSuffix.size(), kSuffix) == 0;
}

std::string ErrorsText(const std::vector<ErrorValue>& errors)
{
    std::string text = "(";
    // The comma is decided by address, so the loop has to go by reference. Errors A and B come out
    // with a comma after A and none after B.
    for (const ErrorValue& error : errors)
        text += "\n    " + MPErrorDescription(error) + (&error != &errors.back() ? "," : "");
    return text + "\n)";
}
} // namespace

void ADNEXANativeVideoCustomEvent::requestAdWithCustomEventInfo(const foundation::Dictionary& info)
{
    const std::shared_ptr<const ADNEXANativeVideoAdConfigValues> thresholds =
        adConfiguration ? ADNEXANativeVideoAdConfigValues::fromConfiguration(*adConfiguration) : nullptr;
    // An event without a configuration has null thresholds and fails with the same error as one
    // whose values are out of range.
    if (!thresholds || !thresholds->isValid())
        return reportDidFailToLoadAdWithError(MPNativeAdError(MPNativeAdErrorVideoConfiguration));
    const auto video = info.find(kAdVideoKey);
    const std::string* document = video != info.end() ? video->second.As<std::string>() : nullptr;
    if (document == nullptr)
        return reportDidFailToLoadAdWithError(MPNativeAdError(MPNativeAdErrorVASTParse));

    // The pending read holds the event weakly, so it does not prolong the event's life. The
    // properties are captured by copy, since the reference passed in may be gone when the answer
    // comes.
    std::weak_ptr<ADNEXANativeVideoCustomEvent> self = weak_from_this();
    MPVASTManager::fetchVASTWithData(
        *document,
        [self, info](std::shared_ptr<MPVASTResponse> response, std::optional<ErrorValue> error)
        {
            const std::shared_ptr<ADNEXANativeVideoCustomEvent> event = self.lock();
            if (!event)
                return;
            // A missing response counts as a parse failure even when no error came with it, so the
            // second half can rely on a response.
            if (error || !response)
                return event->reportDidFailToLoadAdWithError(MPNativeAdError(MPNativeAdErrorVASTParse));
            event->handleSuccessfulVastParsingInfo(response, info);
        });
}

void ADNEXANativeVideoCustomEvent::handleSuccessfulVastParsingInfo(const std::shared_ptr<MPVASTResponse>& response,
                                                                  const foundation::Dictionary& info)
{
    ADNEXANativeVideoAdParts parts;
    parts.videoConfig = std::make_shared<const MPVideoConfig>(response);
    // Without a configuration both parts keep their defaults, and the adapter is still attempted.
    if (adConfiguration)
    {
        parts.nativeVideoAdConfig = ADNEXANativeVideoAdConfigValues::fromConfiguration(*adConfiguration);
        parts.logEventProperties = MPAdConfigurationLogEventPropertiesFor(*adConfiguration);
    }
    const std::shared_ptr<ADNEXANativeVideoAdAdapter> adapter =
        ADNEXANativeVideoAdAdapter::initWithAdProperties(info, std::move(parts));
    if (!adapter)
        return reportDidFailToLoadAdWithError(MPNativeAdError(MPNativeAdErrorInvalidServerResponse));

    const std::shared_ptr<MPNativeAd> ad = MPNativeAd::initWithAdAdapter(adapter);
    ad->impressionTrackerURLs.insert(adapter->impressionTrackerURLs().begin(),
                                     adapter->impressionTrackerURLs().end());
    ad->clickTrackerURLs.insert(adapter->clickTrackerURLs().begin(), adapter->clickTrackerURLs().end());

    std::vector<std::string> imageURLs;
    for (const auto& [key, value] : info)
    {
        const std::string* text = value.As<std::string>();
        if (text == nullptr || !NamesAnImage(key))
            continue;
        // The first outcome is the one the request hears; the load goes on.
        if (!MPNativeAdUtils::addURLStringToURLArray(text, imageURLs))
            reportDidFailToLoadAdWithError(MPNativeAdInvalidResponseError("Invalid image URL"));
    }
    // The download queue is this event's: it never calls back once the
    // event is gone.
    precacheImagesWithURLsCompletionBlock(imageURLs,
                                          [this, ad](const std::optional<std::vector<ErrorValue>>& errors)
                                          {
                                              // A set optional means failure, whatever the list
                                              // holds. The ad stays alive through the capture
                                              // until this block is released.
                                              if (errors)
                                              {
                                                  MPLogDebugFormat("%@", ErrorsText(*errors));
                                                  reportDidFailToLoadAdWithError(
                                                      MPNativeAdError(MPNativeAdErrorImageDownload));
                                                  return;
                                              }
                                              reportDidLoadAd(ad);
                                          });
}
} // namespace adnexa
