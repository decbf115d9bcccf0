// Rewarded video against a loopback ad server on the virtual clock: the
// per-ad-unit manager, its adapter and a test custom event registered under
// a test class name, driven by hand.

#include "platform/foundation/Application.h"
#include "platform/foundation/SystemLog.h"
#include "platform/sdk/kidsafeads/KidSafeAds.h"
#include "publisher/AdnexaSDK/Internal/MPInstanceProvider.h"
#include "publisher/AdnexaSDK/MPAdLibrary.h"
#include "publisher/AdnexaSDK/MPRewardedVideo.h"
#include "publisher/AdnexaSDK/MPRewardedVideoCustomEvent.h"
#include "tests/publisher/AdnexaSDK/AdCycleOnVirtualTime.h"
#include "tests/publisher/AdnexaSDK/RecordingRewardedDelegate.h"

#include <gmock/gmock.h>

namespace
{
using adnexa::MPRewardedVideo;
using adnexa::MPRewardedVideoReward;
using testing::ElementsAre;

// The registry makes the event under this name and the ad reply carries it in
// X-Custom-Event-Class-Name; the two must match for a load to arrive at the test's class.
constexpr const char* kTestEventClass = "TestRewardedVideoEvent";

// A video network that reports its load from inside the request call and shows nothing when
// presented. The tests send the later events through the adapter by hand, and the counters keep
// what was asked of the event.
class TestRewardedVideoEvent : public adnexa::MPRewardedVideoCustomEvent
{
public:
    explicit TestRewardedVideoEvent(StandInLoad load) : m_Load(load) {}
    void requestRewardedVideoWithCustomEventInfo(const foundation::Dictionary&) override
    {
        // The delegate is held weakly, so an event that outlives its adapter locks null here and
        // reports nothing. A silent event leaves by the same return, and the load then waits for
        // its timeout.
        const auto adapter = delegate.lock();
        if (!adapter || m_Load == StandInLoad::StaysSilent)
            return;
        // Set before the report, so that hasAdAvailable already gives the right answer if it is
        // asked from within the callback.
        loaded = m_Load == StandInLoad::Succeeds;
        if (loaded)
            adapter->rewardedVideoDidLoadAdForCustomEvent(*this);
        else
            adapter->rewardedVideoDidFailToLoadAdForCustomEvent(*this, adnexa::ErrorValue{"TestDomain", 7});
    }
    // Stays true after the video has played, which lets a test tell the manager's own record of a
    // played ad from the event's answer.
    bool hasAdAvailable() override { return loaded; }
    void presentRewardedVideoFromViewController(const std::shared_ptr<foundation::ViewController>&) override
    {
        ++presents;
    }
    void handleAdPlayedForCustomEventNetwork() override { ++playedElsewhere; }
    void handleCustomEventInvalidated() override { ++invalidations; }
    // The one right answer is fixed and does not depend on the question a test sends.
    bool checkParentalGateAnswer(const std::string& answer) override { return answer == "42"; }

    bool loaded = false;
    int presents = 0;
    int playedElsewhere = 0;
    int invalidations = 0;

private:
    StandInLoad m_Load;
};

// Each call gives another ID, as in rewarded-unit-1, rewarded-unit-2. The rewarded video calls are
// static and keep state by unit, so a reused ID could meet the ad or the played state of an
// earlier test.
std::string FreshRewardedUnit()
{
    static int count = 0;
    return "rewarded-unit-" + std::to_string(++count);
}

// The test plays the video network: a load makes an event, made keeps the events in the order of
// their making, and Adapter(index) leads back to the manager. Because made shares ownership, the
// counters can still be read after the adapter has let its event go.
class RewardedVideoTest : public AdCycleOnVirtualTime
{
protected:
    RewardedVideoTest()
    {
        adnexa::MPClassRegistry::shared().registerClass(
            kTestEventClass,
            [this]
            {
                // load is read when an event is made, not when the class is registered, so a test
                // can still change it before it starts a load.
                made.push_back(std::make_shared<TestRewardedVideoEvent>(load));
                return made.back();
            });
        // The recording delegate is shared between tests; this drops whatever an earlier one left
        // in it.
        delegate->Take();
        root->view = std::make_shared<foundation::View>(foundation::Rect{0, 0, 320, 480});
    }
    // The registered factory captures this fixture, so it must leave the registry before the
    // members it uses are destroyed.
    ~RewardedVideoTest() override { adnexa::MPClassRegistry::shared().unregisterClass(kTestEventClass); }

