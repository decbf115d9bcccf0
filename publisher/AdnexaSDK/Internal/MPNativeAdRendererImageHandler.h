#pragma once
// Puts an image of a rendered native ad into its image view: from the native
// cache, or downloaded again when the cache has lost it, decoded off the main
// thread, and set only while the ad's view is still in a view hierarchy (a
// recycled cell gets no stale picture). Made, owned by a shared pointer, and
// called on the main thread.

#include "platform/foundation/ImageCodec.h"
#include "platform/foundation/ImageView.h"
#include "publisher/AdnexaSDK/Internal/MPImageDownloadQueue.h"

#include <memory>
#include <string>

namespace adnexa
{
class MPNativeAdRendererImageHandlerDelegate
{
public:
    virtual ~MPNativeAdRendererImageHandlerDelegate() = default;
    virtual bool nativeAdViewInViewHierarchy() = 0;
};

class MPNativeAdRendererImageHandler : public std::enable_shared_from_this<MPNativeAdRendererImageHandler>
{
public:
    MPNativeAdRendererImageHandler() = default;
    MPNativeAdRendererImageHandler(const MPNativeAdRendererImageHandler&) = delete;
    MPNativeAdRendererImageHandler& operator=(const MPNativeAdRendererImageHandler&) = delete;

    // Not owned: the renderer.
    std::weak_ptr<MPNativeAdRendererImageHandlerDelegate> delegate;

    // Clears the view's image now; the image follows later, or not at all.
    void loadImageForURL(const std::string& url, const std::shared_ptr<foundation::ImageView>& imageView);
    // On the main thread, a turn later: sets a non-null image while the ad's
    // view is in a hierarchy. From any thread.
    void safeMainQueueSetImage(std::shared_ptr<const foundation::RgbaImage> image,
                               const std::weak_ptr<foundation::ImageView>& imageView);

private:
    // On the main thread: the cache had nothing (or nothing decodable).
    void redownload(const std::string& url, const std::weak_ptr<foundation::ImageView>& imageView);

    MPImageDownloadQueue m_ImageDownloadQueue;
};
} // namespace adnexa
