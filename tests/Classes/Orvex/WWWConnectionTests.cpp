/*
 * Tests web transfers end to end against HTTP servers on the loopback interface. The callbacks
 * turn what the transfer reports into lines in a RecordedRequest, and the tests compare those
 * lines with the expected sequence. Route picks the server's reply by path, and the fixture cleans
 * up the transfers it made. Freed records are remembered by address, so a callback that arrives
 * too late is counted instead of using its record. A transfer must therefore be aborted or
 * destroyed before its record is freed.
 */
#include "Classes/Orvex/WWWConnection.h"
#include "Classes/Orvex/OrvexWWWConnectionDelegate.h"
#include "Classes/Orvex/WWWConnectionClasses.h"
#include "platform/foundation/AssertionHandler.h"
#include "platform/net/Connection.h"
#include "platform/net/TrustedCertificates.h"
#include "platform/net/UrlLoadingTexts.h"
#include "tests/support/LoopbackHttpServer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <thread>

namespace
{
using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::HasSubstr;

// The engine's side of a request as the tests see it: every callback as a
// line of text (runs of data as one "data" line), the threads they came on,
// the body and the last header text.
struct RecordedRequest
{
    // Guards the fields the callbacks fill while a test may be polling Events(). Tests read the
    // other fields directly, but only once the transfer has ended.
    std::mutex lock;
    std::vector<std::string> events;
    std::set<std::thread::id> threads;
    std::string body;
    std::string headerText;
    // Slept after each piece of data to stretch the delivery, so that a test can end the transfer
    // in the middle of it.
    std::chrono::microseconds dataPause{0};
    // The callback whose event starts with this text aborts and destroys
    // `transfer` from inside.
    std::string endInside;
    // Set only by the test that ends a transfer from inside a callback.
    OrvexWWWConnectionDelegate* transfer = nullptr;

