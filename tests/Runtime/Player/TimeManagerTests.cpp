/*
 * Steps a TimeManager on a virtual clock, so every frame lasts exactly as long as the test says.
 * The fixture switches the clock over, installs the manager and resets its time; Frame then
 * advances the clock and runs one update. The tests follow the frame clock, the fixed-step clock
 * and the level clock through resets, stalls and scale changes, and check how bad settings are
 * refused by the setter or repaired on load.
 */
#include "Runtime/Player/PlayerClassList.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/Serialize/ObjectMemoryCopy.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ObjectTablesFixture.h"

#include "platform/foundation/Clock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace
{
class Time : public ObjectTablesFixture
{
protected:
    void RegisterTestClasses() override { RegisterPlayerClasses(); }

    void SetUp() override
    {
        ObjectTablesFixture::SetUp();
        RunClassInitCallbacks();
        foundation::SetClockVirtual(true);
        time = Make<TimeManager>();
        SetManagerInTable(kTimeManager, time);
        // Every test starts right after a reset, so its first two updates are special: one adds
        // nothing, the next adds one fixed step. Tests that want ordinary frames run two
        // Frame(0.0) calls first.
        time->ResetTime(true);
    }

    void TearDown() override
    {
        foundation::SetClockVirtual(false);
        ObjectTablesFixture::TearDown();
    }

    // One frame that took `seconds` of real time.
    void Frame(double seconds)
    {
        foundation::AdvanceVirtualClock(seconds);
        time->Update();
    }

    TimeManager* time = nullptr;
};

TEST_F(Time, AfterAResetTheFirstUpdateHoldsThenOneFixedStepThenRealTime)
{
    time->SetTimeScale(0.5f);
    Frame(0.1);
    // The first update counts as a frame and real time moves on, but the frame time stays at zero.
    EXPECT_EQ(time->GetCurTime(), 0.0);
    EXPECT_EQ(time->GetFrameCount(), 1);
    EXPECT_NEAR(time->GetRealtimeSinceStartup(), 0.1, 1e-12);
    Frame(0.1);
    // The second update adds the fixed step times the scale, 0.02 * 0.5 = 0.01, whatever the real
    // time was. The third follows the clock again: 0.1 * 0.5 = 0.05, for a total of 0.06.
    EXPECT_EQ(time->GetCurTime(), static_cast<double>(0.5f * 0.02f));
    Frame(0.1);
    EXPECT_NEAR(time->GetCurTime(), 0.01 + 0.05, 1e-7);
    EXPECT_NEAR(time->GetDeltaTime(), 0.05f, 1e-7f);
}

TEST_F(Time, AtScaleOneFrameTimeFollowsTheRealClockExactly)
{
    for (int frame = 0; frame < 1000; ++frame)
        Frame(1.0 / 60.0);
    // After the held update and the fixed 0.02 s one, the frame time is the
    // real time since then, without single-precision drift.
    const double expected = 998.0 / 60.0 + static_cast<double>(0.02f);
    // The total is about 16.65 s, where neighbouring floats lie about 2e-6 apart, so a clock
    // summed in single precision could not meet this tolerance.
    EXPECT_NEAR(time->GetCurTime(), expected, 1e-9);
}

TEST_F(Time, AStallAdvancesByTheMaximumStepTimesTheScale)
{
    Frame(0.0);
    Frame(0.0);
    time->SetTimeScale(2.0f);
    const double before = time->GetCurTime();
    Frame(1.0);
    // The real second is cut to the maximum step first and scaled by 2 afterwards, so the scale
    // can take the advance past the maximum.
    EXPECT_EQ(time->GetCurTime(), before + static_cast<double>(TimeManager::kDefaultMaximumDeltaTime * 2.0f));
    const double stalled = time->GetCurTime();
    Frame(0.0);
    // A frame without real time still advances by 1e-5 s times the scale. The part cut from the
    // stall is not made up later.
    EXPECT_EQ(time->GetCurTime(), stalled + static_cast<double>(2.0f * 1e-5f));
}

TEST_F(Time, TimeScaleAcceptsZeroToAHundredOnly)
{
    const struct
    {
        float value;
        bool accepted;
    } cases[] = {{100.0f, true},
                 {0.0f, true},
                 {100.5f, false},
                 {-0.1f, false},
                 {std::numeric_limits<float>::quiet_NaN(), false}};
    for (const auto& c : cases)
    {
        LogCapture log;
        // A known valid value first, so that a refused one shows up as 0.25 being kept.
        time->SetTimeScale(0.25f);
        time->SetTimeScale(c.value);
        if (c.accepted)
        {
            EXPECT_EQ(time->GetTimeScale(), c.value);
            EXPECT_TRUE(log.Take().empty());
        }
        else
        {
            EXPECT_EQ(time->GetTimeScale(), 0.25f) << c.value;
            EXPECT_EQ(log.Take(), (std::vector<LogCapture::Entry>{
                                      {"Time.timeScale is out of range. Needs to be between 0 and 100.",
                                       kLogTypeError}}));
        }
    }
}

TEST_F(Time, StoredStepsAreReadInOrderAndRepairedOnLoad)
{
    // The step is held between 0.0001 and 10, and the maximum is raised to the step when it is
    // smaller: 0.05 with 0.01 gives 0.05 for both. A NaN step becomes the smallest step, whereas a
    // NaN scale becomes 1.
    const struct
    {
        float step, maximum;
        float repairedStep, repairedMaximum;
        float scale, repairedScale;
    } cases[] = {{0.0f, 0.3f, 0.0001f, 0.3f, 0.5f, 0.5f},
                 {20.0f, 30.0f, 10.0f, 30.0f, 0.5f, 0.5f},
                 {0.05f, 0.01f, 0.05f, 0.05f, 0.5f, 0.5f},
                 {std::numeric_limits<float>::quiet_NaN(), 0.3f, 0.0001f, 0.3f, 0.5f, 0.5f},
                 // A scale SetTimeScale would refuse: the fixed loop could never catch up.
                 {0.02f, 0.3f, 0.02f, 0.3f, 1e30f, 100.0f},
                 {0.02f, 0.3f, 0.02f, 0.3f, -4.0f, 0.0f},
                 {0.02f, 0.3f, 0.02f, 0.3f, std::numeric_limits<float>::quiet_NaN(), 1.0f}};
    for (const auto& c : cases)
    {
        // The three settings are the last twelve bytes of the record.
        dynamic_array<uint8_t> data(kMemTempAlloc);
        WriteObjectToVector(*time, data);
        // The offset below subtracts 12 from an unsigned size, which would wrap around for a
        // shorter record.
        ASSERT_GE(data.size(), 12u);
        const float stored[3] = {c.step, c.maximum, c.scale};
        std::memcpy(data.data() + data.size() - 12, stored, sizeof(stored));
        TimeManager* loaded = Make<TimeManager>();
        // As loading does: awakened without the consistency pass.
        ReadObjectFromVector(*loaded, data);
        loaded->AwakeFromLoad(kDidLoadFromDisk);
        EXPECT_EQ(loaded->GetFixedDeltaTime(), c.repairedStep) << c.step;
        EXPECT_EQ(loaded->GetMaximumDeltaTime(), c.repairedMaximum) << c.step;
        EXPECT_EQ(loaded->GetTimeScale(), c.repairedScale);
        // The inverse must come from the repaired step: a stored 0 gives 1 / 0.0001, not a
        // division by zero.
        EXPECT_EQ(loaded->GetFixedTime().invDeltaTime, 1.0f / c.repairedStep);
    }
}

TEST_F(Time, TheFirstFixedStepAfterAResetKeepsTheFixedClock)
{
    // The first step after a reset runs at time 0 without advancing the fixed clock. The second
    // would reach 0.02, past the frame clock at 0, so it is refused and the fixed step ends.
    EXPECT_TRUE(time->StepFixedTime());
    EXPECT_TRUE(time->IsInFixedStep());
    EXPECT_EQ(time->GetFixedTime().currentTime, 0.0);
    EXPECT_FALSE(time->StepFixedTime());
    EXPECT_FALSE(time->IsInFixedStep());

    // A frame clock at 0.13 s with a 0.02 s step: six steps, each the active
    // clock while it runs.
    Frame(0.0);
    Frame(0.0);
    Frame(0.11);
    int steps = 0;
    // The steps run at 0.02, 0.04 and so on up to 0.12; the next, at 0.14, would pass 0.13. The
    // call that returns false also makes the frame clock current again.
    while (time->StepFixedTime())
    {
        ++steps;
        EXPECT_EQ(time->GetCurTime(), time->GetFixedTime().currentTime);
    }
    EXPECT_EQ(steps, 6);
    EXPECT_EQ(time->GetCurTime(), time->GetDynamicTime().currentTime);
}

TEST_F(Time, TimeScaleZeroRunsNoFixedStepAfterTheFirst)
{
    time->SetTimeScale(0.0f);
    // The step at time 0 does not depend on the scale. After it the frame clock never moves, so no
    // further step falls due.
    EXPECT_TRUE(time->StepFixedTime());
    EXPECT_FALSE(time->StepFixedTime());
    for (int frame = 0; frame < 10; ++frame)
    {
        Frame(0.5);
        EXPECT_FALSE(time->StepFixedTime());
    }
    EXPECT_EQ(time->GetCurTime(), 0.0);
}

TEST_F(Time, ALevelLoadRestartsTheStepsAndTheLevelClock)
{
    Frame(0.0);
    Frame(0.0);
    Frame(0.5);
    const double before = time->GetCurTime();
    time->ResetAfterLevelLoad();
    EXPECT_EQ(time->GetTimeSinceLevelLoad(), 0.0);
    Frame(0.25);
    // The load starts the sequence after a reset again: this update adds nothing and the next adds
    // 0.02 instead of 0.25. The frame clock itself keeps its value across the load.
    EXPECT_EQ(time->GetCurTime(), before);
    Frame(0.25);
    EXPECT_EQ(time->GetCurTime(), before + static_cast<double>(0.02f));
}
} // namespace
