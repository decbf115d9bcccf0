#include "NativeImageFixture.h"

#include "publisher/AdnexaSDK/Internal/MPImageDownloadQueue.h"
#include "publisher/AdnexaSDK/Internal/MPNativeAdError.h"
#include "publisher/AdnexaSDK/Internal/MPNativeCache.h"
#include "tests/support/LoopbackHttpServer.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

namespace
{
using namespace adnexa;

class ImageDownloadQueueTests : public NativeImageTest
{
protected:
    ImageDownloadQueueTests() { MPNativeCache::sharedCache().removeAllDataFromCache(); }

    // The queue's one answer to the list, once it came.
    std::optional<std::vector<ErrorValue>>
    Download(MPImageDownloadQueue& queue, const std::vector<std::string>& urls, bool useCachedImage = true)
    {
        std::optional<std::vector<ErrorValue>> answer;
        int answers = 0;
        queue.addDownloadImageURLs(
            urls,
            [&](const std::vector<ErrorValue>& errors)
            {
                answer = errors;
                ++answers;
            },
            useCachedImage);
        EXPECT_TRUE(TurnUntil([&] { return answers > 0; }));
        // Anything queued twice would arrive within the turns that follow.
        for (int turn = 0; turn < 3; ++turn)
            foundation::RunLoop::Main().RunTurn();
        EXPECT_EQ(answers, 1);
        return answer;
    }

    bool Succeeds(MPImageDownloadQueue& queue, const std::vector<std::string>& urls,
                  bool useCachedImage = true)
    {
        const std::optional<std::vector<ErrorValue>> errors = Download(queue, urls, useCachedImage);
        return errors.has_value() && errors->empty();
    }

    size_t RequestsFor(const std::string& path) const
    {
        size_t count = 0;
        for (const LoopbackRequest& request : server.Requests())
            count += request.Path() == path;
        return count;
    }

    LoopbackHttpServer server;
};

// Kept are images that decode and hold at most one megapixel; the size is
// read from the header first, so a claim of 65535 x 65535 in 33 bytes is
// refused as too large and never decoded.
TEST_F(ImageDownloadQueueTests, OnlyDecodableImagesOfAtMostOneMegapixelAreKept)
{
    const struct
    {
        const char* name;
        std::string body;
        int status;
        const char* line; // the debug line that says why, or null when kept
    } cases[] = {
        {"1024 x 1024", Png(1024, 1024), 200, nullptr},
        {"1025 x 1024", Png(1025, 1024), 200,
         "Error: image data exceeds acceptable size limit of 1 MP (actual: {1025, 1024})"},
        {"a header claiming 65535 x 65535", PngClaimingHugeSides(), 200,
         "Error: image data exceeds acceptable size limit of 1 MP (actual: {65535, 65535})"},
        {"a GIF", std::string("GIF89a\x01\x00\x01\x00\x80\x00\x00", 13), 200,
         "Error: invalid image data downloaded"},
        {"a PNG broken after its header", Png(8, 8).substr(0, 40) + "garbage", 200,
         "Error: invalid image data downloaded"},
        {"an empty page not found", "", 404, nullptr},
    };
    MPImageDownloadQueue queue;
    int index = 0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string path = "/image" + std::to_string(index++);
        server.Answer(path, LoopbackReply{c.status, "", {}, c.body});
        const size_t linesBefore = lines->Lines().size();
        const std::optional<std::vector<ErrorValue>> errors = Download(queue, {server.Url(path)});
        ASSERT_TRUE(errors.has_value());
        const bool kept = c.status == 200 && c.line == nullptr;
        EXPECT_EQ(MPNativeCache::sharedCache().cachedDataExistsForKey(server.Url(path)), kept);
        if (kept)
        {
            EXPECT_TRUE(errors->empty());
            continue;
        }
        ASSERT_EQ(errors->size(), 1u);
        EXPECT_EQ(errors->front().domain, kMPNativeAdErrorDomain);
        EXPECT_EQ(errors->front().code, MPNativeAdErrorImageDownload);
        EXPECT_EQ(errors->front().description, "Failed to download images");
        const std::vector<std::string> after = lines->Lines();
        std::vector<std::string> said(after.begin() + static_cast<long>(linesBefore), after.end());
        if (c.line != nullptr)
        {
            EXPECT_EQ(std::count(said.begin(), said.end(), std::string("ADNEXA: ") + c.line), 1);
            // Refused by its header alone, the claim never reached the decoder.
            EXPECT_EQ(std::count(said.begin(), said.end(),
                                 std::string("ADNEXA: Error: invalid image data downloaded")),
                      std::string(c.line).find("invalid") != std::string::npos ? 1 : 0);
        }
    }
}

// One answer for the whole list, one error per failed URL, and a fetch that
// failed brings its own error.
TEST_F(ImageDownloadQueueTests, EveryFailedURLAddsOneErrorToTheOneAnswer)
{
    server.Answer("/good", LoopbackReply{200, "OK", {}, Png(4, 4)});
    server.Answer("/bad", LoopbackReply{200, "OK", {}, "not an image"});
    MPImageDownloadQueue queue;
    const std::optional<std::vector<ErrorValue>> errors = Download(
        queue, {server.Url("/bad"), LoopbackHttpServer::ClosedPortUrl("/refused"), server.Url("/good")});
    ASSERT_TRUE(errors.has_value());
    ASSERT_EQ(errors->size(), 2u);
    EXPECT_EQ(errors->at(0).code, MPNativeAdErrorImageDownload);
    EXPECT_EQ(errors->at(1).domain, "NSURLErrorDomain");
    EXPECT_TRUE(MPNativeCache::sharedCache().cachedDataExistsForKey(server.Url("/good")));
}

