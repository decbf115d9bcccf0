#pragma once
// Downloads the images of a native ad one at a time on a worker of its own,
// checks that each decodes and is at most one megapixel, keeps the bytes in
// the native cache under the URL's text and reports the failures once, on
// the main thread. Made and used on the main thread.

#include "platform/foundation/OperationQueue.h"
#include "platform/net/SynchronousRequest.h"
#include "publisher/AdnexaSDK/Internal/MPErrorValue.h"

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace adnexa
{
// One error per URL that failed; empty when every URL was stored or already
// cached (the platform answers null then).
using MPImageDownloadCompletionBlock = std::function<void(const std::vector<ErrorValue>& errors)>;

// Images above this many points fail, however well they downloaded.
inline constexpr double kMPMaximumImagePoints = 1048576.0;

class MPImageDownloadQueue
{
public:
    MPImageDownloadQueue();
    // Cancels: no completion of this queue is called afterwards.
    ~MPImageDownloadQueue();
    MPImageDownloadQueue(const MPImageDownloadQueue&) = delete;
    MPImageDownloadQueue& operator=(const MPImageDownloadQueue&) = delete;

    // `useCachedImage` false fetches a URL even when the cache has it.
    void addDownloadImageURLs(const std::vector<std::string>& imageURLs,
                              MPImageDownloadCompletionBlock completionBlock, bool useCachedImage = true);
    // For good: no completion of this queue is called afterwards, and the
    // downloads not yet begun are dropped.
    void cancelAllDownloads();
    bool isCanceled() const { return m_State->canceled.load(); }

private:
    // Shared with the queued operations, which may outlive this object by
    // the download under way.
    struct State
    {
        std::atomic<bool> canceled{false};
        // Ends the wait of the download under way, so that cancelling (and
        // destruction, on the main thread) never waits for a slow server.
        net::SynchronousCancellation downloads;
    };
    std::shared_ptr<State> m_State = std::make_shared<State>();
    foundation::OperationQueue m_ImageDownloadQueue{1};
};
} // namespace adnexa