    // Takes no lock itself; the calling callback must already hold it.
    void Add(const std::string& event)
    {
        threads.insert(std::this_thread::get_id());
        // How many pieces a body arrives in is not fixed, so a run is folded into one line:
        // response, data, data, finished is kept as three events.
        if (event != "data" || events.empty() || events.back() != "data")
            events.push_back(event);
        // Runs on the callback's own thread with the record's lock held, so abort and destroy must
        // not wait for this callback to return. Clearing the pointer prevents a second destroy.
        // The record stays alive, and the callback goes on writing to it.
        if (transfer != nullptr && !endInside.empty() && event.starts_with(endInside))
        {
            AbortWebConnection(transfer);
            DestroyWebConnection(transfer);
            transfer = nullptr;
        }
    }
    std::vector<std::string> Events()
    {
        std::lock_guard<std::mutex> guard(lock);
        return events;
    }
};

// Records freed by a test; a callback that still names one counts as late.
std::mutex g_FreedLock;
// An address stays here until NewRecord is given it again.
std::set<void*> g_Freed;
// Atomic because callbacks arrive on other threads than the one that checks the count.
std::atomic<int> g_LateCallbacks{0};

// Null tells the callback to return without touching the record. The lock covers only the lookup
// and does not keep the record alive afterwards; that relies on the transfer being aborted or
// destroyed before FreeRecord.
RecordedRequest* Live(void* record)
{
    std::lock_guard<std::mutex> guard(g_FreedLock);
    if (g_Freed.count(record) != 0)
    {
        ++g_LateCallbacks;
        return nullptr;
    }
    return static_cast<RecordedRequest*>(record);
}

// Without the erase, a new record at a reused address would have its proper callbacks counted as
// late.
RecordedRequest* NewRecord()
{
    auto* record = new RecordedRequest;
    std::lock_guard<std::mutex> guard(g_FreedLock);
    g_Freed.erase(record); // the address is in use again
    return record;
}

// Insert and delete share one lock. A NewRecord that gets this address can do so only after the
// delete, and its erase then waits for the lock, so it always follows the insert.
void FreeRecord(RecordedRequest* record)
{
    std::lock_guard<std::mutex> guard(g_FreedLock);
    g_Freed.insert(record);
    delete record;
}

// Filled by position, so the order matters: response, error, data, progress, finished. Each entry
// looks its record up through Live before locking it, since the lock is part of the record.
const WebRequestCallbacks kRecordingCallbacks = {
    [](void* record, int status, uint32_t expectedLength, const char* headerText)
    {
        RecordedRequest* r = Live(record);
        if (r == nullptr)
            return;
        std::lock_guard<std::mutex> guard(r->lock);
        r->Add("response " + std::to_string(status) + " " + std::to_string(expectedLength));
        r->headerText = headerText != nullptr ? headerText : "";
    },
    [](void* record, int code, const char* message)
    {
        RecordedRequest* r = Live(record);
        if (r == nullptr)
            return;
        std::lock_guard<std::mutex> guard(r->lock);
        r->Add("error " + std::to_string(code) + " " + message);
    },
    [](void* record, const uint8_t* bytes, size_t length, uint32_t)
    {
        RecordedRequest* r = Live(record);
        if (r == nullptr)
            return;
        std::lock_guard<std::mutex> guard(r->lock);
        r->Add("data");
        r->body.append(reinterpret_cast<const char*>(bytes), length);
        // The lock is still held during the pause, so a test calling Events() waits as well.
        std::this_thread::sleep_for(r->dataPause);
    },
    [](void* record, uint32_t written, uint32_t expected)
    {
        RecordedRequest* r = Live(record);
        if (r == nullptr)
            return;
        std::lock_guard<std::mutex> guard(r->lock);
        r->Add("progress " + std::to_string(written) + "/" + std::to_string(expected));
    },
    [](void* record)
    {
        RecordedRequest* r = Live(record);
        if (r == nullptr)
            return;
        std::lock_guard<std::mutex> guard(r->lock);
        r->Add("finished");
    },
};

LoopbackReply Reply(int status, std::string reason, std::string body,
                    std::vector<std::pair<std::string, std::string>> headers = {})
{
    LoopbackReply reply;
    reply.status = status;
    reply.reason = std::move(reason);
    reply.body = std::move(body);
    reply.headers = std::move(headers);
    return reply;
}

// Paths are matched without their query, so "/secret?key=value" still reaches the "/secret"
// branch. Without a '?' the find gives npos and substr keeps the whole target.
LoopbackReply Route(const LoopbackRequest& request)
{
    const std::string path = request.target.substr(0, request.target.find('?'));
    if (path == "/missing")
        return Reply(404, "Not Found", "no such page");
    if (path == "/moved")
        return Reply(302, "Found", "", {{"Location", "/target"}});
    if (path == "/to-secret")
        return Reply(302, "Found", "", {{"Location", "/secret"}});
    if (path == "/target")
        return Reply(200, "OK", "arrived");
    if (path == "/secret")
    {
        const std::string* authorization = request.Header("Authorization");
        // The tests' "u:p" credentials produce this header value. Anything else, or no header,
        // gets the 401 with a Basic challenge.
        if (authorization != nullptr && *authorization == "Basic dTpw")
            return Reply(200, "OK", "secret body");
        return Reply(401, "Unauthorized", "denied", {{"WWW-Authenticate", "Basic realm=\"r\""}});
    }
    if (path == "/slow")
    {
        LoopbackReply reply = Reply(200, "OK", "late");
        // Far longer than the 50 ms the abort test waits, so the abort comes before the response.
        reply.delay = 3s;
        return reply;
    }
    if (path == "/big")
    {
        LoopbackReply reply;
        // This is 33554432 bytes, the length the tests expect in the response line, and enough for
        // data to be still arriving when a transfer is ended.
        reply.generatedBytes = 32 << 20;
        return reply;
    }
    if (path == "/unlimited")
    {
        LoopbackReply reply = Reply(200, "OK", "until the end");
        reply.sendContentLength = false;
        return reply;
    }
    if (path == "/choices")
        return Reply(300, "Multiple Choices", "pick one");
    if (path == "/huge" || path == "/largest")
    {
        // The length is announced by hand because no such body exists; the server's own length
        // header is switched off below so that only this one is sent. 4294967295 is the largest
        // value 32 bits can hold, and 5000000000 is past it.
        LoopbackReply reply =
            Reply(200, "OK", "", {{"Content-Length", path == "/huge" ? "5000000000" : "4294967295"}});
        reply.sendContentLength = false;
        return reply;
    }
    // Any other path echoes the request, so a POST of "abc" comes back as "POST abc".
    return Reply(200, "OK", request.method + " " + request.body);
}

class WWWConnectionTest : public testing::Test
{
protected:
    void SetUp() override
    {
        SetWebRequestCallbacks(kRecordingCallbacks);
        // The count is global, so it would otherwise carry over from the test before.
        g_LateCallbacks = 0;
    }
    // Records are freed while connections may still be winding down, so a callback that slips
    // through is noticed. The count is final only after the wait, which is why it is checked last.
    void TearDown() override
    {
        for (auto& [record, transfer] : m_Transfers)
        {
            AbortWebConnection(transfer);
            DestroyWebConnection(transfer);
            FreeRecord(record);
        }
        EXPECT_TRUE(net::Connection::WaitUntilNoneRunning(5s));
        EXPECT_EQ(0, g_LateCallbacks);
    }

