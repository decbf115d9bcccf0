/*
 * Runs frames of chosen length through the fixture and reads the clock back through the
 * script-facing Time accessors. Scaled time, unscaled time and the frame count are compared, so a
 * setter's effect shows only after the next Frame call. One test also samples Time from inside the
 * fixed step, through a player loop hook that fills two file-level vectors.
 */
#include "tests/support/FrameFixture.h"

#include "scriptapi/Time.h"
#include "tests/support/LogCapture.h"

#include <gmock/gmock.h>

#include <vector>

using OrvexEngine::Time;
using ::testing::Each;
using ::testing::ElementsAre;

namespace
{
std::vector<float> g_FixedStepDeltas;
std::vector<float> g_FixedDeltaTimes;

// A plain function because the hook slot takes its address, so the samples go to globals.
void RecordFixedStep()
{
    g_FixedStepDeltas.push_back(Time::get_deltaTime());
    g_FixedDeltaTimes.push_back(Time::get_fixedDeltaTime());
}

using TimeFromScripts = FrameFixture;

TEST_F(TimeFromScripts, ScaleZeroStopsGameTimeButNotRealTime)
{
    Frame(0.1);
    Frame(0.1);
    Frame(0.1);
    EXPECT_GT(Time::get_time(), 0.0f);
    EXPECT_EQ(Time::get_frameCount(), 3);
    Time::set_timeScale(0.0f);
    EXPECT_EQ(Time::get_timeScale(), 0.0f);
    const float stoppedAt = Time::get_time();
    const float realBefore = Time::get_realtimeSinceStartup();
    // Two frames of 0.25 s add 0.5 s of real time and two to the frame count, while scaled time
    // stays put.
    Frame(0.25);
    Frame(0.25);
    EXPECT_EQ(Time::get_time(), stoppedAt);
    EXPECT_EQ(Time::get_deltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(Time::get_realtimeSinceStartup(), realBefore + 0.5f);
    EXPECT_EQ(Time::get_frameCount(), 5);
}

TEST_F(TimeFromScripts, ScalesOutsideZeroToHundredAreRefusedAndTheOldScaleStays)
{
    LogCapture log;
    Time::set_timeScale(100.0f);
    EXPECT_EQ(Time::get_timeScale(), 100.0f);
    // NaN compares false against both bounds, so a check for below 0 or above 100 alone would let
    // it through.
    for (float refused : {100.5f, -0.1f, std::numeric_limits<float>::quiet_NaN()})
        Time::set_timeScale(refused);
    EXPECT_EQ(Time::get_timeScale(), 100.0f);
    EXPECT_THAT(log.TakeMessages(),
                ElementsAre("Time.timeScale is out of range. Needs to be between 0 and 100.",
                            "Time.timeScale is out of range. Needs to be between 0 and 100.",
                            "Time.timeScale is out of range. Needs to be between 0 and 100."));
}

TEST_F(TimeFromScripts, InsideAFixedStepDeltaTimeIsTheFixedStep)
{
    g_FixedStepDeltas.clear();
    g_FixedDeltaTimes.clear();
    GetPlayerLoopHookTable().DirectorFixedUpdate = &RecordFixedStep;
    for (int frame = 0; frame < 4; ++frame)
        Frame(0.05);
    // Each also matches an empty vector, so the size comes first. Four frames of 0.05 s cover 0.2
    // s, room for about ten steps of 0.02 s.
    ASSERT_GE(g_FixedStepDeltas.size(), 4u);
    EXPECT_THAT(g_FixedStepDeltas, Each(0.02f));
    EXPECT_THAT(g_FixedDeltaTimes, Each(0.02f));
    // Outside the fixed step the frame's own delta is read.
    EXPECT_FLOAT_EQ(Time::get_deltaTime(), 0.05f);
}

TEST_F(TimeFromScripts, AMaximumDeltaBelowTheFixedStepStoresTheFixedStep)
{
    Time::set_maximumDeltaTime(0.001f);
    EXPECT_EQ(time->GetMaximumDeltaTime(), Time::get_fixedDeltaTime());
    Time::set_maximumDeltaTime(0.5f);
    EXPECT_EQ(time->GetMaximumDeltaTime(), 0.5f);
    EXPECT_EQ(Time::get_smoothDeltaTime(), time->GetSmoothDeltaTime());
}

} // namespace
