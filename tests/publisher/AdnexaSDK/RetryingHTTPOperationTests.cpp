/*
 * Checks how the retrying HTTP operation spaces its retries, judges status codes and takes a
 * cancel, with real transfers to a loopback server but time under the test's hand. A test builds
 * an operation from a request and hands it to the shared network manager, which runs it. Run then
 * alternates clock steps with Settle until the operation finishes, and returns the arrival times
 * the server stamped, while the outcome is read from the operation itself. The virtual clock is
 * process-wide, so the fixture switches it off again in its destructor.
 */
#include "platform/foundation/Clock.h"
#include "platform/net/Connection.h"
#include "publisher/AdnexaSDK/Internal/EventLogging/MPNetworkManager.h"
#include "publisher/AdnexaSDK/Internal/EventLogging/MPRetryingHTTPOperation.h"
#include "tests/support/LoopbackHttpServer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

namespace
{
using namespace std::chrono_literals;
using adnexa::MPNetworkManager;
using adnexa::MPRetryingHTTPOperation;
using testing::ElementsAre;

// Drives the network thread on a virtual clock: the clock moves only between
// settled moments, when no transfer runs and the thread has run what it was sent.
class NetworkOnVirtualTime : public ::testing::Test
{
protected:
    NetworkOnVirtualTime()
    {
        foundation::SetClockVirtual(true);
        // Read after the switch, so that later differences are between two readings of the virtual
        // clock.
        m_Start = foundation::GetClockTime();
    }
    ~NetworkOnVirtualTime() override { foundation::SetClockVirtual(false); }

    static void Barrier()
    {
        // The promise lives on this stack; the wait below keeps it alive until the network thread
        // has run the marker.
        std::promise<void> reached;
        MPNetworkManager::sharedNetworkManager().networkThread().Perform([&reached] { reached.set_value(); });
        reached.get_future().wait();
    }
    static void Settle()
    {
        // The turn under way may have read the clock before it moved: the
        // work below waits for one that began after.
        Barrier();
        // A finished transfer can give the network thread work that starts another transfer. The
        // second round waits for that one, and the Barrier after the loop lets its completion be
        // handled.
        for (int round = 0; round < 2; ++round)
        {
            Barrier();
            ASSERT_TRUE(net::Connection::WaitUntilNoneRunning(10s));
        }
        Barrier();
    }
    static bool WaitForRequests(const LoopbackHttpServer& server, size_t count)
    {
        // Polls in real time, since the virtual clock stands still while the request travels. A
        // request that never comes gives false after 10 s instead of a hang.
        const auto limit = std::chrono::steady_clock::now() + 10s;
        while (server.Requests().size() < count && std::chrono::steady_clock::now() < limit)
            std::this_thread::sleep_for(1ms);
        return server.Requests().size() >= count;
    }