    // A transfer the fixture aborts, destroys and frees at the end.
    std::pair<RecordedRequest*, OrvexWWWConnectionDelegate*> Create(const std::string& url,
                                                                    const char* method = "GET")
    {
        auto* record = NewRecord();
        OrvexWWWConnectionDelegate* transfer = CreateWebConnection(record, method, nullptr, url.c_str());
        m_Transfers.emplace_back(record, transfer);
        return {record, transfer};
    }

    // Runs a transfer to its end and hands back its record.
    RecordedRequest& Run(const std::string& url, const char* method = "GET", const std::string& body = "")
    {
        auto [record, transfer] = Create(url, method);
        // An empty body is passed as null with length 0. The final 0 starts the transfer without
        // blocking; tests that want a blocking start pass 1.
        StartWebConnection(transfer, body.empty() ? nullptr : body.data(), static_cast<uint32_t>(body.size()),
                           0);
        WaitForWebConnection(transfer);
        // The reference stays good until TearDown frees the record, so a test can hold several at
        // once.
        return *record;
    }

    // Destroyed only after TearDown has ended the transfers, so the server outlives them.
    LoopbackHttpServer server{Route};

private:
    std::vector<std::pair<RecordedRequest*, OrvexWWWConnectionDelegate*>> m_Transfers;
};

TEST_F(WWWConnectionTest, AnErrorStatusReportsErrorResponseBodyAndFinishInOrderOnOneWorker)
{
    RecordedRequest& record = Run(server.Url("/missing"));
    // A 404 is reported as an error and then still delivered as a normal response. The 12 is the
    // length of "no such page", and the text is "not found" although the server sent "Not Found".
    EXPECT_THAT(record.Events(), ElementsAre("error 404 not found", "response 404 12", "data", "finished"));
    EXPECT_EQ("no such page", record.body);
    // Stops the test here if no thread was recorded, since the next line dereferences the first
    // one.
    ASSERT_EQ(1u, record.threads.size());
    EXPECT_NE(std::this_thread::get_id(), *record.threads.begin());
    EXPECT_THAT(record.headerText, testing::StartsWith("Status: HTTP/1.1 404 not found\n"));
    EXPECT_THAT(record.headerText, HasSubstr("\nContent-Length: 12\n"));
}

TEST_F(WWWConnectionTest, ARedirectIsFollowedUnlessTheStartBlocks)
{
    RecordedRequest& followed = Run(server.Url("/moved"));
    EXPECT_THAT(followed.Events(), ElementsAre("response 200 7", "data", "finished"));
    EXPECT_EQ("arrived", followed.body);

    auto [record, transfer] = Create(server.Url("/moved"));
    // A blocking start hands back the redirect itself: the 302 is the only event, with no data and
    // no finish.
    StartWebConnection(transfer, nullptr, 0, 1);
    EXPECT_TRUE(IsWebConnectionDone(transfer));
    // Waits for the connection to stop, so the exact event list below cannot still grow.
    ASSERT_TRUE(net::Connection::WaitUntilNoneRunning(5s));
    EXPECT_THAT(record->Events(), ElementsAre("response 302 0"));
    EXPECT_THAT(record->headerText, testing::StartsWith("Status: HTTP/1.1 302 found\n"));
    // The server was given just "/target", yet the header text must carry the full URL.
    EXPECT_THAT(record->headerText, HasSubstr("\nLocation: " + server.Url("/target") + "\n"));
}

TEST_F(WWWConnectionTest, AbortBeforeTheResponseEndsTheTransferAtOnceAndNothingFollows)
{
    auto [record, transfer] = Create(server.Url("/slow"));
    StartWebConnection(transfer, nullptr, 0, 0);
    // Gives the request time to get under way before the abort.
    std::this_thread::sleep_for(50ms);
    AbortWebConnection(transfer);
    EXPECT_TRUE(IsWebConnectionDone(transfer));
    WaitForWebConnection(transfer);
    // An abort is silent: neither an error nor a finish is reported.
    EXPECT_TRUE(record->Events().empty());
}

TEST_F(WWWConnectionTest, FreeingTheRecordAfterAbortOrDestroyWhileDataArrivesIsSafe)
{
    for (int round = 0; round < 20; ++round)
    {
        // Even rounds free the record between abort and destroy; odd rounds skip the abort. Either
        // call alone must therefore be enough to stop the callbacks.
        const bool abortFirst = round % 2 == 0;
        SCOPED_TRACE(abortFirst ? "abort, free, destroy" : "destroy, free");
        // Made outside Create, because TearDown would otherwise abort, destroy and free it a
        // second time.
        RecordedRequest* record = NewRecord();
        record->dataPause = 200us;
        OrvexWWWConnectionDelegate* transfer =
            CreateWebConnection(record, "GET", nullptr, server.Url("/big").c_str());
        StartWebConnection(transfer, nullptr, 0, 0);
        // Two events mean the response and the first data have been recorded, so the body is on
        // its way.
        while (record->Events().size() < 2)
            std::this_thread::sleep_for(100us);
        // Moves the cut by 150 microseconds a round, from 0 to 2850, so that with pauses of 200 it
        // falls at different points of the delivery.
        std::this_thread::sleep_for(std::chrono::microseconds(round * 150));
        if (abortFirst)
        {
            AbortWebConnection(transfer);
            FreeRecord(record);
            DestroyWebConnection(transfer);
        }
        else
        {
            DestroyWebConnection(transfer);
            FreeRecord(record);
        }
    }
    EXPECT_TRUE(net::Connection::WaitUntilNoneRunning(5s));
    EXPECT_EQ(0, g_LateCallbacks);
}

TEST_F(WWWConnectionTest, ACallbackThatAbortsAndDestroysItsOwnTransferHearsNothingMore)
{
    const std::string closed = []
    {
        // The server is gone when the lambda returns, which leaves a URL whose port nobody listens
        // on.
        LoopbackHttpServer gone([](const LoopbackRequest&) { return LoopbackReply{}; });
        return gone.Url("/");
    }();
    const std::string cannotConnect =
        "error -1004 " + std::string(net::LocalizedDescriptionForUrlError(net::kUrlErrorCannotConnectToHost));
    // Each row ends the transfer at a different event, and the expected list stops right there.
    // Even "finished" is left out after an error, although it follows one otherwise.
    const struct
    {
        std::string url;
        const char* endInside;
        std::vector<std::string> events;
    } cases[] = {
        {server.Url("/missing"), "error", {"error 404 not found"}},
        {server.Url("/target"), "response", {"response 200 7"}},
        {server.Url("/big"), "data", {"response 200 33554432", "data"}},
        {server.Url("/target"), "finished", {"response 200 7", "data", "finished"}},
        {closed, "error", {cannotConnect}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.url + " " + c.endInside);
        RecordedRequest* record = NewRecord();
        record->endInside = c.endInside;
        // Stored before the start, since a callback may need the pointer as soon as the transfer
        // runs.
        record->transfer = CreateWebConnection(record, "GET", nullptr, c.url.c_str());
        StartWebConnection(record->transfer, nullptr, 0, 0);
        // The callback has destroyed the transfer by the end, so WaitForWebConnection cannot be
        // used and the wait is on the connections instead.
        ASSERT_TRUE(net::Connection::WaitUntilNoneRunning(5s));
        EXPECT_EQ(c.events, record->Events());
        FreeRecord(record);
    }
}

TEST_F(WWWConnectionTest, ExpectedLengthIsZeroForRedirectStatusesUnknownLengthsAndLengthsBeyond32Bits)
{
    // The faked lengths use HEAD, where no body has to follow. 4294967295 must pass unchanged,
    // while 5000000000 must become 0 rather than the 705032704 that cutting it to 32 bits would
    // give. "/choices" has a body but still reports 0 because of its 300 status.
    const struct
    {
        const char* path;
        const char* method;
        const char* response;
    } cases[] = {
        {"/target", "GET", "response 200 7"},  {"/unlimited", "GET", "response 200 0"},
        {"/choices", "GET", "response 300 0"}, {"/largest", "HEAD", "response 200 4294967295"},
        {"/huge", "HEAD", "response 200 0"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(c.response, Run(server.Url(c.path), c.method).Events().at(0));
    }
}

TEST_F(WWWConnectionTest, URLCredentialsAreOfferedOnceAndAnUnansweredChallengeFailsTheConnection)
{
    const std::string refused =
        "error -1012 " +
        std::string(net::LocalizedDescriptionForUrlError(net::kUrlErrorUserCancelledAuthentication));
    // Two requests mean a first one without credentials and one retry with them. "u:wrong" also
    // stops at two, so a refused answer is not offered again, and "u:" is not offered at all. The
    // refusal appears as error -1012, not as a 401 response.
    const struct
    {
        const char* userInfo;
        std::vector<std::string> events;
        size_t requests;
    } cases[] = {
        {"u:p", {"response 200 11", "data", "finished"}, 2},
        {"u:wrong", {refused, "finished"}, 2},
        {"", {refused, "finished"}, 1},
        {"u:", {refused, "finished"}, 1},
    };
    size_t requestsBefore = 0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.userInfo);
        EXPECT_EQ(c.events, Run(server.Url("/secret", c.userInfo)).Events());
        const std::vector<LoopbackRequest> requests = server.Requests();
        // The server keeps every request of the test, so the rows before are subtracted.
        EXPECT_EQ(c.requests, requests.size() - requestsBefore);
        requestsBefore = requests.size();
    }
}

