#pragma once
// What a native custom event is: an object of a class the ad server names,
// found by name in the class registry, that loads one native ad of its
// network and reports one outcome to its owner, the native ad request. The
// base loads nothing; it precaches images for its subclasses and passes on
// only the first outcome a subclass reports, so an event that fails early and
// reports again later cannot hand its owner a second answer. Main thread
// only.

#include "platform/foundation/Value.h"
#include "publisher/AdnexaSDK/Internal/MPClassRegistry.h"
#include "publisher/AdnexaSDK/Internal/MPErrorValue.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace adnexa
{
class MPAdConfiguration;
class MPImageDownloadQueue;
class MPNativeAd;
class MPNativeCustomEvent;

// Implemented by the native ad request.
class MPNativeCustomEventDelegate
{
public:
    virtual ~MPNativeCustomEventDelegate() = default;
    virtual void nativeCustomEventDidLoadAd(MPNativeCustomEvent& event,
                                            const std::shared_ptr<MPNativeAd>& ad) = 0;
    virtual void nativeCustomEventDidFailToLoadAdWithError(MPNativeCustomEvent& event,
                                                           const ErrorValue& error) = 0;
};

class MPNativeCustomEvent : public MPRuntimeObject
{
public:
    // The errors of the images that failed; nothing when all are cached.
    using PrecacheCompletion = std::function<void(const std::optional<std::vector<ErrorValue>>& errors)>;

    MPNativeCustomEvent();
    ~MPNativeCustomEvent() override;

    // Not owned: the request.
    std::weak_ptr<MPNativeCustomEventDelegate> delegate;
    // The answer the info came from, set by the request before it asks for
    // the ad: what its headers say beside the info.
    std::shared_ptr<const MPAdConfiguration> adConfiguration;

    virtual void requestAdWithCustomEventInfo(const foundation::Dictionary& /*info*/) {}

    // Downloads the images the cache lacks; the completion runs on the main
    // thread, at once when there are no URLs. It is never called once this
    // event is gone.
    void precacheImagesWithURLsCompletionBlock(const std::vector<std::string>& imageURLs,
                                               PrecacheCompletion completion);

protected:
    // What subclasses report through; only the first outcome reaches the
    // delegate.
    void reportDidLoadAd(const std::shared_ptr<MPNativeAd>& ad);
    void reportDidFailToLoadAdWithError(const ErrorValue& error);

private:
    std::unique_ptr<MPImageDownloadQueue> m_ImageDownloadQueue;
    bool m_HasReported = false;
};
} // namespace adnexa
