/*
 * Checks which clip events fire as a state's time moves, in what order and how often. Clips are
 * built from a list of event times, and a state is stepped with UpdateAnimation, which takes
 * absolute times rather than deltas. The receiver passed to each step logs what fires and can
 * change the state from inside the callback, which is how reversing, halting and seeking in
 * mid-sweep are covered. One table test calls the interval function directly, without a state.
 */
#include "Runtime/Animation/AnimationState.h"
#include "Runtime/Animation/Clips/ClipEventInterval.h"
#include "tests/Runtime/Animation/Clips/ClipFixture.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace
{
// Records each event it is handed; a handler per function name may act on
// the firing state.
class RecordingReceiver final : public AnimationEventReceiver
{
public:
    void FireAnimationEvent(AnimationEvent& event, AnimationState& state) override
    {
        // Both records are taken before the handler runs, so they show the state as it stood at
        // the event and not where a handler moved it.
        fired.push_back(event.time);
        wrappedAtFire.push_back(state.GetWrappedTime());
        const auto handler = handlers.find(event.functionName);
        if (handler != handlers.end())
            handler->second(state);
    }

    std::vector<float> fired;
    std::vector<float> wrappedAtFire;
    // Keyed by function name; an event without an entry is only recorded. MakeClip names events by
    // their place in the list, so "e1" is the second time given.
    std::map<std::string, std::function<void(AnimationState&)>> handlers;
};

class EventSweep : public ClipFixture
{
protected:
    // A clip over [0, length] with events at the given times, named by index.
    AnimationClip* MakeClip(float length, std::initializer_list<float> times)
    {
        AnimationClip* clip = Make<AnimationClip>();
        FloatCurve curve;
        // The two keys are there to give the clip its range from 0 to length; the curve's values
        // play no part in these tests.
        curve.curve.m_Curve.push_back(Keyframe(0.0f, 0.0f));
        curve.curve.m_Curve.push_back(Keyframe(length, 1.0f));
        clip->m_FloatCurves.push_back(curve);
        int index = 0;
        for (float time : times)
        {
            AnimationEvent event;
            event.time = time;
            event.functionName = "e" + std::to_string(index++);
            clip->m_Events.push_back(event);
        }
        // Called last, once curves and events are in place, so the clip finishes loading with its
        // full data.
        clip->AwakeFromLoad(kDidLoadFromDisk);
        return clip;
    }

    static void Start(AnimationState& state, AnimationClip* clip, int32_t mode)
    {
        state.Init("s", clip, 0.0, mode, false);
        state.SetEnabled(true);
    }
};

// Returns the times in firing order, so a comparison with the expected list also checks the order,
// not just the set.
std::vector<float> FiredInInterval(std::vector<AnimationEvent>& events, float from, float to, bool backwards)
{
    std::vector<float> fired;
    FireEventsInInterval(events, from, to, backwards, [&](AnimationEvent& event) { fired.push_back(event.time); });
    return fired;
}
} // namespace

TEST(ClipEventInterval, TheNearEndIsExclusiveAndTheFarEndInclusiveUnlessWrapped)
{
    struct Case
    {
        const char* name;
        std::vector<float> events;
        float from;
        float to;
        bool backwards;
        std::vector<float> expected;
    };
    // An interval is wrapped when its far end lies behind its near end in the direction of play.
    // Forward from 0.9 to 0.1 fires 0.95, then 0.0 of the next cycle, but not 0.1, as the far end
    // is exclusive there. Forward from 0.5 to 1.0 leaves out 0.5 and includes 1.0. Equal ends make
    // an empty interval, not a whole cycle.
    const Case cases[] = {
        {"forward", {0.5f, 0.75f, 1.0f}, 0.5f, 1.0f, false, {0.75f, 1.0f}},
        {"forward wrapped", {0.0f, 0.1f, 0.95f}, 0.9f, 0.1f, false, {0.95f, 0.0f}},
        {"backward", {0.5f, 0.75f, 1.0f}, 1.0f, 0.5f, true, {0.75f, 0.5f}},
        {"backward wrapped", {0.0f, 0.5f, 0.95f}, 0.1f, 0.9f, true, {0.0f, 0.95f}},
        {"equal ends", {0.5f}, 0.5f, 0.5f, false, {}},
    };
    for (const Case& c : cases)
    {
        std::vector<AnimationEvent> events;
        for (float time : c.events)
        {
            AnimationEvent event;
            event.time = time;
            events.push_back(event);
        }
        EXPECT_EQ(FiredInInterval(events, c.from, c.to, c.backwards), c.expected) << c.name;
    }
}

