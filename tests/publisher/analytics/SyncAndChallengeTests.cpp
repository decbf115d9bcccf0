#include "platform/foundation/NotificationCenter.h"
#include "publisher/analytics/VKABackendConnection.h"
#include "publisher/analytics/VKABackendResponse.h"
#include "publisher/analytics/VKAHTTPRequest.h"
#include "tests/publisher/analytics/AnalyticsLoopback.h"

using namespace analytics;
using foundation::Dictionary;
using foundation::Number;

namespace
{
// Counts the failure notifications posted while it lives.
class FailureCount
{
public:
    FailureCount()
    {
        foundation::NotificationCenter::Default().AddObserver(this, kBackendConnectionFailureNotification,
                                                              [this](const foundation::Notification&)
                                                              { ++m_Count; });
    }
    ~FailureCount() { foundation::NotificationCenter::Default().RemoveObserver(this); }
    int Count() const { return m_Count; }

private:
    int m_Count = 0;
};

LoopbackReply GrantedAnswer()
{
    const std::optional<foundation::Data> bytes = foundation::WriteBinaryPropertyList(
        Dictionary{{"status", Dictionary{{"code", Number::Integer(1)}, {"reason", "fine"}}},
                   {"content", "granted"},
                   {"authenticated", "ana"}});
    LoopbackReply reply;
    reply.body.assign(bytes->begin(), bytes->end());
    return reply;
}
} // namespace

using SyncAndChallengeTests = AnalyticsLoopback;

TEST_F(SyncAndChallengeTests, AnAnswerAskedForBeforeOneArrivedIsFetchedSynchronouslyAndKept)
{
    server.Answer(kServicePath, GrantedAnswer());
    MakeClient();
    FailureCount failures;
    std::shared_ptr<VKABackendResponse> request = client->backend()->loginUsername("ana", "secret");

    EXPECT_TRUE(request->ok()) << "nothing was sent: the status itself fetches the answer";
    EXPECT_EQ(request->statusText(), "fine");
    EXPECT_TRUE(client->backend()->authenticated()) << "the standard answer fields were read";
    EXPECT_EQ(request->statusCode(), 1);
    EXPECT_EQ(server.Requests().size(), 1u) << "a stored answer is not fetched again";
    EXPECT_EQ(failures.Count(), 0);
    EXPECT_EQ(VKABackendResponse::fetchesInProgress(), 0u) << "a synchronous fetch is no asynchronous one";
}

TEST_F(SyncAndChallengeTests, ASynchronousFetchThatFailsGivesAnEmptyAnswerAndPostsTheFailure)
{
    LoopbackReply refused;
    refused.status = 500;
    refused.body = AnswerWithCode(Number::Integer(1));
    LoopbackReply empty;
    empty.body = "";
    server.Answer("/refused", refused);
    server.Answer("/empty", empty);
    server.Answer("/text",
                  []
                  {
                      LoopbackReply text;
                      text.body = "not a property list";
                      return text;
                  }());
    struct Case
    {
        const char* name;
        std::string url;
        int failures;
        bool emptyDictionary;
    };
    const Case cases[] = {
        {"no listener", LoopbackHttpServer::ClosedPortUrl(kServicePath), 1, true},
        {"status 500 with a body", server.Url("/refused"), 1, false},
        {"no body", server.Url("/empty"), 1, true},
        {"a body that is no property list", server.Url("/text"), 0, true},
    };
    MakeClient();
    for (const Case& c : cases)
    {
        client->backend()->setURL(c.url);
        std::shared_ptr<VKABackendResponse> request = client->backend()->callRemoteMethod("probe", {});
        FailureCount failures;
        const foundation::Value answer = request->fetchResponseSyncronously();
        EXPECT_EQ(failures.Count(), c.failures) << c.name;
        const Dictionary* dictionary = answer.As<Dictionary>();
        ASSERT_NE(dictionary, nullptr) << c.name;
        EXPECT_EQ(dictionary->empty(), c.emptyDictionary) << c.name;
    }
}

class ChallengeTests : public AnalyticsLoopback
{
protected:
    // A transfer of a plain request to `path`, with the credentials given
    // (none when both are empty); true when it failed.
    bool FailsWith(const std::string& path, const std::string& username, const std::string& password)
    {
        net::Request request;
        request.url = server.Url(path);
        std::shared_ptr<VKAHTTPRequest> transfer = VKAHTTPRequest::dataWithRequest(request);
        bool done = false;
        transfer->setDoneAction([&](VKAHTTPRequest&) { done = true; });
        transfer->startRequestWithUsername(username, password);
        Settle();
        EXPECT_TRUE(done);
        return transfer->failed();
    }

    size_t RequestsFor(const std::string& path) const
    {
        size_t count = 0;
        for (const LoopbackRequest& request : server.Requests())
            count += request.Path() == path ? 1 : 0;
        return count;
    }
};

TEST_F(ChallengeTests, TheRequestsCredentialsAnswerAChallengeTwiceAtMost)
{
    struct Case
    {
        const char* name;
        const char* username;
        const char* password;
        bool fails;
        size_t requests;
    };
    const Case cases[] = {
        {"the right credentials", "ana", "secret", false, 2},
        {"a wrong password, refused after two answers", "ana", "guess", true, 3},
        {"no credentials, refused at once", "", "", true, 1},
    };
    LoopbackReply granted;
    granted.body = "in";
    for (size_t k = 0; k < std::size(cases); ++k)
    {
        const Case& c = cases[k];
        const std::string path = "/guarded" + std::to_string(k);
        server.AnswerWithDigest(path, {"ana", "secret"}, granted);
        EXPECT_EQ(FailsWith(path, c.username, c.password), c.fails) << c.name;
        EXPECT_EQ(RequestsFor(path), c.requests) << c.name;
    }
}

TEST_F(ChallengeTests, AResponseSendsItsOwnCredentialsWithItsRequest)
{
    LoopbackReply granted = GrantedAnswer();
    server.AnswerWithDigest(kServicePath, {"client", "client secret"}, granted);
    MakeClient();
    std::shared_ptr<VKABackendResponse> request = client->backend()->callRemoteMethod("probe", {});
    request->authUsername = "client";
    request->authPassword = "client secret";
    bool ok = false;
    request->returnTarget(nullptr, [&](VKABackendResponse& response) { ok = response.ok(); });
    Settle();
    EXPECT_TRUE(ok);
}
