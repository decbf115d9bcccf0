#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"
#include "platform/net/Connection.h"
#include "platform/net/LoopConnection.h"
#include "platform/net/RequestRefusal.h"
#include "platform/net/SharedCookies.h"
#include "platform/net/UrlLoadingTexts.h"
#include "tests/support/LoopbackHttpServer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

namespace
{
using namespace std::chrono_literals;
using foundation::RunLoop;
using testing::ElementsAre;

// Records each call with whether it came on the test's (the main) thread.
class RecordingLoopDelegate : public net::LoopConnectionDelegate
{
public:
    std::vector<std::string> calls;
    std::string body;
    bool offLoop = false;
    bool ended = false;
    std::function<void(net::LoopConnection&)> onResponse;

    void DidReceiveResponse(net::LoopConnection& connection, const net::Response& response) override
    {
        Note("response " + std::to_string(response.statusCode));
        if (onResponse)
            onResponse(connection);
    }
    void DidReceiveData(net::LoopConnection&, const uint8_t* bytes, size_t length) override
    {
        Note("data");
        body.append(reinterpret_cast<const char*>(bytes), length);
    }
    void DidFailWithError(net::LoopConnection&, const net::Error& error) override
    {
        Note("error " + std::to_string(error.code));
        ended = true;
    }
    void DidFinishLoading(net::LoopConnection&) override
    {
        Note("finish");
        ended = true;
    }

private:
    void Note(std::string call)
    {
        offLoop = offLoop || std::this_thread::get_id() != s_MainThread;
        if (calls.empty() || calls.back() != call)
            calls.push_back(std::move(call));
    }

public:
    static inline std::thread::id s_MainThread = std::this_thread::get_id();
};

class LoopConnectionTest : public ::testing::Test
{
protected:
    LoopConnectionTest() { RecordingLoopDelegate::s_MainThread = std::this_thread::get_id(); }
    ~LoopConnectionTest() override
    {
        EXPECT_TRUE(net::Connection::WaitUntilNoneRunning(10s));
        // What the ended workers posted is run, so nothing outlives the test.
        RunLoop::Main().RunTurn();
        RunLoop::Main().SetStepped(false);
        net::SetRequestRefusal(nullptr);
        net::ClearSharedCookies();
    }

    // Turns the main loop until `done` or ten seconds of real time.
    static bool TurnUntil(const std::function<bool()>& done)
    {
        const auto limit = std::chrono::steady_clock::now() + 10s;
        while (!done() && std::chrono::steady_clock::now() < limit)
            RunLoop::Main().RunTurn();
        return done();
    }

