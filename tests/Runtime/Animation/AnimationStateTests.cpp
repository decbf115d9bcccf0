/*
 * Drives AnimationState without an Animation component: wrapping, advancing, stopping, fading,
 * clip changes and the refusal of values that are not finite. MakeClip's two key times give the
 * range a state wraps in. UpdateAnimation receives an absolute time and advances by what has
 * passed since the last one, scaled by the speed, while SetEnabled restarts that measurement from
 * the game clock. A test therefore enables the state before it updates it.
 */
#include "Runtime/Animation/AnimationState.h"
#include "Runtime/BaseClasses/DelayedCallManager.h"
#include "tests/Runtime/Animation/Clips/ClipFixture.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
class AnimationStates : public ClipFixture
{
protected:
    // A clip whose one curve spans [start, stop].
    AnimationClip* MakeClip(float start, float stop)
    {
        AnimationClip* clip = Make<AnimationClip>();
        FloatCurve curve;
        curve.curve.m_Curve.push_back(Keyframe(start, 0.0f));
        curve.curve.m_Curve.push_back(Keyframe(stop, 1.0f));
        clip->m_FloatCurves.push_back(curve);
        // Loading comes after the curve is in place, because the clip takes its time range from
        // its contents at that point.
        clip->AwakeFromLoad(kDidLoadFromDisk);
        return clip;
    }
};

// The game time ReadTestClock reports; it has no effect until a test installs that reader.
double g_GameTime = 0.0;
DelayedCallClock ReadTestClock()
{
    DelayedCallClock clock;
    clock.activeTime = g_GameTime;
    return clock;
}
} // namespace

