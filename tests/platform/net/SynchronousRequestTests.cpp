/*
 * Checks the blocking send against a loopback HTTP server: a redirected fetch, a refused
 * connection, a cancelled wait and a bound on the body's length. A send that has to wait for the
 * network runs on a std::async thread, and its result comes back through the future as an optional
 * response, an optional error and the body bytes. The failure tests expect an error code together
 * with an empty body, and assert that the error is there before they read its code.
 */
#include "platform/net/SynchronousRequest.h"

#include "platform/net/UrlLoadingTexts.h"
#include "tests/support/LoopbackHttpServer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <future>
#include <string>
#include <thread>

namespace
{
// From a worker, as its callers send it; the answer of a whole transfer.
net::SynchronousResult SendFromWorker(const std::string& url, size_t maximumLength = SIZE_MAX)
{
    // std::launch::async forces a thread of its own; the default policy may defer the lambda and
    // run it inside get() on the calling thread. get() then blocks until the transfer has ended.
    return std::async(std::launch::async,
                      [url, maximumLength]
                      {
                          net::Request request;
                          request.url = url;
                          return net::SendSynchronousRequest(std::move(request), nullptr, maximumLength);
                      })
        .get();
}

TEST(SynchronousRequestTests, TheCallerGetsTheFinalResponseAndItsBodyAfterRedirects)
{
    LoopbackHttpServer server;
    server.Answer("/moved", LoopbackReply{302, "Found", {{"Location", "/image"}}, "moved body"});
    // The two bodies differ, so the comparison below also shows that nothing of the redirect's
    // body is put in front of the final one.
    server.Answer("/image", LoopbackReply{200, "OK", {}, "the bytes"});
    const net::SynchronousResult result = SendFromWorker(server.Url("/moved"));
    ASSERT_TRUE(result.response.has_value());
    EXPECT_FALSE(result.error.has_value());
    EXPECT_EQ(result.response->statusCode, 200);
    EXPECT_EQ(std::string(result.data.begin(), result.data.end()), "the bytes");
}

TEST(SynchronousRequestTests, AFailedTransferBringsItsErrorAndNoData)
{
    const net::SynchronousResult result = SendFromWorker(LoopbackHttpServer::ClosedPortUrl("/image"));
    ASSERT_TRUE(result.error.has_value());
    EXPECT_EQ(result.error->code, net::kUrlErrorCannotConnectToHost);
    EXPECT_TRUE(result.data.empty());
}

// A worker that waits on a transfer can be let go from another thread: the
// wait ends with a cancellation whatever the server does, and a cancellation
// holds for every later send with it.
TEST(SynchronousRequestTests, ACancelledWaitEndsAtOnceWithoutTheServersAnswer)
{
    LoopbackHttpServer server;
    server.Answer("/held", LoopbackReply{200, "OK", {}, "never seen"});
    // Set before the worker starts, so that no reply can win a race against the cancellation.
    server.SetSilent(true);
    net::SynchronousCancellation cancellation;
    // The lambda borrows server and cancellation. waiting is declared after both, so its
    // destructor, which blocks until an async task has ended, runs before theirs.
    auto waiting = std::async(std::launch::async,
                              [&]
                              {
                                  net::Request request;
                                  request.url = server.Url("/held");
                                  return net::SendSynchronousRequest(std::move(request), &cancellation);
                              });
    // A recorded request proves that the worker is past its start; a cancellation made earlier
    // would only repeat the case of the second send below.
    while (server.Requests().empty())
        std::this_thread::yield();
    cancellation.Cancel();
    // Braced initialisers are evaluated left to right: the interrupted send is collected first,
    // then a second one starts on this thread with a cancellation that has already been made.
    for (net::SynchronousResult result : {waiting.get(), [&]
                                          {
                                              net::Request request;
                                              request.url = server.Url("/held");
                                              return net::SendSynchronousRequest(std::move(request),
                                                                                 &cancellation);
                                          }()})
    {
        ASSERT_TRUE(result.error.has_value());
        EXPECT_EQ(result.error->code, net::kUrlErrorCancelled);
        EXPECT_FALSE(result.response.has_value());
        EXPECT_TRUE(result.data.empty());
    }
    // Still one request, because the second send ended before it reached the server.
    EXPECT_EQ(server.Requests().size(), 1u);
}
} // namespace

// A body past the caller's bound fails the transfer whether the server
// announces its length or not, and one at the bound passes whole.
TEST(SynchronousRequestTests, ABodyPastTheBoundFailsWhetherItsLengthIsAnnouncedOrNot)
{
    // 1u << 20 is 1048576 bytes. The cases send exactly that, one byte more, and 64 times as much,
    // 67108864 bytes.
    constexpr size_t kBound = 1u << 20;
    struct Case
    {
        const char* path;
        size_t bytes;
        bool announced;
        bool passes;
    };
    const Case cases[] = {
        {"/at-bound", kBound, true, true},
        {"/past-announced", kBound + 1, true, false},
        {"/past-unannounced", 64 * kBound, false, false},
    };
    LoopbackHttpServer server;
    for (const Case& c : cases)
    {
        LoopbackReply reply;
        reply.generatedBytes = c.bytes;
        // Without an announced length the excess can be found only by counting the bytes as they
        // arrive.
        reply.sendContentLength = c.announced;
        server.Answer(c.path, reply);
    }
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.path);
        const net::SynchronousResult result = SendFromWorker(server.Url(c.path), kBound);
        if (c.passes)
        {
            EXPECT_FALSE(result.error.has_value());
            EXPECT_EQ(result.data.size(), c.bytes);
            continue;
        }
        ASSERT_TRUE(result.error.has_value());
        EXPECT_EQ(result.error->code, net::kUrlErrorDataLengthExceedsMaximum);
        // The part received before the bound was passed is not handed over either.
        EXPECT_TRUE(result.data.empty());
    }
}
