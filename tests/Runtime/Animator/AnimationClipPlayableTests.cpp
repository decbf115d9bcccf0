/*
 * Evaluates clip leaves, mostly one at a time and without a mixer, and compares the sampled values
 * with hand-computed ones. The shelf supplies the clips and binds them into the fixture's
 * evaluation constant; a leaf then gets its clip memory from AllocateMemoryRecursive, is set to a
 * time, and is evaluated by an EvaluatingPlayer. Flags on the constant, such as human or root
 * motion, have to be set before the player is built, because the player sizes its output from
 * them. The tests cover time keeping, looping, additive sampling, defaults, releasing memory,
 * human poses and generic root motion.
 */
#include "Runtime/Animator/AnimationClipPlayable.h"
#include "Runtime/Animator/AvatarRecordCreation.h"
#include "Runtime/Animator/Halvane/HumanoidClip.h"
#include "Runtime/Animator/Halvane/MotionOutputSampling.h"
#include "Runtime/Animator/Halvane/Skeleton.h"
#include "Runtime/Animator/Halvane/SkeletonPoseValues.h"
#include "Runtime/Director/FrameData.h"
#include "tests/Runtime/Animator/ControllerPlayableRig.h"

#include <gtest/gtest.h>

namespace
{
class ClipPlayableTests : public AnimationGraphFixture
{
protected:
    // A leaf the fixture destroys, its clip the shelf's clip `index`.
    AnimationClipPlayable* Leaf(size_t index)
    {
        auto* leaf = Make<AnimationClipPlayable>(shelf.ClipAt(index));
        Own(leaf);
        return leaf;
    }

    // Evaluates the leaf once at `time` seconds, as its state machine
    // would leave it.
    float ValueAt(AnimationClipPlayable* leaf, float time, uint8_t layerFlag = 0)
    {
        // Binding comes first, since the leaf samples through its clip memory. The shelf has to be
        // bound to the constant before this, or the leaf finds no entry for its clip and yields
        // defaults.
        AllocateMemoryRecursive(leaf, constant);
        leaf->SetPlayState(PlayState::Paused);
        leaf->SetTime(time);
        // The player lives only for this call, so its output is back with the allocator before the
        // fixture counts live blocks; the value is returned by copy.
        EvaluatingPlayer player(constant, allocator);
        player.input.m_LayerFlag = layerFlag;
        player.EvaluateRoot(leaf);
        return player.Float(0);
    }

