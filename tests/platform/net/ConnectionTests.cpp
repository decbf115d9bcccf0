/*
 * Runs net::Connection against loopback servers and compares the delegate calls it makes, as lines
 * of text, with the expected sequence. A test starts a connection with a delegate, waits for its
 * end or for no connection to be running, and then reads what the delegate and the server
 * recorded. Delegate calls come from a transfer thread, so the recorded state is guarded by a lock
 * and the end is signalled through a promise. That promise can be fulfilled once, which is why
 * tests with several cases make a new delegate for each.
 */
#include "platform/net/Connection.h"
#include "platform/net/UrlLoadingTexts.h"
#include "tests/support/LoopbackHttpServer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <future>
#include <thread>

namespace
{
using namespace std::chrono_literals;
using testing::ElementsAre;

// 8 MiB, large enough that a cancel at the first piece is expected to leave the body incomplete.
constexpr size_t kBigBodySize = 8 << 20;

// Records every delegate call as a line of text; answers redirects and
// challenges as the test sets it up, and can cancel from inside a call.
class RecordingDelegate : public net::ConnectionDelegate
{
public:
    bool followRedirects = true;
    std::optional<net::Credential> credential;
    std::string cancelInside; // the name of the call that cancels

    bool WillSendRequest(net::Connection& connection, const net::Request& proposed,
                         const net::Response& redirect) override
    {
        Record("redirect " + std::to_string(redirect.statusCode) + " " + proposed.method, connection);
        return followRedirects;
    }
    std::optional<net::Credential> CredentialForChallenge(net::Connection& connection,
                                                          const net::Response&) override
    {
        Record("challenge", connection);
        return credential;
    }
    void DidReceiveResponse(net::Connection& connection, const net::Response& response) override
    {
        Record("response " + std::to_string(response.statusCode), connection);
    }
    // Pieces are gathered but not recorded as events: how many there are depends on the transfer,
    // and exact event lists could not be compared otherwise.
    void DidReceiveData(net::Connection& connection, const uint8_t* bytes, size_t length) override
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        m_Body.append(reinterpret_cast<const char*>(bytes), length);
        // Cancel is called with m_Lock held, here and in Record. The mutex is not recursive, so a
        // Cancel that called back into a recording method on this thread would deadlock.
        if (cancelInside == "data")
            connection.Cancel();
    }
    void DidSendBodyData(net::Connection&, int64_t written, int64_t expected) override
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        m_LastProgress = {written, expected};
    }
    void DidFailWithError(net::Connection& connection, const net::Error& error) override
    {
        Record("error " + std::to_string(error.code) + " " + error.description, connection);
        // The event is recorded before the promise is fulfilled, so a test that returns from
        // WaitForEnd finds the last event in place. A second end call would make set_value throw.
        m_Ended.set_value();
    }
    void DidFinishLoading(net::Connection& connection) override
    {
        Record("finish", connection);
        m_Ended.set_value();
    }

    // Waiting does not consume the future, so this can be called again; false means ten seconds
    // passed without an end.
    bool WaitForEnd() { return m_EndedFuture.wait_for(10s) == std::future_status::ready; }
    std::vector<std::string> Events()
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        return m_Events;
    }
    std::string Body()
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        return m_Body;
    }
    std::pair<int64_t, int64_t> LastProgress()
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        return m_LastProgress;
    }

private:
    void Record(const std::string& event, net::Connection& connection)
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        m_Events.push_back(event);
        // Matching by prefix lets "response" stand for "response 200". An empty prefix matches any
        // string, so the second test is what keeps a delegate without cancelInside from
        // cancelling.
        if (event.starts_with(cancelInside) && !cancelInside.empty())
            connection.Cancel();
    }

    std::mutex m_Lock;
    std::vector<std::string> m_Events;
    std::string m_Body;
    std::pair<int64_t, int64_t> m_LastProgress{0, 0};
    std::promise<void> m_Ended;
    // Declared after m_Ended because members are initialised in order of declaration and the
    // future is taken from the promise.
    std::future<void> m_EndedFuture = m_Ended.get_future();
};

LoopbackReply Reply(int status, std::string body,
                    std::vector<std::pair<std::string, std::string>> headers = {})
{
    LoopbackReply reply;
    reply.status = status;
    reply.body = std::move(body);
    reply.headers = std::move(headers);
    return reply;
}

