/*
 * Checks how web requests are numbered, addressed, queued and completed, with no server involved.
 * The fixture loads a configuration that holds a server address, adds the queue component and
 * empties the captured log, so each test counts its own messages. Tests then work through the
 * queue's static functions: they complete a request by hand in place of a transfer, and a
 * recording callback copies the outcome into a local struct for the checks.
 */
#include "game/data/WebRequestQueue.h"
#include "tests/game/data/Frames/GameFrameFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
using brisol::Ref;
using Game::WebRequest;
using Game::WebRequestQueue;

class WebRequestQueueTest : public GameFrameTest
{
protected:
    void SetUp() override
    {
        GameFrameTest::SetUp();
        Game::GameConfig::Sources sources;
        sources.baseText = "server.address = https://api.example.test/v1/\n";
        sources.jsonAssetText = "{}";
        // The address is loaded before the component is added, because a queue that finds none
        // logs an error.
        Game::GameConfig::LoadFrom(sources);
        m_Queue = Make("Queue");
        m_Queue->AddComponent<WebRequestQueue>();
        m_Log.Take();
    }

    Ref<OrvexEngine::GameObject> m_Queue;
};

// A second queue replaces the first with a warning; a queue that finds no
// server address says so as an error, since no request can reach a server.
TEST_F(WebRequestQueueTest, ASecondQueueWarnsAndAQueueWithoutAServerAddressErrs)
{
    Make("Second")->AddComponent<WebRequestQueue>();
    const auto entries = m_Log.Take();
    const auto count = [&](LogType type)
    { return std::count_if(entries.begin(), entries.end(), [&](const auto& entry) { return entry.type == type; }); };
    EXPECT_EQ(count(kLogTypeWarning), 1);
    EXPECT_EQ(count(kLogTypeError), 0);

    Game::GameConfig::Sources sources;
    sources.baseText = "";
    sources.jsonAssetText = "{}";
    Game::GameConfig::LoadFrom(sources);
    OrvexEngine::Object::DestroyImmediate(Ref<OrvexEngine::Object>(m_Queue.Get()));
    // Drops whatever the reload and the destruction logged, so the one error counted below belongs
    // to the queue added next.
    m_Log.Take();
    Make("Unconfigured")->AddComponent<WebRequestQueue>();
    EXPECT_EQ(WebRequestQueue::BaseAddress(), "");
    EXPECT_EQ(MessagesOfType(kLogTypeError).size(), 1u);
}

struct Reply
{
    int calls = 0;
    bool succeeded = false;
    Ref<brisol::Object> parsed;
};

// The lambda keeps a reference to the reply, so the reply must outlive the request that carries
// the callback. Calls are counted rather than flagged, which lets a test tell one call from two.
Game::WebRequestCallback Recorder(Reply& reply)
{
    return [&reply](const Ref<brisol::Object>&, bool succeeded, const Ref<brisol::Object>& parsed)
    {
        ++reply.calls;
        reply.succeeded = succeeded;
        reply.parsed = parsed;
    };
}

TEST_F(WebRequestQueueTest, SendTransfersNothingAndCallsNoCallback)
{
    Reply reply;
    WebRequestQueue::Send(brisol::New<WebRequest>(Text("login"), Recorder(reply)));
    Frame(0.1);
    EXPECT_EQ(reply.calls, 0);
    EXPECT_FALSE(WebRequestQueue::IsBusy());
    EXPECT_TRUE(WebRequestQueue::Pending().empty());
}

TEST_F(WebRequestQueueTest, RequestsNumberConsecutivelyWhateverTheirConstructor)
{
    Ref<WebRequest> first = brisol::New<WebRequest>(Text("a"));
    Ref<WebRequest> second =
        brisol::New<WebRequest>(Text("https://other.test/x"), true, Game::WebRequestCallback());
    Ref<WebRequest> third = brisol::New<WebRequest>(Text("c"), Ref<brisol::Object>(Text("form")));
    // Numbers are compared with the first request's own, since earlier tests may already have
    // advanced the counter.
    EXPECT_EQ(second->Sequence, first->Sequence + 1);
    EXPECT_EQ(third->Sequence, first->Sequence + 2);
    // A relative path is appended to the base address, while a full address is used as it stands.
    EXPECT_EQ(WebRequestQueue::AddressOf(*first), "https://api.example.test/v1/a");
    EXPECT_EQ(WebRequestQueue::AddressOf(*second), "https://other.test/x");
}

TEST_F(WebRequestQueueTest, AFinishedTransferHandsItsParsedReplyOrAFailureToTheCallback)
{
    struct Case
    {
        std::optional<std::string> error;
        std::optional<std::string> text;
        bool succeeded;
        size_t warnings;
    };
    const Case cases[] = {
        {std::nullopt, "{\"ok\":true}", true, 0},
        {std::nullopt, std::string("{\"ok\":\"a\0b\"}", 12), true, 0}, // a NUL byte is text, not the end
        {std::nullopt, "not json", false, 1},
        {std::nullopt, "\"\\u12", false, 1},
        {"timed out", std::nullopt, false, 1},
    };
    for (const Case& item : cases)
    {
        Reply reply;
        Ref<WebRequest> request = brisol::New<WebRequest>(Text("state"), Recorder(reply));
        EXPECT_TRUE(WebRequestQueue::Complete(request, nullptr, item.error, item.text).IsNull());
        EXPECT_EQ(reply.calls, 1);
        EXPECT_EQ(reply.succeeded, item.succeeded);
        EXPECT_EQ(reply.parsed.IsNull(), !item.succeeded);
        EXPECT_EQ(MessagesOfType(kLogTypeWarning).size(), item.warnings);
    }
    Ref<WebRequest> waiting = brisol::New<WebRequest>(Text("next"));
    // Complete returns the request that waits next. In the loop above nothing was waiting, so it
    // returned null.
    WebRequestQueue::Pending().push_back(waiting);
    EXPECT_EQ(
        WebRequestQueue::Complete(brisol::New<WebRequest>(Text("done")), nullptr, std::nullopt, "{}").Get(),
        waiting.Get());
}
} // namespace
