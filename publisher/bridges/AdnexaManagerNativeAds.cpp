// Native ads: each ad unit keeps the texts of its last loaded ad; a getter
// tells the scripts what it found, or that it found nothing.

#include "platform/foundation/SystemLog.h"
#include "publisher/AdnexaSDK/MPNativeAdRequest.h"
#include "publisher/AdnexaSDK/MPStaticNativeAdRenderer.h"
#include "publisher/bridges/AdnexaManager.h"

#include <algorithm>

namespace publisher
{
namespace
{
// Requests native ads, keeps the latest one for each ad unit and answers the scripts' questions
// about its texts. A request ends in nativeAdRequestDidComplete, which copies the wanted texts out
// of the ad into a record, replacing the ad unit's older one. The getters read these records and
// never ask the ad library again. One lock guards the list, and pointers into it are used only
// while that lock is held.
std::optional<std::string> TextProperty(const adnexa::MPNativeAd& ad, const char* key)
{
    // A missing key and a value that is not text both end as no text, so callers need not tell
    // them apart.
    const auto found = ad.properties().find(key);
    const std::string* text = found != ad.properties().end() ? found->second.As<std::string>() : nullptr;
    return text != nullptr ? std::optional<std::string>(*text) : std::nullopt;
}

// The scripts read the ad's texts and lay nothing out: a plain view will do,
// but without a renderer for the served custom event no ad would load.
adnexa::MPNativeAdRendererConfiguration PlainViewRendering()
{
    auto settings = std::make_shared<adnexa::MPStaticNativeAdRendererSettings>();
    settings->renderingViewClass = adnexa::MPNativeAdRenderingViewClass::of<foundation::View>();
    return adnexa::MPStaticNativeAdRenderer::rendererConfigurationWithRendererSettings(settings);
}
} // namespace

void AdnexaManager::requestNativeAd(const std::string& adUnitId, const std::optional<std::string>& keywords)
{
    std::lock_guard<std::recursive_mutex> lock(m_NativeLock);
    const std::shared_ptr<adnexa::MPNativeAdRequest> request =
        adnexa::MPNativeAdRequest::requestWithAdUnitIdentifier(adUnitId, {PlainViewRendering()});
    const std::shared_ptr<adnexa::MPNativeAdRequestTargeting> targeting =
        adnexa::MPNativeAdRequestTargeting::targeting();
    // Left unset when none are given; an empty string would still be set.
    if (keywords)
        targeting->keywords = *keywords;
    targeting->setDesiredAssets({adnexa::kAdIconImageKey, adnexa::kAdMainImageKey, adnexa::kAdCTATextKey,
                                 adnexa::kAdTextKey, adnexa::kAdTitleKey});
    request->setTargeting(targeting);
    // Weak, so a request under way does not keep the manager alive. The ad unit is captured by
    // value because the caller's string may be gone when the answer comes.
    const std::weak_ptr<AdnexaManager> self = weak_from_this();
    request->startWithCompletionHandler(
        [self, adUnitId](const std::shared_ptr<adnexa::MPNativeAdRequest>&,
                         const std::shared_ptr<adnexa::MPNativeAd>& ad, const std::optional<adnexa::ErrorValue>& error)
        {
            if (const std::shared_ptr<AdnexaManager> manager = self.lock())
                manager->nativeAdRequestDidComplete(adUnitId, ad, error);
        });
}

void AdnexaManager::nativeAdRequestDidComplete(const std::string& adUnitId,
                                               const std::shared_ptr<adnexa::MPNativeAd>& ad,
                                               const std::optional<adnexa::ErrorValue>& error)
{
    // Either sign is enough to count as a failure. The return comes before the list is touched, so
    // an ad loaded earlier for this ad unit stays available.
    if (error || ad == nullptr)
        return PostAdMessage("nativeAdDidFailToLoadAd", adUnitId);
    // Queued: the scripts hear of the ad in a later frame, after it is stored.
    PostAdMessage("nativeAdDidLoadAd", adUnitId);
    std::lock_guard<std::recursive_mutex> lock(m_NativeLock);
    // Removes the older record so that findNativeAd, which stops at the first match, meets the new
    // one.
    m_NativeAds.erase(std::remove_if(m_NativeAds.begin(), m_NativeAds.end(),
                                     [&](const NativeAdRecord& record) { return record.nativeAdId == adUnitId; }),
                      m_NativeAds.end());
    NativeAdRecord record{adUnitId, ad, TextProperty(*ad, adnexa::kAdMainImageKey),
                          TextProperty(*ad, adnexa::kAdCTATextKey), TextProperty(*ad, adnexa::kAdTitleKey)};
    // Texts the ad lacks are logged as "(null)". The stored fields stay empty, which is what makes
    // the getters report a failure.
    foundation::SystemLog("ad: {nativeAdId = %s; nativeAdTitle = %s; nativeAdImageURL = %s; nativeAdClickURL = %s}",
                          adUnitId.c_str(), record.nativeAdTitle.value_or("(null)").c_str(),
                          record.nativeAdImageURL.value_or("(null)").c_str(),
                          record.nativeAdClickURL.value_or("(null)").c_str());
    // Moved, so the record must not be read after this; the log line has to stay above.
    m_NativeAds.push_back(std::move(record));
}

// The pointer is good only under the native lock and until the list changes, so callers copy what
// they need.
const AdnexaManager::NativeAdRecord* AdnexaManager::findNativeAd(const std::string& adUnitId)
{
    for (const NativeAdRecord& record : m_NativeAds)
    {
        if (record.nativeAdId == adUnitId)
            return &record;
    }
    return nullptr;
}

// The caller shares ownership, so the ad outlives its record if a newer load replaces it.
std::shared_ptr<adnexa::MPNativeAd> AdnexaManager::getNativeAd(const std::string& adUnitId)
{
    std::lock_guard<std::recursive_mutex> lock(m_NativeLock);
    const NativeAdRecord* record = findNativeAd(adUnitId);
    return record != nullptr ? record->nativeAd : nullptr;
}

// Shared by the three text getters, with the member pointer choosing the field. With the title
// "Sunny", getNativeAdTitle posts nativeAdGetAdTitle with "Sunny" and returns it. Without a record
// or a title it posts nativeAdDidFailToGetAdTitle with the ad unit and returns "".
std::string AdnexaManager::nativeAdText(const std::string& adUnitId, std::optional<std::string> NativeAdRecord::*field,
                                        const char* foundMessage, const char* failedMessage)
{
    std::optional<std::string> text;
    {
        std::lock_guard<std::recursive_mutex> lock(m_NativeLock);
        // Copied out under the lock, as the record may be replaced once it is released; the
        // message is posted without holding it.
        if (const NativeAdRecord* record = findNativeAd(adUnitId))
            text = record->*field;
    }
    // Tests for absence, not for emptiness: a text that is present but empty counts as found. The
    // return value alone cannot show the difference, but the message does.
    if (!text)
    {
        PostAdMessage(failedMessage, adUnitId);
        return {};
    }
    // The payload is the text itself, without the ad unit it belongs to.
    PostAdMessage(foundMessage, *text);
    return *text;
}

std::string AdnexaManager::getNativeAdTitle(const std::string& adUnitId)
{
    return nativeAdText(adUnitId, &NativeAdRecord::nativeAdTitle, "nativeAdGetAdTitle", "nativeAdDidFailToGetAdTitle");
}

std::string AdnexaManager::getNativeAdImageURL(const std::string& adUnitId)
{
    return nativeAdText(adUnitId, &NativeAdRecord::nativeAdImageURL, "nativeAdGetAdImageURL",
                        "nativeAdDidFailToGetAdImageURL");
}

std::string AdnexaManager::getNativeAdClickURL(const std::string& adUnitId)
{
    return nativeAdText(adUnitId, &NativeAdRecord::nativeAdClickURL, "nativeAdGetAdClickURL",
                        "nativeAdDidFailToGetAdClickURL");
}
} // namespace publisher