// A server whose "/moved" answers `status` towards "/target", "/loop" redirects
// to itself, "/secret" wants "Basic dTpw" (u:p), "/big" is long and "/slow"
// answers late; anything else echoes the method and the body.
LoopbackReply Route(const LoopbackRequest& request, int redirectStatus)
{
    if (request.target == "/moved")
        return Reply(redirectStatus, "moved body", {{"Location", "/target"}});
    // Sends the client from http to a file URL, which FailuresCarryUrlLoadingCodes expects to be
    // refused.
    if (request.target == "/tofile")
        return Reply(302, "", {{"Location", "file:///etc/passwd"}});
    if (request.target == "/loop")
        return Reply(302, "", {{"Location", "/loop"}});
    if (request.target == "/secret")
    {
        const std::string* authorization = request.Header("Authorization");
        if (authorization != nullptr && *authorization == "Basic dTpw")
            return Reply(200, "secret body");
        // Reached with no Authorization field as well as with a wrong one.
        return Reply(401, "denied", {{"WWW-Authenticate", "Basic realm=\"test\""}});
    }
    if (request.target == "/big")
    {
        LoopbackReply reply;
        reply.generatedBytes = kBigBodySize;
        return reply;
    }
    if (request.target == "/slow")
    {
        LoopbackReply reply = Reply(200, "late");
        // Longer than the limits of the cancel test, so that test cannot pass by simply waiting
        // for the reply.
        reply.delay = 3s;
        return reply;
    }
    // A GET without a body therefore answers "GET " with the space left at the end, which the
    // redirect cases compare exactly.
    return Reply(200, request.method + " " + request.body);
}

class ConnectionTest : public testing::Test
{
protected:
    // Waits until no connection is running before the fixture goes away, since a late request
    // would still reach the server's handler, which uses this object.
    void TearDown() override { EXPECT_TRUE(net::Connection::WaitUntilNoneRunning(5s)); }

    std::shared_ptr<net::Connection> Start(const std::string& path, const std::string& method = "GET",
                                           const std::string& body = "")
    {
        net::Request request;
        request.url = server.Url(path);
        request.method = method;
        request.body.assign(body.begin(), body.end());
        return net::Connection::Start(std::move(request), delegate);
    }

    // Declared before the server, whose handler reads it, so it is created first and destroyed
    // last. Tests change it only before they start a request.
    int redirectStatus = 302;
    LoopbackHttpServer server{[this](const LoopbackRequest& request)
                              { return Route(request, redirectStatus); }};
    std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>();
};

TEST_F(ConnectionTest, RedirectsAreOfferedToTheDelegateAndADeclinedOneIsTheFinalResponse)
{
    delegate->followRedirects = false;
    Start("/moved");
    ASSERT_TRUE(delegate->WaitForEnd());
    // The redirect's own status and body are delivered as if it were an ordinary reply, and the
    // connection ends with finish, not with an error.
    EXPECT_THAT(delegate->Events(), ElementsAre("redirect 302 GET", "response 302", "finish"));
    EXPECT_EQ("moved body", delegate->Body());
}

TEST_F(ConnectionTest, AFollowedRedirectChangesTheMethodAsItsStatusSays)
{
    const struct
    {
        int status;
        const char* method;
        const char* seenAtTarget;
    } cases[] = {
        {302, "POST", "GET "},       {301, "POST", "GET "},         {303, "PUT", "GET "},
        {303, "HEAD", ""},           {307, "POST", "POST payload"}, {308, "PUT", "PUT payload"},
        {302, "PUT", "PUT payload"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.status) + " " + c.method);
        redirectStatus = c.status;
        delegate = std::make_shared<RecordingDelegate>();
        Start("/moved", c.method, "payload");
        ASSERT_TRUE(delegate->WaitForEnd());
        // Event 0 is the redirect itself, so the target's response is event 1.
        EXPECT_EQ("response 200", delegate->Events().at(1));
        EXPECT_EQ(c.seenAtTarget, delegate->Body());
    }
}

TEST_F(ConnectionTest, EndlessRedirectsFailAfterSixteenAreFollowed)
{
    Start("/loop");
    ASSERT_TRUE(delegate->WaitForEnd());
    // The first request plus sixteen followed redirects make seventeen; the seventeenth answer is
    // again a redirect and ends the connection.
    EXPECT_EQ(17u, server.Requests().size());
    EXPECT_EQ("error -1007 too many HTTP redirects", delegate->Events().back());
}