TEST_F(EventSweep, ClampOnceFiresItsStartAndEndEventsOnce)
{
    AnimationClip* clip = MakeClip(1.0f, {0.0f, 0.5f, 1.0f});
    AnimationState state;
    Start(state, clip, WrapMode::ClampOnce);
    RecordingReceiver receiver;
    // Eighty frames are about 1.33 s, enough to pass the 1 s clip; the loop ends earlier when the
    // state disables itself. The event at 0 must fire although playback begins on it, and the one
    // at 1 before the state goes off.
    for (int frame = 1; frame <= 80 && state.IsEnabled(); ++frame)
        state.UpdateAnimation(frame / 60.0, &receiver);
    EXPECT_FALSE(state.IsEnabled());
    EXPECT_EQ(receiver.fired, (std::vector<float>{0.0f, 0.5f, 1.0f}));
}

TEST_F(EventSweep, ARepeatingStartEventFiresOncePerCycleOverManyCycles)
{
    AnimationClip* clip = MakeClip(1.0f, {0.0f, 0.5f});
    AnimationState state;
    Start(state, clip, WrapMode::Repeat);
    RecordingReceiver receiver;
    const int frames = 60 * 30;
    for (int frame = 1; frame <= frames; ++frame)
        state.UpdateAnimation(frame / 60.0, &receiver);
    // The cycle count comes from the state's own time, because 1800 steps of 1/60 s may round to
    // just under or just over 30 s.
    const int cycles = static_cast<int>(std::floor(state.GetTime()));
    ASSERT_GE(cycles, 29);
    // The first at the start, then one right after every wrap.
    size_t starts = 0;
    for (size_t i = 0; i < receiver.fired.size(); ++i)
        if (receiver.fired[i] == 0.0f)
            ++starts;
    EXPECT_EQ(starts, static_cast<size_t>(cycles) + 1);
    // Each cycle fires two events, except that the last may not have reached 0.5 yet. At exactly
    // 30 s there are 31 starts and the wrapped time is 0, which gives 2 * 31 - 1 = 61 events.
    EXPECT_EQ(receiver.fired.size(), 2 * starts - (state.GetWrappedTime() < 0.5f ? 1 : 0));
    // The pattern never doubles an event.
    for (size_t i = 1; i < receiver.fired.size(); ++i)
        EXPECT_NE(receiver.fired[i], receiver.fired[i - 1]) << i;
}

TEST_F(EventSweep, WrappingPastTheEndFiresTheRestThenTheNewCycle)
{
    AnimationClip* clip = MakeClip(1.0f, {0.0f, 0.1f, 0.95f});
    AnimationState state;
    Start(state, clip, WrapMode::Repeat);
    // Placing the state at 0.9 makes the next step of 0.2 s cross the end and stop at a wrapped
    // time of 0.1. The event at 0.1 does fire here, unlike in the wrapped row of the interval
    // table.
    state.SetTime(0.9);
    RecordingReceiver receiver;
    state.UpdateAnimation(0.2, &receiver);
    // Seeks from 0.9, then wraps into [0, 0.1]: the far end is the state's own wrapped time.
    EXPECT_EQ(receiver.fired, (std::vector<float>{0.95f, 0.0f, 0.1f}));
    EXPECT_NEAR(state.GetWrappedTime(), 0.1f, 1e-6f);
}

TEST_F(EventSweep, BackAndForthFiresItsEndEventOnceAtTheTurn)
{
    AnimationClip* clip = MakeClip(1.0f, {0.25f, 1.0f});
    AnimationState state;
    Start(state, clip, WrapMode::BackAndForth);
    RecordingReceiver receiver;
    // The events fall at 0.25, 1, 1.75, 2.25, 3, 3.75 and 4.25 s. The one at the turn belongs to
    // both the way up and the way down, and would be doubled if each leg counted it.
    for (int frame = 1; frame <= 90; ++frame)
        state.UpdateAnimation(frame * 0.05, &receiver);
    // Up, turn at 1, down, turn at 0, up, turn, down, turn, up to 0.5: 4.5 s in all.
    EXPECT_EQ(receiver.fired, (std::vector<float>{0.25f, 1.0f, 0.25f, 0.25f, 1.0f, 0.25f, 0.25f}));
}