    static net::Request Get(const std::string& url)
    {
        net::Request request;
        request.url = url;
        return request;
    }
};

TEST_F(LoopConnectionTest, CallsArriveOnTheStartingLoopInOrder)
{
    LoopbackHttpServer server;
    server.Answer("/m/ad", LoopbackReply{200, "OK", {{"X-Adtype", "html"}}, "<b>ad</b>"});
    auto delegate = std::make_shared<RecordingLoopDelegate>();
    net::LoopConnection::Start(Get(server.Url("/m/ad?id=1")), delegate);
    ASSERT_TRUE(TurnUntil([&] { return delegate->ended; }));
    EXPECT_THAT(delegate->calls, ElementsAre("response 200", "data", "finish"));
    EXPECT_EQ(delegate->body, "<b>ad</b>");
    EXPECT_FALSE(delegate->offLoop);
}

TEST_F(LoopConnectionTest, NothingArrivesAfterCancelEvenWhatWasAlreadyQueued)
{
    LoopbackHttpServer server;
    server.Answer("/big", LoopbackReply{200, "OK", {}, "", 4 << 20});
    auto delegate = std::make_shared<RecordingLoopDelegate>();
    delegate->onResponse = [](net::LoopConnection& connection) { connection.Cancel(); };
    auto connection = net::LoopConnection::Start(Get(server.Url("/big")), delegate);
    ASSERT_TRUE(TurnUntil([&] { return !delegate->calls.empty(); }));
    ASSERT_TRUE(net::Connection::WaitUntilNoneRunning(10s));
    for (int turn = 0; turn < 10; ++turn)
        RunLoop::Main().RunTurn();
    EXPECT_THAT(delegate->calls, ElementsAre("response 200"));
    EXPECT_TRUE(connection->IsEnded());
    EXPECT_EQ(delegate.use_count(), 1); // the connection let its delegate go
}

// Every transfer shares one thread: many at once, some cancelled as they
// start, each still hears its own calls whole, in order, on the main loop,
// and a cancelled one hears nothing.
TEST_F(LoopConnectionTest, TwoHundredOverlappingRequestsEachHearTheirOwnCallsInOrder)
{
    LoopbackHttpServer server([](const LoopbackRequest& request)
                              { return LoopbackReply{200, "OK", {}, "answer to " + request.target}; });
    std::vector<std::shared_ptr<RecordingLoopDelegate>> delegates;
    for (int index = 0; index < 200; ++index)
    {
        delegates.push_back(std::make_shared<RecordingLoopDelegate>());
        const auto connection =
            net::LoopConnection::Start(Get(server.Url("/r/" + std::to_string(index))), delegates.back());
        if (index % 10 == 9)
            connection->Cancel();
    }
    // A guard against a hang only: the loop ends as soon as all have ended.
    const auto limit = std::chrono::steady_clock::now() + 300s;
    const auto allEnded = [&]
    {
        for (size_t index = 0; index < delegates.size(); ++index)
        {
            if (index % 10 != 9 && !delegates[index]->ended)
                return false;
        }
        return true;
    };
    while (!allEnded() && std::chrono::steady_clock::now() < limit)
        RunLoop::Main().RunTurn();
    ASSERT_TRUE(net::Connection::WaitUntilNoneRunning(300s));
    for (int turn = 0; turn < 10; ++turn)
        RunLoop::Main().RunTurn();
    for (size_t index = 0; index < delegates.size(); ++index)
    {
        const RecordingLoopDelegate& delegate = *delegates[index];
        EXPECT_FALSE(delegate.offLoop) << index;
        if (index % 10 == 9)
        {
            EXPECT_TRUE(delegate.calls.empty()) << index;
            continue;
        }
        EXPECT_THAT(delegate.calls, ElementsAre("response 200", "data", "finish")) << index;
        EXPECT_EQ(delegate.body, "answer to /r/" + std::to_string(index));
    }
}

TEST_F(LoopConnectionTest, ASilentServerTimesOutOnTheClockService)
{
    LoopbackHttpServer server;
    server.SetSilent(true);
    RunLoop::Main().SetStepped(true);
    auto delegate = std::make_shared<RecordingLoopDelegate>();
    net::Request request = Get(server.Url("/m/ad"));
    request.timeoutInterval = 10.0;
    const double start = foundation::GetClockTime();
    double endedAt = 0.0;
    net::LoopConnection::Start(request, delegate);
    while (!delegate->ended && foundation::GetClockTime() - start < 20.0)
    {
        RunLoop::Main().RunTurn();
        endedAt = foundation::GetClockTime();
    }
    EXPECT_THAT(delegate->calls, ElementsAre("error " + std::to_string(net::kUrlErrorTimedOut)));
    EXPECT_NEAR(endedAt - start, 10.0, 2 * RunLoop::kRefreshPeriod);
    server.SetSilent(false);
}

TEST_F(LoopConnectionTest, TheTimeOutBoundsTheWholeRequestThoughABytePassesEveryTwoSeconds)
{
    LoopbackHttpServer server;
    LoopbackReply dripping{200, "OK", {}, ""};
    dripping.fed = true;
    server.Answer("/m/ad", dripping);
    foundation::SetClockVirtual(true);
    auto delegate = std::make_shared<RecordingLoopDelegate>();
    net::Request request = Get(server.Url("/m/ad"));
    request.timeoutInterval = 10.0;
    const double start = foundation::GetClockTime();
    net::LoopConnection::Start(request, delegate);
    ASSERT_TRUE(TurnUntil([&] { return !delegate->calls.empty(); }));
    double endedAt = 0.0;
    while (!delegate->ended && foundation::GetClockTime() - start < 24.0)
    {
        const size_t received = delegate->body.size();
        server.Feed("x");
        ASSERT_TRUE(TurnUntil([&] { return delegate->body.size() > received; }));
        foundation::AdvanceVirtualClock(2.0);
        RunLoop::Main().RunTurn();
        endedAt = foundation::GetClockTime() - start;
    }
    EXPECT_THAT(delegate->calls, ElementsAre("response 200", "data", "error " + std::to_string(net::kUrlErrorTimedOut)));
    EXPECT_NEAR(endedAt, 10.0, 1e-6);
}

TEST_F(LoopConnectionTest, AClosedPortFailsAndARequestWithoutDelegateStillGoesOut)
{
    auto delegate = std::make_shared<RecordingLoopDelegate>();
    net::LoopConnection::Start(Get(LoopbackHttpServer::ClosedPortUrl("/m/open")), delegate);
    ASSERT_TRUE(TurnUntil([&] { return delegate->ended; }));
    EXPECT_THAT(delegate->calls, ElementsAre("error " + std::to_string(net::kUrlErrorCannotConnectToHost)));

    LoopbackHttpServer server;
    net::LoopConnection::Start(Get(server.Url("/m/imp?x=1")), nullptr);
    ASSERT_TRUE(TurnUntil([&] { return server.Requests().size() == 1; }));
    EXPECT_EQ(server.Requests()[0].target, "/m/imp?x=1");
}

// The answers fixed at the start are all a transfer's challenges get: a
// right credential passes, a wrong one is sent as often as allowed and the
// next challenge is refused.
TEST_F(LoopConnectionTest, ChallengesAreAnsweredOnlyWithTheAnswersGivenAtTheStart)
{
    struct Case
    {
        const char* name;
        net::ChallengeAnswers answers;
        std::string outcome;
        size_t requests;
    };
    const std::string refused = "error " + std::to_string(net::kUrlErrorUserCancelledAuthentication);
    const Case cases[] = {
        {"no answers", {}, refused, 1},
        {"the right credential", {{"ana", "secret"}, 1}, "finish", 2},
        {"a wrong credential, three answers", {{"ana", "guess"}, 3}, refused, 4},
    };
    LoopbackHttpServer server;
    for (size_t k = 0; k < std::size(cases); ++k)
    {
        const Case& c = cases[k];
        const std::string path = "/guarded" + std::to_string(k);
        server.AnswerWithDigest(path, {"ana", "secret"}, LoopbackReply{200, "OK", {}, "in"});
        auto delegate = std::make_shared<RecordingLoopDelegate>();
        net::LoopConnection::Start(Get(server.Url(path)), delegate, c.answers);
        ASSERT_TRUE(TurnUntil([&] { return delegate->ended; })) << c.name;
        EXPECT_EQ(delegate->calls.back(), c.outcome) << c.name;
        size_t requests = 0;
        for (const LoopbackRequest& request : server.Requests())
            requests += request.Path() == path ? 1 : 0;
        EXPECT_EQ(requests, c.requests) << c.name;
    }
}

TEST_F(LoopConnectionTest, TheRefusalCheckSeesEveryRequestTheRedirectsToo)
{
    LoopbackHttpServer server;
    server.Answer("/first", LoopbackReply{302, "Found", {{"Location", "/second"}}, ""});
    server.Answer("/second", LoopbackReply{200, "OK", {}, "second"});
    std::vector<std::string> asked;
    std::mutex askedLock;
    net::SetRequestRefusal(
        [&](const net::Request& request) -> std::optional<int>
        {
            std::lock_guard<std::mutex> lock(askedLock);
            asked.push_back(request.url.substr(request.url.rfind('/')));
            return asked.size() == 2 ? std::optional<int>(net::kUrlErrorCannotFindHost) : std::nullopt;
        });
    auto delegate = std::make_shared<RecordingLoopDelegate>();
    net::LoopConnection::Start(Get(server.Url("/first")), delegate);
    ASSERT_TRUE(TurnUntil([&] { return delegate->ended; }));
    EXPECT_THAT(asked, ElementsAre("/first", "/second"));
    EXPECT_THAT(delegate->calls, ElementsAre("error " + std::to_string(net::kUrlErrorCannotFindHost)));
    EXPECT_EQ(server.Requests().size(), 1u);
}

TEST_F(LoopConnectionTest, RequestsThatHandleCookiesShareOneJar)
{
    LoopbackHttpServer server;
    server.Answer("/set", LoopbackReply{200, "OK", {{"Set-Cookie", "visit=42; Path=/"}}, ""});
    for (const char* path : {"/set", "/with", "/without"})
    {
        net::Request request = Get(server.Url(path));
        request.handlesCookies = std::string(path) != "/without";
        auto delegate = std::make_shared<RecordingLoopDelegate>();
        net::LoopConnection::Start(request, delegate);
        ASSERT_TRUE(TurnUntil([&] { return delegate->ended; }));
    }
    const std::vector<LoopbackRequest> requests = server.Requests();
    ASSERT_EQ(requests.size(), 3u);
    ASSERT_NE(requests[1].Header("Cookie"), nullptr);
    EXPECT_EQ(*requests[1].Header("Cookie"), "visit=42");
    EXPECT_EQ(requests[2].Header("Cookie"), nullptr);
    EXPECT_EQ(requests[2].Path(), "/without");
    EXPECT_GE(requests[1].clockTime, requests[0].clockTime);
}
// A delegate the connection alone holds, which cancels inside its calls (as
// one that gives up on an error status does) and then goes on using itself.
class CancellingLoopDelegate : public net::LoopConnectionDelegate
{
public:
    explicit CancellingLoopDelegate(std::shared_ptr<bool> destroyed) : m_Destroyed(std::move(destroyed)) {}
    ~CancellingLoopDelegate() override { *m_Destroyed = true; }

