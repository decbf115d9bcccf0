/*
 * A base for custom events that gives them image precaching through a download queue of their own
 * and a way to report their outcome to the delegate. Both report methods share one flag, so the
 * first report of either kind is the one that counts. The delegate is held weakly and looked up at
 * the moment of reporting.
 */
#include "publisher/AdnexaSDK/MPNativeCustomEvent.h"

#include "publisher/AdnexaSDK/Internal/MPImageDownloadQueue.h"

namespace adnexa
{
MPNativeCustomEvent::MPNativeCustomEvent() : m_ImageDownloadQueue(std::make_unique<MPImageDownloadQueue>()) {}

// Defaulted here, where the queue's header is included, because deleting through a std::unique_ptr
// needs the complete type.
MPNativeCustomEvent::~MPNativeCustomEvent() = default;

void MPNativeCustomEvent::precacheImagesWithURLsCompletionBlock(const std::vector<std::string>& imageURLs,
                                                                PrecacheCompletion completion)
{
    // With nothing to fetch, the completion runs before this call returns, so callers must be
    // ready for that.
    if (imageURLs.empty())
    {
        if (completion)
            completion(std::nullopt);
        return;
    }
    // The queue reports on the main thread and never after its owner, this
    // event, has gone.
    m_ImageDownloadQueue->addDownloadImageURLs(imageURLs,
                                               [completion](const std::vector<ErrorValue>& errors)
                                               {
                                                   if (!completion)
                                                       return;
                                                   // Success is told as no value, not as an empty list.
                                                   if (errors.empty())
                                                       completion(std::nullopt);
                                                   else
                                                       completion(errors);
                                               });
}

void MPNativeCustomEvent::reportDidLoadAd(const std::shared_ptr<MPNativeAd>& ad)
{
    if (m_HasReported)
        return;
    // Set before the delegate is called, so a second report made during that call is ignored. A
    // report made with no delegate left uses up the flag too.
    m_HasReported = true;
    if (const std::shared_ptr<MPNativeCustomEventDelegate> owner = delegate.lock())
        owner->nativeCustomEventDidLoadAd(*this, ad);
}

void MPNativeCustomEvent::reportDidFailToLoadAdWithError(const ErrorValue& error)
{
    if (m_HasReported)
        return;
    m_HasReported = true;
    // The locked pointer keeps the delegate alive until its method returns, even if the outcome
    // makes others release it.
    if (const std::shared_ptr<MPNativeCustomEventDelegate> owner = delegate.lock())
        owner->nativeCustomEventDidFailToLoadAdWithError(*this, error);
}
} // namespace adnexa