TEST_F(EventSweep, AHandlerReversingItsStateStandsAtTheEventAndDoesNotRefire)
{
    AnimationClip* clip = MakeClip(2.0f, {0.25f, 0.5f, 1.5f});
    AnimationState state;
    Start(state, clip, WrapMode::ClampOnce);
    RecordingReceiver receiver;
    // The event at 0.5 turns the state round in the middle of a step that was heading for 0.6. The
    // rest of that step is dropped, so the time stays at exactly 0.5.
    receiver.handlers["e1"] = [](AnimationState& s) { s.SetSpeed(-1.0f); };
    state.UpdateAnimation(0.4, &receiver);
    state.UpdateAnimation(0.6, &receiver);
    EXPECT_EQ(receiver.fired, (std::vector<float>{0.25f, 0.5f}));
    EXPECT_FLOAT_EQ(state.GetWrappedTime(), 0.5f);
    EXPECT_DOUBLE_EQ(state.GetTime(), 0.5);

    // From 0.5 at time 0.6, these steps run 0.4 s backwards to 0.1. That passes 0.25 once more,
    // while the event at 0.5, where the state stood, is not fired a second time.
    for (double now : {0.7, 0.8, 0.9, 1.0})
        state.UpdateAnimation(now, &receiver);
    EXPECT_EQ(receiver.fired, (std::vector<float>{0.25f, 0.5f, 0.25f}));
}

TEST_F(EventSweep, AHandlerHaltingItsStateResumesPastTheEvent)
{
    AnimationClip* clip = MakeClip(2.0f, {0.25f, 0.5f, 0.75f});
    AnimationState state;
    Start(state, clip, WrapMode::ClampOnce);
    RecordingReceiver receiver;
    // With speed 0 the state stays at the event that halted it, and StoppedAtEvent remembers that
    // this event has already fired.
    receiver.handlers["e1"] = [](AnimationState& s) { s.SetSpeed(0.0f); };
    state.UpdateAnimation(0.6, &receiver);
    EXPECT_EQ(state.GetEventSeek(), AnimationState::EventSeek::StoppedAtEvent);
    EXPECT_FLOAT_EQ(state.GetWrappedTime(), 0.5f);
    // This step uses up 0.1 s without moving. Once the speed is back, the step to 1.0 covers only
    // 0.3 s, from 0.5 to 0.8, so 0.75 fires and 0.5 does not repeat.
    state.UpdateAnimation(0.7, &receiver);
    state.SetSpeed(1.0f);
    state.UpdateAnimation(1.0, &receiver);
    EXPECT_EQ(receiver.fired, (std::vector<float>{0.25f, 0.5f, 0.75f}));
}

TEST_F(EventSweep, AHandlerSettingTheTimeEndsTheSweepAndTheNextSeeksFromThere)
{
    AnimationClip* clip = MakeClip(2.0f, {0.25f, 0.5f, 0.75f, 1.5f});
    AnimationState state;
    Start(state, clip, WrapMode::ClampOnce);
    RecordingReceiver receiver;
    // The step was heading for 1.0, yet the events at 0.5 and 0.75 stay silent: after the jump to
    // 1.4 the old sweep no longer applies.
    receiver.handlers["e0"] = [](AnimationState& s) { s.SetTime(1.4); };
    state.UpdateAnimation(1.0, &receiver);
    EXPECT_EQ(receiver.fired, (std::vector<float>{0.25f}));
    EXPECT_FLOAT_EQ(state.GetWrappedTime(), 1.4f);
    // Another 0.2 s leads from 1.4 to 1.6 and passes 1.5, found by a fresh seek from the new time.
    state.UpdateAnimation(1.2, &receiver);
    EXPECT_EQ(receiver.fired, (std::vector<float>{0.25f, 1.5f}));
}