    static LoopbackReply Video(std::vector<std::pair<std::string, std::string>> fields = {})
    {
        fields.emplace_back("X-Custom-Event-Class-Name", kTestEventClass);
        return Ad("custom", std::move(fields));
    }
    // The adapter of the event, as the event sees it.
    std::shared_ptr<adnexa::MPRewardedVideoCustomEventDelegate> Adapter(size_t index = 0)
    {
        // Null for an index with no event and also for an event whose adapter is gone. Tests that
        // dereference the result directly rely on the adapter still being alive.
        return index < made.size() ? made[index]->delegate.lock() : nullptr;
    }

    std::shared_ptr<RecordingRewardedDelegate> delegate = RecordingRewardedDelegate::Shared();
    StandInLoad load = StandInLoad::Succeeds;
    std::vector<std::shared_ptr<TestRewardedVideoEvent>> made;
    std::shared_ptr<foundation::ViewController> root = std::make_shared<foundation::ViewController>();
    const std::string unit = FreshRewardedUnit();
};

// Takes one ad from load to a second, refused showing. The keywords passed to the load must turn
// up in the target of the ad request.
TEST_F(RewardedVideoTest, ALoadedVideoPlaysRewardsAndOncePlayedFailsToPlayAgain)
{
    server.Answer("/m/ad", Video({{"X-Imptracker", server.Url("/impression")}}));
    EXPECT_FALSE(MPRewardedVideo::hasAdAvailableForAdUnitID(unit));
    MPRewardedVideo::loadRewardedVideoAdWithAdUnitID(unit, "age:9");
    Advance(5);
    EXPECT_THAT(delegate->Take(), ElementsAre("loaded(" + unit + ")"));
    ASSERT_EQ(made.size(), 1u);
    EXPECT_TRUE(MPRewardedVideo::hasAdAvailableForAdUnitID(unit));
    EXPECT_NE(server.Requests().front().target.find("age:9"), std::string::npos);

    MPRewardedVideo::presentRewardedVideoAdForAdUnitID(unit, root);
    EXPECT_EQ(made[0]->presents, 1);
    const auto adapter = Adapter();
    ASSERT_TRUE(adapter);
    adapter->rewardedVideoWillAppearForCustomEvent(*made[0]);
    adapter->rewardedVideoDidAppearForCustomEvent(*made[0]);
    adapter->rewardedVideoDidAppearForCustomEvent(*made[0]);
    adapter->rewardedVideoShouldRewardUserForCustomEvent(
        *made[0], MPRewardedVideoReward::initWithCurrencyType("gems", 3));
    adapter->rewardedVideoWillDisappearForCustomEvent(*made[0]);
    adapter->rewardedVideoDidDisappearForCustomEvent(*made[0]);
    // Gives the impression request time to reach the server before it is counted.
    Advance(5);
    EXPECT_EQ(RequestTimes("/impression").size(), 1u) << "two appearances track one impression";
    EXPECT_TRUE(made[0]->loaded) << "the event still says it has an ad";
    EXPECT_FALSE(MPRewardedVideo::hasAdAvailableForAdUnitID(unit));
    // The unit counts as played once its video has disappeared, whatever the event says. The
    // second call therefore never reaches the event, presents stays 1, and the game hears
    // failedToPlay with -1400.
    MPRewardedVideo::presentRewardedVideoAdForAdUnitID(unit, root);
    EXPECT_EQ(made[0]->presents, 1);
    EXPECT_THAT(delegate->Take(),
                ElementsAre("willAppear(" + unit + ")", "didAppear(" + unit + ")", "didAppear(" + unit + ")",
                            "reward(" + unit + ",gems,3)", "didDisappear(" + unit + ")",
                            "failedToPlay(" + unit + ",-1400)"));
}

TEST_F(RewardedVideoTest, TheServersNamedCurrencyBeatsTheEventsRewardAndTheUnspecifiedOneDoesNot)
{
    const std::string named = FreshRewardedUnit();
    server.Answer("/m/ad", Video({{"X-Rewarded-Video-Currency-Name", "coins"},
                                  {"X-Rewarded-Video-Currency-Amount", "5"}}));
    MPRewardedVideo::loadRewardedVideoAdWithAdUnitID(named, "");
    // The first load must end before the reply is swapped: the named unit then gets the reply with
    // the currency name, and its event is made[0].
    Advance(5);
    server.Answer("/m/ad", Video({{"X-Rewarded-Video-Currency-Amount", "5"}}));
    MPRewardedVideo::loadRewardedVideoAdWithAdUnitID(unit, "");
    Advance(5);
    ASSERT_EQ(made.size(), 2u);
    // Both events offer 8 of no named currency. The first unit's reply names coins, so the game
    // gets coins and 5. The second has an amount of 5 but no name, so the server's amount is
    // dropped too and the event's 8 stands.
    for (size_t index = 0; index < 2; ++index)
        Adapter(index)->rewardedVideoShouldRewardUserForCustomEvent(
            *made[index], MPRewardedVideoReward::initWithCurrencyAmount(8));
    EXPECT_THAT(delegate->Take(),
                ElementsAre("loaded(" + named + ")", "loaded(" + unit + ")", "reward(" + named + ",coins,5)",
                            "reward(" + unit + ",MPAdnexaRewardedVideoRewardCurrencyTypeUnspecified,8)"));
}

// Three ways to end without an ad: a clear reply gives -1100, a warming-up unit -1001 and an empty
// unit ID -1500.
TEST_F(RewardedVideoTest, NoAdsEmptyUnitsAndWarmingUpEachFailOnceWithTheirCodes)
{
    const std::string warming = FreshRewardedUnit();
    server.Answer("/m/ad", Ad("clear"));
    MPRewardedVideo::loadRewardedVideoAdWithAdUnitID(unit, "");
    Advance(5);
    server.Answer("/m/ad", Video({{"X-Warmup", "1"}}));
    MPRewardedVideo::loadRewardedVideoAdWithAdUnitID(warming, "");
    Advance(5);
    MPRewardedVideo::loadRewardedVideoAdWithAdUnitID("", "");
    EXPECT_THAT(delegate->Take(), ElementsAre("failedToLoad(" + unit + ",-1100)",
                                              "failedToLoad(" + warming + ",-1001)", "failedToLoad(,-1500)"));
    // Only two requests, as the empty ID fails before one is sent. No event is made either,
    // although the warm-up reply names the test's class.
    EXPECT_EQ(server.Requests().size(), 2u);
    EXPECT_TRUE(made.empty());
    EXPECT_FALSE(MPRewardedVideo::hasAdAvailableForAdUnitID(unit));
}

// One load follows at most ten failovers; without a failover URL a failure
// ends the load at once.
TEST_F(RewardedVideoTest, AnAlwaysFailingCreativeEndsInOneFailureAfterTenFailovers)
{
    load = StandInLoad::Fails;
    server.Answer("/m/ad", Video({{"X-Failurl", server.Url("/failover")}}));
    // The failover reply names itself as the next failover, so only the limit on failovers can end
    // the chain.
    server.Answer("/failover", Video({{"X-Failurl", server.Url("/failover")}}));
    MPRewardedVideo::loadRewardedVideoAdWithAdUnitID(unit, "");
    Advance(5);
    EXPECT_EQ(RequestTimes("/m/ad").size(), 1u);
    EXPECT_EQ(RequestTimes("/failover").size(), 10u);
    // The first reply and ten failovers make one event each, 1 + 10 = 11. The eleventh also came
    // with a failover URL, which is no longer followed.
    EXPECT_EQ(made.size(), 11u);
    std::vector<std::string> events = delegate->Take();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], "failedToLoad(" + unit + ",-1100)");
    // Each failed event is told once that it is done with, not again when the whole load fails.
    for (const auto& event : made)
        EXPECT_EQ(event->invalidations, 1);

    const std::string unnamed = FreshRewardedUnit();
    // With no failover URL the first failure is final: this unit adds one request to /m/ad, which
    // makes two in the test.
    server.Answer("/m/ad", Video());
    MPRewardedVideo::loadRewardedVideoAdWithAdUnitID(unnamed, "");
    Advance(5);
    EXPECT_THAT(delegate->Take(), ElementsAre("failedToLoad(" + unnamed + ",-1100)"));
    EXPECT_EQ(RequestTimes("/m/ad").size(), 2u);
}

