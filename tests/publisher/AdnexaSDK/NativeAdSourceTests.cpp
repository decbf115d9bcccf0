/*
 * Tests how a source of native ads fills its cache, spaces its retries and discards old ads. Load
 * starts the work for one ad unit, Settle and Advance move it along on the virtual clock, and the
 * times and "seq" values of the server's requests show what the source did. The delegate counts
 * the ads that arrived, and taking one makes the source fetch the next. Retries hang on the clock,
 * so a test changes the server's answer before advancing to the time a retry is due.
 */
#include "publisher/AdnexaSDK/Internal/MPInstanceProvider.h"
#include "publisher/AdnexaSDK/Internal/MPNativeAdSource.h"
#include "tests/publisher/AdnexaSDK/AdCycleOnVirtualTime.h"
#include "tests/publisher/AdnexaSDK/NativeAdStandIns.h"

#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
using adnexa::MPNativeAdSource;
using testing::DoubleNear;
using testing::ElementsAre;
using testing::Pointwise;

class RecordingSourceDelegate : public adnexa::MPNativeAdSourceDelegate
{
public:
    int finished = 0;
    std::function<void()> onFinish;
    void adSourceDidFinishRequest(MPNativeAdSource&) override
    {
        // Counted before onFinish runs, and the source argument stays unused, because onFinish may
        // let that source go.
        ++finished;
        if (onFinish)
            onFinish();
    }
};

// A recorder of its own at debug level, in which the back-off test counts the retry messages.
class DebugLines : public RecordedLines
{
public:
    int logLevel() override { return adnexa::MPLogLevelDebug; }
};

// A source of native ads against the loopback ad server on a virtual clock.
// Native answers are loaded by the stand-in custom event as scripted; a
// broken answer fails the request before any custom event.
class NativeAdSourceTest : public AdCycleOnVirtualTime
{
protected:
    NativeAdSourceTest() { adnexa::MPLogProvider::sharedLogProvider().addLogger(debugLines); }
    ~NativeAdSourceTest() override
    {
        // Work still under way is finished here, while the fixture's members exist and the logger
        // is attached. The log provider is shared, so the logger must not stay behind in it.
        Settle();
        adnexa::MPLogProvider::sharedLogProvider().removeLogger(debugLines);
    }

    void Load()
    {
        source->loadAdsWithAdUnitIdentifierRendererConfigurationsAndTargeting(
            kAdUnit, {PlainViewRenderer::Configuration({StandInNativeCustomEvents::kClassName})},
            adnexa::MPNativeAdRequestTargeting::targeting());
    }

    static LoopbackReply NativeAd() { return Ad("json"); }
    static LoopbackReply Broken() { return LoopbackReply{500, "Server Error", {}, ""}; }

    // The "seq" each ad request sent; -1 for none.
    std::vector<int> Sequences() const
    {
        std::vector<int> sequences;
        for (const LoopbackRequest& request : server.Requests())
        {
            // A request for another path would otherwise add a -1 that no ad request sent.
            if (request.Path() != "/m/ad")
                continue;
            int sequence = -1;
            for (const auto& [name, value] : request.QueryItems())
            {
                if (name == "seq")
                    sequence = std::stoi(value);
            }
            sequences.push_back(sequence);
        }
        return sequences;
    }

    std::shared_ptr<DebugLines> debugLines = std::make_shared<DebugLines>();
    static constexpr const char* kAdUnit = "native-source-unit";
    StandInNativeCustomEvents nativeEvents;
    std::shared_ptr<RecordingSourceDelegate> delegate = std::make_shared<RecordingSourceDelegate>();
    // Members are initialised in the order they are declared, so delegate has to stay above
    // source. Destruction runs the other way and lets the source go first.
    std::shared_ptr<MPNativeAdSource> source =
        adnexa::MPInstanceProvider::sharedProvider().buildNativeAdSourceWithDelegate(delegate);
};