TEST_F(WWWConnectionTest, ADigestChallengeIsAnsweredOnceWithoutSendingThePassword)
{
    // Only this path asks for Digest; the "?page=2" used below checks that a query does not upset
    // the answer.
    server.AnswerWithDigest("/digest", {"u", "p"}, Reply(200, "OK", "digest body"));
    const std::string refused =
        "error -1012 " +
        std::string(net::LocalizedDescriptionForUrlError(net::kUrlErrorUserCancelledAuthentication));
    const struct
    {
        const char* userInfo;
        std::vector<std::string> events;
        size_t requests;
    } cases[] = {
        {"u:p", {"response 200 11", "data", "finished"}, 2},
        {"u:wrong", {refused, "finished"}, 2},
        {"", {refused, "finished"}, 1},
    };
    size_t requestsBefore = 0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.userInfo);
        EXPECT_EQ(c.events, Run(server.Url("/digest?page=2", c.userInfo)).Events());
        const std::vector<LoopbackRequest> requests = server.Requests();
        // Must hold before the last request is taken for this row's answer.
        ASSERT_EQ(c.requests, requests.size() - requestsBefore);
        requestsBefore = requests.size();
        const std::string* answer = requests.back().Header("Authorization");
        if (c.requests == 2)
        {
            ASSERT_NE(nullptr, answer);
            EXPECT_THAT(*answer, testing::StartsWith("Digest username=\"u\""));
            // The password "wrong" is distinctive enough to search for in the header, which "p" is
            // not.
            EXPECT_THAT(*answer, testing::Not(HasSubstr("wrong")));
        }
    }
}

