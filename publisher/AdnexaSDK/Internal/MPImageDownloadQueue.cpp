#include "publisher/AdnexaSDK/Internal/MPImageDownloadQueue.h"

#include "platform/foundation/ImageCodec.h"
#include "platform/foundation/RunLoop.h"
#include "platform/net/SynchronousRequest.h"
#include "publisher/AdnexaSDK/Internal/MPLogging.h"
#include "publisher/AdnexaSDK/Internal/MPNativeAdError.h"
#include "publisher/AdnexaSDK/Internal/MPNativeCache.h"
#include "publisher/AdnexaSDK/Internal/MPResponseHelpers.h"

#include <cmath>

namespace adnexa
{
namespace
{
// The platform's text of a size: "{width, height}".
std::string SizeText(double width, double height)
{
    return MPFormat("{%@, %@}", width, height);
}

// Whether a downloaded image is good enough to keep (then it is kept). Its
// size is read from the header alone, so a picture too large is refused
// before its pixels are decoded: memory follows the bytes.
bool CheckAndStoreImage(const std::string& url, const std::shared_ptr<const MPData>& data)
{
    foundation::ImageHeader header;
    if (!foundation::ReadImageHeader(data->data(), data->size(), header))
    {
        MPLogDebugFormat("Error: invalid image data downloaded");
        return false;
    }
    // Decoded files are of scale 1: their size in points is their pixels.
    const double points = static_cast<double>(header.width) * header.height;
    if (points > kMPMaximumImagePoints)
    {
        MPLogDebugFormat("Error: image data exceeds acceptable size limit of 1 MP (actual: %@)",
                         SizeText(header.width, header.height));
        return false;
    }
    foundation::RgbaImage image;
    if (!foundation::DecodeImage(data->data(), data->size(), image))
    {
        MPLogDebugFormat("Error: invalid image data downloaded");
        return false;
    }
    MPNativeCache::sharedCache().storeData(data, url);
    return true;
}
} // namespace

MPImageDownloadQueue::MPImageDownloadQueue() = default;

MPImageDownloadQueue::~MPImageDownloadQueue()
{
    // The download under way stops waiting, the rest see the flag and end at
    // once, so the queue's destruction waits on no server; a result already
    // on its way to the main thread is dropped there: its receiver is gone.
    cancelAllDownloads();
}

void MPImageDownloadQueue::cancelAllDownloads()
{
    m_State->canceled = true;
    m_State->downloads.Cancel();
}

void MPImageDownloadQueue::addDownloadImageURLs(const std::vector<std::string>& imageURLs,
                                                MPImageDownloadCompletionBlock completionBlock,
                                                bool useCachedImage)
{
    // Filled on the queue's worker, one operation after another, and read
    // on the main thread after the last.
    auto errors = std::make_shared<std::vector<ErrorValue>>();
    for (const std::string& url : imageURLs)
    {
        m_ImageDownloadQueue.AddOperation(
            [state = m_State, errors, url, useCachedImage]
            {
                if (state->canceled)
                    return;
                if (useCachedImage && MPNativeCache::sharedCache().cachedDataExistsForKey(url))
                    return;
                MPLogDebugFormat("Downloading %@", url);
                net::Request request;
                request.url = url;
                net::SynchronousResult fetched =
                    net::SendSynchronousRequest(std::move(request), &state->downloads, kMPMaximumPageLength);
                if (state->canceled)
                    return;
                if (fetched.error)
                {
                    errors->push_back(ErrorValue{"NSURLErrorDomain", fetched.error->code,
                                                 fetched.error->description, nullptr, "", ""});
                    return;
                }
                const auto data = std::make_shared<const MPData>(std::move(fetched.data));
                if (data->empty() || !CheckAndStoreImage(url, data))
                    errors->push_back(MPNativeAdError(MPNativeAdErrorImageDownload));
            });
    }
    m_ImageDownloadQueue.AddOperation(
        [state = m_State, errors, completionBlock = std::move(completionBlock)]
        {
            if (state->canceled)
                return;
            foundation::RunLoop::Main().PerformOnMainQueue(
                [state, errors, completionBlock]
                {
                    if (!state->canceled && completionBlock)
                        completionBlock(*errors);
                });
        });
}
} // namespace adnexa
