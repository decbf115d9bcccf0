/*
 * Moves each image load between two threads: the main thread clears the view and later sets the
 * image, while the background queue reads the cache and decodes. A cache miss goes back to the
 * main thread for a download, and a finished download returns to the background to read the cache
 * again. The ad's view is checked before decoding and once more before setting, because a cell can
 * be recycled in between. Handler, delegate and image view are held weakly across these hops.
 */
#include "publisher/AdnexaSDK/Internal/MPNativeAdRendererImageHandler.h"

#include "platform/foundation/RunLoop.h"
#include "publisher/AdnexaSDK/Internal/MPBackgroundQueue.h"
#include "publisher/AdnexaSDK/Internal/MPLogging.h"
#include "publisher/AdnexaSDK/Internal/MPNativeCache.h"

namespace adnexa
{
namespace
{
// From a background thread.
bool AdViewInHierarchy(const std::weak_ptr<MPNativeAdRendererImageHandlerDelegate>& delegate)
{
    // Both the lock and the question run on the main thread, so the temporary reference to the
    // renderer is also released there. A renderer that has gone counts as not in the hierarchy.
    return MPAskMainThread(
        [delegate]
        {
            const std::shared_ptr<MPNativeAdRendererImageHandlerDelegate> alive = delegate.lock();
            return alive != nullptr && alive->nativeAdViewInViewHierarchy();
        });
}

// Decoding is the expensive part of showing an image: done here, off the
// main thread, setting it there costs nothing.
std::shared_ptr<const foundation::RgbaImage> CachedImage(const std::string& url)
{
    // Null covers both missing data and data that cannot be decoded, so loadImageForURL downloads
    // again in either case.
    const std::shared_ptr<const MPData> data = MPNativeCache::sharedCache().retrieveDataForKey(url);
    if (data == nullptr)
        return nullptr;
    auto image = std::make_shared<foundation::RgbaImage>();
    if (!foundation::DecodeImage(data->data(), data->size(), *image))
        return nullptr;
    return image;
}

// The handler itself is never held off the main thread, where its last
// reference could go: only its delegate is.
void SetImageOnMainQueue(const std::weak_ptr<MPNativeAdRendererImageHandlerDelegate>& delegate,
                         std::shared_ptr<const foundation::RgbaImage> image,
                         const std::weak_ptr<foundation::ImageView>& imageView)
{
    foundation::RunLoop::Main().PerformOnMainQueue(
        [delegate, image = std::move(image), imageView]
        {
            const std::shared_ptr<MPNativeAdRendererImageHandlerDelegate> alive = delegate.lock();
            if (alive == nullptr || !alive->nativeAdViewInViewHierarchy())
            {
                MPLogDebugFormat("Cell was recycled. Don't bother setting the image.");
                return;
            }
            const std::shared_ptr<foundation::ImageView> view = imageView.lock();
            // A null image is skipped rather than set, so a failed decode does not wipe what the
            // view shows.
            if (image != nullptr && view != nullptr)
                view->image = image;
        });
}
} // namespace

void MPNativeAdRendererImageHandler::loadImageForURL(const std::string& url,
                                                     const std::shared_ptr<foundation::ImageView>& imageView)
{
    // Cleared at once, so a reused view does not show the previous ad's picture while the new one
    // loads.
    if (imageView != nullptr)
        imageView->image = nullptr;
    // The view is only touched on the main thread, and only while something
    // else keeps it.
    std::weak_ptr<foundation::ImageView> view = imageView;
    MPBackgroundQueue().AddOperation(
        [self = weak_from_this(), delegate = delegate, url, view]
        {
            if (!AdViewInHierarchy(delegate))
            {
                MPLogDebugFormat("Cell was recycled. Don't bother rendering the image.");
                return;
            }
            if (std::shared_ptr<const foundation::RgbaImage> image = CachedImage(url))
            {
                SetImageOnMainQueue(delegate, std::move(image), view);
                return;
            }
            // An empty URL is looked up but never downloaded, so its view stays cleared.
            if (url.empty())
                return;
            MPLogDebugFormat("Cache miss on %@. Re-downloading...", url);
            foundation::RunLoop::Main().PerformOnMainQueue(
                [self, url, view]
                {
                    if (const std::shared_ptr<MPNativeAdRendererImageHandler> alive = self.lock())
                        alive->redownload(url, view);
                });
        });
}

void MPNativeAdRendererImageHandler::redownload(const std::string& url,
                                                const std::weak_ptr<foundation::ImageView>& imageView)
{
    // The queue is this handler's own: its answer comes only while the
    // handler lives.
    m_ImageDownloadQueue.addDownloadImageURLs(
        {url},
        [delegate = delegate, url, imageView](const std::vector<ErrorValue>& errors)
        {
            if (!errors.empty())
            {
                MPLogDebugFormat("Failed to download %@ on cache miss. Giving up for now.", url);
                return;
            }
            // Success reads the image from the cache again under the same URL. If it is still
            // missing or undecodable, CachedImage gives null and nothing more is fetched, so a bad
            // image cannot cause endless downloads.
            MPBackgroundQueue().AddOperation([delegate, url, imageView]
                                             { SetImageOnMainQueue(delegate, CachedImage(url), imageView); });
        });
}

void MPNativeAdRendererImageHandler::safeMainQueueSetImage(
    std::shared_ptr<const foundation::RgbaImage> image, const std::weak_ptr<foundation::ImageView>& imageView)
{
    SetImageOnMainQueue(delegate, std::move(image), imageView);
}
} // namespace adnexa
