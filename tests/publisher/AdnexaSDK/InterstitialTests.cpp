#include "platform/foundation/Application.h"
#include "publisher/AdnexaSDK/Internal/MPInterstitialAdManager.h"
#include "publisher/AdnexaSDK/MPInterstitialAdController.h"
#include "tests/publisher/AdnexaSDK/AdCycleOnVirtualTime.h"

#include <gmock/gmock.h>

#include <atomic>
#include <thread>

namespace
{
using adnexa::MPInterstitialAdController;
using testing::DoubleNear;
using testing::ElementsAre;

// Counts what the controller tells its delegate and does nothing to the controller in return, so a
// count changes just when a report arrives. The counters are plain ints without a lock, so reports
// must come on the thread that runs the test.
class RecordingInterstitialDelegate : public adnexa::MPInterstitialAdControllerDelegate
{
public:
    bool interstitialDidLoadAd(MPInterstitialAdController&) override
    {
        ++loads;
        return true;
    }
    bool interstitialDidFailToLoadAd(MPInterstitialAdController&) override
    {
        ++failures;
        return true;
    }
    bool interstitialDidAppear(MPInterstitialAdController&) override
    {
        ++appearances;
        return true;
    }
    bool interstitialDidDisappear(MPInterstitialAdController&) override
    {
        ++disappearances;
        return true;
    }
    bool interstitialDidReceiveTapEvent(MPInterstitialAdController&) override
    {
        ++taps;
        return true;
    }

    int loads = 0;
    int failures = 0;
    int appearances = 0;
    int disappearances = 0;
    int taps = 0;
};

// Each test has an ad unit of its own: controllers live for the process.
std::string FreshAdUnit()
{
    // Incremented before use, so the first name is "interstitial-unit-1". The prefix keeps these
    // names apart from the "Registry-", "Concurrent-" and "Lookup-" units of the registry tests.
    static int count = 0;
    return "interstitial-unit-" + std::to_string(++count);
}

// Gives a test one controller with a counting delegate attached. A null host is passed on to the
// base as it is; a derived fixture can name another host through the pointer.
class InterstitialTest : public AdCycleOnVirtualTime
{
protected:
    explicit InterstitialTest(const std::string* host = nullptr) : AdCycleOnVirtualTime(host)
    {
        // Both members have default initializers, so they exist before this body runs. The
        // fixture's own shared_ptr keeps the delegate alive for the whole test.
        controller->delegate = delegate;
    }
    // The body runs before the members are destroyed, so the controller is still held while it
    // leaves the registry. Without this the controllers of finished tests would pile up there.
    ~InterstitialTest() override { MPInterstitialAdController::removeSharedInterstitialAdController(controller); }

    static LoopbackReply Interstitial(std::vector<std::pair<std::string, std::string>> fields = {})
    {
        // The parameter is taken by value, so the type field can be appended to whatever headers
        // the test gave without touching the caller's list.
        fields.emplace_back("X-Fulladtype", "html");
        return Ad("interstitial", std::move(fields));
    }

