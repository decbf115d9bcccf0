/*
 * Drives single clip leaves through CollectClipEventInfos and checks what they add to the caller's
 * list. The table sets a leaf's controls by hand (times, state flag, transition memory) and
 * expects either no record or one record whose times are fractions of the clip's length. The
 * fixture does not own these leaves, so each test gives its own back to the allocator that made
 * it.
 */
#include "Runtime/Animator/AnimationClipPlayable.h"
#include "Runtime/Animator/Halvane/StateMachineMessages.h"
#include "Runtime/Animator/Halvane/StateMachineRecords.h"
#include "Runtime/Director/DirectorManager.h"
#include "tests/Runtime/Animation/Clips/ClipFixture.h"
#include "tests/support/AnimatorConstants.h"
#include "tests/support/CountingRecordAllocator.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace halvane::animation;

namespace
{
class ClipEventWindowTests : public ClipFixture
{
protected:
    ClipEventWindowTests() { DirectorManager::Create(); }
    // This body runs before the base fixture's destructor, so the director manager is gone before
    // the base tears down.
    ~ClipEventWindowTests() override { DirectorManager::Destroy(); }

    // The event only makes the clip count as one with events; no test here asks whether it falls
    // inside the window.
    AnimationClip* ClipWithEvents()
    {
        AnimationClip* clip = Make<AnimationClip>();
        AnimationEvent event;
        event.time = 0.0f;
        event.functionName = "Step";
        clip->m_Events.push_back(event);
        return clip;
    }

    CountingAllocator allocator;
};

TEST_F(ClipEventWindowTests, TheWindowWrapsWithTheClipAndOpensAtTheStateEdges)
{
    animator_constants::MuscleClipDescription d;
    d.clip.constants = {0.0f};
    d.stopTime = 2.0f;
    animator_constants::MuscleClipBlocks once(d);
    animator_constants::MuscleClipBlocks looping(d);
    looping.Get().m_LoopTime = true;
    StateMachineMemory leaving;
    leaving.m_TransitionStartTime = 0.5f;
    leaving.m_TransitionDuration = 0.25f;
    StateMachineMemory leavingFixed;
    leavingFixed.m_TransitionStartTime = 0.5f;
    leavingFixed.m_TransitionDuration = 0.25f;
    leavingFixed.m_FixedTransition = true;

    const struct
    {
        const char* name;
        bool loop;
        float weight;
        int32_t flags;
        float time, previous; // seconds of a 2 s clip
        const StateMachineMemory* memory;
        bool recorded;
        // Times as fractions of the 2 s clip: 0.6 s gives 0.3. A looping clip wraps, so 2.6 s
        // gives 1.3, then 0.3, and -0.5 s gives -0.25, then 0.75; other clips hold at 1. Entering
        // puts the previous time a millionth outside the clip, below 0 or above 1. Leaving caps
        // both times at the transition's end: 0.5 + 0.25 = 0.75, or, with a fixed duration in
        // seconds, 0.5 + 0.25 / 2 = 0.625.
        float windowTime, windowPrevious;
    } cases[] = {
        {"no weight and no state edge", false, 0.0f, kNoStateMessage, 0.6f, 0.2f, nullptr, false, 0, 0},
        {"weighted", false, 0.5f, kStateUpdate, 0.6f, 0.2f, nullptr, true, 0.3f, 0.1f},
        {"held past the end", false, 0.5f, kStateUpdate, 3.0f, 2.4f, nullptr, true, 1.0f, 1.0f},
        {"looping", true, 0.5f, kStateUpdate, 2.6f, 2.2f, nullptr, true, 0.3f, 0.1f},
        {"below zero", true, 0.5f, kStateUpdate, -0.5f, -0.2f, nullptr, true, 0.75f, 0.9f},
        {"entered at the start", false, 0.0f, kStateEnter, 0.0f, 0.0f, nullptr, true, 0.0f, -0.000001f},
        {"entered at the end", false, 0.0f, kStateEnter, 3.0f, 2.8f, nullptr, true, 1.0f, 1.0000009537f},
        {"left by a transition", true, 0.0f, kStateExit, 1.9f, 1.8f, &leaving, true, 0.75f, 0.75f},
        {"left by a fixed transition", true, 0.0f, kStateExit, 1.9f, 1.0f, &leavingFixed, true, 0.625f, 0.5f},
    };
    AnimationClip* asset = ClipWithEvents();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto* leaf = CreateAnimationPlayable<AnimationClipPlayable>(
            allocator, c.loop ? &looping.Get() : &once.Get(), asset);
        StateClipControls& controls = leaf->Controls();
        // Both times are written directly because SetTime would also move the previous time, and
        // the rows need the two chosen independently.
        controls.m_Time = c.time;
        controls.m_PreviousTime = c.previous;
        controls.m_Flags = c.flags;
        controls.m_StateMachineMemory = c.memory;
        controls.m_SpeedMultiplier = 2.0f;
        controls.m_DirectionFactor = 1.5f;
        controls.m_FullPathHash = 99;
        std::vector<AnimationClipEventInfo> infos;
        leaf->CollectClipEventInfos(c.weight, infos);
        ASSERT_EQ(infos.size(), c.recorded ? 1u : 0u);
        if (c.recorded)
        {
            EXPECT_NEAR(infos[0].m_Time, c.windowTime, 1e-6f);
            // The tolerance is tighter than for the time: at 1e-6 the millionth added on entering
            // a state could not be told from none.
            EXPECT_NEAR(infos[0].m_PreviousTime, c.windowPrevious, 1e-7f);
            EXPECT_EQ(infos[0].m_Clip, asset);
            EXPECT_EQ(infos[0].m_ClipInstanceID, asset->GetInstanceID());
            EXPECT_FLOAT_EQ(infos[0].m_Weight, c.weight);
            EXPECT_FLOAT_EQ(infos[0].m_EventSpeed, 2.0f * controls.m_DirectionFactor);
            EXPECT_EQ(infos[0].m_StateInfo.m_FullPathHash, 99u);
        }
        leaf->DestroySelf(allocator);
    }
}

TEST_F(ClipEventWindowTests, AClipWithoutEventsRecordsNothing)
{
    animator_constants::MuscleClipDescription d;
    d.clip.constants = {0.0f};
    animator_constants::MuscleClipBlocks clip(d);
    auto* leaf =
        CreateAnimationPlayable<AnimationClipPlayable>(allocator, &clip.Get(), Make<AnimationClip>());
    std::vector<AnimationClipEventInfo> infos;
    // Weight 1 takes away the no-weight reason for recording nothing, which leaves the clip's lack
    // of events.
    leaf->CollectClipEventInfos(1.0f, infos);
    EXPECT_TRUE(infos.empty());
    leaf->DestroySelf(allocator);
}
} // namespace
