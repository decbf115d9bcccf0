/*
 * Turns the ad server's properties into a native ad and holds back the loaded report until the
 * image downloads have answered. The adapter checks the properties first, the ad then receives the
 * adapter's trackers, and the image addresses are collected from the same properties. The precache
 * callback finally chooses between the loaded and the failed report.
 */
#include "publisher/AdnexaSDK/Internal/MPAdnexaNativeCustomEvent.h"

#include "publisher/AdnexaSDK/Internal/MPAdnexaNativeAdAdapter.h"
#include "publisher/AdnexaSDK/Internal/MPLogging.h"
#include "publisher/AdnexaSDK/Internal/MPNativeAdError.h"
#include "publisher/AdnexaSDK/Internal/MPNativeAdUtils.h"
#include "publisher/AdnexaSDK/MPNativeAd.h"

#include <algorithm>
#include <cctype>

namespace adnexa
{
namespace
{
// Takes the key by value because it is lowercased in place. "mainImage" becomes "mainimage", 9
// characters, and is compared from position 4, so it matches; "imageURL" does not. The size check
// must come first: for a shorter key the subtraction would wrap around and compare would throw.
bool NamesAnImage(std::string key)
{
    std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return std::tolower(c); });
    static constexpr std::string_view kSuffix = "image";
    return key.size() >= kSuffix.size() &&
           key.compare(key.size() - kSuffix.size(), kSuffix.size(), kSuffix) == 0;
}

// Errors A and B give "(", then A with a comma, B without one and ")", each on its own line. The
// last element is recognized by its address, so the loop has to go by reference.
std::string ErrorsText(const std::vector<ErrorValue>& errors)
{
    std::string text = "(";
    for (const ErrorValue& error : errors)
        text += "\n    " + MPErrorDescription(error) + (&error != &errors.back() ? "," : "");
    return text + "\n)";
}
} // namespace

void MPAdnexaNativeCustomEvent::requestAdWithCustomEventInfo(const foundation::Dictionary& info)
{
    const std::shared_ptr<MPAdnexaNativeAdAdapter> adapter =
        MPAdnexaNativeAdAdapter::initWithAdProperties(info);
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
        if (!MPNativeAdUtils::addURLStringToURLArray(text, imageURLs))
            reportDidFailToLoadAdWithError(MPNativeAdInvalidResponseError("Invalid image URL"));
    }
    // The download queue is this event's: it never calls back once the
    // event is gone.
    precacheImagesWithURLsCompletionBlock(imageURLs,
                                          [this, ad](const std::optional<std::vector<ErrorValue>>& errors)
                                          {
                                              // An absent list means success; a present one counts
                                              // as failure even when it is empty. The captured
                                              // pointer keeps the ad alive until this answer.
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
