/*
 * Checks when timers and delayed calls fire on a stepped run loop. Time moves on as the loop takes
 * turns, so minutes of timer time pass without waiting for them. RunFor() takes turns up to a
 * given clock time, and the actions note the clock or their own name for comparison. A timer fires
 * within a turn and can be late by part of one, hence the tolerance of one refresh period.
 */
#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
using foundation::RunLoop;
using foundation::Timer;

class TimerOnSteppedLoop : public ::testing::Test
{
protected:
    TimerOnSteppedLoop() { loop.SetStepped(true); }
    // The clock belongs to the whole program, so it is switched back for the tests that follow.
    ~TimerOnSteppedLoop() override { foundation::SetClockVirtual(false); }

    // Turns until the clock has moved `seconds` on.
    void RunFor(double seconds)
    {
        // The small allowance absorbs rounding: many added steps can end just short of the exact
        // sum, and that would cost one turn too many.
        const double end = foundation::GetClockTime() + seconds - 1e-9;
        while (foundation::GetClockTime() < end)
            loop.RunTurn();
    }

    RunLoop loop;
    std::vector<double> fired;
    // Only makes the timer; the test has to schedule it. The action keeps the fixture's address
    // and notes the clock at the moment of firing.
    std::shared_ptr<Timer> Recording(double interval, bool repeats)
    {
        return Timer::Make(interval, repeats, [this] { fired.push_back(foundation::GetClockTime()); });
    }
};

TEST_F(TimerOnSteppedLoop, AOneShotTimerFiresOnceAtItsFireTimeAndTurnsInvalid)
{
    const double start = foundation::GetClockTime();
    std::shared_ptr<Timer> timer = Recording(1.0, false);
    EXPECT_FALSE(loop.Contains(*timer));
    loop.Schedule(timer);
    EXPECT_TRUE(loop.Contains(*timer));
    RunFor(3.0);
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_NEAR(fired[0] - start, 1.0, RunLoop::kRefreshPeriod);
    EXPECT_FALSE(timer->IsValid());
    EXPECT_FALSE(loop.Contains(*timer));
}

TEST_F(TimerOnSteppedLoop, MovingTheFireTimeParksAndWakesTheTimer)
{
    // A 60 s timer parked at 50 s and given a new fire time 60 s later fires then.
    const double start = foundation::GetClockTime();
    std::shared_ptr<Timer> timer = Recording(60.0, false);
    loop.Schedule(timer);
    RunFor(50.0);
    timer->SetFireTime(foundation::kDistantFuture);
    RunFor(100.0);
    EXPECT_TRUE(fired.empty());
    // A parked timer stays in the loop and valid, so a new fire time is enough to wake it, without
    // scheduling it again.
    EXPECT_TRUE(loop.Contains(*timer));
    const double resumed = foundation::GetClockTime();
    timer->SetFireTime(resumed + 60.0);
    RunFor(70.0);
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_NEAR(fired[0] - resumed, 60.0, RunLoop::kRefreshPeriod);
    // 50 s before parking and 100 s parked have passed by then, so this rules out a firing at the
    // first fire time of 60 s.
    EXPECT_GT(fired[0] - start, 150.0);
}

TEST_F(TimerOnSteppedLoop, ARepeatingTimerKeepsItsPhaseUntilInvalidatedFromItsOwnAction)
{
    const double start = foundation::GetClockTime();
    // Declared before it is made because the action uses it by reference; by the time the action
    // runs, it holds the timer.
    std::shared_ptr<Timer> timer;
    timer = Timer::Make(0.5, true,
                        [&]
                        {
                            fired.push_back(foundation::GetClockTime());
                            if (fired.size() == 3)
                                timer->Invalidate();
                        });
    loop.Schedule(timer);
    // Long enough for about ten firings, so a size of 3 shows that invalidating from within the
    // action stopped the rest.
    RunFor(5.0);
    ASSERT_EQ(fired.size(), 3u);
    // Each firing is measured from the start, at 0.5, 1.0 and 1.5, with the same tolerance.
    // Lateness therefore must not add up from one firing to the next.
    for (size_t i = 0; i < fired.size(); ++i)
        EXPECT_NEAR(fired[i] - start, 0.5 * static_cast<double>(i + 1), RunLoop::kRefreshPeriod);
    EXPECT_FALSE(loop.Contains(*timer));
}

TEST_F(TimerOnSteppedLoop, TimersFireOnlyInTurnsOfTheirModes)
{
    std::vector<std::string> order;
    // With an interval of 0 all three are due at the first turn, so only the mode decides which of
    // them fire.
    auto inDefault = Timer::Make(0.0, false, [&] { order.push_back("default"); });
    auto inTracking = Timer::Make(0.0, false, [&] { order.push_back("tracking"); });
    auto inCommon = Timer::Make(0.0, false, [&] { order.push_back("common"); });
    loop.Schedule(inDefault);
    loop.Schedule(inTracking, foundation::kTrackingRunLoopMode);
    loop.Schedule(inCommon, foundation::kCommonRunLoopModes);
    loop.RunTurnInMode(foundation::kTrackingRunLoopMode);
    EXPECT_EQ(order, (std::vector<std::string>{"tracking", "common"}));
    // The plain turn runs the default mode. The common timer would belong here as well, but it was
    // a one-shot and has already fired.
    loop.RunTurn();
    EXPECT_EQ(order, (std::vector<std::string>{"tracking", "common", "default"}));
}

TEST_F(TimerOnSteppedLoop, DelayedCallsAreCancelledByTheirTarget)
{
    int first = 0;
    int second = 0;
    std::vector<std::string> order;
    // The target serves as a key by its address; the values of the two integers play no part.
    loop.PerformAfterDelay(&first, 1.0, [&] { order.push_back("first a"); });
    loop.PerformAfterDelay(&first, 2.0, [&] { order.push_back("first b"); });
    loop.PerformAfterDelay(&second, 1.5, [&] { order.push_back("second"); });
    RunFor(1.2);
    // At 1.2 s only the call due at 1.0 has run. Cancelling drops the one due at 2.0, while the
    // one due at 1.5 has another target and still runs.
    loop.CancelPerformRequests(&first);
    RunFor(3.0);
    EXPECT_EQ(order, (std::vector<std::string>{"first a", "second"}));
    // A call already run is no longer a request of its target: cancelling later does nothing.
    loop.PerformAfterDelay(&second, 0.0, [&] { order.push_back("again"); });
    RunFor(0.1);
    loop.CancelPerformRequests(&second);
    EXPECT_EQ(order.back(), "again");
}
} // namespace