// Two failures in one load: the first event never answers and runs into the timeout, then the
// failover names a class that is registered but is no video event.
TEST_F(RewardedVideoTest, ASilentEventTimesOutAndAClassOfAnotherKindFailsTheLoad)
{
    load = StandInLoad::StaysSilent;
    server.Answer("/m/ad", Video({{"X-AdTimeout", "5"}, {"X-Failurl", server.Url("/failover")}}));
    adnexa::MPClassRegistry::shared().registerClass("NotAVideoEvent", []
                                                    { return std::make_shared<adnexa::MPRuntimeObject>(); });
    server.Answer("/failover", Ad("custom", {{"X-Custom-Event-Class-Name", "NotAVideoEvent"}}));
    MPRewardedVideo::loadRewardedVideoAdWithAdUnitID(unit, "");
    // At 4 s the server's limit of 5 s has not passed, so there is no failover yet. The next 2 s
    // take the clock to 6 s, past the limit.
    Advance(4, 1);
    EXPECT_TRUE(RequestTimes("/failover").empty());
    Advance(2, 1);
    EXPECT_EQ(RequestTimes("/failover").size(), 1u) << "after the server's five seconds";
    // The failover reply has no failover URL of its own, so the wrong class ends the load, with
    // one failure for both attempts.
    EXPECT_THAT(delegate->Take(), ElementsAre("failedToLoad(" + unit + ",-1100)"));
    EXPECT_EQ(lines->CountContaining("**** Custom Event Class: NotAVideoEvent does not extend "
                                     "MPRewardedVideoCustomEvent ****"),
              1u);
    // The timed-out event's late load reaches nobody.
    ASSERT_EQ(made.size(), 1u);
    // Makes the event claim an ad, so a manager that still listened would have something to
    // announce.
    made[0]->loaded = true;
    if (const auto adapter = Adapter())
        adapter->rewardedVideoDidLoadAdForCustomEvent(*made[0]);
    EXPECT_TRUE(delegate->Take().empty());
    // The fixture's destructor takes out only its own class, so this one has to be removed here.
    adnexa::MPClassRegistry::shared().unregisterClass("NotAVideoEvent");
}