TEST_F(NativeAdSourceTest, FailuresBackOffOnTheScheduleThenTheQueueStopsUntilLoadedAgain)
{
    server.Answer("/m/ad", Broken());
    Load();
    // Steps that land on every retry time exactly.
    Advance(9.0, 1.0);
    Advance(25.0, 5.0);
    Advance(60.0, 5.0);
    Advance(300.0, 20.0);
    Advance(400.0, 50.0);
    // The waits are 1, 3, 5, 25, 60 and 300 seconds, which add up to 1, 4, 9, 34, 94 and 394. The
    // last Advance goes 400 seconds further, longer than the longest wait, and no eighth request
    // comes.
    EXPECT_THAT(RequestTimes("/m/ad"),
                Pointwise(DoubleNear(1e-6), std::vector<double>{0.0, 1.0, 4.0, 9.0, 34.0, 94.0, 394.0}));
    EXPECT_TRUE(debugLines->CountContaining("Will re-attempt to replenish the ad cache in 1.0 seconds.") ==
                1);
    EXPECT_TRUE(debugLines->CountContaining("Will re-attempt to replenish the ad cache in 300.0 seconds.") ==
                1);
    EXPECT_TRUE(debugLines->CountContaining("Replenishing the cache has timed out.") == 1);
    EXPECT_EQ(source->dequeueAdForAdUnitIdentifier(kAdUnit), nullptr) << "a stopped queue starts nothing";
    Settle();
    EXPECT_EQ(RequestTimes("/m/ad").size(), 7u);

    server.Answer("/m/ad", NativeAd());
    Load();
    Settle();
    EXPECT_EQ(RequestTimes("/m/ad").size(), 8u) << "a new load starts over at once";
    EXPECT_EQ(Sequences().back(), 0);
    EXPECT_EQ(delegate->finished, 1);
}

TEST_F(NativeAdSourceTest, TheSequenceAdvancesWithEveryAdAndEveryNoInventoryAnswer)
{
    server.Answer("/m/ad", NativeAd());
    // The third event finds the script used up and loads. Failures of the event back off like
    // failures of the server: waits of 1 and 3 seconds put the requests at 0, 1 and 4.
    nativeEvents.loads = {NativeStandInLoad::Fails, NativeStandInLoad::Fails};
    Load();
    Advance(10.0, 1.0);
    EXPECT_THAT(RequestTimes("/m/ad"), Pointwise(DoubleNear(1e-6), std::vector<double>{0.0, 1.0, 4.0}));
    ASSERT_EQ(delegate->finished, 1);
    // Failed tries repeat sequence 0. The ad that loads on the third try moves it to 1, which the
    // fetch after the dequeue sends.
    EXPECT_THAT(Sequences(), ElementsAre(0, 0, 0));
    ASSERT_NE(source->dequeueAdForAdUnitIdentifier(kAdUnit), nullptr);
    Settle();
    EXPECT_THAT(Sequences(), ElementsAre(0, 0, 0, 1)) << "taking the ad fetches the next";
    EXPECT_EQ(delegate->finished, 2) << "told once per ad";
}

TEST_F(NativeAdSourceTest, ANoInventoryAnswerIsRetriedWithTheNextSequence)
{
    server.Answer("/m/ad", Ad("clear"));
    Load();
    Settle();
    // Put in place before the retry due at 1 second. That retry waits as long as one after a
    // failure, but asks with sequence 1 instead of repeating 0.
    server.Answer("/m/ad", NativeAd());
    Advance(2.0, 1.0);
    EXPECT_THAT(Sequences(), ElementsAre(0, 1));
    EXPECT_THAT(RequestTimes("/m/ad"), Pointwise(DoubleNear(1e-6), std::vector<double>{0.0, 1.0}));
    EXPECT_EQ(delegate->finished, 1);
}

