/*
 * Runs the analytics client against a loopback server and checks what a fetch makes of accepted,
 * refused, failed, cancelled and oversized answers. A server test sets the server's behaviour,
 * makes the client, gets a VKABackendResponse from the backend and starts it with returnTarget;
 * the action receives the outcome once Settle has let the traffic finish. The count of fetches in
 * progress is static, so it is shared between tests, and several of them check that it is back at
 * zero. The reachability test needs neither server nor client: it maps flag words to a status.
 */
#include "platform/foundation/NotificationCenter.h"
#include "publisher/analytics/VKABackendConnection.h"
#include "publisher/analytics/VKABackendResponse.h"
#include "publisher/analytics/VKAHTTPRequest.h"
#include "publisher/analytics/VKAPersistentAnalyticsConnection.h"
#include "publisher/analytics/VKAReachabilityHandler.h"
#include "tests/publisher/analytics/AnalyticsLoopback.h"


using namespace analytics;
using foundation::Dictionary;
using foundation::Number;
using foundation::Value;

using TransportTests = AnalyticsLoopback;

TEST_F(TransportTests, OnlyStatusCodeOneIsOkAndWhatIsNotOkStaysQueued)
{
    struct Case
    {
        const char* name;
        LoopbackReply reply;
        bool ok;
    };
    // The HTTP status is set apart from the code in the body, so the 500 case can show that the
    // body alone decides.
    const auto withCode = [](const Value& code, int status = 200) {
        LoopbackReply reply;
        reply.status = status;
        reply.body = AnswerWithCode(code);
        return reply;
    };
    // Same structure as an accepted answer, but written as JSON, so it must fail on its format.
    LoopbackReply notAList;
    notAList.body = "{\"status\": {\"code\": 1}}";
    LoopbackReply rootArray;
    // The array's one element would be accepted on its own; what fails is that the root is not a
    // dictionary.
    const auto array = foundation::WriteBinaryPropertyList(foundation::Array{Dictionary{{"status", Dictionary{{"code", Number::Integer(1)}}}}});
    rootArray.body.assign(array->begin(), array->end());
    // 2^32 + 1 is 4294967297, whose low 32 bits are 1: a code narrowed to 32 bits before the
    // comparison would pass for 1.
    const Case cases[] = {
        {"code 1", withCode(Number::Integer(1)), true},
        {"code 1 on a 500", withCode(Number::Integer(1), 500), true},
        {"code 0", withCode(Number::Integer(0)), false},
        {"no code", withCode(Value()), false},
        {"code 2^32 + 1", withCode(Number::Integer((int64_t{1} << 32) + 1)), false},
        {"not a property list", notAList, false},
        {"an array", rootArray, false},
    };
    MakeClient();
    for (const Case& c : cases)
    {
        server.Answer(kServicePath, c.reply);
        std::shared_ptr<VKABackendResponse> request = client->backend()->callAnalyticsRemoteMethod(c.name, std::nullopt);
        bool answered = false;
        request->returnTarget(nullptr, [&](VKABackendResponse& response) {
            answered = true;
            EXPECT_EQ(response.ok(), c.ok) << c.name;
        });
        Settle();
        // The check inside the action says nothing if the action is not called, so the call itself
        // is checked too.
        EXPECT_TRUE(answered) << c.name;
    }
    EXPECT_EQ(VKABackendResponse::fetchesInProgress(), 0u);

    // Code 0 keeps the event in the outbound queue; after the accepting answer a flush sends it
    // again and empties the queue.
    server.Answer(kServicePath, withCode(Number::Integer(0)));
    client->logAnalyticsEvent("refused");
    Settle();
    EXPECT_EQ(client->connection()->outboundQueueCount(), 1u);
    Answer(Number::Integer(1));
    client->flushAnalyticsQueue();
    Settle();
    EXPECT_EQ(client->connection()->outboundQueueCount(), 0u);
}

TEST_F(TransportTests, FailuresArriveAsEmptyAnswersAndPostTheFailureNotification)
{
    int failures = 0;
    // The variable's address is the observer's identity and its value is unused.
    const char observer = 0;
    foundation::NotificationCenter::Default().AddObserver(&observer, kBackendConnectionFailureNotification,
                                                          [&](const foundation::Notification&) { ++failures; });
    MakeClient();
    // Two ways to fail: a port nobody listens on, and a path for which this test sets no answer.
    const std::vector<std::string> urls = {LoopbackHttpServer::ClosedPortUrl(kServicePath), server.Url("/missing")};
    for (const std::string& url : urls)
    {
        client->backend()->setURL(url);
        std::shared_ptr<VKABackendResponse> request = client->backend()->callAnalyticsRemoteMethod("e", std::nullopt);
        // Starts at -1 so that a 0 can come only from an action that was called.
        int64_t status = -1;
        request->returnTarget(nullptr, [&](VKABackendResponse& response) { status = response.statusCode(); });
        Settle();
        EXPECT_EQ(status, 0) << url;
    }
    // The block refers to a local and the default center outlives the test, so the observer must
    // go before the test returns.
    foundation::NotificationCenter::Default().RemoveObserver(&observer);
    EXPECT_EQ(failures, 2);
}