TEST_F(ConnectionTest, AChallengeIsAnsweredWithTheDelegatesCredentialOrFailsTheConnection)
{
    delegate->credential = net::Credential{"u", "p"};
    Start("/secret");
    ASSERT_TRUE(delegate->WaitForEnd());
    // The 401 that led to the challenge is not reported as a response, and its "denied" body does
    // not reach the delegate.
    EXPECT_THAT(delegate->Events(), ElementsAre("challenge", "response 200", "finish"));
    EXPECT_EQ("secret body", delegate->Body());

    // A new delegate has no credential to give, so the challenge returns nothing and the
    // connection fails.
    delegate = std::make_shared<RecordingDelegate>();
    Start("/secret");
    ASSERT_TRUE(delegate->WaitForEnd());
    EXPECT_THAT(delegate->Events(),
                ElementsAre("challenge", "error -1012 The server asked for credentials that "
                                         "could not be given."));
    EXPECT_EQ("", delegate->Body());
}

// Credential fields a caller set were meant for the URL's own server: a
// redirect to another one leaves them behind, one within the server keeps them.
TEST_F(ConnectionTest, CredentialFieldsGoOnlyWhereTheRequestWasAddressed)
{
    LoopbackHttpServer other{[](const LoopbackRequest&) { return Reply(200, "elsewhere"); }};
    LoopbackHttpServer origin{[&](const LoopbackRequest& request)
                              {
                                  if (request.target == "/away")
                                      return Reply(302, "", {{"Location", other.Url("/landed")}});
                                  if (request.target == "/near")
                                      return Reply(302, "", {{"Location", "/landed"}});
                                  return Reply(200, "here");
                              }};
    for (const char* path : {"/away", "/near"})
    {
        SCOPED_TRACE(path);
        delegate = std::make_shared<RecordingDelegate>();
        net::Request request;
        request.url = origin.Url(path);
        request.method = "GET";
        request.headers.Set("Authorization", "Bearer s3cret");
        request.headers.Set("Cookie", "session=s3cret");
        request.headers.Set("X-Trace", "kept");
        net::Connection::Start(std::move(request), delegate);
        ASSERT_TRUE(delegate->WaitForEnd());
        const bool away = std::string(path) == "/away";
        // The redirected request is the last one recorded by whichever server it ended at.
        const std::vector<LoopbackRequest> landed = (away ? other : origin).Requests();
        ASSERT_FALSE(landed.empty());
        const LoopbackRequest& last = landed.back();
        EXPECT_EQ("/landed", last.target);
        // The two sides must agree: after "/away" the field is gone, after "/near" it is still
        // there. X-Trace arrives in both cases, so it is not the headers as a whole that are
        // dropped.
        EXPECT_EQ(away, last.Header("Authorization") == nullptr);
        EXPECT_EQ(away, last.Header("Cookie") == nullptr);
        ASSERT_NE(nullptr, last.Header("X-Trace"));
        EXPECT_EQ("kept", *last.Header("X-Trace"));
    }
}

