/*
 * Drives the ad server communicator against a loopback HTTP server and checks what its delegate
 * hears: one configuration or one error for a finished load, and nothing for a load that was
 * replaced or cancelled. A test sets the server's reply for a path, calls loadURL and then turns
 * the main run loop, because the outcome is delivered on that loop. The run loop, random source,
 * log provider and event recorder are shared by the process, so a change a test makes to them must
 * not outlive it. The bundle's text supplies the domain that status errors carry.
 */
#include "platform/foundation/RunLoop.h"
#include "platform/net/Connection.h"
#include "platform/net/RequestRefusal.h"
#include "platform/net/UrlLoadingTexts.h"
#include "publisher/AdnexaSDK/Internal/MPAdServerCommunicator.h"
#include "publisher/AdnexaSDK/Internal/MPAdServerURLBuilder.h"
#include "publisher/AdnexaSDK/Internal/EventLogging/MPLogEventRecorder.h"
#include "publisher/AdnexaSDK/Internal/MPCoreInstanceProvider.h"
#include "publisher/AdnexaSDK/Internal/MPLogProvider.h"
#include "publisher/AdnexaSDK/Internal/MPLogging.h"
#include "publisher/AdnexaSDK/Internal/MPRandom.h"
#include "tests/publisher/AdnexaSDK/LibraryTestBundle.h"
#include "tests/support/LoopbackHttpServer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <thread>

namespace
{
using namespace std::chrono_literals;
using adnexa::MPAdServerCommunicator;

// Takes no lock, so it relies on being called on the thread that turns the main loop and reads the
// lists. Success and failure go to separate lists, so the order between the two kinds is not kept.
class RecordingDelegate : public adnexa::MPAdServerCommunicatorDelegate
{
public:
    void communicatorDidReceiveAdConfiguration(
        const std::shared_ptr<const adnexa::MPAdConfiguration>& configuration) override
    {
        configurations.push_back(configuration);
    }
    void communicatorDidFailWithError(const adnexa::ErrorValue& error) override { errors.push_back(error); }
    // Sums both lists, so a wait for one call ends on success and on failure alike; the test then
    // has to check which list grew.
    size_t Calls() const { return configurations.size() + errors.size(); }

    std::vector<std::shared_ptr<const adnexa::MPAdConfiguration>> configurations;
    std::vector<adnexa::ErrorValue> errors;
};

// Counts the events that reached the event recorder (and were sampled out).
class RecordedEvents : public adnexa::MPLogger
{
public:
    int logLevel() override { return adnexa::MPLogLevelDebug; }
    void logMessage(const std::string& message) override
    {
        // The recorder works on a queue of its own, so a line can be logged while the test reads
        // the count; both sides take the lock.
        std::lock_guard<std::mutex> lock(m_Mutex);
        // With 0 as the start position rfind can match only at the front of the message, which
        // makes this a starts-with check. The comparison adds 1 or 0 to the count.
        m_Count += message.rfind("ADNEXA: RECORDER: Skipped adding log event to the queue because it failed the "
                                 "sample test.",
                                 0) == 0;
    }
    int Count()
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_Count;
    }

private:
    std::mutex m_Mutex;
    int m_Count = 0;
};

class AdServerCommunicatorTest : public ::testing::Test
{
protected:
    AdServerCommunicatorTest()
        : m_Bundle("AdnexaStatusErrorDomain = ads.example.test\n"),
          communicator(
              adnexa::MPCoreInstanceProvider::sharedProvider().buildMPAdServerCommunicatorWithDelegate(delegate))
    {
        // Every latency event is sampled out: the shared recorder keeps
        // nothing that it would upload during a later test.
        adnexa::MPSetRandomSource([] { return 99u; });
    }
    // Every transfer has ended before the next test (and the exit).
    ~AdServerCommunicatorTest() override
    {
        // Comes before the random source is reset, so that no transfer is still running when the
        // fixed value of 99 goes away.
        net::Connection::WaitUntilNoneRunning(std::chrono::seconds(10));
        adnexa::MPSetRandomSource(nullptr);
    }