TEST_F(RewardedVideoTest, ASecondLoadWaitsForTheFirstAndAReadyUnitAnswersAtOnce)
{
    server.Answer("/m/ad", Video());
    MPRewardedVideo::loadRewardedVideoAdWithAdUnitID(unit, "");
    // Comes while the first load is under way: it is logged and dropped, with no request and no
    // callback of its own.
    MPRewardedVideo::loadRewardedVideoAdWithAdUnitID(unit, "");
    EXPECT_EQ(lines->CountContaining("Rewarded video manager is already loading an ad."), 1u);
    Advance(5);
    // The unit is ready now, so the game is told at once, with no Advance between this call and
    // the check. Three loads thus give two loaded events from one request.
    MPRewardedVideo::loadRewardedVideoAdWithAdUnitID(unit, "");
    EXPECT_THAT(delegate->Take(), ElementsAre("loaded(" + unit + ")", "loaded(" + unit + ")"));
    EXPECT_EQ(server.Requests().size(), 1u);
}

// When a video has been shown, other ready units of the same event class are told, since the
// network may have used up their ad.
TEST_F(RewardedVideoTest, AnotherUnitOfTheSameNetworkHearsOfThePlayedAdOnlyWhileReady)
{
    const std::string other = FreshRewardedUnit();
    server.Answer("/m/ad", Video());
    // One after the other, so the events are made in the units' order.
    MPRewardedVideo::loadRewardedVideoAdWithAdUnitID(unit, "");
    Advance(5);
    MPRewardedVideo::loadRewardedVideoAdWithAdUnitID(other, "");
    Advance(5);
    ASSERT_EQ(made.size(), 2u);
    MPRewardedVideo::presentRewardedVideoAdForAdUnitID(unit, root);
    Adapter(0)->rewardedVideoDidDisappearForCustomEvent(*made[0]);
    EXPECT_EQ(made[1]->playedElsewhere, 1);
    // The unit that played is not told about its own video.
    EXPECT_EQ(made[0]->playedElsewhere, 0);
    // Expiry is reported twice, but the list at the end holds only one expired entry. Presenting
    // the expired unit afterwards adds no failedToPlay to it.
    Adapter(1)->rewardedVideoDidExpireForCustomEvent(*made[1]);
    Adapter(1)->rewardedVideoDidExpireForCustomEvent(*made[1]);
    MPRewardedVideo::presentRewardedVideoAdForAdUnitID(other, root);
    Adapter(1)->rewardedVideoDidDisappearForCustomEvent(*made[1]);
    EXPECT_EQ(made[0]->playedElsewhere, 0) << "a played unit is not ready";
    EXPECT_THAT(delegate->Take(),
                ElementsAre("loaded(" + unit + ")", "loaded(" + other + ")", "didDisappear(" + unit + ")",
                            "expired(" + other + ")", "didDisappear(" + other + ")"));
}