TEST(WrapTime, EachModeMapsTimesIntoTheRange)
{
    struct Case
    {
        int32_t mode;
        float time;
        float expected;
    };
    // The range is 0 to 2. BackAndForth has a period of 4, so 3 comes back to 4 - 3 = 1 and -1
    // mirrors to 1. Repeat sends the end itself to the start and -0.5 to 1.5, whereas ClampOnce
    // keeps 2 at 2. Mode 3 is no known mode and passes 7 through, as NoWrap does.
    const Case cases[] = {
        {WrapMode::BackAndForth, 3.0f, 1.0f},  {WrapMode::BackAndForth, 4.0f, 0.0f},
        {WrapMode::BackAndForth, 2.0f, 2.0f},  {WrapMode::BackAndForth, -1.0f, 1.0f},
        {WrapMode::Repeat, 2.0f, 0.0f},        {WrapMode::Repeat, 2.5f, 0.5f},
        {WrapMode::Repeat, -0.5f, 1.5f},       {WrapMode::ClampOnce, 2.0f, 2.0f},
        {WrapMode::ClampOnce, 7.0f, 2.0f},     {WrapMode::HoldLast, -1.0f, 0.0f},
        {WrapMode::NoWrap, 7.0f, 7.0f},        {3, 7.0f, 7.0f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(WrapTime(c.time, 0.0f, 2.0f, c.mode), c.expected) << c.mode << " " << c.time;
}

TEST(WrapTime, AnEmptyRangeWrapsToItsStart)
{
    for (int32_t mode : {WrapMode::Repeat, WrapMode::BackAndForth})
        for (float time : {0.5f, 1.0f, 3.0f, -2.0f})
        {
            // A plain remainder by the range's length of 0 would be NaN, which fails the equality
            // below.
            const float wrapped = WrapTime(time, 1.0f, 1.0f, mode);
            EXPECT_EQ(wrapped, 1.0f) << mode << " " << time;
        }
}

TEST_F(AnimationStates, AdvanceWrapsBackAndForthAndRepeatInTheirRanges)
{
    AnimationClip* clip = MakeClip(0.0f, 2.0f);
    struct Case
    {
        int32_t mode;
        double to;
        float wrapped;
    };
    const Case cases[] = {
        {WrapMode::BackAndForth, 3.0, 1.0f}, {WrapMode::BackAndForth, 4.0, 0.0f},
        {WrapMode::Repeat, 2.0, 0.0f},       {WrapMode::Repeat, 5.5, 1.5f},
        {WrapMode::HoldLast, 3.0, 2.0f},
    };
    for (const Case& c : cases)
    {
        // A new state per case starts at time 0, so a single update to `to` advances it by exactly
        // `to`.
        AnimationState state;
        state.Init("walk", clip, 0.0, c.mode, false);
        state.SetEnabled(true);
        state.UpdateAnimation(c.to, nullptr);
        // The state's time stays unwrapped and the folded one is separate: Repeat at 5.5 over a
        // length of 2 gives 5.5 - 4 = 1.5.
        EXPECT_EQ(state.GetTime(), c.to) << c.mode;
        EXPECT_FLOAT_EQ(state.GetWrappedTime(), c.wrapped) << c.mode << " " << c.to;
    }
}

TEST_F(AnimationStates, AZeroLengthClipWrapsToItsStartWhenAdvanced)
{
    // Without curves the one event sets the range, so start and stop are both 0.5 and the length
    // is 0.
    AnimationClip* clip = Make<AnimationClip>();
    AnimationEvent event;
    event.time = 0.5f;
    clip->m_Events.push_back(event);
    clip->AwakeFromLoad(kDidLoadFromDisk);
    ASSERT_EQ(clip->GetTimeRange(), (std::pair<float, float>(0.5f, 0.5f)));
    for (int32_t mode : {WrapMode::Repeat, WrapMode::BackAndForth})
    {
        AnimationState state;
        state.Init("still", clip, 0.0, mode, false);
        state.SetEnabled(true);
        for (double now : {0.25, 0.75, 3.0})
        {
            state.UpdateAnimation(now, nullptr);
            EXPECT_EQ(state.GetWrappedTime(), 0.5f) << mode << " " << now;
        }
        state.SetTime(7.0);
        EXPECT_EQ(state.GetWrappedTime(), 0.5f) << mode;
    }
}

TEST_F(AnimationStates, BackwardClampOnceStopsAtTheRangeStart)
{
    AnimationClip* clip = MakeClip(0.0f, 1.0f);
    AnimationState state;
    state.Init("back", clip, 0.0, WrapMode::ClampOnce, false);
    state.SetSpeed(-1.0f);
    EXPECT_EQ(state.GetStopTime(), 0.0f);
    state.SetWeightImmediate(1.0f);
    state.SetEnabled(true);
    state.SetTime(1.0);
    // From time 1 at speed -1 the state is at 0.5 when the clock reads 0.5. At 1.1 it would be at
    // -0.1, beyond the stop time, so that update returns true, disables the state and leaves its
    // time at 0.
    EXPECT_FALSE(state.UpdateAnimation(0.5, nullptr));
    EXPECT_FLOAT_EQ(state.GetWrappedTime(), 0.5f);
    // Without a fade-out length it stops as soon as it passes the start.
    EXPECT_TRUE(state.UpdateAnimation(1.1, nullptr));
    EXPECT_FALSE(state.IsEnabled());
    EXPECT_EQ(state.GetTime(), 0.0);

    // With one, the fade starts that long before the start: in that update it
    // advances by the overshoot and then by the step. Enabling measures from
    // the game clock, which reads 0 here.
    state.SetFadeOutLength(0.25f);
    state.SetWeightImmediate(1.0f);
    state.SetTime(1.0);
    state.SetEnabled(true);
    // Seven steps of 0.1 bring the time down to 0.3, still above the 0.25 at which the fade
    // begins.
    for (int step = 1; step <= 7; ++step)
        EXPECT_FALSE(state.UpdateAnimation(0.1 * step, nullptr)) << step;
    EXPECT_FALSE(state.IsFading());
    EXPECT_FALSE(state.UpdateAnimation(0.8, nullptr));
    EXPECT_TRUE(state.IsFading());
    // The time is now 0.2, an overshoot of 0.05. The fade moves by 0.05 + 0.1 = 0.15 out of 0.25,
    // which takes 0.6 off the weight. The next step of 0.2 is more than the rest needs and ends
    // it.
    EXPECT_NEAR(state.GetWeight(), 0.4f, 1e-4f);
    EXPECT_TRUE(state.UpdateAnimation(1.0, nullptr));
    EXPECT_EQ(state.GetWeight(), 0.0f);
    EXPECT_FALSE(state.IsEnabled());
}

TEST_F(AnimationStates, FadesKeepTheFasterRateAndShortOnesEndInOneStep)
{
    AnimationClip* clip = MakeClip(0.0f, 1.0f);
    AnimationState state;
    state.Init("fade", clip, 0.0, WrapMode::Repeat, false);
    state.Blend(1.0f, 0.5f, false);
    EXPECT_FLOAT_EQ(state.GetFadeSpeed(), 2.0f);
    // Two seconds alone would mean a rate of 0.5; the running rate of 2 is faster and stays, so
    // 0.25 s raises the weight by 0.5.
    state.Blend(1.0f, 2.0f, false);
    EXPECT_FLOAT_EQ(state.GetFadeSpeed(), 2.0f);
    EXPECT_FALSE(state.UpdateFading(0.25f, false));
    EXPECT_FLOAT_EQ(state.GetWeight(), 0.5f);

    // At a proportional rate a step of 0.0001 s would take just a tenth off a fade this short, yet
    // the step below completes it. The last argument makes the state disable itself when the fade
    // ends.
    state.Blend(0.0f, 0.001f, true);
    state.SetEnabled(true);
    EXPECT_TRUE(state.UpdateFading(0.0001f, false));
    EXPECT_EQ(state.GetWeight(), 0.0f);
    EXPECT_FALSE(state.IsEnabled());
}

TEST_F(AnimationStates, EnablingMeasuresTheNextAdvanceFromThatMoment)
{
    SetDelayedCallClockReader(&ReadTestClock);
    AnimationClip* clip = MakeClip(0.0f, 10.0f);
    AnimationState state;
    state.Init("pause", clip, 0.0, WrapMode::ClampOnce, false);
    g_GameTime = 1.0;
    state.SetEnabled(true);
    state.UpdateAnimation(1.5, nullptr);
    state.SetEnabled(false);
    g_GameTime = 5.0;
    state.SetEnabled(true);
    state.UpdateAnimation(5.25, nullptr);
    // The first run adds 1.5 - 1.0 = 0.5 and the second 5.25 - 5.0 = 0.25. The pause between them
    // is not counted because the second SetEnabled measures from 5.0.
    EXPECT_DOUBLE_EQ(state.GetTime(), 0.75);
    SetDelayedCallClockReader(nullptr);
}

TEST_F(AnimationStates, AnUnknownWrapModeIsReportedAndAdvancesUnwrapped)
{
    AnimationClip* clip = MakeClip(0.0f, 1.0f);
    AnimationState state;
    state.Init("odd", clip, 0.0, 3, false);
    state.SetEnabled(true);
    // Capturing starts after Init and SetEnabled, so the one expected message belongs to the
    // update.
    LogCapture log;
    state.UpdateAnimation(1.5, nullptr);
    EXPECT_EQ(log.TakeMessages(), std::vector<std::string>{"Unknown wrapMode"});
    EXPECT_FLOAT_EQ(state.GetWrappedTime(), 1.5f);
}

TEST_F(AnimationStates, ReloadingAndDestroyingTheClipReachItsStates)
{
    AnimationClip* clip = MakeClip(0.0f, 1.0f);
    AnimationState state;
    state.Init("walk", clip, 0.0, WrapMode::Repeat, false);
    EXPECT_TRUE(state.TakeBindingsRequest());
    EXPECT_FALSE(state.HasClipEvents());

    clip->m_FloatCurves[0].curve.m_Curve[1].time = 3.0f;
    clip->m_Events.push_back(AnimationEvent());
    // The state hears of a reload through this static callback, so it has to be set before
    // AwakeFromLoad; editing the curve above does not tell the state by itself. It is cleared at
    // the end because it would outlast the test.
    AnimationClip::SetClipChangeCallback(&AnimationState::OnClipChanged);
    clip->AwakeFromLoad(kDidLoadFromDisk);
    EXPECT_EQ(state.GetLength(), 3.0f);
    EXPECT_TRUE(state.HasClipEvents());
    EXPECT_TRUE(state.TakeBindingsRequest());

    clip->Cleanup();
    EXPECT_EQ(state.GetClip(), nullptr);
    EXPECT_FALSE(state.HasClipEvents());
    EXPECT_TRUE(clip->GetStateList().IsEmpty());
    AnimationClip::SetClipChangeCallback(nullptr);
}

TEST_F(AnimationStates, ATimeOrSpeedThatIsNotFiniteIsRefusedWithAWarning)
{
    struct Case
    {
        const char* what;
        void (*set)(AnimationState&, float);
        const char* infinite;
        const char* notANumber;
    };
    const Case cases[] = {
        {"time", [](AnimationState& s, float v) { s.SetTime(v); },
         "Attempt to set time to infinite value in AnimationState::SetTime ignored!",
         "Attempt to set time to NaN value in AnimationState::SetTime ignored!"},
        {"speed", [](AnimationState& s, float v) { s.SetSpeed(v); },
         "Attempt to set speed to infinite value in AnimationState::SetSpeed ignored!",
         "Attempt to set speed to NaN value in AnimationState::SetSpeed ignored!"},
    };
    AnimationClip* clip = MakeClip(0.0f, 2.0f);
    for (const Case& c : cases)
    {
        for (float value : {NAN, INFINITY, -INFINITY})
        {
            SCOPED_TRACE(std::string(c.what) + " " + std::to_string(value));
            AnimationState state;
            state.Init("kept", clip, 0.0, WrapMode::Repeat, false);
            // These are the values a refused call must leave alone; 2.5 wraps to 0.5 in the range
            // of 2.
            state.SetTime(2.5);
            state.SetSpeed(-0.5f);
            LogCapture log;
            c.set(state, value);
            EXPECT_EQ(log.Take(), (std::vector<LogCapture::Entry>{
                                      {std::isnan(value) ? c.notANumber : c.infinite, kLogTypeWarning}}));
            EXPECT_EQ(state.GetTime(), 2.5);
            EXPECT_FLOAT_EQ(state.GetWrappedTime(), 0.5f);
            EXPECT_EQ(state.GetSpeed(), -0.5f);
            // Repeat has no end, so its stop time is infinite, and the minus sign shows that it
            // still runs backward.
            EXPECT_EQ(state.GetStopTime(), -INFINITY);
        }
    }
}