    std::shared_ptr<RecordingInterstitialDelegate> delegate = std::make_shared<RecordingInterstitialDelegate>();
    std::shared_ptr<MPInterstitialAdController> controller =
        MPInterstitialAdController::interstitialAdControllerForAdUnitId(FreshAdUnit());
};

TEST_F(InterstitialTest, TwoLoadsMakeOneRequestAndAReadyOneAnswersInsideLoadAd)
{
    server.Answer("/m/ad", Interstitial());
    controller->loadAd();
    // The first request is still under way, because the clock has not moved. This call must be
    // turned down with a log line and neither send a request nor lead to a second load report.
    controller->loadAd();
    Advance(5);
    EXPECT_EQ(RequestTimes("/m/ad").size(), 1u);
    EXPECT_EQ(lines->CountContaining("Interstitial controller is already loading an ad."), 1u);
    EXPECT_EQ(delegate->loads, 1);
    ASSERT_TRUE(controller->ready());

    // The ad is ready now, so the delegate must hear of it before loadAd returns; that is why the
    // count is checked before Advance. The Advance after it gives a wrongly sent request the time
    // to reach the server.
    controller->loadAd();
    EXPECT_EQ(delegate->loads, 2);
    Advance(5);
    EXPECT_EQ(RequestTimes("/m/ad").size(), 1u);
}

TEST_F(InterstitialTest, ShowingCountsOneImpressionAndOneClickAndADismissedAdIsNoLongerReady)
{
    server.Answer("/m/ad", Interstitial({{"X-Imptracker", server.Url("/impression")},
                                         {"X-Clickthrough", server.Url("/click")}}));
    controller->loadAd();
    Advance(5);
    ASSERT_EQ(events.interstitials.size(), 1u);
    // Kept by reference for the rest of the test, which is valid as long as events keeps this
    // first event.
    StandInInterstitialEvent& event = *events.interstitials.front();

    controller->showFromViewController(nullptr);
    EXPECT_EQ(event.shows, 0);
    EXPECT_EQ(lines->CountContaining("a nil view controller was passed"), 1u);
    // Not in the key window: a warning, and shown all the same.
    controller->showFromViewController(std::make_shared<foundation::ViewController>());
    EXPECT_EQ(event.shows, 1);
    EXPECT_EQ(lines->CountContaining("Attempted to present an interstitial ad in non-key window."), 1u);

    // The event refers to its adapter weakly, so the lock can come back empty. Holding the result
    // keeps the adapter alive through all the reports below.
    const auto adapter = event.delegate.lock();
    ASSERT_TRUE(adapter);
    adapter->interstitialCustomEventDidAppear(event);
    // Appearance and tap are reported twice on purpose. The delegate hears both of each, while the
    // server gets one impression and one click, so the limit applies to the trackers and not to
    // the reports.
    adapter->interstitialCustomEventDidAppear(event);
    adapter->interstitialCustomEventDidReceiveTapEvent(event);
    adapter->interstitialCustomEventDidReceiveTapEvent(event);
    adapter->interstitialCustomEventDidDisappear(event);
    Advance(5);
    EXPECT_EQ(RequestTimes("/impression").size(), 1u);
    EXPECT_EQ(RequestTimes("/click").size(), 1u);
    EXPECT_EQ(delegate->appearances, 2);
    EXPECT_EQ(delegate->taps, 2);
    EXPECT_EQ(delegate->disappearances, 1);
    EXPECT_FALSE(controller->ready());

    // After the dismissal the controller is no longer ready, so this load goes to the server again
    // instead of being answered from the ad already shown.
    controller->loadAd();
    Advance(5);
    EXPECT_EQ(RequestTimes("/m/ad").size(), 2u);
}

TEST_F(InterstitialTest, ASilentEventFallsOverAfterThirtySecondsOrTheServersTimeOutButNeverAtZero)
{
    // The event never reports by itself, so the time-out is the one thing that can end the load.
    events.script.load = StandInLoad::StaysSilent;
    server.Answer("/m/ad", Interstitial({{"X-Failurl", server.Url("/failover")}}));
    server.Answer("/failover", Ad("clear"));
    controller->loadAd();
    Advance(40, 1);
    // The load starts at 0 and no time-out header is set, so the default of 30 seconds gives a
    // failover at 30. The tolerance allows for rounding in the clock's sums.
    EXPECT_THAT(RequestTimes("/failover"), ElementsAre(DoubleNear(30, 1e-6)));
    EXPECT_EQ(delegate->failures, 1);

    server.Answer("/m/ad", Interstitial({{"X-Failurl", server.Url("/failover")}, {"X-AdTimeout", "5"}}));
    controller->loadAd();
    Advance(10, 1);
    // The clock stood at 40 when the second load began, and 40 + 5 = 45. The first entry stays
    // because request times add up over the whole test.
    EXPECT_THAT(RequestTimes("/failover"), ElementsAre(DoubleNear(30, 1e-6), DoubleNear(45, 1e-6)));

    server.Answer("/m/ad", Interstitial({{"X-Failurl", server.Url("/failover")}, {"X-AdTimeout", "0"}}));
    controller->loadAd();
    // Zero turns the time-out off instead of firing it at once. Ten times the default wait passes
    // and both the failover and failure counts stay at 2.
    Advance(300, 10);
    EXPECT_EQ(RequestTimes("/failover").size(), 2u);
    EXPECT_EQ(delegate->failures, 2);
}

// What the event that timed out says once the failover request is under way.
enum class LateOutcome
{
    Loads,
    Fails,
};

// Adds just the parameter, so the same scenario runs once with a late load and once with a late
// failure.
class TimedOutInterstitialTest : public InterstitialTest, public testing::WithParamInterface<LateOutcome>
{
};

TEST_P(TimedOutInterstitialTest, TheTimedOutEventIsHeardNoMoreAndOnlyTheFailoverAdOnceLoadedIsShown)
{
    events.script.load = StandInLoad::StaysSilent;
    server.Answer("/m/ad", Interstitial({{"X-Failurl", server.Url("/failover")}, {"X-AdTimeout", "5"}}));
    server.Answer("/failover", Interstitial());
    const auto viewController = std::make_shared<foundation::ViewController>();
    controller->loadAd();
    // Stops one second short of the 5-second time-out, with the first event already created and
    // still silent.
    Advance(4, 1);
    ASSERT_EQ(events.interstitials.size(), 1u);
    StandInInterstitialEvent& timedOut = *events.interstitials[0];
    // Held as an event that keeps its adapter would hold it.
    const auto timedOutAdapter = timedOut.delegate.lock();
    ASSERT_TRUE(timedOutAdapter);

    // One turn: the time-out fires and sends the failover request, whose
    // answer cannot have been delivered yet.
    foundation::AdvanceVirtualClock(1);
    foundation::RunLoop::Main().RunTurn();
    // The failover request belongs to the same load, so the manager must still be loading here. If
    // it were not, the late report below would test a different situation.
    ASSERT_TRUE(controller->manager()->loading());
    if (GetParam() == LateOutcome::Loads)
        timedOutAdapter->interstitialCustomEventDidLoadAd(timedOut, nullptr);
    else
        timedOutAdapter->interstitialCustomEventDidFailToLoadAdWithError(timedOut, std::nullopt);
    EXPECT_FALSE(controller->ready());

    Advance(5);
    ASSERT_EQ(events.interstitials.size(), 2u);
    StandInInterstitialEvent& failover = *events.interstitials[1];
    EXPECT_EQ(RequestTimes("/failover").size(), 1u);
    // The failover event is silent too, so the load is still open: the late report of the first
    // event has counted neither as a load nor as a failure.
    EXPECT_EQ(delegate->loads + delegate->failures, 0);
    controller->showFromViewController(viewController);
    EXPECT_EQ(failover.shows, 0) << "shown before it loaded";

    const auto failoverAdapter = failover.delegate.lock();
    ASSERT_TRUE(failoverAdapter);
    failoverAdapter->interstitialCustomEventDidLoadAd(failover, nullptr);
    controller->showFromViewController(viewController);
    EXPECT_EQ(failover.shows, 1);
    EXPECT_EQ(timedOut.shows, 0);
    // Runs past the failover ad's own default time-out of 30 seconds. Having loaded, it must not
    // time out any more, so there is no failure and no further failover.
    Advance(60);
    EXPECT_EQ(delegate->loads, 1);
    EXPECT_EQ(delegate->failures, 0);
    EXPECT_EQ(RequestTimes("/failover").size(), 1u);
}

// The generator gives the two runs readable names; GoogleTest accepts letters, digits and
// underscores in them and wants them unique.
INSTANTIATE_TEST_SUITE_P(Outcomes, TimedOutInterstitialTest, testing::Values(LateOutcome::Loads, LateOutcome::Fails),
                         [](const testing::TestParamInfo<LateOutcome>& info)
                         { return info.param == LateOutcome::Loads ? std::string("Loads") : std::string("Fails"); });

TEST_F(InterstitialTest, WhatAnEventReportsAfterItsLoadEndsNoSecondOutcome)
{
    using Adapter = adnexa::MPInterstitialCustomEventDelegate;
    struct Case
    {
        const char* what;
        bool shown;
        // A plain function pointer, so the lambdas assigned to it must not capture anything.
        void (*report)(Adapter&, StandInInterstitialEvent&);
    };
    const auto loads = [](Adapter& adapter, StandInInterstitialEvent& event)
    { adapter.interstitialCustomEventDidLoadAd(event, nullptr); };
    const auto fails = [](Adapter& adapter, StandInInterstitialEvent& event)
    { adapter.interstitialCustomEventDidFailToLoadAdWithError(event, std::nullopt); };
    const Case cases[] = {
        {"loaded twice", false, loads},
        {"loaded while shown", true, loads},
        {"failed after its load", false, fails},
        {"failed while shown", true, fails},
    };
    server.Answer("/m/ad", Interstitial({{"X-Failurl", server.Url("/failover")}}));
    server.Answer("/failover", Ad("clear"));
    const auto viewController = std::make_shared<foundation::ViewController>();
    // Controller, delegate and events are shared by all four cases, so the expected totals grow
    // with the index: after the third case, index 2, there are 3 events and 3 loads.
    for (size_t index = 0; index < std::size(cases); ++index)
    {
        const Case& c = cases[index];
        controller->loadAd();
        Advance(5);
        ASSERT_EQ(events.interstitials.size(), index + 1) << c.what;
        StandInInterstitialEvent& event = *events.interstitials.back();
        const auto adapter = event.delegate.lock();
        ASSERT_TRUE(adapter) << c.what;
        if (c.shown)
        {
            controller->showFromViewController(viewController);
            adapter->interstitialCustomEventDidAppear(event);
        }
        // The load was already reported during Advance, so this is the surplus report. It must not
        // add an outcome, start a failover or make the loaded ad unready.
        c.report(*adapter, event);
        Advance(5);
        EXPECT_EQ(delegate->loads, static_cast<int>(index + 1)) << c.what;
        EXPECT_EQ(delegate->failures, 0) << c.what;
        EXPECT_TRUE(RequestTimes("/failover").empty()) << c.what;
        EXPECT_TRUE(controller->ready()) << c.what;
        // Reported also in the cases that never showed the ad. It uses the ad up, so the next
        // case's loadAd fetches a new one instead of being answered at once.
        adapter->interstitialCustomEventDidDisappear(event);
        EXPECT_FALSE(controller->ready()) << c.what;
    }
}

// With no failover URL in the reply the load has nowhere left to go. It must end in one failure
// and leave the manager idle, or the next loadAd would be refused as already loading.
TEST_F(InterstitialTest, AFailingEventWithoutFailoverURLEndsInOneFailure)
{
    events.script.load = StandInLoad::Fails;
    server.Answer("/m/ad", Interstitial());
    controller->loadAd();
    Advance(5);
    EXPECT_EQ(RequestTimes("/m/ad").size(), 1u);
    EXPECT_EQ(delegate->failures, 1);
    EXPECT_FALSE(controller->manager()->loading());
    // The next load is sent.
    controller->loadAd();
    Advance(5);
    EXPECT_EQ(RequestTimes("/m/ad").size(), 2u);
    EXPECT_EQ(delegate->failures, 2);
}

TEST_F(InterstitialTest, AFailoverLoopingBackToTheAdEndsInOneFailureAfterTenFailovers)
{
    events.script.load = StandInLoad::Fails;
    // The failover address is the ad's own path, so each answer creates an event that fails and
    // asks for the same path again.
    server.Answer("/m/ad", Interstitial({{"X-Failurl", server.Url("/m/ad?id=loop")}}));
    controller->loadAd();
    Advance(5);
    // One request for the load itself and ten failovers make 11. The failure is reported once, at
    // the end, and not per failed attempt.
    EXPECT_EQ(RequestTimes("/m/ad").size(), 11u);
    EXPECT_EQ(delegate->failures, 1);
    EXPECT_EQ(delegate->loads, 0);
    EXPECT_FALSE(controller->manager()->loading());
}

TEST_F(InterstitialTest, RefusedAnswersFailWithTheirCodes)
{
    struct Refusal
    {
        LoopbackReply reply;
        // Names the case in the message of a failed expectation.
        const char* line;
    };
    const Refusal refusals[] = {
        {Interstitial({{"X-Warmup", "1"}}), "is currently warming up"},
        {Ad("clear"), "No ads found for ad unit"},
        {Ad("html"), "Could not load ad: interstitial object received a non-interstitial ad unit ID."},
    };
    int failures = 0;
    for (const Refusal& refusal : refusals)
    {
        server.Answer("/m/ad", refusal.reply);
        controller->loadAd();
        Advance(5);
        // The counter is raised in step with the loop, so each refusal must add exactly one
        // failure: 1, 2, then 3.
        EXPECT_EQ(delegate->failures, ++failures) << refusal.line;
        EXPECT_FALSE(controller->manager()->loading()) << refusal.line;
    }
    EXPECT_EQ(lines->CountContaining("Could not load ad: interstitial object received a non-interstitial"), 1u);
    // All three replies are refused before an event is created for them.
    EXPECT_TRUE(events.interstitials.empty());
}

class UnreachableInterstitialTest : public InterstitialTest, public testing::WithParamInterface<std::string>
{
protected:
    // GetParam is static in GoogleTest, so it can be called here although the parameter base is
    // constructed after InterstitialTest.
    UnreachableInterstitialTest() : InterstitialTest(&GetParam()) {}
};

TEST_P(UnreachableInterstitialTest, EachLoadFailsOnce)
{
    // Repeated three times to show that a failed load leaves the controller able to try again: the
    // count goes 1, 2, 3.
    for (int load = 1; load <= 3; ++load)
    {
        controller->loadAd();
        Advance(60);
        EXPECT_EQ(delegate->failures, load);
    }
    EXPECT_EQ(delegate->loads, 0);
}

INSTANTIATE_TEST_SUITE_P(Hosts, UnreachableInterstitialTest,
                         testing::Values(std::string(""), LoopbackHttpServer::ClosedPortUrl("").substr(7)),
                         [](const testing::TestParamInfo<std::string>& info)
                         { return info.param.empty() ? std::string("EmptyHost") : std::string("ClosedPort"); });

TEST(InterstitialRegistry, OneControllerPerExactAdUnitIdAlsoUnderConcurrentLookups)
{
    const auto first = MPInterstitialAdController::interstitialAdControllerForAdUnitId("Registry-Unit");
    EXPECT_EQ(MPInterstitialAdController::interstitialAdControllerForAdUnitId("Registry-Unit"), first);
    const auto otherCase = MPInterstitialAdController::interstitialAdControllerForAdUnitId("registry-unit");
    EXPECT_NE(otherCase, first);

    // Sized before the threads start, so each thread writes to a slot of its own and the vector
    // never moves under them.
    std::vector<std::shared_ptr<MPInterstitialAdController>> found(8);
    std::vector<std::thread> threads;
    for (size_t index = 0; index < found.size(); ++index)
        threads.emplace_back(
            [&found, index]
            { found[index] = MPInterstitialAdController::interstitialAdControllerForAdUnitId("Concurrent-Unit"); });
    for (std::thread& thread : threads)
        thread.join();
    // Read after all joins, so no lock is needed. All eight lookups must have met the same
    // controller, whichever thread created it.
    for (const auto& controller : found)
        EXPECT_EQ(controller, found.front());

    for (const auto& controller : {first, otherCase, found.front()})
        MPInterstitialAdController::removeSharedInterstitialAdController(controller);
    // rfind from position 0 can match just at the start, so a result of 0 means the unit begins
    // with this prefix.
    for (const auto& controller : MPInterstitialAdController::sharedInterstitialAdControllers())
        EXPECT_NE(controller->adUnitId.rfind("Registry-", 0), 0u);
}
TEST(InterstitialRegistry, RemovingOnTheMainThreadWhileAnotherThreadLooksUp)
{
    std::atomic<bool> done{false};
    std::thread lookups(
        [&done]
        {
            for (int i = 0; i < 200; ++i)
                MPInterstitialAdController::interstitialAdControllerForAdUnitId("Lookup-" + std::to_string(i));
            done = true;
        });
    // Removes units while the other thread is still adding them, to make the two meet in the
    // registry. The flag is atomic because it is written there and read here.
    while (!done)
    {
        // The body removes controllers while the loop walks the list, so the loop relies on a list
        // that those removals and the other thread's lookups do not change.
        for (const auto& controller : MPInterstitialAdController::sharedInterstitialAdControllers())
        {
            if (controller->adUnitId.rfind("Lookup-", 0) == 0)
                MPInterstitialAdController::removeSharedInterstitialAdController(controller);
        }
    }
    // Units added after the loop's final pass may remain, so one more pass follows. It has to come
    // after the join, when no further unit can appear.
    lookups.join();
    for (const auto& controller : MPInterstitialAdController::sharedInterstitialAdControllers())
    {
        if (controller->adUnitId.rfind("Lookup-", 0) == 0)
            MPInterstitialAdController::removeSharedInterstitialAdController(controller);
    }
    for (const auto& controller : MPInterstitialAdController::sharedInterstitialAdControllers())
        EXPECT_NE(controller->adUnitId.rfind("Lookup-", 0), 0u);
}
} // namespace
