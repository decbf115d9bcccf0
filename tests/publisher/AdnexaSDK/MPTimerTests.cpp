/*
 * Runs an MPTimer against the main run loop in stepped mode and checks when it fires, what it logs
 * and which calls it refuses. The fixture changes the run loop, log sink and log level for the
 * whole process, and its destructor puts them back. Tests turn the loop with RunFor, and the timer
 * calls Target::Fire, which notes the clock time.
 */
#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/SystemLog.h"
#include "publisher/AdnexaSDK/Internal/MPLogging.h"
#include "publisher/AdnexaSDK/Internal/MPTimer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using adnexa::MPTimer;
using foundation::RunLoop;

struct Target
{
    std::vector<double> firedAt;
    void Fire() { firedAt.push_back(foundation::GetClockTime()); }
};

class MPTimerTest : public ::testing::Test
{
protected:
    MPTimerTest()
    {
        RunLoop::Main().SetStepped(true);
        foundation::SetSystemLogSink([this](const std::string& line) { lines.push_back(line); });
        adnexa::MPLogSetLevel(adnexa::MPLogLevelTrace);
    }
    ~MPTimerTest() override
    {
        adnexa::MPLogSetLevel(adnexa::MPLogLevelWarn);
        // The sink captures `this`, so it has to go before `lines` is destroyed.
        foundation::SetSystemLogSink(nullptr);
        RunLoop::Main().SetStepped(false);
    }
    static void RunFor(double seconds)
    {
        // The small slack keeps a clock that rounds to just under the end from costing one more
        // turn.
        const double end = foundation::GetClockTime() + seconds - 1e-9;
        while (foundation::GetClockTime() < end)
            RunLoop::Main().RunTurn();
    }
    bool Logged(const std::string& start) const
    {
        for (const std::string& line : lines)
        {
            // Searching backwards from position 0 can match only there, which makes this a prefix
            // test.
            if (line.rfind("ADNEXA: " + start, 0) == 0)
                return true;
        }
        return false;
    }

    std::shared_ptr<Target> target = std::make_shared<Target>();
    std::vector<std::string> lines;
};

TEST_F(MPTimerTest, ATimerPausedAt50SecondsFires60SecondsAfterItResumes)
{
    auto timer = MPTimer::timerWithTimeInterval(60.0, target, &Target::Fire, false);
    ASSERT_TRUE(timer->scheduleNow());
    RunFor(50.0);
    ASSERT_TRUE(timer->pause());
    EXPECT_TRUE(Logged("Paused MPTimer"));
    EXPECT_NE(lines.back().find("10.0 seconds left before firing."), std::string::npos) << lines.back();
    RunFor(300.0);
    EXPECT_TRUE(target->firedAt.empty());
    const double resumedAt = foundation::GetClockTime();
    ASSERT_TRUE(timer->resume());
    RunFor(61.0);
    ASSERT_EQ(target->firedAt.size(), 1u);
    // Resuming starts the whole interval again: 60 seconds pass, not the 10 that were left at the
    // pause.
    EXPECT_NEAR(target->firedAt[0] - resumedAt, 60.0, RunLoop::kRefreshPeriod);
    EXPECT_FALSE(timer->isValid());
}

TEST_F(MPTimerTest, PauseAndResumeRefuseWhatTheyCannotDo)
{
    auto timer = MPTimer::timerWithTimeInterval(5.0, target, &Target::Fire, true);
    EXPECT_FALSE(timer->pause());
    EXPECT_TRUE(Logged("No-op: tried to pause an MPTimer"));
    EXPECT_NE(lines.back().find("that was never scheduled."), std::string::npos);
    EXPECT_FALSE(timer->resume());
    EXPECT_TRUE(Logged("No-op: tried to resume an MPTimer"));
    ASSERT_TRUE(timer->scheduleNow());
    EXPECT_TRUE(timer->isScheduled());
    EXPECT_TRUE(timer->pause());
    EXPECT_FALSE(timer->pause());
    EXPECT_NE(lines.back().find("that was already paused."), std::string::npos);
    timer->invalidate();
    // The timer is still paused here, but invalidation wins and cannot be undone.
    EXPECT_FALSE(timer->resume());
    EXPECT_TRUE(Logged("Cannot resume invalidated MPTimer"));
    EXPECT_FALSE(timer->scheduleNow());
    EXPECT_TRUE(Logged("Could not schedule invalidated MPTimer"));
}

TEST_F(MPTimerTest, ARepeatingTimerStopsCallingOnceItsTargetIsGone)
{
    auto timer = MPTimer::timerWithTimeInterval(1.0, target, &Target::Fire, true);
    timer->scheduleNow();
    // Stopping half way between two firings, after those at 1, 2 and 3 seconds, keeps the count
    // clear of rounding.
    RunFor(3.5);
    EXPECT_EQ(target->firedAt.size(), 3u);
    std::weak_ptr<Target> watch = target;
    target.reset();
    EXPECT_TRUE(watch.expired()); // the timer never held it
    RunFor(3.0);
    // Losing its target does not invalidate the timer.
    EXPECT_TRUE(timer->isValid());
}
} // namespace