TEST_F(ConnectionTest, CancellingInsideACallEndsTheConnectionWithoutAnotherCall)
{
    const struct
    {
        const char* call;
        const char* path;
        std::vector<std::string> events;
    } cases[] = {
        {"response", "/", {"response 200"}},
        {"data", "/big", {"response 200"}},
        {"redirect", "/moved", {"redirect 302 GET"}},
        {"challenge", "/secret", {"challenge"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.call);
        delegate = std::make_shared<RecordingDelegate>();
        delegate->cancelInside = c.call;
        // With a credential at hand, a challenge whose cancel was ignored would go on to "response
        // 200" and show up in the events.
        delegate->credential = net::Credential{"u", "p"};
        Start(c.path);
        // A cancelled connection makes no end call, so WaitForEnd would only time out; the test
        // waits for the worker instead.
        ASSERT_TRUE(net::Connection::WaitUntilNoneRunning(5s));
        EXPECT_EQ(c.events, delegate->Events());
        EXPECT_LT(delegate->Body().size(), kBigBodySize);
    }
}

TEST_F(ConnectionTest, CancelWhileTheServerIsSlowEndsTheWorkerAtOnceAndSilently)
{
    const auto connection = Start("/slow");
    // Gives the request time to get under way, so that the cancel meets a connection waiting for
    // its reply.
    std::this_thread::sleep_for(100ms);
    const auto before = std::chrono::steady_clock::now();
    connection->Cancel();
    EXPECT_TRUE(net::Connection::WaitUntilNoneRunning(2s));
    // The reply is due 3 s after the request, so ending within 1 s means the cancel itself broke
    // off the wait.
    EXPECT_LT(std::chrono::steady_clock::now() - before, 1s);
    EXPECT_TRUE(delegate->Events().empty());
}

TEST_F(ConnectionTest, FailuresCarryUrlLoadingCodes)
{
    // The server is destroyed when the lambda returns, which leaves a port number that was just in
    // use and has no listener any more. The number is what follows the fixed prefix of its URL.
    const int closedPort = []
    {
        LoopbackHttpServer gone([](const LoopbackRequest&) { return LoopbackReply{}; });
        return std::stoi(gone.Url("").substr(std::string("http://127.0.0.1:").size()));
    }();
    const struct
    {
        std::string url;
        std::string method;
        int code;
    } cases[] = {
        {"http://127.0.0.1:" + std::to_string(closedPort) + "/", "GET", net::kUrlErrorCannotConnectToHost},
        {"ftp://127.0.0.1/file", "GET", net::kUrlErrorUnsupportedURL},
        {"file:///etc/passwd", "GET", net::kUrlErrorUnsupportedURL},
        {server.Url("/"), "GET /other HTTP/1.1\r\nX:", net::kUrlErrorBadURL},
        {server.Url("/tofile"), "GET", net::kUrlErrorUnsupportedURL},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.url + " " + c.method);
        delegate = std::make_shared<RecordingDelegate>();
        net::Request request;
        request.url = c.url;
        request.method = c.method;
        net::Connection::Start(request, delegate);
        ASSERT_TRUE(delegate->WaitForEnd());
        // Only the last event is compared, because the redirect to a file URL may be offered to
        // the delegate before the error.
        EXPECT_EQ("error " + std::to_string(c.code) + " " + net::LocalizedDescriptionForUrlError(c.code),
                  delegate->Events().back());
    }
    // Of the five cases just the redirect reached the server. The method with a line break in it
    // was refused before anything was sent.
    ASSERT_EQ(1u, server.Requests().size());
    EXPECT_EQ("/tofile", server.Requests()[0].target);
}

TEST_F(ConnectionTest, HeaderFieldsThatWouldSplitTheHeaderAreLeftOut)
{
    net::Request request;
    request.url = server.Url("/");
    request.headers.Set("X-Good", "yes");
    // A line break in the value would begin a new field on the wire, and the colon in the next
    // name would make it read as a field X-Bad2. Such fields are dropped whole and not cleaned up,
    // while the connection goes on with the others.
    request.headers.Set("X-Bad", "a\r\nX-Injected: 1");
    request.headers.Set("X-Bad2:Injected", "b");
    net::Connection::Start(request, delegate);
    ASSERT_TRUE(delegate->WaitForEnd());
    const LoopbackRequest seen = server.Requests().at(0);
    EXPECT_NE(nullptr, seen.Header("X-Good"));
    EXPECT_EQ(nullptr, seen.Header("X-Injected"));
    EXPECT_EQ(nullptr, seen.Header("X-Bad"));
    EXPECT_EQ(nullptr, seen.Header("X-Bad2"));
}

TEST_F(ConnectionTest, UploadProgressReachesTheBodySize)
{
    const std::string body(300000, 'b');
    Start("/", "POST", body);
    ASSERT_TRUE(delegate->WaitForEnd());
    // Progress calls overwrite each other, so this is the last one; it must report the full body
    // as both written and expected.
    EXPECT_EQ((std::pair<int64_t, int64_t>(300000, 300000)), delegate->LastProgress());
    EXPECT_EQ("POST " + body, delegate->Body());
}
// A delegate call may itself start a connection or cancel another one: the
// transfer thread that runs the call serves both.
class ChainingDelegate : public RecordingDelegate
{
public:
    std::string startInside; // the call that starts `next`
    std::function<void()> next;