    // Turns the main loop until the delegate has heard `calls` times, then a
    // little longer to catch a second call.
    void RunUntilCalls(size_t calls)
    {
        // The number is a total, not a count of new calls: a test that loads twice without
        // clearing the lists waits for 2 the second time.
        RunUntil([&] { return delegate->Calls() >= calls; });
    }
    static void RunUntil(const std::function<bool()>& done)
    {
        // The ten-second limit keeps a lost answer from hanging the run. The loop then ends with
        // done() still false, and the caller's own expectations report the failure.
        const auto limit = std::chrono::steady_clock::now() + 10s;
        while (!done() && std::chrono::steady_clock::now() < limit)
            foundation::RunLoop::Main().RunTurn();
        for (int turn = 0; turn < 10; ++turn)
            foundation::RunLoop::Main().RunTurn();
    }

    // The order of these members matters: the delegate must exist before the constructor's
    // initializer list hands it to the communicator. Destruction runs the other way round, so the
    // communicator goes first and the bundle last.
    LibraryTestBundle m_Bundle;
    std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>();
    std::shared_ptr<MPAdServerCommunicator> communicator;
};

TEST_F(AdServerCommunicatorTest, AnAnswerBecomesAConfigurationOfItsHeadersAndBody)
{
    LoopbackHttpServer server;
    server.Answer("/m/ad",
                  LoopbackReply{200,
                                "OK",
                                {{"X-Adtype", "html"}, {"X-Refreshtime", "5"}, {"X-Width", "320"}, {"X-Height", "50"}},
                                "<html>ad</html>"});
    communicator->loadURL(server.Url("/m/ad?id=unit"));
    // The state changes inside loadURL itself, before the loop has turned.
    EXPECT_TRUE(communicator->loading());
    RunUntilCalls(1);

    // Fatal on purpose, since front() on an empty vector would be undefined.
    ASSERT_EQ(delegate->configurations.size(), 1u);
    EXPECT_TRUE(delegate->errors.empty());
    const adnexa::MPAdConfiguration& configuration = *delegate->configurations.front();
    EXPECT_EQ(configuration.adType, adnexa::MPAdTypeBanner);
    // The header says 5 and the configuration holds 10: a short refresh interval is raised, not
    // taken as sent.
    EXPECT_EQ(configuration.refreshInterval, 10);
    EXPECT_TRUE(configuration.hasPreferredSize());
    EXPECT_EQ(configuration.adResponseHTMLString(), "<html>ad</html>");
    EXPECT_FALSE(communicator->loading());

    ASSERT_EQ(server.Requests().size(), 1u);
    // Copied out of the server's list, so the header pointers read below point into an object this
    // test owns.
    const LoopbackRequest request = server.Requests().front();
    EXPECT_EQ(request.method, "GET");
    ASSERT_NE(request.Header("User-Agent"), nullptr);
    EXPECT_EQ(*request.Header("User-Agent"), adnexa::MPCoreInstanceProvider::sharedProvider().userAgent());
}

TEST_F(AdServerCommunicatorTest, AStatusOf400OrMoreArrivesAsAnErrorWithTheStatusAsCode)
{
    LoopbackHttpServer server;
    // The reply has an ad type and a body like a good answer, so the status alone marks it as a
    // failure.
    server.Answer("/m/ad", LoopbackReply{404, "Not Found", {{"X-Adtype", "html"}}, "missing"});
    communicator->loadURL(server.Url("/m/ad"));
    RunUntilCalls(1);

    EXPECT_TRUE(delegate->configurations.empty());
    ASSERT_EQ(delegate->errors.size(), 1u);
    // This domain comes from the bundle's AdnexaStatusErrorDomain entry, which tells a refused
    // answer from a failed transfer, whose domain is NSURLErrorDomain.
    EXPECT_EQ(delegate->errors.front().domain, "ads.example.test");
    EXPECT_EQ(delegate->errors.front().code, 404);
    EXPECT_EQ(delegate->errors.front().description, "Adnexa returned status code 404.");
    EXPECT_FALSE(communicator->loading());
}