    bool cancelInResponse = true;
    std::shared_ptr<std::vector<std::string>> destroyedInside = std::make_shared<std::vector<std::string>>();

    void DidReceiveResponse(net::LoopConnection& connection, const net::Response&) override
    {
        if (cancelInResponse)
            CancelAndLook(connection, "response");
    }
    void DidReceiveData(net::LoopConnection& connection, const uint8_t*, size_t) override
    {
        CancelAndLook(connection, "data");
    }
    void DidFailWithError(net::LoopConnection&, const net::Error&) override {}
    void DidFinishLoading(net::LoopConnection&) override {}

private:
    void CancelAndLook(net::LoopConnection& connection, const std::string& call)
    {
        const std::shared_ptr<bool> destroyed = m_Destroyed;
        const std::shared_ptr<std::vector<std::string>> seen = destroyedInside;
        connection.Cancel();
        if (*destroyed)
            seen->push_back(call);
    }

    std::shared_ptr<bool> m_Destroyed;
};

TEST_F(LoopConnectionTest, ADelegateThatCancelsInsideItsCallLivesToTheEndOfTheCall)
{
    LoopbackHttpServer server;
    server.Answer("/m/ad", LoopbackReply{200, "OK", {}, "body"});
    for (const bool inResponse : {true, false})
    {
        const auto destroyed = std::make_shared<bool>(false);
        auto delegate = std::make_shared<CancellingLoopDelegate>(destroyed);
        delegate->cancelInResponse = inResponse;
        const auto destroyedInside = delegate->destroyedInside;
        net::LoopConnection::Start(Get(server.Url("/m/ad")), std::move(delegate));
        ASSERT_TRUE(TurnUntil([&] { return *destroyed; })) << inResponse;
        EXPECT_TRUE(destroyedInside->empty()) << destroyedInside->front();
    }
}
} // namespace