    void DidReceiveResponse(net::Connection& connection, const net::Response& response) override
    {
        RecordingDelegate::DidReceiveResponse(connection, response);
        RunIf("response");
    }
    void DidFailWithError(net::Connection& connection, const net::Error& error) override
    {
        // Here and in DidFinishLoading next runs before the base class fulfils the promise. Once
        // WaitForEnd returns, next has therefore been run, and the test's locals that it captures
        // by reference were still alive.
        RunIf("error");
        RecordingDelegate::DidFailWithError(connection, error);
    }
    void DidFinishLoading(net::Connection& connection) override
    {
        RunIf("finish");
        RecordingDelegate::DidFinishLoading(connection);
    }

private:
    void RunIf(const char* call)
    {
        if (startInside == call && next)
            std::exchange(next, nullptr)();
    }
};

TEST_F(ConnectionTest, ADelegateCallStartsAConnectionOrCancelsAnotherOneInFlight)
{
    for (const char* call : {"response", "finish", "error"})
    {
        SCOPED_TRACE(call);
        auto first = std::make_shared<ChainingDelegate>();
        auto second = std::make_shared<RecordingDelegate>();
        auto slow = std::make_shared<RecordingDelegate>();
        net::Request slowRequest;
        slowRequest.url = server.Url("/slow");
        const auto inFlight = net::Connection::Start(slowRequest, slow);
        first->startInside = call;
        first->next = [&]
        {
            // Runs on the transfer thread in the middle of a call for the first connection, while
            // the slow one is still waiting for its reply.
            inFlight->Cancel();
            net::Request request;
            request.url = server.Url("/");
            request.method = "POST";
            request.body = {'x'};
            net::Connection::Start(std::move(request), second);
        };
        net::Request request;
        // The unsupported scheme is the way to get an error call; the other two cases use an
        // ordinary reply.
        request.url = std::string(call) == "error" ? "ftp://127.0.0.1/file" : server.Url("/");
        net::Connection::Start(std::move(request), first);
        ASSERT_TRUE(first->WaitForEnd());
        ASSERT_TRUE(second->WaitForEnd());
        EXPECT_THAT(second->Events(), ElementsAre("response 200", "finish"));
        EXPECT_EQ("POST x", second->Body());
        // With no connection running, no late call can reach the slow delegate, so its empty event
        // list is final.
        ASSERT_TRUE(net::Connection::WaitUntilNoneRunning(5s));
        EXPECT_TRUE(slow->Events().empty());
    }
}

// Threads start connections and cancel every other one while the transfer
// thread serves them: each one left ends once, a cancelled one never.
TEST_F(ConnectionTest, ConnectionsStartedAndCancelledFromManyThreadsEachEndAtMostOnce)
{
    constexpr int kThreads = 8;
    constexpr int kPerThread = 12;
    // Each thread writes only to the element with its own index, and the lists are read after the
    // joins, so they need no lock.
    std::vector<std::shared_ptr<RecordingDelegate>> kept[kThreads];
    std::vector<std::shared_ptr<RecordingDelegate>> cancelled[kThreads];
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
    {
        threads.emplace_back(
            [&, t]
            {
                for (int i = 0; i < kPerThread; ++i)
                {
                    auto recorder = std::make_shared<RecordingDelegate>();
                    net::Request request;
                    // Every third request is long and every second one is cancelled, so both
                    // groups are mixed: per thread, 0 and 6 are long ones that are kept, 3 and 9
                    // long ones that are cancelled. In all 96 connections are started and 48 of
                    // them kept.
                    request.url = server.Url(i % 3 == 0 ? "/big" : "/");
                    const auto connection = net::Connection::Start(std::move(request), recorder);
                    if (i % 2 == 1)
                    {
                        connection->Cancel();
                        cancelled[t].push_back(recorder);
                    }
                    else
                    {
                        kept[t].push_back(recorder);
                    }
                }
            });
    }
    for (std::thread& thread : threads)
        thread.join();
    for (int t = 0; t < kThreads; ++t)
    {
        for (const auto& recorder : kept[t])
        {
            ASSERT_TRUE(recorder->WaitForEnd());
            EXPECT_EQ("finish", recorder->Events().back());
        }
    }
    // Must come before the cancelled recorders are read, as a connection still running could add
    // an event after the check.
    ASSERT_TRUE(net::Connection::WaitUntilNoneRunning(10s));
    for (int t = 0; t < kThreads; ++t)
    {
        for (const auto& recorder : cancelled[t])
        {
            const std::vector<std::string> events = recorder->Events();
            EXPECT_TRUE(std::find(events.begin(), events.end(), "finish") == events.end());
        }
    }
}
} // namespace