// Server trust is the platform's own verification, always on: a server whose
// certificate no trusted authority signed is refused, one the tests' own
// authority signed is reached once that authority is trusted.
TEST_F(WWWConnectionTest, AServerIsTrustedOnlyThroughATrustedAuthority)
{
    LoopbackHttpServer secure{LoopbackTls{}, Route};
    const std::string untrusted =
        "error -1202 " +
        std::string(net::LocalizedDescriptionForUrlError(net::kUrlErrorServerCertificateUntrusted));
    EXPECT_THAT(Run(secure.Url("/target")).Events(), ElementsAre(untrusted, "finished"));
    // The refusal has to come before any HTTP request is sent, so the server must have seen none.
    EXPECT_TRUE(secure.Requests().empty());

    // Not tied to one server or transfer, so it has to be set before the run and changed back
    // after it.
    ASSERT_TRUE(net::SetExtraTrustedCertificate(LoopbackTlsAuthorityPem()));
    RecordedRequest& trusted = Run(secure.Url("/target"));
    net::SetExtraTrustedCertificate("");
    EXPECT_THAT(trusted.Events(), ElementsAre("response 200 7", "data", "finished"));
    EXPECT_EQ("arrived", trusted.body);
}

TEST_F(WWWConnectionTest, URLCredentialsAnswerOnlyTheURLsOwnServerEvenAfterARedirect)
{
    // The same address behind a redirect still gets them.
    EXPECT_EQ("secret body", Run(server.Url("/to-secret", "u:p")).body);
    EXPECT_EQ("Basic dTpw", *server.Requests().back().Header("Authorization"));

    // Another port on the same host is another server: its challenge is unanswerable.
    LoopbackHttpServer elsewhere{Route};
    // Refers to `elsewhere` by reference, so that server is declared first and outlives this one.
    LoopbackHttpServer redirecting{[&elsewhere](const LoopbackRequest&) {
        return Reply(302, "Found", "", {{"Location", elsewhere.Url("/secret")}});
    }};
    EXPECT_THAT(Run(redirecting.Url("/", "u:p")).Events(),
                ElementsAre("error -1012 " + std::string(net::LocalizedDescriptionForUrlError(
                                                 net::kUrlErrorUserCancelledAuthentication)),
                            "finished"));
    const std::vector<LoopbackRequest> reached = elsewhere.Requests();
    // A single request shows that the challenge was not answered, and the missing header below
    // that the credentials were not volunteered either.
    ASSERT_EQ(1u, reached.size());
    EXPECT_EQ(nullptr, reached[0].Header("Authorization"));
}