TEST_F(NativeAdSourceTest, AnAdFifteenMinutesOldIsThrownAwayWhenTaken)
{
    // The limit itself counts as too old: at 899 seconds the ad is handed out, at 900 it is not.
    const struct
    {
        double waited;
        bool handedOut;
    } cases[] = {{899.0, true}, {900.0, false}};
    for (const auto& c : cases)
    {
        server.Answer("/m/ad", NativeAd());
        Load();
        Settle();
        ASSERT_EQ(delegate->finished, 1);
        delegate->finished = 0;
        Advance(c.waited, c.waited);
        // Requests from the earlier pass stay on the server's list, so the check compares against
        // a count taken here.
        const size_t requestsBefore = RequestTimes("/m/ad").size();
        // The fetch that follows the dequeue now fails, so finished stays 0 and the next pass can
        // expect exactly 1.
        server.Answer("/m/ad", Broken());
        EXPECT_EQ(source->dequeueAdForAdUnitIdentifier(kAdUnit) != nullptr, c.handedOut) << c.waited;
        Settle();
        EXPECT_EQ(RequestTimes("/m/ad").size(), requestsBefore + 1) << "either way the next is fetched";
        // Drops the retry left by that failed fetch, so the next pass begins with a fresh load.
        source->deleteCacheForAdUnitIdentifier(kAdUnit);
    }
}

TEST_F(NativeAdSourceTest, DeletingTheAdUnitCancelsItsPendingRetry)
{
    server.Answer("/m/ad", Broken());
    Load();
    Settle();
    source->deleteCacheForAdUnitIdentifier(kAdUnit);
    // Long enough for the retries that would fall due at 1, 4 and 9 seconds.
    Advance(30.0, 1.0);
    EXPECT_EQ(RequestTimes("/m/ad").size(), 1u);
    EXPECT_EQ(source->dequeueAdForAdUnitIdentifier(kAdUnit), nullptr);
}

// A queue kept alive after its requests are cancelled: the retry it had
// pending never comes, and the failures are forgotten.
TEST_F(NativeAdSourceTest, CancellingAQueuesRequestsDropsItsRetryAndItsBackOff)
{
    server.Answer("/m/ad", Broken());
    // Built without a source, so that its requests can be cancelled while the queue itself lives
    // on.
    const auto queue =
        adnexa::MPNativeAdSourceQueue::initWithAdUnitIdentifierRendererConfigurationsAndTargeting(
            kAdUnit, {PlainViewRenderer::Configuration({StandInNativeCustomEvents::kClassName})},
            adnexa::MPNativeAdRequestTargeting::targeting());
    queue->loadAds();
    Settle();
    queue->loadAds();
    Settle();
    EXPECT_EQ(RequestTimes("/m/ad").size(), 1u) << "a pending back-off holds loads back";
    queue->cancelRequests();
    Advance(30.0, 1.0);
    EXPECT_EQ(RequestTimes("/m/ad").size(), 1u);
    queue->loadAds();
    Settle();
    EXPECT_EQ(RequestTimes("/m/ad").size(), 2u) << "with the back-off gone a load starts at once";
    // The last load failed too and left a retry pending, which is dropped before the queue goes.
    queue->cancelRequests();
}

TEST_F(NativeAdSourceTest, ADelegateMayLetTheSourceGoWhenToldAndNothingFollows)
{
    server.Answer("/m/ad", NativeAd());
    // Both steps run inside the source's own call to its delegate: the dequeue starts another
    // fetch, then the reset gives up the fixture's hold on the source.
    delegate->onFinish = [this]
    {
        ASSERT_NE(source->dequeueAdForAdUnitIdentifier(kAdUnit), nullptr);
        source.reset();
    };
    Load();
    Advance(10.0, 1.0);
    // The answer to the second request would raise this to 2 if it were still reported.
    EXPECT_EQ(delegate->finished, 1);
    EXPECT_EQ(source, nullptr);
    // The ad taken inside the call started the next fetch; its answer finds
    // no queue.
    EXPECT_EQ(RequestTimes("/m/ad").size(), 2u);
}
} // namespace
