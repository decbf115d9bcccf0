#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoopThread.h"
#include "platform/foundation/Timer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

namespace
{
using foundation::RunLoop;
using foundation::RunLoopThread;

TEST(RunLoopThread, WorkRunsOnTheThreadWhoseCurrentLoopIsItsOwn)
{
    RunLoopThread thread("com.test.loop");
    std::promise<bool> answer;
    thread.Perform([&] { answer.set_value(thread.IsCurrent() && &RunLoop::Current() == &thread.GetRunLoop()); });
    EXPECT_TRUE(answer.get_future().get());
    EXPECT_FALSE(thread.IsCurrent());
    EXPECT_EQ(&RunLoop::Current(), &RunLoop::Main());
}

TEST(RunLoopThread, ItsTimersFollowAVirtualClockMovedElsewhere)
{
    foundation::SetClockVirtual(true);
    const double start = foundation::GetClockTime();
    std::promise<double> firedAt;
    {
        // Made on the thread, let go after it ended.
        std::shared_ptr<foundation::Timer> timer;
        RunLoopThread thread("com.test.timer");
        std::promise<void> scheduled;
        thread.Perform(
            [&]
            {
                timer = foundation::Timer::Make(30.0, false, [&] { firedAt.set_value(foundation::GetClockTime()); });
                RunLoop::Current().Schedule(timer);
                scheduled.set_value();
            });
        scheduled.get_future().wait();
        std::future<double> fired = firedAt.get_future();
        foundation::AdvanceVirtualClock(29.0);
        EXPECT_EQ(fired.wait_for(std::chrono::milliseconds(100)), std::future_status::timeout);
        foundation::AdvanceVirtualClock(1.0);
        ASSERT_EQ(fired.wait_for(std::chrono::seconds(5)), std::future_status::ready);
        // The clock keeps its reading across switches, so earlier tests of
        // the program decide how large `start` is and how the two steps
        // round: the timer fired at exactly the reading they made.
        EXPECT_EQ(fired.get(), (start + 29.0) + 1.0);
    }
    foundation::SetClockVirtual(false);
}
} // namespace