TEST_F(WWWConnectionTest, CredentialsLeaveTheURLButItsQueryStays)
{
    RecordedRequest& record = Run(server.Url("/secret?key=value&n=1#part", "u:p"));
    EXPECT_EQ("secret body", record.body);
    const std::vector<LoopbackRequest> requests = server.Requests();
    ASSERT_EQ(2u, requests.size());
    // The query reaches the server, while "#part" and the credentials do not.
    EXPECT_EQ("/secret?key=value&n=1", requests[0].target);
    // Credentials are held back until the server asks: the first request goes without them and the
    // second answers the challenge.
    EXPECT_EQ(nullptr, requests[0].Header("Authorization"));
}

TEST_F(WWWConnectionTest, ABodyIsSentWithItsLengthAndItsProgressIsReported)
{
    RecordedRequest& posted = Run(server.Url("/echo"), "POST", "abc");
    // The upload's progress comes before the response, whose 8 is the length of "POST abc".
    EXPECT_THAT(posted.Events(), ElementsAre("progress 3/3", "response 200 8", "data", "finished"));
    EXPECT_EQ("POST abc", posted.body);
    EXPECT_EQ("3", *server.Requests().back().Header("Content-Length"));

    // With no body the echo is just the method and its space, and the length header is left out
    // rather than sent as 0.
    EXPECT_EQ("PUT ", Run(server.Url("/echo"), "PUT").body);
    EXPECT_EQ(nullptr, server.Requests().back().Header("Content-Length"));
}