TEST_F(ImageDownloadQueueTests, ACachedURLNeedsNoNetworkUnlessTheCacheIsToBeIgnored)
{
    server.Answer("/icon.png", LoopbackReply{200, "OK", {}, Png(16, 16)});
    MPImageDownloadQueue queue;
    const std::string url = server.Url("/icon.png");
    EXPECT_TRUE(Succeeds(queue, {url}));
    EXPECT_TRUE(Succeeds(queue, {url}));
    EXPECT_EQ(RequestsFor("/icon.png"), 1u);
    EXPECT_TRUE(Succeeds(queue, {url}, false));
    EXPECT_EQ(RequestsFor("/icon.png"), 2u);
}

// A custom event lets its queue go from inside the queue's own answer.
TEST_F(ImageDownloadQueueTests, TheQueueMayBeReleasedFromInsideItsCompletion)
{
    server.Answer("/main.png", LoopbackReply{200, "OK", {}, Png(8, 8)});
    auto queue = std::make_unique<MPImageDownloadQueue>();
    int answers = 0;
    queue->addDownloadImageURLs({server.Url("/main.png")},
                                [&](const std::vector<ErrorValue>& errors)
                                {
                                    EXPECT_TRUE(errors.empty());
                                    ++answers;
                                    queue.reset();
                                });
    EXPECT_TRUE(TurnUntil([&] { return answers > 0; }));
    EXPECT_EQ(queue, nullptr);
}

// Cancelled or gone, a queue answers no more: neither for the list under
// way nor for one added afterwards.
TEST_F(ImageDownloadQueueTests, ACancelledOrDestroyedQueueNeverAnswers)
{
    server.Answer("/slow.png", LoopbackReply{200, "OK", {}, Png(8, 8)});
    for (const bool destroy : {false, true})
    {
        SCOPED_TRACE(destroy ? "destroyed" : "cancelled");
        int answers = 0;
        {
            MPImageDownloadQueue queue;
            queue.addDownloadImageURLs(
                {server.Url("/slow.png"), server.Url("/slow.png")},
                [&](const std::vector<ErrorValue>&) { ++answers; }, false);
            if (!destroy)
            {
                queue.cancelAllDownloads();
                queue.addDownloadImageURLs({server.Url("/slow.png")},
                                           [&](const std::vector<ErrorValue>&) { ++answers; });
                EXPECT_TRUE(queue.isCanceled());
            }
        }
        // The queue's end waited for its worker: whatever it would have
        // sent the main thread is queued by now.
        for (int turn = 0; turn < 5; ++turn)
            foundation::RunLoop::Main().RunTurn();
        EXPECT_EQ(answers, 0);
    }
}

// A server that sends a byte now and then, without end: the transfer never
// times out, as a slow or hostile image host keeps it.
class TricklingServer
{
public:
    explicit TricklingServer(LoopbackHttpServer& server) : m_Server(server)
    {
        m_Feeder = std::thread(
            [this]
            {
                std::unique_lock<std::mutex> lock(m_Lock);
                while (!m_Stopping)
                {
                    m_Server.Feed("x");
                    m_Stop.wait_for(lock, std::chrono::milliseconds(100));
                }
            });
    }
    ~TricklingServer()
    {
        {
            std::lock_guard<std::mutex> lock(m_Lock);
            m_Stopping = true;
        }
        m_Stop.notify_all();
        m_Feeder.join();
    }

private:
    LoopbackHttpServer& m_Server;
    std::mutex m_Lock;
    std::condition_variable m_Stop;
    bool m_Stopping = false;
    std::thread m_Feeder;
};

// A custom event lets its queue go on the main thread while an image still
// downloads; that must not wait for the server, or the whole application
// freezes for as long as the host keeps trickling.
TEST_F(ImageDownloadQueueTests, LettingTheQueueGoMidDownloadWaitsForNoServer)
{
    LoopbackReply trickle{200, "OK", {}, "\x89PNG"};
    trickle.fed = true;
    server.Answer("/trickle.png", trickle);
    const std::string url = server.Url("/trickle.png");
    TricklingServer trickling(server);
    int answers = 0;
    for (const bool cancelFirst : {true, false})
    {
        SCOPED_TRACE(cancelFirst ? "cancelled, then destroyed" : "destroyed");
        const size_t before = RequestsFor("/trickle.png");
        {
            MPImageDownloadQueue queue;
            queue.addDownloadImageURLs({url}, [&](const std::vector<ErrorValue>&) { ++answers; }, false);
            ASSERT_TRUE(TurnUntil([&] { return RequestsFor("/trickle.png") > before; }));
            if (cancelFirst)
                queue.cancelAllDownloads();
        }
        for (int turn = 0; turn < 5; ++turn)
            foundation::RunLoop::Main().RunTurn();
        EXPECT_EQ(answers, 0);
        EXPECT_FALSE(MPNativeCache::sharedCache().cachedDataExistsForKey(url));
    }
}
} // namespace