TEST_F(TransportTests, ACancelledFetchLowersTheCountLetsGoOfItsTargetAndCallsNothing)
{
    // A silent server keeps the fetch open, so the second send and the cancel both happen while
    // one is under way.
    server.SetSilent(true);
    MakeClient();
    std::shared_ptr<VKABackendResponse> request = client->backend()->callAnalyticsRemoteMethod("e", std::nullopt);
    auto target = std::make_shared<int>(0);
    const std::weak_ptr<int> watched = target;
    bool called = false;
    // Moving the target in leaves the request with the one strong reference, so the weak pointer
    // shows when it is released.
    request->returnTarget(std::move(target), [&](VKABackendResponse&) { called = true; });
    // Sending again while the first is under way lets the first go unanswered.
    request->returnTarget(nullptr, [&](VKABackendResponse&) { called = true; });
    // Two sends count as one fetch, because the second replaces the first, whose target is
    // released at that moment.
    EXPECT_EQ(VKABackendResponse::fetchesInProgress(), 1u);
    EXPECT_TRUE(watched.expired());
    request->cancel();
    EXPECT_EQ(VKABackendResponse::fetchesInProgress(), 0u);
    // The server speaks again only after the cancel, and Settle gives a late answer its chance to
    // reach an action.
    server.SetSilent(false);
    Settle();
    EXPECT_FALSE(called);
}

TEST_F(TransportTests, WithoutAnEndpointNothingIsSentAndSendsFailOnTheNextTurn)
{
    MakeClient();
    client->backend()->setURL("");
    std::shared_ptr<VKABackendResponse> request = client->backend()->callAnalyticsRemoteMethod("e", std::nullopt);
    bool answered = false;
    request->returnTarget(nullptr, [&](VKABackendResponse& response) {
        answered = true;
        EXPECT_FALSE(response.ok());
    });
    // The failure is not reported from inside returnTarget, so a caller can finish its own work
    // first; one turn of the run loop then delivers it.
    EXPECT_FALSE(answered);
    foundation::RunLoop::Main().RunTurn();
    EXPECT_TRUE(answered);
    EXPECT_EQ(VKABackendResponse::fetchesInProgress(), 0u);
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(TransportTests, AnAnswerLongerThanAnyTheServiceSendsIsAFailure)
{
    LoopbackReply huge;
    // One byte over the limit is the smallest body that has to be refused.
    huge.generatedBytes = VKAHTTPRequest::kMaximumBodyLength + 1;
    server.Answer(kServicePath, huge);
    MakeClient();
    std::shared_ptr<VKABackendResponse> request = client->backend()->callAnalyticsRemoteMethod("e", std::nullopt);
    bool answered = false;
    request->returnTarget(nullptr, [&](VKABackendResponse& response) {
        answered = true;
        EXPECT_EQ(response.response()->As<Dictionary>()->size(), 0u);
    });
    Settle();
    EXPECT_TRUE(answered);
}

TEST(ReachabilityStatusTests, FlagsDecideTheOnlineFlag)
{
    using namespace foundation;
    struct Case
    {
        uint32_t flags;
        NetworkStatus status;
    };
    // Without the reachable flag the cellular flag counts for nothing. A required connection makes
    // the network unreachable unless it can come up on demand, and a needed intervention keeps it
    // unreachable even when traffic could start it.
    const Case cases[] = {
        {0, NetworkStatus::NotReachable},
        {kReachabilityReachable, NetworkStatus::ReachableViaWiFi},
        {kReachabilityReachable | kReachabilityIsWWAN, NetworkStatus::ReachableViaCellular},
        {kReachabilityReachable | kReachabilityConnectionRequired, NetworkStatus::NotReachable},
        {kReachabilityReachable | kReachabilityConnectionRequired | kReachabilityConnectionOnDemand,
         NetworkStatus::ReachableViaWiFi},
        {kReachabilityReachable | kReachabilityConnectionRequired | kReachabilityConnectionOnTraffic |
             kReachabilityInterventionRequired,
         NetworkStatus::NotReachable},
        {kReachabilityIsWWAN, NetworkStatus::NotReachable},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VKAReachabilityHandler::networkStatusForFlags(c.flags), c.status) << c.flags;
}

TEST_F(TransportTests, AnActionMaySendItsResponseAgainOrCancelIt)
{
    MakeClient();
    std::shared_ptr<VKABackendResponse> request = client->backend()->callAnalyticsRemoteMethod("again", std::nullopt);
    int answers = 0;
    // The type is spelled out because a lambda declared with auto could not name itself. It
    // captures itself by reference, so it has to stay alive until Settle returns.
    VKABackendResponse::Action action = [&](VKABackendResponse& response) {
        if (++answers < 3)
            response.returnTarget(nullptr, action);
        else
            response.cancel();
    };
    request->returnTarget(nullptr, action);
    Settle();
    // The first and second answers send again and the third cancels, which makes three requests
    // from one response object.
    EXPECT_EQ(answers, 3);
    EXPECT_EQ(server.Requests().size(), 3u);
    EXPECT_EQ(VKABackendResponse::fetchesInProgress(), 0u);
}

TEST_F(TransportTests, AClientLetGoWhileItsEventsAreUnderWayLeavesNothingBehind)
{
    server.SetSilent(true);
    MakeClient();
    for (int i = 0; i < 50; ++i)
        client->logAnalyticsEvent("event" + std::to_string(i));
    // A weak pointer, so that the test itself does not keep the connection alive.
    const std::weak_ptr<VKAPersistentAnalyticsConnection> connection = client->connection();
    client.reset();
    EXPECT_FALSE(VKAAnalytics::existingAnalyticsManager());
    server.SetSilent(false);
    Settle();
    // All 50 events reach the server although the client is gone, and the connection has been
    // freed by the time they are answered.
    EXPECT_EQ(server.Requests().size(), 50u);
    EXPECT_TRUE(connection.expired()) << "the answers let the queue go";
    EXPECT_EQ(VKABackendResponse::fetchesInProgress(), 0u);
}