// A handler that puts the state back where the advance began (time 0 here)
// keeps that time: the advance must not overwrite it with its own result.
TEST_F(EventSweep, AHandlerMovingTheStateBackToItsStartKeepsItThere)
{
    struct Case
    {
        const char* what;
        std::function<void(AnimationState&)> handler;
    };
    const Case cases[] = {
        {"set time 0", [](AnimationState& s) { s.SetTime(0.0); }},
        {"stop", [](AnimationState& s) { s.Stop(); }},
        {"turn round and set time 0",
         [](AnimationState& s)
         {
             // Here the speed changes as well, so a changed direction must not hide that the time
             // was set too.
             s.SetSpeed(-1.0f);
             s.SetTime(0.0);
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        AnimationClip* clip = MakeClip(2.0f, {0.5f});
        AnimationState state;
        Start(state, clip, WrapMode::Repeat);
        RecordingReceiver receiver;
        receiver.handlers["e0"] = c.handler;
        state.UpdateAnimation(0.6, &receiver);
        // Compared exactly: 0.6 would be the advance's own result and 0.5 the event it had
        // reached, and neither may replace the handler's 0.
        EXPECT_EQ(state.GetTime(), 0.0);
        EXPECT_EQ(state.GetWrappedTime(), 0.0f);
    }
}

TEST_F(EventSweep, TurningTheSpeedRoundSeeksAgainFromTheWrappedTime)
{
    AnimationClip* clip = MakeClip(2.0f, {0.25f, 0.5f, 0.75f});
    AnimationState state;
    Start(state, clip, WrapMode::ClampOnce);
    RecordingReceiver receiver;
    state.UpdateAnimation(0.6, &receiver);
    // The place among the events was found for playing forwards. Turning round makes it stale, so
    // the state marks the seek as pending and the next update looks for the first event behind
    // 0.6.
    state.SetSpeed(-1.0f);
    EXPECT_EQ(state.GetEventSeek(), AnimationState::EventSeek::Pending);
    state.UpdateAnimation(1.0, &receiver);
    // Back from 0.6 to 0.2: 0.5 and 0.25 again, the other way.
    EXPECT_EQ(receiver.fired, (std::vector<float>{0.25f, 0.5f, 0.5f, 0.25f}));
}

// A target that is no number compares false with every event time; a sweep
// towards it must not take that for "not yet passed" and fire everything.
TEST_F(EventSweep, ASweepTowardsATargetThatIsNoNumberFiresNothing)
{
    AnimationClip* clip = MakeClip(1.0f, {0.0f, 0.5f, 1.0f});
    for (bool forward : {true, false})
    {
        SCOPED_TRACE(forward ? "forward" : "backward");
        AnimationState state;
        Start(state, clip, WrapMode::Repeat);
        // Standing in the middle leaves events on both sides, so either direction would have
        // something to fire by mistake.
        state.SetTime(0.5);
        RecordingReceiver receiver;
        // The sweep is called directly because SetTime refuses a time that is not a number, so
        // such a target cannot be set up that way.
        EXPECT_TRUE(state.FireEvents(NAN, forward, receiver, 0.0f, 0.0, false));
        EXPECT_TRUE(receiver.fired.empty());
    }
}

// A time or speed a state refuses leaves its events firing once per cycle.
TEST_F(EventSweep, ARefusedTimeOrSpeedLeavesTheEventsFiringOncePerCycle)
{
    struct Case
    {
        const char* what;
        void (*refused)(AnimationState&);
    };
    const Case cases[] = {
        {"time", [](AnimationState& s) { s.SetTime(NAN); }},
        {"infinite time", [](AnimationState& s) { s.SetTime(INFINITY); }},
        {"speed", [](AnimationState& s) { s.SetSpeed(NAN); }},
        {"infinite speed", [](AnimationState& s) { s.SetSpeed(-INFINITY); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        AnimationClip* clip = MakeClip(1.0f, {0.25f});
        AnimationState state;
        Start(state, clip, WrapMode::Repeat);
        LogCapture quiet;
        // Applied before the first update, so a refused value that still disturbed the time, the
        // speed or the event seek would show in the count below.
        c.refused(state);
        RecordingReceiver receiver;
        // 120 frames of 1/60 s are two cycles, with the event due at 0.25 s and 1.25 s, so it must
        // appear exactly twice.
        for (int frame = 1; frame <= 120; ++frame)
            state.UpdateAnimation(frame / 60.0, &receiver);
        EXPECT_EQ(receiver.fired, (std::vector<float>{0.25f, 0.25f}));
    }
}
