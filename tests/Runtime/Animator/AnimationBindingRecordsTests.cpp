/*
 * Checks how binding constants and evaluation bindings are built, filled and given back. A
 * BindingConstant is created from counts, its clip entries are filled in by the caller, and an
 * EvaluationBinding is then created from it with a memory for each clip that can be sampled and
 * one shared output. Every allocation goes through the fixture's CountingAllocator, which can be
 * told to run dry, so both normal destruction and abandoned construction are measured by the
 * number of live blocks.
 */
#include "AnimationGraphFixture.h"

#include "Runtime/Animator/AnimationBindingRecords.h"
#include "Runtime/Animator/Halvane/OffsetArrayBlocks.h"
#include "tests/support/AnimatorConstants.h"

#include <vector>

namespace
{
using animator_constants::MuscleClipBlocks;
using animator_constants::MuscleClipDescription;

class AnimationBindingRecordsTests : public ::testing::Test
{
protected:
    // Runs after each test body while the allocator member still exists, so a test that leaves a
    // block behind fails even without a check of its own.
    ~AnimationBindingRecordsTests() override { EXPECT_EQ(allocator.LiveBlocks(), 0u); }

    CountingAllocator allocator;
};

struct BindingCounts
{
    uint32_t clips, layers, parameters;
};

TEST_F(AnimationBindingRecordsTests, AFreshBindingConstantHoldsItsCountsAndNothingBound)
{
    // The counts cover nothing at all, all three arrays present, and a constant that has clips and
    // parameters but no layers.
    for (const BindingCounts& c : {BindingCounts{0, 0, 0}, BindingCounts{2, 3, 4}, BindingCounts{1, 0, 2}})
    {
        SCOPED_TRACE(::testing::Message() << c.clips << " " << c.layers << " " << c.parameters);
        BindingConstant* constant = CreateBindingConstant(c.clips, c.layers, c.parameters, allocator);
        ASSERT_NE(constant, nullptr);
        EXPECT_EQ(constant->m_ClipCount, c.clips);
        EXPECT_EQ(constant->m_LayerCount, c.layers);
        EXPECT_EQ(constant->m_ParameterCount, c.parameters);
        // Compares two conditions: the array pointer is null exactly when its count is 0. The
        // lines for parameters and layers follow the same rule.
        EXPECT_EQ(constant->m_ClipEntries == nullptr, c.clips == 0);
        EXPECT_EQ(constant->m_ParameterMap == nullptr, c.parameters == 0);
        EXPECT_EQ(constant->m_LayerMasks == nullptr, c.layers == 0);
        for (uint32_t i = 0; i < c.clips; ++i)
        {
            EXPECT_EQ(constant->m_ClipEntries[i].m_Clip, nullptr);
            EXPECT_EQ(constant->m_ClipEntries[i].m_CurveCount, 0u);
        }
        // Parameters start at -1 because 0 would be a valid index; the gravity weight index below
        // does the same.
        for (uint32_t i = 0; i < c.parameters; ++i)
            EXPECT_EQ(constant->m_ParameterMap[i], -1);
        for (uint32_t i = 0; i < c.layers; ++i)
            EXPECT_EQ(constant->m_LayerMasks[i], nullptr);
        EXPECT_EQ(constant->m_ValueArrayConstant, nullptr);
        EXPECT_EQ(constant->m_GravityWeightIndex, -1);
        EXPECT_EQ(constant->m_ObjectReferenceRowStride, -1);
        EXPECT_FALSE(constant->m_AnimatesRoot);
        DestroyBindingConstant(constant, allocator);
        EXPECT_EQ(allocator.LiveBlocks(), 0u);
    }
}

TEST_F(AnimationBindingRecordsTests, ABindingConstantGivesBackEverythingItsBuilderGaveIt)
{
    using halvane::memory::FillOffsetArray;
    BindingConstant* empty = CreateBindingConstant(0, 0, 0, allocator);
    ASSERT_NE(empty, nullptr);
    // Even with all counts at 0, destroying the constant must free a value array that was attached
    // later.
    empty->m_ValueArrayConstant = CreateValueArrayConstant(kFloatValue, 2, allocator);
    DestroyBindingConstant(empty, allocator);
    EXPECT_EQ(allocator.LiveBlocks(), 0u);

    BindingConstant* constant = CreateBindingConstant(2, 2, 1, allocator);
    ASSERT_NE(constant, nullptr);
    constant->m_ValueArrayConstant = CreateValueArrayConstant(kFloatValue, 2, allocator);
    // The second layer keeps no mask.
    constant->m_LayerMasks[0] = CreateValueArrayMask(*constant->m_ValueArrayConstant, allocator);
    // Only the second clip entry gets index arrays, so destruction meets both a filled and an
    // untouched entry.
    ClipBindings& bindings = constant->m_ClipEntries[1].m_Bindings;
    ASSERT_TRUE(FillOffsetArray(bindings.m_FloatCurveIndices, allocator, 2, int16_t{0}));
    ASSERT_TRUE(FillOffsetArray(bindings.m_PositionCurveIndices, allocator, 1, int16_t{-1}));
    ASSERT_TRUE(FillOffsetArray(bindings.m_EulerRotationOrders, allocator, 1, int16_t{-1}));
    ASSERT_TRUE(FillOffsetArray(bindings.m_ObjectReferenceTable, allocator, 8, uint8_t{0}));
    DestroyBindingConstant(constant, allocator);
    // Destroying null is allowed and does nothing. The fixture's destructor makes the final check
    // for blocks left over.
    DestroyBindingConstant(nullptr, allocator);
}

TEST_F(AnimationBindingRecordsTests, RecordsThatCannotBeCompletedLeaveNothingAllocated)
{
    // The record and its three arrays.
    for (int blocks = 0; blocks < 4; ++blocks)
    {
        SCOPED_TRACE(blocks);
        allocator.RunDryAfter(blocks);
        EXPECT_EQ(CreateBindingConstant(2, 3, 4, allocator), nullptr);
        EXPECT_EQ(allocator.LiveBlocks(), 0u);
    }
    // A limit of -1 lets allocations succeed again.
    allocator.RunDryAfter(-1);

    MuscleClipBlocks clip(MuscleClipDescription{.clip = {.constants = {1.0f, 2.0f}}});
    BindingConstant* constant = CreateBindingConstant(2, 0, 0, allocator);
    ASSERT_NE(constant, nullptr);
    // The constant stays alive through the failures below, so the count must return to this
    // baseline and not to 0.
    const size_t constantBlocks = allocator.LiveBlocks();
    // Both entries share one clip, yet each gets a memory of its own, which is why two clip
    // memories count among the five blocks.
    constant->m_ClipEntries[0].m_Clip = &clip.Get();
    constant->m_ClipEntries[1].m_Clip = &clip.Get();
    // The record, the memory array, two clip memories and the clip output.
    for (int blocks = 0; blocks < 5; ++blocks)
    {
        SCOPED_TRACE(blocks);
        allocator.RunDryAfter(blocks);
        EXPECT_EQ(CreateEvaluationBinding(*constant, false, allocator), nullptr);
        EXPECT_EQ(allocator.LiveBlocks(), constantBlocks);
    }
    allocator.RunDryAfter(-1);
    DestroyBindingConstant(constant, allocator);
    DestroyEvaluationBinding(nullptr, allocator);
}

TEST_F(AnimationBindingRecordsTests,
       AnEvaluationBindingSamplesEachClipWithAConstantAndSizesTheOutputForTheLargest)
{
    // Two curves, and three: two dense ones then a constant.
    MuscleClipBlocks small(MuscleClipDescription{.clip = {.constants = {1.0f, 2.0f}}});
    // Two dense curves and one constant make three output values; the small clip has only its two
    // constants.
    MuscleClipBlocks large(MuscleClipDescription{.clip = {.denseFrameCount = 1,
                                                          .denseCurveCount = 2,
                                                          .sampleRate = 30.0f,
                                                          .samples = {5.0f, 6.0f},
                                                          .constants = {3.0f}}});
    // A muscle constant whose m_Clip is never set, so its entry has a muscle clip but nothing to
    // sample.
    ClipMuscleConstant withoutClip;
    struct Case
    {
        const char* name;
        bool precomputed;
        uint32_t expectedOutput;
    };
    // Counted from the clips, the larger of 2 and 3 gives 3, although the entries also carry
    // counts. With the builder's counts, the larger of 7 and 4 gives 7.
    for (const Case& c : {Case{"counted from the clips", false, 3}, Case{"as the builder counted", true, 7}})
    {
        SCOPED_TRACE(c.name);
        BindingConstant* constant = CreateBindingConstant(4, 0, 0, allocator);
        ASSERT_NE(constant, nullptr);
        const ClipMuscleConstant* clips[] = {&small.Get(), nullptr, &large.Get(), &withoutClip};
        // The two 9s belong to the entries that cannot be sampled, so an output of 9 would mean
        // those entries were wrongly included.
        const uint32_t precomputed[] = {7, 9, 4, 9};
        for (uint32_t i = 0; i < 4; ++i)
        {
            constant->m_ClipEntries[i].m_Clip = clips[i];
            constant->m_ClipEntries[i].m_CurveCount = precomputed[i];
        }
        EvaluationBinding* binding = CreateEvaluationBinding(*constant, c.precomputed, allocator);
        ASSERT_NE(binding, nullptr);
        ASSERT_EQ(binding->m_ClipCount, 4u);
        // Memories keep the index of their clip entry, with null at entries 1 and 3 instead of
        // closing the gaps.
        EXPECT_NE(binding->m_ClipMemories[0], nullptr);
        EXPECT_EQ(binding->m_ClipMemories[1], nullptr);
        EXPECT_NE(binding->m_ClipMemories[2], nullptr);
        EXPECT_EQ(binding->m_ClipMemories[3], nullptr);
        ASSERT_NE(binding->m_ClipOutput, nullptr);
        EXPECT_EQ(binding->m_ClipOutput->size(), c.expectedOutput);

        // The memory samples its clip: constants follow the sampled curves.
        SampleClipValues(*large.Get().m_Clip.Get(), 0.0f, *binding->m_ClipMemories[2],
                         *binding->m_ClipOutput);
        EXPECT_EQ((*binding->m_ClipOutput)[0], 5.0f);
        // The two dense curves take slots 0 and 1, so the constant lands in slot 2. In the second
        // case the output has 7 slots and the clip fills only the first three.
        EXPECT_EQ((*binding->m_ClipOutput)[2], 3.0f);
        DestroyEvaluationBinding(binding, allocator);
        DestroyBindingConstant(constant, allocator);
        EXPECT_EQ(allocator.LiveBlocks(), 0u);
    }
}

TEST_F(AnimationBindingRecordsTests, WithoutClipsTheEvaluationBindingHasAnEmptyOutput)
{
    BindingConstant* constant = CreateBindingConstant(0, 1, 0, allocator);
    ASSERT_NE(constant, nullptr);
    EvaluationBinding* binding = CreateEvaluationBinding(*constant, false, allocator);
    ASSERT_NE(binding, nullptr);
    EXPECT_EQ(binding->m_ClipCount, 0u);
    EXPECT_EQ(binding->m_ClipMemories, nullptr);
    // The output object exists even without clips, with size 0, whereas the array of clip memories
    // is null.
    ASSERT_NE(binding->m_ClipOutput, nullptr);
    EXPECT_EQ(binding->m_ClipOutput->size(), 0u);
    DestroyEvaluationBinding(binding, allocator);
    DestroyBindingConstant(constant, allocator);
}
} // namespace