TEST_F(AdServerCommunicatorTest, AnEmptyHostOrAClosedPortFailsOnALaterTurnOnly)
{
    // Two failures that need no server: the bundle names no ad server host, so the built URL has
    // an empty one, and the second URL points to a closed local port.
    const std::string urls[] = {
        adnexa::MPAdServerURLBuilder::URLWithAdUnitID("unit", "", std::nullopt, false),
        LoopbackHttpServer::ClosedPortUrl("/m/ad"),
    };
    for (const std::string& url : urls)
    {
        delegate->errors.clear();
        communicator->loadURL(url);
        // The delegate must not be called from inside loadURL, or a caller that is still setting
        // up its state would be re-entered.
        EXPECT_EQ(delegate->Calls(), 0u) << url;
        RunUntilCalls(1);
        EXPECT_TRUE(delegate->configurations.empty()) << url;
        EXPECT_EQ(delegate->errors.size(), 1u) << url;
        EXPECT_FALSE(communicator->loading());
    }
}

// Without an ad server the request is never made, and its failure comes on
// the loop's next turn: a game stepping frames sees it at the same frame on
// every run. A cancel before that turn silences it.
TEST_F(AdServerCommunicatorTest, ARequestWithoutAnAdServerFailsOnTheNextTurnWithoutATransfer)
{
    // Counts how often the network layer asks whether to refuse a request. The hook refuses
    // nothing, so a final count of 0 shows that no request got that far.
    std::atomic<int> asked{0};
    net::SetRequestRefusal([&asked](const net::Request&) -> std::optional<int>
                           {
                               ++asked;
                               return std::nullopt;
                           });
    const std::string url = adnexa::MPAdServerURLBuilder::URLWithAdUnitID("unit", "", std::nullopt, false);
    communicator->loadURL(url);
    EXPECT_TRUE(communicator->loading());
    // One turn and no waiting: RunUntilCalls would hide a failure that came late.
    foundation::RunLoop::Main().RunTurn();
    ASSERT_EQ(delegate->errors.size(), 1u);
    EXPECT_EQ(delegate->errors.front().code, net::kUrlErrorBadURL);
    EXPECT_FALSE(communicator->loading());

    communicator->loadURL(url);
    communicator->cancel();
    for (int turn = 0; turn < 10; ++turn)
        foundation::RunLoop::Main().RunTurn();
    // Still the one call from the first load; the cancelled load added none.
    EXPECT_EQ(delegate->Calls(), 1u);
    // The hook refers to a local variable, so it has to be gone before the test returns.
    net::SetRequestRefusal(nullptr);
    EXPECT_EQ(asked.load(), 0);
}