namespace
{
// A delegate that decides on every request before it goes out, answering by
// the request's path; each question is recorded as "ask <path> <redirect status>".
class DecidingLoopDelegate : public RecordingLoopDelegate
{
public:
    std::function<std::optional<bool>(net::LoopConnection&, const std::string& path)> decide =
        [](net::LoopConnection&, const std::string&) { return std::optional<bool>(true); };
    std::vector<std::string> asked;

    std::optional<bool> WillSendRequest(net::LoopConnection& connection, const net::Request& request,
                                        const net::Response* redirect) override
    {
        const std::string path = request.url.substr(request.url.find('/', request.url.find("//") + 2));
        asked.push_back("ask " + path + " " + std::to_string(redirect != nullptr ? redirect->statusCode : 0));
        if (std::this_thread::get_id() != s_MainThread)
            asked.back() += " off the loop";
        return decide(connection, path);
    }
};

class LoopConnectionRedirectTest : public LoopConnectionTest
{
protected:
    LoopConnectionRedirectTest()
    {
        m_Server.Answer("/first", LoopbackReply{302, "Found", {{"Location", "/second"}}, "moved"});
        m_Server.Answer("/second", LoopbackReply{303, "See Other", {{"Location", "/third"}}, ""});
        m_Server.Answer("/third", LoopbackReply{200, "OK", {}, "third"});
    }

