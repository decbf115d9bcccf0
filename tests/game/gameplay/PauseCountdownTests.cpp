#include "game/gameplay/PauseCountdown.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using Game::PauseCountdown;

struct CountdownLog
{
    std::vector<float> beepTimes;
    std::vector<int32_t> shown;
    int32_t frames = 0;
    float finishedAt = -1.0f;
};

// Steps a begun countdown in frames of `step` real seconds until it ends.
CountdownLog RunCountdown(PauseCountdown& countdown, float step, bool halted, int32_t limit = 1000)
{
    CountdownLog run;
    float now = 0.0f;
    for (int32_t i = 0; i < limit; ++i)
    {
        if (i > 0)
            now += step;
        const PauseCountdown::Frame frame = countdown.Advance(step, halted);
        ++run.frames;
        for (int32_t b = 0; b < frame.beeps; ++b)
            run.beepTimes.push_back(now);
        if (run.shown.empty() || run.shown.back() != frame.shown)
            run.shown.push_back(frame.shown);
        if (frame.finished)
        {
            run.finishedAt = now;
            break;
        }
    }
    return run;
}

TEST(PauseCountdownTest, BeepsEachSecondShowsThreeTwoOneThenEnds)
{
    PauseCountdown countdown;
    countdown.Begin();
    const CountdownLog run = RunCountdown(countdown, 0.25f, false);
    EXPECT_EQ(run.beepTimes, (std::vector<float>{0.0f, 1.25f, 2.25f}));
    EXPECT_EQ(run.shown, (std::vector<int32_t>{4, 3, 2, 1, 0}));
    // 3.0 still waits; the first frame past it ends the countdown.
    EXPECT_FLOAT_EQ(run.finishedAt, 3.25f);
}

TEST(PauseCountdownTest, OnlyTheFirstFrameStopsTheOtherSounds)
{
    PauseCountdown countdown;
    countdown.Begin();
    EXPECT_TRUE(countdown.Advance(0.1f, false).stopSounds);
    EXPECT_FALSE(countdown.Advance(0.1f, false).stopSounds);
}

// A stopped or falling runner cuts the wait short: one beep, and the next
// frame ends the countdown, however short that frame is.
TEST(PauseCountdownTest, HaltedRunnerEndsOnTheNextFrameAfterOneBeep)
{
    for (float step : {0.016f, 0.0001f, 2.0f})
    {
        SCOPED_TRACE(step);
        PauseCountdown countdown;
        countdown.Begin();
        const CountdownLog run = RunCountdown(countdown, step, true, 10);
        EXPECT_EQ(run.beepTimes.size(), 1u);
        EXPECT_EQ(run.frames, 2);
    }
}

// A suspension during the countdown sets it three seconds back: hidden (7 to
// 4) until it passes 0, then the full three seconds: 13 frames of 0.5 s.
TEST(PauseCountdownTest, SuspensionPushesTheCountdownBack)
{
    PauseCountdown countdown;
    countdown.Begin();
    countdown.Advance(0.5f, false);
    countdown.Suspend();
    const CountdownLog run = RunCountdown(countdown, 0.5f, false);
    EXPECT_EQ(run.shown.front(), 6);
    EXPECT_EQ(run.beepTimes.size(), 2u);
    EXPECT_EQ(run.frames, 13);
}

TEST(PauseCountdownTest, AccountRefreshesOnlyAfterMoreThanTwoMinutes)
{
    const double at = 1.0e9;
    EXPECT_FALSE(Game::SuspensionNeedsAccountRefresh(at, at + 119.0));
    EXPECT_FALSE(Game::SuspensionNeedsAccountRefresh(at, at + 120.0));
    EXPECT_TRUE(Game::SuspensionNeedsAccountRefresh(at, at + 121.0));
    EXPECT_FALSE(Game::SuspensionNeedsAccountRefresh(0.0, at));
}
} // namespace

namespace
{
// The camera keeps its reach and height about the pivot and swings behind a
// runner that has turned.
TEST(PauseCountdownTest, CameraGoesBehindTheRunner)
{
    struct Case
    {
        OrvexEngine::Vector3 forward;
        OrvexEngine::Vector3 expected;
    };
    const OrvexEngine::Vector3 pivot(10.0f, 1.0f, 20.0f);
    const OrvexEngine::Vector3 camera(13.0f, 5.0f, 24.0f); // reach 5, height 4
    const Case cases[] = {
        {{0.0f, 0.0f, 1.0f}, {10.0f, 5.0f, 15.0f}},
        {{1.0f, 0.0f, 0.0f}, {5.0f, 5.0f, 20.0f}},
        {{0.0f, 0.0f, -1.0f}, {10.0f, 5.0f, 25.0f}},
    };
    for (const Case& c : cases)
    {
        const OrvexEngine::Vector3 placed = Game::BehindRunner(camera, pivot, c.forward);
        EXPECT_NEAR(placed.x, c.expected.x, 1e-5f);
        EXPECT_NEAR(placed.y, c.expected.y, 1e-5f);
        EXPECT_NEAR(placed.z, c.expected.z, 1e-5f);
    }
    // A camera right above the pivot stays there.
    const OrvexEngine::Vector3 above = Game::BehindRunner({10.0f, 9.0f, 20.0f}, pivot, {1.0f, 0.0f, 0.0f});
    EXPECT_NEAR(above.x, 10.0f, 1e-6f);
    EXPECT_NEAR(above.y, 9.0f, 1e-6f);
}
} // namespace