TEST_F(AdServerCommunicatorTest, ANewLoadOrACancelEndsTheLoadUnderWaySilently)
{
    LoopbackHttpServer server;
    server.Answer("/first", LoopbackReply{200, "OK", {{"X-Adtype", "html"}}, "first"});
    server.Answer("/second", LoopbackReply{200, "OK", {{"X-Adtype", "mraid"}}, "second"});
    communicator->loadURL(server.Url("/first"));
    // The loop has not turned since the first load, so that load is replaced while it is still
    // under way.
    communicator->loadURL(server.Url("/second"));
    RunUntilCalls(1);
    ASSERT_EQ(delegate->configurations.size(), 1u);
    EXPECT_EQ(delegate->configurations.front()->adResponseHTMLString(), "second");

    communicator->loadURL(server.Url("/first"));
    communicator->cancel();
    EXPECT_FALSE(communicator->loading());
    // An answer to the cancelled request, had it been sent, has time to arrive.
    const auto settle = std::chrono::steady_clock::now() + 300ms;
    // Waits by turning the loop, not by sleeping, so that a late answer would be delivered and
    // counted.
    RunUntil([&] { return std::chrono::steady_clock::now() >= settle; });
    for (int turn = 0; turn < 10; ++turn)
        foundation::RunLoop::Main().RunTurn();
    EXPECT_EQ(delegate->Calls(), 1u);
}
TEST_F(AdServerCommunicatorTest, TheLatencyOfEveryAnswerIsRecordedExceptWhileTheAdUnitWarmsUp)
{
    LoopbackHttpServer server;
    server.Answer("/ready", LoopbackReply{200, "OK", {{"X-Adtype", "html"}}, ""});
    server.Answer("/warming", LoopbackReply{200, "OK", {{"X-Adtype", "clear"}, {"X-Warmup", "1"}}, ""});
    const auto added = std::make_shared<RecordedEvents>();
    adnexa::MPLogSetLevel(adnexa::MPLogLevelDebug);
    adnexa::MPLogProvider::sharedLogProvider().addLogger(added);
    const auto recorder = adnexa::MPCoreInstanceProvider::sharedProvider().sharedLogEventRecorder();

    communicator->loadURL(server.Url("/warming"));
    RunUntilCalls(1);
    // Events are handled on the recorder's queue. Without this wait a count of 0 could just mean
    // that the event had not been handled yet.
    recorder->dispatchQueue().WaitUntilAllOperationsAreFinished();
    EXPECT_EQ(added->Count(), 0);
    communicator->loadURL(server.Url("/ready"));
    // Waits for 2 because the answer to /warming is still in the list.
    RunUntilCalls(2);
    recorder->dispatchQueue().WaitUntilAllOperationsAreFinished();
    EXPECT_EQ(added->Count(), 1);
    EXPECT_TRUE(delegate->configurations.at(0)->adUnitWarmingUp);

    // Logger and level belong to the whole process, so both are put back for the tests that
    // follow.
    adnexa::MPLogProvider::sharedLogProvider().removeLogger(added);
    adnexa::MPLogSetLevel(adnexa::MPLogLevelWarn);
}
TEST_F(AdServerCommunicatorTest, ABodyCutShortOfItsClaimedLengthIsAFailureNotAnAd)
{
    // The server claims a megabyte and closes after a few bytes.
    LoopbackHttpServer server;
    LoopbackReply truncated{200, "OK", {{"X-Adtype", "html"}, {"Content-Length", "1048576"}}, "<html>"};
    // The false Content-Length is already among the header fields, so the server must not add the
    // true one beside it. The body has 6 bytes where 1048576 are claimed.
    truncated.sendContentLength = false;
    server.Answer("/m/ad", truncated);
    communicator->loadURL(server.Url("/m/ad?id=unit"));
    RunUntilCalls(1);
    EXPECT_TRUE(delegate->configurations.empty());
    ASSERT_EQ(delegate->errors.size(), 1u);
    EXPECT_EQ(delegate->errors[0].domain, "NSURLErrorDomain");
    EXPECT_FALSE(communicator->loading());
}
TEST_F(AdServerCommunicatorTest, AnAnswerPastTheBoundIsAFailureWhetherItsLengthIsAnnouncedOrNot)
{
    constexpr size_t bound = MPAdServerCommunicator::kMaximumResponseLength;
    struct Case
    {
        const char* path;
        size_t length;
        bool announced;
        bool accepted;
    };
    // The lengths sit on both sides of the limit: bound + 1 is the smallest that must fail and
    // bound the largest that must pass. An announced length can be refused from the header, while
    // an unannounced one shows only as the bytes arrive.
    const Case cases[] = {
        {"/announced-past", bound + 1, true, false},
        {"/unannounced-past", bound + 1, false, false},
        {"/at-the-bound", bound, false, true},
    };
    LoopbackHttpServer server;
    for (const Case& c : cases)
    {
        LoopbackReply reply{200, "OK", {{"X-Adtype", "html"}}, ""};
        reply.generatedBytes = c.length;
        reply.sendContentLength = c.announced;
        server.Answer(c.path, reply);
        // RunUntilCalls counts from the lists as they are, so an outcome left from the previous
        // case would end the wait at once.
        delegate->configurations.clear();
        delegate->errors.clear();
        communicator->loadURL(server.Url(c.path));
        RunUntilCalls(1);
        EXPECT_FALSE(communicator->loading()) << c.path;
        if (c.accepted)
        {
            ASSERT_EQ(delegate->configurations.size(), 1u) << c.path;
            EXPECT_EQ(delegate->configurations.front()->adResponseData.size(), c.length);
            // The text must have as many bytes as the raw data, so nothing is lost in the
            // conversion at full length either.
            EXPECT_EQ(delegate->configurations.front()->adResponseHTMLString().size(), c.length);
            continue;
        }
        EXPECT_TRUE(delegate->configurations.empty()) << c.path;
        ASSERT_EQ(delegate->errors.size(), 1u) << c.path;
        EXPECT_EQ(delegate->errors.front().domain, "NSURLErrorDomain");
        EXPECT_EQ(delegate->errors.front().code, net::kUrlErrorDataLengthExceedsMaximum);
    }
}
} // namespace
