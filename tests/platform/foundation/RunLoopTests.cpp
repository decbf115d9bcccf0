/*
 * Fixes the order of work within one turn of the run loop, which is timers, then queued work, then
 * display links, and what happens when callbacks add, cancel, remove or stop things during that
 * turn. Most tests step the loop, where each turn moves a virtual clock by a sixtieth of a second,
 * so turn counts translate exactly into times. The last ones use a real loop for posts from
 * another thread and for signals, and check the clock's change between virtual and real time.
 */
#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <string>
#include <thread>
#include <vector>

namespace
{
using foundation::DisplayLink;
using foundation::RunLoop;

class SteppedLoop : public ::testing::Test
{
protected:
    SteppedLoop() { loop.SetStepped(true); }
    // The clock mode belongs to the process and not to the loop, so it has to be reset after each
    // test.
    ~SteppedLoop() override { foundation::SetClockVirtual(false); }

    RunLoop loop;
    std::vector<std::string> events;
};

TEST_F(SteppedLoop, EachTurnRunsTimersThenQueueThenDisplayLink)
{
    auto link = std::make_shared<DisplayLink>([this] { events.push_back("tick"); });
    loop.AddDisplayLink(link);
    loop.PerformOnMainQueue([this] { events.push_back("queue"); });
    // Registered last but expected first: the kind of work decides the order, not the order of
    // registration.
    loop.AddTimer(0, 0, [this] { events.push_back("timer"); });
    loop.RunTurn();
    EXPECT_EQ(events, (std::vector<std::string>{"timer", "queue", "tick"}));
}

TEST_F(SteppedLoop, WorkQueuedDuringATurnWaitsForTheNextTurn)
{
    loop.PerformOnMainQueue(
        [this]
        {
            events.push_back("first");
            loop.PerformOnMainQueue([this] { events.push_back("second"); });
            // Timers have already had their part of this turn, so even a zero delay waits for the
            // next one. There it runs ahead of the queued work, although that was added earlier.
            loop.AddTimer(0, 0, [this] { events.push_back("timer"); });
        });
    loop.RunTurn();
    EXPECT_EQ(events, (std::vector<std::string>{"first"}));
    loop.RunTurn();
    EXPECT_EQ(events, (std::vector<std::string>{"first", "timer", "second"}));
}

TEST_F(SteppedLoop, DisplayLinkFiresAtItsIntervalOnVirtualTime)
{
    int calls = 0;
    auto link = std::make_shared<DisplayLink>([&calls] { ++calls; });
    link->SetFrameInterval(2);
    loop.AddDisplayLink(link);
    const double start = foundation::GetClockTime();
    // 240 turns at 60 a second are 4 seconds, and an interval of 2 fires on every other turn,
    // hence 120 calls.
    for (int turn = 0; turn < 240; ++turn)
        loop.RunTurn();
    EXPECT_EQ(calls, 120);
    EXPECT_NEAR(foundation::GetClockTime() - start, 4.0, 1e-9);

    link->SetPaused(true);
    loop.RunTurn();
    loop.RunTurn();
    EXPECT_EQ(calls, 120);
}

TEST_F(SteppedLoop, ALinkAddedDuringATurnCountsRefreshesFromTheNextTurnOn)
{
    std::vector<int> calledAt;
    int turn = 0;
    auto link = std::make_shared<DisplayLink>([&] { calledAt.push_back(turn); });
    link->SetFrameInterval(2);
    // The timer adds the link in turn 1, before display links get their part of that turn. Turn 1
    // still does not count: turns 2 and 3 are the first two refreshes, so the link fires at 3 and
    // then at 5.
    loop.AddTimer(0, 0, [&] { loop.AddDisplayLink(link); });
    for (turn = 1; turn <= 6; ++turn)
        loop.RunTurn();
    EXPECT_EQ(calledAt, (std::vector<int>{3, 5}));
}

TEST_F(SteppedLoop, TimersFireByClockAndRepeatsKeepTheirPhase)
{
    std::vector<int> turns;
    int turn = 0;
    loop.AddTimer(0.05, 0.1, [&] { turns.push_back(turn); });
    for (turn = 1; turn <= 20; ++turn)
        loop.RunTurn();
    // 60 turns per second: 0.05 s is turn 3, then every 6 turns.
    EXPECT_EQ(turns, (std::vector<int>{3, 9, 15}));
}

TEST_F(SteppedLoop, ATimerCancelledByAnEarlierOneOfTheSameTurnDoesNotRun)
{
    // Captured by reference because the id exists only after the second timer is added, which is
    // before either one runs.
    RunLoop::TimerId second = 0;
    loop.AddTimer(0, 0,
                  [&]
                  {
                      events.push_back("first");
                      // Both timers are due in this turn, so the loop has to honour a cancellation
                      // made after the turn began.
                      loop.CancelTimer(second);
                  });
    second = loop.AddTimer(0, 0, [&] { events.push_back("second"); });
    loop.RunTurn();
    loop.RunTurn();
    EXPECT_EQ(events, (std::vector<std::string>{"first"}));
}

TEST_F(SteppedLoop, ADisplayLinkRemovedByItsOwnCallbackStopsSafely)
{
    std::shared_ptr<DisplayLink> link;
    int calls = 0;
    link = std::make_shared<DisplayLink>(
        [&]
        {
            ++calls;
            loop.RemoveDisplayLink(link.get());
            // Drops the test's own reference while the link's callback is still executing, so the
            // link's lifetime now rests on what the loop holds.
            link.reset();
        });
    loop.AddDisplayLink(link);
    loop.RunTurn();
    loop.RunTurn();
    EXPECT_EQ(calls, 1);
}

TEST_F(SteppedLoop, ADisplayLinkRemovedByAnEarlierOneOfTheSameTurnDoesNotFire)
{
    // The second link's owner is gone once it is removed: firing it would
    // call into a destroyed object.
    std::shared_ptr<DisplayLink> second;
    auto first = std::make_shared<DisplayLink>(
        [&]
        {
            events.push_back("first");
            loop.RemoveDisplayLink(second.get());
        });
    second = std::make_shared<DisplayLink>([&] { events.push_back("second"); });
    loop.AddDisplayLink(first);
    loop.AddDisplayLink(second);
    loop.RunTurn();
    loop.RunTurn();
    // The first link stays registered and fires in both turns; removing the second again in turn 2
    // changes nothing.
    EXPECT_EQ(events, (std::vector<std::string>{"first", "first"}));
}

TEST_F(SteppedLoop, StoppingDuringATurnRunsNothingMoreOfItAndKeepsQueuedWork)
{
    struct Case
    {
        const char* stopper;
        // What has run by the end of the stopped turn, the stopper included. Stopping in the
        // queue, for example, leaves out "other queue" and both ticks.
        std::vector<std::string> firstTurn;
    };
    for (const Case& c : {Case{"timer", {"timer"}}, Case{"queue", {"timer", "other timer", "queue"}},
                          Case{"tick", {"timer", "other timer", "queue", "other queue", "tick"}}})
    {
        // Each case gets its own loop, so no stop request, timer or queued work carries over from
        // the case before.
        RunLoop stepped;
        stepped.SetStepped(true);
        events.clear();
        auto record = [&](const char* what)
        {
            events.push_back(what);
            if (c.stopper == std::string(what))
                stepped.Stop();
        };
        auto link = std::make_shared<DisplayLink>([&] { record("tick"); });
        auto other = std::make_shared<DisplayLink>([&] { record("other tick"); });
        stepped.AddDisplayLink(link);
        stepped.AddDisplayLink(other);
        stepped.AddTimer(0, 0, [&] { record("timer"); });
        stepped.AddTimer(0, 0, [&] { record("other timer"); });
        stepped.PerformOnMainQueue([&] { record("queue"); });
        stepped.PerformOnMainQueue([&] { record("other queue"); });
        stepped.RunTurn();
        EXPECT_EQ(events, c.firstTurn) << "stopped by the " << c.stopper;
        // Queued work the stop cut short is not lost: running again runs it.
        stepped.PerformOnMainQueue([&] { stepped.Stop(); });
        // The stop was queued behind whatever the first turn left over, so this returns only after
        // that work has run.
        stepped.Run();
        // Exactly one means neither lost nor run twice. In the "tick" case it already ran in the
        // first turn and must not run again.
        EXPECT_EQ(std::count(events.begin(), events.end(), "other queue"), 1) << c.stopper;
    }
}

TEST(RunLoop, WorkFromAnotherThreadWakesARealLoop)
{
    RunLoop loop;
    bool ran = false;
    std::thread poster([&] { loop.PerformOnMainQueue([&] { ran = true; }); });
    // Joining first means the work is queued before the turn starts, and the plain bool is then
    // written and read on this thread alone.
    poster.join();
    loop.RunTurn();
    EXPECT_TRUE(ran);
}

TEST(RunLoop, SignalsReachTheHandlerOnTheLoopThread)
{
    RunLoop loop;
    std::vector<int> received;
    loop.SetSignalHandler([&](int signalNumber) { received.push_back(signalNumber); });
    loop.NotifySignal(SIGTERM);
    // The same signal twice is delivered twice; repeats are not merged.
    loop.NotifySignal(SIGTERM);
    loop.RunTurn();
    EXPECT_EQ(received, (std::vector<int>{SIGTERM, SIGTERM}));
}

TEST(Clock, SwitchingModesKeepsTimeContinuous)
{
    foundation::SetClockVirtual(true);
    const double atSwitch = foundation::GetClockTime();
    EXPECT_TRUE(foundation::AdvanceVirtualClock(2.5));
    // The result tells whether the clock is virtual, not whether it moved, so this returns true as
    // well.
    EXPECT_TRUE(foundation::AdvanceVirtualClock(-1.0)); // ignored: time never goes back
    EXPECT_DOUBLE_EQ(foundation::GetClockTime(), atSwitch + 2.5);
    foundation::SetClockVirtual(false);
    // Real time carries on from the advanced reading and does not fall back by the 2.5 seconds. It
    // is already running again, so the reading may be slightly later.
    EXPECT_GE(foundation::GetClockTime(), atSwitch + 2.5);
    EXPECT_FALSE(foundation::AdvanceVirtualClock(1.0));
}
} // namespace
