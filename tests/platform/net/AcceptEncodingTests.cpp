/*
 * Loads compressed replies from a loopback server and checks how a caller's Accept-Encoding field
 * decides what the delegate gets. With the field set, the body arrives decoded; without it, the
 * compressed bytes come through unchanged. The server's recorded requests show what was really
 * sent. The loads go through LoopConnection, so the test thread has to turn the main run loop
 * itself until the delegate reports an end.
 */
#include "platform/foundation/RunLoop.h"
#include "platform/net/Connection.h"
#include "platform/net/LoopConnection.h"
#include "tests/support/LoopbackHttpServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Gathers the pieces of a body and notes how the load ended. There is no lock, so its calls have
// to arrive on the thread that runs Load.
class BodyDelegate : public net::LoopConnectionDelegate
{
public:
    std::string body;
    bool ended = false;
    bool failed = false;

    void DidReceiveResponse(net::LoopConnection&, const net::Response&) override {}
    void DidReceiveData(net::LoopConnection&, const uint8_t* bytes, size_t length) override
    {
        body.append(reinterpret_cast<const char*>(bytes), length);
    }
    void DidFailWithError(net::LoopConnection&, const net::Error&) override { ended = failed = true; }
    void DidFinishLoading(net::LoopConnection&) override { ended = true; }
};

std::shared_ptr<BodyDelegate> Load(const net::Request& request)
{
    auto delegate = std::make_shared<BodyDelegate>();
    net::LoopConnection::Start(request, delegate);
    // Waiting alone would not do, as the main run loop needs its turns too. The turn limit keeps a
    // load that never ends from hanging the test; the delegate then comes back with ended still
    // false, which the callers assert on.
    for (int turn = 0; turn < 10000 && !delegate->ended; ++turn)
    {
        net::Connection::WaitUntilNoneRunning(std::chrono::milliseconds(10));
        foundation::RunLoop::Main().RunTurn();
    }
    return delegate;
}
} // namespace

TEST(AcceptEncodingTests, AHandSetFieldIsSentAndTheCompressedBodyArrivesDecoded)
{
    const std::string text(20000, 'z');
    LoopbackHttpServer server;
    server.Answer("/gzip", LoopbackCompressedReply(text, "gzip"));
    server.Answer("/deflate", LoopbackCompressedReply(text, "deflate"));
    for (const char* path : {"/gzip", "/deflate"})
    {
        net::Request request;
        request.url = server.Url(path);
        // The name is set in lower case and looked up below as Accept-Encoding, so the spelling
        // must not matter on the way.
        request.headers.Set("accept-encoding", "gzip, deflate");
        const std::shared_ptr<BodyDelegate> answer = Load(request);
        ASSERT_TRUE(answer->ended) << path;
        EXPECT_FALSE(answer->failed) << path;
        EXPECT_EQ(answer->body, text) << path;
    }
    for (const LoopbackRequest& request : server.Requests())
    {
        ASSERT_NE(request.Header("Accept-Encoding"), nullptr);
        EXPECT_EQ(*request.Header("Accept-Encoding"), "gzip, deflate");
    }
}

TEST(AcceptEncodingTests, AHandSetFieldIsSentOnceWhereItWasSet)
{
    LoopbackHttpServer server;
    server.Answer("/gzip", LoopbackCompressedReply("text", "gzip"));
    net::Request request;
    request.url = server.Url("/gzip");
    request.headers.Set("X-Before", "1");
    request.headers.Set("Accept-Encoding", "gzip");
    request.headers.Set("X-After", "2");
    const std::shared_ptr<BodyDelegate> answer = Load(request);
    ASSERT_TRUE(answer->ended);
    EXPECT_EQ(answer->body, "text");
    ASSERT_EQ(server.Requests().size(), 1u);
    // Fields the test did not set are skipped, and the rest keep the order in which the server
    // lists them. Comparing the whole list catches a doubled field as well as one moved to another
    // place.
    std::vector<std::string> named;
    for (const auto& [name, value] : server.Requests()[0].headers)
    {
        if (name == "X-Before" || name == "Accept-Encoding" || name == "X-After")
            named.push_back(name + ": " + value);
    }
    EXPECT_EQ(named, (std::vector<std::string>{"X-Before: 1", "Accept-Encoding: gzip", "X-After: 2"}));
}

TEST(AcceptEncodingTests, WithoutTheFieldNothingIsAskedForAndBodiesPassAsTheyCame)
{
    LoopbackHttpServer server;
    server.Answer("/gzip", LoopbackCompressedReply("plain", "gzip"));
    net::Request request;
    request.url = server.Url("/gzip");
    const std::shared_ptr<BodyDelegate> answer = Load(request);
    ASSERT_TRUE(answer->ended);
    // The reply is built a second time for comparison, which relies on the same text compressing
    // to the same bytes.
    EXPECT_EQ(answer->body, LoopbackCompressedReply("plain", "gzip").body);
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(server.Requests()[0].Header("Accept-Encoding"), nullptr);
}