    std::vector<std::string> ServedPaths() const
    {
        std::vector<std::string> paths;
        for (const LoopbackRequest& request : m_Server.Requests())
            paths.push_back(request.Path());
        return paths;
    }

    // Turns the loop until every transfer has ended and what they posted has run.
    static void Settle()
    {
        ASSERT_TRUE(net::Connection::WaitUntilNoneRunning(10s));
        for (int turn = 0; turn < 5; ++turn)
            RunLoop::Main().RunTurn();
    }

    LoopbackHttpServer m_Server;
};

TEST_F(LoopConnectionRedirectTest, ADecidingDelegateIsAskedOnItsLoopForTheFirstRequestAndEveryRedirect)
{
    auto delegate = std::make_shared<DecidingLoopDelegate>();
    net::LoopConnection::Start(Get(m_Server.Url("/first")), delegate);
    ASSERT_TRUE(TurnUntil([&] { return delegate->ended; }));
    EXPECT_THAT(delegate->asked, ElementsAre("ask /first 0", "ask /second 302", "ask /third 303"));
    // The redirects' own bodies never reach the delegate.
    EXPECT_THAT(delegate->calls, ElementsAre("response 200", "data", "finish"));
    EXPECT_EQ(delegate->body, "third");
    EXPECT_FALSE(delegate->offLoop);
    EXPECT_THAT(ServedPaths(), ElementsAre("/first", "/second", "/third"));
}

// Whatever way the delegate stops the transfer inside its question (refusing,
// cancelling, letting go of its only hold on the connection while refusing),
// the request asked about is never sent and no later call comes.
TEST_F(LoopConnectionRedirectTest, ARequestStoppedInsideTheQuestionEndsTheTransferWithNoLaterCall)
{
    enum class Stop
    {
        Refuse,
        Cancel,
        RefuseAndDropTheConnection,
        CancelAndDropTheConnection,
    };
    struct Case
    {
        std::string at;
        Stop stop;
        std::vector<std::string> served;
    };
    const std::vector<Case> cases = {
        {"/first", Stop::Refuse, {}},
        {"/first", Stop::Cancel, {}},
        {"/second", Stop::Refuse, {"/first"}},
        {"/third", Stop::Cancel, {"/first", "/second"}},
        {"/third", Stop::RefuseAndDropTheConnection, {"/first", "/second"}},
        {"/second", Stop::CancelAndDropTheConnection, {"/first"}},
    };
    for (const Case& c : cases)
    {
        LoopbackHttpServer server;
        server.Answer("/first", LoopbackReply{302, "Found", {{"Location", "/second"}}, ""});
        server.Answer("/second", LoopbackReply{307, "Temporary Redirect", {{"Location", "/third"}}, ""});
        server.Answer("/third", LoopbackReply{200, "OK", {}, "third"});
        auto delegate = std::make_shared<DecidingLoopDelegate>();
        std::shared_ptr<net::LoopConnection> held;
        std::weak_ptr<net::LoopConnection> watched;
        delegate->decide = [&](net::LoopConnection& connection, const std::string& path) -> std::optional<bool>
        {
            if (path != c.at)
                return true;
            if (c.stop == Stop::RefuseAndDropTheConnection || c.stop == Stop::CancelAndDropTheConnection)
                held.reset();
            if (c.stop == Stop::Cancel || c.stop == Stop::CancelAndDropTheConnection)
            {
                connection.Cancel();
                return true; // an answer after a cancel changes nothing
            }
            return false;
        };
        held = net::LoopConnection::Start(Get(server.Url("/first")), delegate);
        watched = held;
        ASSERT_TRUE(TurnUntil([&]
                              { return !delegate->asked.empty() && delegate->asked.back().find(c.at) != std::string::npos; }))
            << c.at;
        Settle();
        EXPECT_TRUE(delegate->calls.empty()) << c.at << " " << delegate->calls.front();
        std::vector<std::string> served;
        for (const LoopbackRequest& request : server.Requests())
            served.push_back(request.Path());
        EXPECT_EQ(served, c.served) << c.at;
        EXPECT_EQ(delegate.use_count(), 1) << c.at << ": the connection let its delegate go";
        if (held)
            EXPECT_TRUE(held->IsEnded()) << c.at;
        else
            EXPECT_TRUE(watched.expired()) << c.at << ": a dropped connection does not outlive its end";
        held.reset();
    }
}

TEST_F(LoopConnectionRedirectTest, ARedirectLoopSeenByTheDelegateStillEndsInTooManyRedirects)
{
    m_Server.Answer("/loop", LoopbackReply{302, "Found", {{"Location", "/loop"}}, ""});
    auto delegate = std::make_shared<DecidingLoopDelegate>();
    net::LoopConnection::Start(Get(m_Server.Url("/loop")), delegate);
    ASSERT_TRUE(TurnUntil([&] { return delegate->ended; }));
    EXPECT_THAT(delegate->calls, ElementsAre("error " + std::to_string(net::kUrlErrorHTTPTooManyRedirects)));
    EXPECT_EQ(delegate->asked.size(), size_t(net::Connection::kMaximumRedirects + 1));
}

// A cookie the redirect sets goes with the next request, as it does when the
// transfer follows by itself.
TEST_F(LoopConnectionRedirectTest, ACookieSetByARedirectGoesWithTheNextRequest)
{
    m_Server.Answer("/first", LoopbackReply{302, "Found", {{"Location", "/third"}, {"Set-Cookie", "hop=1; Path=/"}}, ""});
    auto delegate = std::make_shared<DecidingLoopDelegate>();
    net::Request request = Get(m_Server.Url("/first"));
    request.handlesCookies = true;
    net::LoopConnection::Start(request, delegate);
    ASSERT_TRUE(TurnUntil([&] { return delegate->ended; }));
    const std::vector<LoopbackRequest> requests = m_Server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    ASSERT_NE(requests[1].Header("Cookie"), nullptr);
    EXPECT_EQ(*requests[1].Header("Cookie"), "hop=1");
}
} // namespace
