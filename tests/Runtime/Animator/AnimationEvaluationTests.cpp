/*
 * Tests the life of an evaluation output without a playable graph: creating it, filling it,
 * finalising it, copying it and destroying it. The layout's blocks sit in their own storage, so
 * the fixture's allocator counts only the outputs, and a live count of 0 after each destruction
 * shows that nothing was kept. Finalising and copying are checked by writing values and marks by
 * hand, as an evaluated graph would.
 */
#include "AnimationGraphFixture.h"

namespace
{
class AnimationEvaluationTests : public ::testing::Test
{
protected:
    CountingAllocator allocator;
    ValueLayout layout;
};

TEST_F(AnimationEvaluationTests, AnOutputHoldsTheOptionalPartsItsFlagsAskForAndGivesEveryBlockBack)
{
    struct Case
    {
        // The first three are the arguments, the last three the parts expected. Motion is present
        // for root motion or a human, the pose for a human only, and the base pose for a human
        // unless it is declined.
        bool rootMotion, human, withoutBasePose;
        bool motion, pose, basePose;
    };
    const Case cases[] = {
        {false, false, false, false, false, false}, {true, false, false, true, false, false},
        {false, true, false, true, true, true},     {false, true, true, true, true, false},
        {true, true, false, true, true, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.rootMotion << c.human << c.withoutBasePose);
        EvaluationOutput* output =
            CreateEvaluationOutput(*layout.constant, c.rootMotion, c.human, c.withoutBasePose, allocator);
        ASSERT_NE(output, nullptr);
        ASSERT_NE(output->m_Values, nullptr);
        // The value arrays do not depend on the flags; their sizes come from the layout, which has
        // two floats and one rotation.
        EXPECT_EQ(output->m_Values->m_FloatValues.size(), 2u);
        EXPECT_EQ(output->m_ValuesMask->m_QuaternionValues.size(), 1u);
        EXPECT_EQ(output->m_MotionOutput != nullptr, c.motion);
        EXPECT_EQ(output->m_HumanPose != nullptr, c.pose);
        EXPECT_EQ(output->m_BaseHumanPose != nullptr, c.basePose);
        if (output->m_MotionOutput != nullptr)
        {
            // A new motion output starts as identity: rotation w 1, scale 1 and no velocity.
            EXPECT_EQ(output->m_MotionOutput->m_MotionX.q.w, 1.0f);
            EXPECT_EQ(output->m_MotionOutput->m_MotionStopX.s.x, 1.0f);
            EXPECT_EQ(output->m_MotionOutput->m_Velocity.x, 0.0f);
        }
        DestroyEvaluationOutput(output, allocator);
        // Checked inside the loop, so a leaked block is reported with the flags that caused it.
        EXPECT_EQ(allocator.LiveBlocks(), 0u);
    }
}

TEST_F(AnimationEvaluationTests, AnOutputThatCannotBeCompletedLeavesNothingAllocated)
{
    // The record, the values and their mask with a block per kind each, the
    // motion output and two poses.
    const int kFloatIntPositionRotation = 4;
    // 1 + 2 * (1 + 4) + 1 + 2 = 14 blocks. A part added to the output, or a value kind added to
    // the layout, changes this number.
    const int complete = 1 + 2 * (1 + kFloatIntPositionRotation) + 1 + 2;
    for (int blocks = 0; blocks <= complete; ++blocks)
    {
        SCOPED_TRACE(blocks);
        // Each round lets the allocator hand out that many blocks and then fail, so creation stops
        // at each step in turn. Up to 13 it must return null and give back what it already took;
        // at 14 it succeeds.
        allocator.RunDryAfter(blocks);
        EvaluationOutput* output = CreateEvaluationOutput(*layout.constant, true, true, false, allocator);
        EXPECT_EQ(output == nullptr, blocks < complete);
        if (output != nullptr)
            DestroyEvaluationOutput(output, allocator);
        EXPECT_EQ(allocator.LiveBlocks(), 0u);
    }
}

struct FinalizeCase
{
    const char* name;
    float deltaTime;
    bool linearVelocityBlending;
    // The delta of 3 is divided by the frame time: 3 / 0.5 = 6. A frame time of 0 gives 0 rather
    // than a division by zero, and with linear velocity blending the 3 is left as it is.
    float expectedVelocityX; // evaluated as 3 over the frame
};

TEST_F(AnimationEvaluationTests, FinalisingFillsTheUnwrittenValuesAndTurnsMotionDeltasIntoSpeeds)
{
    const FinalizeCase cases[] = {
        {"a frame of half a second doubles the delta", 0.5f, false, 6.0f},
        {"a frame of no time gives no speed", 0.0f, false, 0.0f},
        {"linear velocity blending has speeds already", 0.5f, true, 3.0f},
    };
    for (const FinalizeCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        EvaluationConstant constant;
        constant.m_ValueArrayConstant = layout.constant;
        constant.m_DefaultValues = layout.defaults;
        constant.m_HasGenericRootMotion = true;
        AvatarInput avatarInput;
        avatarInput.m_DeltaTime = c.deltaTime;
        avatarInput.m_LinearVelocityBlending = c.linearVelocityBlending;
        EvaluationInput input;
        input.m_AvatarInput = &avatarInput;
        EvaluationOutput* output = CreateEvaluationOutput(*layout.constant, true, false, false, allocator);
        ASSERT_NE(output, nullptr);

        // The reset leaves the values unmarked, so only what is marked below counts as written.
        ResetEvaluationOutput(constant, *output);
        output->m_Values->m_FloatValues.data()[0] = 0.25f;
        output->m_ValuesMask->m_FloatValues.data()[0] = 1;
        // The mark decides, not the value: 0.75 has to give way to the default -1, while the
        // marked 0.25 above survives. The position and the int are not touched at all and take
        // their defaults too.
        output->m_Values->m_FloatValues.data()[1] = 0.75f; // written, but not marked
        output->m_MotionOutput->m_Velocity = float4{3.0f, 0.0f, 0.0f, 0.0f};
        output->m_MotionOutput->m_AngularVelocity = float4{0.0f, 3.0f, 0.0f, 0.0f};
        FinalizeEvaluationOutput(constant, input, *output);

        EXPECT_EQ(output->m_Values->m_FloatValues.data()[0], 0.25f);
        EXPECT_EQ(output->m_Values->m_FloatValues.data()[1], -1.0f);
        EXPECT_EQ(output->m_Values->m_PositionValues.data()[0].z, 3.0f);
        EXPECT_EQ(output->m_Values->m_IntValues.data()[0], 40);
        EXPECT_EQ(output->m_MotionOutput->m_DeltaTime, c.deltaTime);
        EXPECT_EQ(output->m_MotionOutput->m_Velocity.x, c.expectedVelocityX);
        // The angular velocity is converted by the same rule, so one expected number serves both.
        EXPECT_EQ(output->m_MotionOutput->m_AngularVelocity.y, c.expectedVelocityX);
        DestroyEvaluationOutput(output, allocator);
    }
}

TEST_F(AnimationEvaluationTests, ACopyTakesValuesMarksAndTheRootMotionButOnlyWhenItIsAskedFor)
{
    for (bool rootMotion : {false, true})
    {
        SCOPED_TRACE(rootMotion);
        // Both outputs have a motion part in both rounds, so only the flag passed to the copy
        // decides whether the motion is taken.
        EvaluationOutput* source = CreateEvaluationOutput(*layout.constant, true, false, false, allocator);
        EvaluationOutput* copy = CreateEvaluationOutput(*layout.constant, true, false, false, allocator);
        source->m_Values->m_FloatValues.data()[1] = 9.0f;
        source->m_ValuesMask->m_FloatValues.data()[1] = 1;
        source->m_MotionOutput->m_MotionX.t = float4{1.0f, 2.0f, 3.0f, 0.0f};
        CopyEvaluationOutput(*source, *copy, rootMotion, false, MaskOrFull(nullptr));
        EXPECT_EQ(copy->m_Values->m_FloatValues.data()[1], 9.0f);
        EXPECT_EQ(copy->m_ValuesMask->m_FloatValues.data()[1], 1);
        // Without the flag the copy keeps the zero translation it was created with; the values and
        // marks are copied either way.
        EXPECT_EQ(copy->m_MotionOutput->m_MotionX.t.y, rootMotion ? 2.0f : 0.0f);
        DestroyEvaluationOutput(source, allocator);
        DestroyEvaluationOutput(copy, allocator);
    }
}
} // namespace