    ClipShelf shelf;
};

TEST_F(ClipPlayableTests, AFrameAdvancesTheTimeOnceAndOnlyWhilePlaying)
{
    shelf.AddConstant(1.0f);
    AnimationClipPlayable* leaf = Leaf(0);
    leaf->SetSpeed(2.0f);
    FrameData frame;
    frame.frameID = 1;
    frame.previousTime = 1.0;
    frame.time = 1.25;
    // The step is (1.25 - 1.0) * speed 2 = 0.5 s. The second call carries the same frame ID and
    // must not add another 0.5; a graph can reach one leaf more than once in a frame.
    leaf->PrepareFrame(frame);
    leaf->PrepareFrame(frame);
    EXPECT_FLOAT_EQ(leaf->Controls().m_Time, 0.5f) << "a second preparation of one frame changes nothing";
    EXPECT_FLOAT_EQ(leaf->Controls().m_PreviousTime, 0.0f);

    // A new ID rules out the repeated-frame check, so only the pause can hold the time at 0.5.
    frame.frameID = 2;
    leaf->SetPlayState(PlayState::Paused);
    leaf->PrepareFrame(frame);
    EXPECT_FLOAT_EQ(leaf->Controls().m_Time, 0.5f) << "paused";

    // Setting the time also moves the old time into the previous one, which is how 0.5 gets there.
    leaf->SetTime(3.0);
    EXPECT_FLOAT_EQ(leaf->Controls().m_PreviousTime, 0.5f);
    EXPECT_DOUBLE_EQ(leaf->GetTime(), 3.0);
}

TEST_F(ClipPlayableTests, AClipSamplesAtItsTimeAndAZeroLengthClipAtItsStart)
{
    shelf.AddRamp(0.0f, 2.0f, 2.0f);
    shelf.AddRamp(4.0f, 6.0f, 1.0f);
    shelf.Bind(constant);
    // At 0.7 s this ramp would read 4 + 0.7 * 2 = 5.4; with a stop time of 0 the leaf has to read
    // the start, 4.
    shelf.Edit(1).m_StopTime = 0.0f;
    EXPECT_NEAR(ValueAt(Leaf(0), 0.3f), 0.3f, 1e-5f);
    EXPECT_NEAR(ValueAt(Leaf(0), 5.0f), 2.0f, 1e-5f) << "a clip that does not loop holds its end";
    EXPECT_NEAR(ValueAt(Leaf(1), 0.7f), 4.0f, 1e-5f);
}

TEST_F(ClipPlayableTests, ALoopingClipWrapsAndAnAdditiveLayerTakesOnlyTheChange)
{
    shelf.AddRamp(5.0f, 7.0f, 2.0f);
    shelf.Bind(constant);
    shelf.Edit(0).m_LoopTime = true;
    // 2.5 s wraps to 0.5 s on a ramp that rises 1 per second from 5. The additive reading below is
    // 5.3 less the first frame's 5.
    EXPECT_NEAR(ValueAt(Leaf(0), 2.5f), 5.5f, 1e-5f);
    EXPECT_NEAR(ValueAt(Leaf(0), 0.3f, 1), 0.3f, 1e-5f) << "relative to the clip's first frame";
    // Loop blending closes the loop: a quarter through, a quarter of the
    // stop-to-start gap is taken back.
    shelf.Edit(0).m_LoopBlend = true;
    // 0.5 s of 2 s is a quarter, and the gap is 5 - 7 = -2, so the result is 5.5 - 0.5 = 5.
    EXPECT_NEAR(ValueAt(Leaf(0), 2.5f), 5.5f + 0.25f * (5.0f - 7.0f), 1e-5f);
}

TEST_F(ClipPlayableTests, AClipWithoutBindingsWritesDefaultsOrPassesItsBaseValuesOn)
{
    shelf.AddConstant(1.0f);
    // Bound against entries that do not name the leaf's clip.
    ClipShelf other;
    other.AddConstant(2.0f);
    other.Bind(constant);
    AnimationClipPlayable* leaf = Leaf(0);
    AllocateMemoryRecursive(leaf, constant);
    // No entry matches the leaf's clip, so binding succeeds without giving it clip memory, and
    // evaluation has to cope with the null.
    EXPECT_EQ(leaf->GetClipMemory(), nullptr);

    ValueArray* base = CreateValueArray(*layout.constant, allocator);
    base->m_FloatValues.data()[0] = 42.0f;
    EvaluatingPlayer player(constant, allocator);
    player.input.m_BaseValues = base;
    player.EvaluateRoot(leaf);
    EXPECT_FLOAT_EQ(player.Float(0), 7.0f) << "the default";
    EXPECT_TRUE(player.Unwritten(0));

    // With defaults off, the leaf writes the base value and marks it as written, so finalisation
    // does not put the default 7 over it.
    leaf->Controls().m_WriteDefaults = false;
    player.EvaluateRoot(leaf);
    EXPECT_FLOAT_EQ(player.Float(0), 42.0f) << "the base value";
    EXPECT_FALSE(player.Unwritten(0));
    // The array came from the counting allocator and has to go back before the fixture's
    // destructor expects no live blocks.
    DestroyValueArray(base, allocator);
}

TEST_F(ClipPlayableTests, ReleasingGivesTheClipMemoryBackAndBindingAgainMakesItAfresh)
{
    shelf.AddRamp(0.0f, 1.0f, 1.0f);
    shelf.Bind(constant);
    AnimationClipPlayable* leaf = Leaf(0);
    AllocateMemoryRecursive(leaf, constant);
    ASSERT_NE(leaf->GetClipMemory(), nullptr);
    leaf->InvalidateMemory();
    EXPECT_EQ(leaf->GetClipMemory(), nullptr);
    EXPECT_FALSE(leaf->IsMemoryAllocated());
    // ValueAt binds again. Had the leaf still counted as allocated after the release, it could be
    // left without clip memory and read the default instead of 0.25.
    EXPECT_NEAR(ValueAt(leaf, 0.25f), 0.25f, 1e-5f);
}

TEST_F(ClipPlayableTests, AHumanClipPosesTheBodyAndAnAdditiveOneOnlyItsChangeFromTheReference)
{
    // This has to precede the player, whose constructor asks for a human pose only when the flag
    // is set.
    constant.m_IsHuman = true;
    MuscleClipDescription d;
    d.clip.constants = {0.5f};
    d.deltas = {{0.5f, 0.5f}};
    d.referencePose = {0.2f};
    d.channels = {{halvane::human::kMuscleChannel + 3, 0}};
    shelf.Add(d);
    shelf.Bind(constant);
    for (uint8_t additive : {0, 1})
    {
        SCOPED_TRACE(additive ? "additive" : "override");
        AnimationClipPlayable* leaf = Leaf(0);
        AllocateMemoryRecursive(leaf, constant);
        EvaluatingPlayer player(constant, allocator);
        player.input.m_LayerFlag = additive;
        player.EvaluateRoot(leaf);
        // The curve is constant at 0.5 and its reference pose is 0.2, so the additive layer gets
        // 0.5 - 0.2 = 0.3 and the override the full 0.5.
        EXPECT_NEAR(player.Muscle(3), additive ? 0.3f : 0.5f, 1e-6f);
        if (additive)
        {
            const xform& goal = player.output->m_HumanPose->m_GoalArray[0].m_X;
            EXPECT_FLOAT_EQ(goal.q.w, 1.0f) << "an additive pose moves no goal";
            EXPECT_FLOAT_EQ(goal.t.x, 0.0f);
        }
    }
}

TEST_F(ClipPlayableTests, AGenericRootMotionNodeKeepsOnlyWhatItDoesRelativeToTheMotion)
{
    // A root and its child, the root-motion node, whose position and
    // rotation are value slots 0.
    animator_constants::SkeletonDescription description;
    description.nodes = {{-1, -1}, {0, -1}};
    animator_constants::SkeletonBlocks skeleton(description);
    SkeletonPose* pose = CreateSkeletonPose(skeleton.Get(), allocator);
    AvatarConstant* avatar =
        CreateAvatarConstant(&skeleton.Get(), pose, pose, nullptr, &skeleton.Get(), 1,
                             animator_constants::MakeXform({}, {0, 0, 0, 1}, {1, 1, 1, 1}), allocator);
    ASSERT_NE(avatar, nullptr);
    const TransformValueIndices slots[] = {{-1, -1, -1}, {0, 0, -1}};
    constant.m_AvatarConstant = avatar;
    constant.m_SkeletonBindings = slots;
    constant.m_HasGenericRootMotion = true;

    // The motion moves from x 0 to 2 over the second; the node stands at x 5.
    MuscleClipDescription d;
    d.clip.denseFrameCount = 2;
    d.clip.denseCurveCount = 3;
    d.clip.sampleRate = 1.0f;
    // Two frames of three curves, frame by frame: curve 0 goes from 0 to 2, while curves 1 and 2
    // stay at 0 and 1. The three constants follow as curves 3 to 5, and the deltas list one start
    // and stop pair for each of the six.
    d.clip.samples = {0.0f, 0.0f, 1.0f, 2.0f, 0.0f, 1.0f};
    d.clip.constants = {5.0f, 0.0f, 0.0f};
    d.deltas = {{0.0f, 2.0f}, {0.0f, 0.0f}, {1.0f, 1.0f}, {5.0f, 5.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}};
    d.channels = {{kMotionChannel, 0}, {kMotionChannel + 4, 1}, {kMotionChannel + 6, 2}};
    shelf.Add(d);
    shelf.Bind(constant);
    std::vector<int16_t> positions{3};
    std::vector<int16_t> none{};
    // Position 0 is pointed at curve 3, the constant 5, and no float is driven. This is done
    // before the leaf is bound, so the leaf starts from these indices.
    ClipBindings& bindings = shelf.Entries()[0].m_Bindings;
    animator_constants::PointAt(bindings.m_PositionCurveIndices, positions);
    animator_constants::PointAt(bindings.m_FloatCurveIndices, none);

    AnimationClipPlayable* leaf = Leaf(0);
    AllocateMemoryRecursive(leaf, constant);
    leaf->SetPlayState(PlayState::Paused);
    leaf->SetTime(0.5);
    EvaluatingPlayer player(constant, allocator);
    player.EvaluateRoot(leaf);
    // Halfway through the second the motion has reached x 1, and 5 - 1 = 4 is left for the node.
    EXPECT_NEAR(player.output->m_Values->m_PositionValues.data()[0].x, 4.0f, 1e-4f);

    // The player holds the constant by reference, so the change takes effect at the next
    // evaluation. Clearing the pointer also means the constant no longer refers to the avatar when
    // it is destroyed below.
    constant.m_AvatarConstant = nullptr;
    player.EvaluateRoot(leaf);
    EXPECT_NEAR(player.output->m_Values->m_PositionValues.data()[0].x, 5.0f, 1e-4f)
        << "without a root-motion node the values are the clip's";
    DestroyAvatarConstant(avatar, allocator);
    DestroySkeletonPose(pose, allocator);
}
} // namespace