TEST_F(WWWConnectionTest, AFailedConnectionReportsItsCodeThenFinishes)
{
    const std::string closed = []
    {
        LoopbackHttpServer gone([](const LoopbackRequest&) { return LoopbackReply{}; });
        return gone.Url("/");
    }();
    // A malformed URL must fail through the same callbacks as a refused connection, an error and
    // then a finish, with no response between them.
    const struct
    {
        std::string url;
        int code;
    } cases[] = {
        {closed, net::kUrlErrorCannotConnectToHost},
        {"http://[not a host/", net::kUrlErrorBadURL},
        {"", net::kUrlErrorBadURL},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.url);
        EXPECT_THAT(Run(c.url).Events(), ElementsAre("error " + std::to_string(c.code) + " " +
                                                         net::LocalizedDescriptionForUrlError(c.code),
                                                     "finished"));
    }
}

// A delegate that answers every challenge itself, with what the test set.
std::atomic<int> g_ChallengesAsked{0};
// Global because the factory's fixed signature has no room for it. It is not atomic, so it may be
// set only while no transfer is running.
std::optional<net::Credential> g_OwnAnswer;

class AnsweringDelegate : public OrvexWWWConnectionDelegate
{
public:
    using OrvexWWWConnectionDelegate::OrvexWWWConnectionDelegate;

    static std::shared_ptr<OrvexWWWConnectionDelegate> Make(const std::string& url, void* record,
                                                            const WebRequestCallbacks& callbacks)
    {
        return std::make_shared<AnsweringDelegate>(url, record, callbacks);
    }

protected:
    // Returning true claims the challenge, so the base class's use of the URL's credentials is
    // passed over. An empty answer then counts as a refusal.
    bool HandleAuthenticationChallenge(const net::Response&, std::optional<net::Credential>& answer) override
    {
        ++g_ChallengesAsked;
        answer = g_OwnAnswer;
        return true;
    }
};

// Starts from the default request and adds one header, by which the server's record shows that
// this provider was used.
net::Request ProvideMarkedRequest(const std::string& method, const std::string& url, const net::HeaderFields* headers)
{
    net::Request request = AllocRequestForHTTPMethod(method, url, headers);
    request.headers.Set("X-Provided-By", "test provider");
    return request;
}

class WWWConnectionClassesTest : public WWWConnectionTest
{
protected:
    void SetUp() override
    {
        WWWConnectionTest::SetUp();
        // Throws away failures left by earlier tests, so that each test counts only its own.
        foundation::TakeAssertionFailures();
    }
    void TearDown() override
    {
        // The chosen class names last beyond a test, so the defaults are put back for the next
        // one.
        SetConnectionDelegateClassName(kDefaultConnectionDelegateClassName);
        SetRequestProviderClassName(kDefaultRequestProviderClassName);
        WWWConnectionTest::TearDown();
    }
};