TEST_F(RewardedVideoTest, TheGatesQuestionReachesTheGameAndItsAnswerGoesToTheAskingEvent)
{
    server.Answer("/m/ad", Video());
    MPRewardedVideo::loadRewardedVideoAdWithAdUnitID(unit, "");
    Advance(5);
    ASSERT_EQ(made.size(), 1u);
    Adapter()->rewardedVideoDidReceiveParentalGateQuestionForCustomEvent(*made[0], "3+5=?");
    // The call carries no unit ID, so the answer goes to the event that asked. That event accepts
    // only 42, whatever its question was.
    EXPECT_TRUE(MPRewardedVideo::checkParentalGateAnswer("42"));
    EXPECT_FALSE(MPRewardedVideo::checkParentalGateAnswer("41"));
    EXPECT_THAT(delegate->Take(), ElementsAre("loaded(" + unit + ")", "question(" + unit + ",3+5=?)"));
}

// Each of the three calls leaves a warning in the log and none reaches the delegate, whose only
// entry is the load. The first comes before any load, so the unit is still unknown.
TEST_F(RewardedVideoTest, PresentingAnUnknownUnitOrWithoutAControllerOnlyWarns)
{
    MPRewardedVideo::presentRewardedVideoAdForAdUnitID(unit, root);
    server.Answer("/m/ad", Video());
    MPRewardedVideo::loadRewardedVideoAdWithAdUnitID(unit, "");
    Advance(5);
    MPRewardedVideo::presentRewardedVideoAdForAdUnitID(unit, nullptr);
    EXPECT_EQ(lines->CountContaining("no ads have been loaded for adUnitID: " + unit), 1u);
    EXPECT_EQ(lines->CountContaining("a nil view controller was passed"), 1u);
    // Unlike the two calls before it, this one goes on after its warning: the event is presented,
    // so presents becomes 1.
    MPRewardedVideo::presentRewardedVideoAdForAdUnitID(unit, root);
    EXPECT_EQ(lines->CountContaining("Attempting to present a rewarded video ad in non-key window."), 1u)
        << "the controller's view is in no window";
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->presents, 1);
    EXPECT_THAT(delegate->Take(), ElementsAre("loaded(" + unit + ")"));
}
// The kid-safe network's video as the ad server names it, over the network's
// stand-in SDK: its gate asks the game (type 1), and only the right answer
// lets the app be left.
TEST_F(RewardedVideoTest, TheKidSafeNetworksVideoLeavesOnlyAfterTheGamesRightAnswer)
{
    adnexa::MPStartAdLibrary();
    ASSERT_TRUE(kidsafeads::LoadCatalogue(std::string(ORVEX_TEST_FIXTURES) + "/adnexa/kidsafe-catalogue.txt"));
    // The gate type is set through a static call and outlasts the test, so it is put back to 0 at
    // the end.
    adnexa::MPRewardedVideo::setParentalGateType(1);
    server.Answer("/m/ad", Ad("custom", {{"X-Custom-Event-Class-Name", "SuperAwesomeRewardedVideoCustomEvent"},
                                         {"X-Custom-Event-Class-Data", R"({"placementId":3003,"isTestEnabled":true})"}}));
    MPRewardedVideo::loadRewardedVideoAdWithAdUnitID(unit, "");
    Advance(5);
    ASSERT_TRUE(MPRewardedVideo::hasAdAvailableForAdUnitID(unit));
    ASSERT_FALSE(kidsafeads::LiveAds().empty());
    const std::shared_ptr<kidsafeads::Ad> video = kidsafeads::LiveAds().back();
    MPRewardedVideo::presentRewardedVideoAdForAdUnitID(unit, root);
    Advance(5);
    // A click reports the tap and then asks the question instead of leaving the app. The answer 9
    // fails the gate, so a second click is needed to ask again, and 10 then passes it and lets
    // willLeave follow.
    kidsafeads::Trigger(*video, kidsafeads::Happening::Clicked);
    // The fixture's source draws 99 every time: 5 + 5.
    EXPECT_FALSE(MPRewardedVideo::checkParentalGateAnswer("9"));
    kidsafeads::Trigger(*video, kidsafeads::Happening::Clicked);
    EXPECT_TRUE(MPRewardedVideo::checkParentalGateAnswer("10"));
    EXPECT_THAT(delegate->Take(),
                ElementsAre("loaded(" + unit + ")", "willAppear(" + unit + ")", "tap(" + unit + ")",
                            "question(" + unit + ",5+5=?)", "gateFailed(" + unit + ")", "tap(" + unit + ")",
                            "question(" + unit + ",5+5=?)",
                            "gatePassed(" + unit + ")", "willLeave(" + unit + ")"));
    EXPECT_EQ(RequestTimes("/m/ad").size(), 1u);
    adnexa::MPRewardedVideo::setParentalGateType(0);
    kidsafeads::Reset();
}