    // Runs the operation to its end, moving the clock 10 s at a time; the
    // clock-service times of the server's requests, from the start.
    std::vector<double> Run(const std::shared_ptr<MPRetryingHTTPOperation>& operation,
                            const LoopbackHttpServer& server)
    {
        MPNetworkManager::sharedNetworkManager().addNetworkTransferOperation(operation);
        // The first request must arrive before the clock moves, or its stamp would not be 0.
        EXPECT_TRUE(WaitForRequests(server, 1));
        Settle();
        // The bound ends the loop for an operation that never finishes; the longest run here takes
        // 3780 virtual seconds.
        while (!operation->isFinished() && foundation::GetClockTime() - m_Start < 10000.0)
        {
            // The retry times expected below are multiples of 10, so a step lands on each due
            // moment and not past it.
            foundation::AdvanceVirtualClock(10.0);
            Settle();
        }
        std::vector<double> times;
        // The server lists its requests since it was made, so a second Run against it also returns
        // those of the first.
        for (const LoopbackRequest& request : server.Requests())
            times.push_back(request.clockTime - m_Start);
        return times;
    }

private:
    double m_Start = 0.0;
};

TEST_F(NetworkOnVirtualTime, AnAlways503ServerIsTriedSevenTimesWithBackOffThenGivesUp)
{
    LoopbackHttpServer server;
    server.Answer("/i/jot/exchange_client_event", LoopbackReply{503, "Service Unavailable", {}, ""});
    net::Request request;
    request.url = server.Url("/i/jot/exchange_client_event");
    auto operation = MPRetryingHTTPOperation::initWithRequest(request);
    const std::vector<double> times = Run(operation, server);
    const auto at = [](double seconds) { return testing::DoubleNear(seconds, 1e-6); };
    // The gaps are 60, 120, 240, 480, 960 and 1920 s, each twice the one before, 3780 s in all.
    // Seven requests are the first try and six retries.
    EXPECT_THAT(times, ElementsAre(at(0), at(60), at(180), at(420), at(900), at(1860), at(3780)));
    ASSERT_TRUE(operation->error());
    EXPECT_EQ(operation->error()->code, -1001);
    EXPECT_EQ(operation->error()->domain, adnexa::kMPRetryingHTTPOperationErrorDomain);
    EXPECT_EQ(operation->failedRetryAttempts(), 6u);
    // The queue lets the operation go once its worker has seen it finish.
    const auto limit = std::chrono::steady_clock::now() + 10s;
    while (MPNetworkManager::sharedNetworkManager().networkTransferOperationCount() != 0 &&
           std::chrono::steady_clock::now() < limit)
        std::this_thread::sleep_for(1ms);
    EXPECT_EQ(MPNetworkManager::sharedNetworkManager().networkTransferOperationCount(), 0u);
}

TEST_F(NetworkOnVirtualTime, AnyOtherStatusThan200FailsAtOnceAnd200Succeeds)
{
    LoopbackHttpServer server;
    server.Answer("/none", LoopbackReply{204, "No Content", {}, ""});
    server.Answer("/ok", LoopbackReply{200, "OK", {}, "body"});
    net::Request request;
    request.url = server.Url("/none");
    auto noContent = MPRetryingHTTPOperation::initWithRequest(request);
    // Even 204, a success status in HTTP, is an error here, and it is not retried: one request, at
    // 0.
    EXPECT_THAT(Run(noContent, server), ElementsAre(testing::DoubleNear(0, 1e-6)));
    ASSERT_TRUE(noContent->error());
    EXPECT_EQ(noContent->error()->code, -1000);

    request.url = server.Url("/ok");
    auto ok = MPRetryingHTTPOperation::initWithRequest(request);
    // Two, because the list still holds the request for /none.
    EXPECT_EQ(Run(ok, server).size(), 2u);
    EXPECT_FALSE(ok->error());
    EXPECT_EQ(std::string(ok->lastReceivedData().begin(), ok->lastReceivedData().end()), "body");
    EXPECT_EQ(ok->lastResponse()->statusCode, 200);
}

TEST_F(NetworkOnVirtualTime, ACancelledOperationFinishesWithTheUserCancelledError)
{
    LoopbackHttpServer server;
    server.SetSilent(true);
    net::Request request;
    request.url = server.Url("/slow");
    auto operation = MPRetryingHTTPOperation::initWithRequest(request);
    MPNetworkManager::sharedNetworkManager().addNetworkTransferOperation(operation);
    // The cancel has to meet a transfer under way. The silent server sends no reply, so the
    // operation cannot finish by a response first.
    ASSERT_TRUE(WaitForRequests(server, 1));
    MPNetworkManager::sharedNetworkManager().cancelOperation(operation);
    operation->waitUntilFinished();
    ASSERT_TRUE(operation->error());
    EXPECT_EQ(operation->error()->code, 3072);
    Settle();
    server.SetSilent(false);

    // One cancelled before it ran never sends a request.
    auto early = MPRetryingHTTPOperation::initWithRequest(request);
    early->cancel();
    MPNetworkManager::sharedNetworkManager().addNetworkTransferOperation(early);
    early->waitUntilFinished();
    EXPECT_EQ(early->error()->code, 3072);
    // The one request is the /slow one from above.
    EXPECT_EQ(server.Requests().size(), 1u);
}
} // namespace