TEST_F(WWWConnectionClassesTest, AnUnknownClassNameIsReportedOnceAndTheDefaultsCarryTheTransfers)
{
    SetConnectionDelegateClassName("NoSuchDelegate");
    SetRequestProviderClassName("NoSuchProvider");
    EXPECT_THAT(Run(server.Url("/target")).Events(), ElementsAre("response 200 7", "data", "finished"));
    EXPECT_THAT(Run(server.Url("/missing")).Events(),
                ElementsAre("error 404 " + std::string(net::LocalizedStringForStatusCode(404)), "response 404 12",
                            "data", "finished"));
    EXPECT_EQ("secret body", Run(server.Url("/secret", "u:p")).body);
    const std::vector<std::string> reported = foundation::TakeAssertionFailures();
    // Three transfers met two unknown names, yet there are two reports: one per name, not one per
    // transfer.
    ASSERT_EQ(2u, reported.size());
    EXPECT_THAT(reported[0], HasSubstr("\"NoSuchDelegate\""));
    EXPECT_THAT(reported[1], HasSubstr("\"NoSuchProvider\""));
}

TEST_F(WWWConnectionClassesTest, ASubclassThatAnswersChallengesIsAskedBeforeTheURLsCredentials)
{
    // The factory has to be registered under its name before transfers can be made by that name.
    RegisterConnectionDelegateClass("AnsweringDelegate", &AnsweringDelegate::Make);
    SetConnectionDelegateClassName("AnsweringDelegate");
    const std::string refused =
        "error -1012 " +
        std::string(net::LocalizedDescriptionForUrlError(net::kUrlErrorUserCancelledAuthentication));
    const struct
    {
        const char* userInfo;
        std::optional<net::Credential> ownAnswer;
        std::vector<std::string> events;
    } cases[] = {
        {"", net::Credential{"u", "p"}, {"response 200 11", "data", "finished"}},
        // Its refusal stands even where the URL's credentials would do.
        {"u:p", std::nullopt, {refused, "finished"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.userInfo);
        g_ChallengesAsked = 0;
        g_OwnAnswer = c.ownAnswer;
        EXPECT_EQ(c.events, Run(server.Url("/secret", c.userInfo)).Events());
        // A refusal must not lead to the delegate being asked again.
        EXPECT_EQ(1, g_ChallengesAsked);
    }
    EXPECT_TRUE(foundation::TakeAssertionFailures().empty());
}

TEST_F(WWWConnectionClassesTest, TheNamedRequestProviderMakesTheRequest)
{
    RegisterRequestProviderClass("MarkingProvider", &ProvideMarkedRequest);
    SetRequestProviderClassName("MarkingProvider");
    net::HeaderFields fields;
    fields.Set("X-Engine", "1");
    // The blocking start returns with the request already received, so the server can be asked
    // about it at once.
    StartWebConnection(Create(server.Url("/target")).second, nullptr, 0, 1);
    ASSERT_FALSE(server.Requests().empty());
    ASSERT_NE(nullptr, server.Requests().back().Header("X-Provided-By"));
    EXPECT_EQ("test provider", *server.Requests().back().Header("X-Provided-By"));

    // The default provider sends the engine's fields and nothing of its own.
    SetRequestProviderClassName(kDefaultRequestProviderClassName);
    // Built by hand because Create passes no header fields. The test must therefore abort, destroy
    // and free it itself, in that order.
    RecordedRequest* plainRecord = NewRecord();
    OrvexWWWConnectionDelegate* plain = CreateWebConnection(plainRecord, "GET", &fields, server.Url("/target").c_str());
    StartWebConnection(plain, nullptr, 0, 1);
    EXPECT_EQ(nullptr, server.Requests().back().Header("X-Provided-By"));
    ASSERT_NE(nullptr, server.Requests().back().Header("X-Engine"));
    EXPECT_EQ("1", *server.Requests().back().Header("X-Engine"));
    AbortWebConnection(plain);
    DestroyWebConnection(plain);
    FreeRecord(plainRecord);
}
} // namespace