// Lines on the system log, at every console level: a class left them out.
TEST(RewardedVideoCustomEvent, TheBaseOperationsSayOnTheSystemLogThatTheyWereCalled)
{
    std::vector<std::string> systemLines;
    // The sink replaces the process-wide one and writes into a local vector, so it is taken out
    // again below before that vector goes.
    foundation::SetSystemLogSink([&](const std::string& line) { systemLines.push_back(line); });
    adnexa::MPRewardedVideoCustomEvent event;
    event.requestRewardedVideoWithCustomEventInfo({});
    EXPECT_FALSE(event.hasAdAvailable());
    event.presentRewardedVideoFromViewController(nullptr);
    event.handleAdPlayedForCustomEventNetwork();
    event.handleCustomEventInvalidated();
    // This call and the next answer true and false without a log line: seven operations are
    // called, but five lines are expected.
    EXPECT_TRUE(event.enableAutomaticImpressionAndClickTracking());
    EXPECT_FALSE(event.checkParentalGateAnswer("4"));
    foundation::SetSystemLogSink(nullptr);
    std::vector<std::string> expected;
    // Listed in the order of the calls above, as the comparison is of whole vectors.
    for (const char* operation : {"requestRewardedVideoWithCustomEventInfo", "hasAdAvailable",
                                  "presentRewardedVideoFromViewController",
                                  "handleAdPlayedForCustomEventNetwork", "handleCustomEventInvalidated"})
        expected.push_back(std::string("ADNEXA: Default implementation of \"") + operation + "\" was called");
    EXPECT_EQ(systemLines, expected);
}
} // namespace
