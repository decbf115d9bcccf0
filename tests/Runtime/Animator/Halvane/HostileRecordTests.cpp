// Records that do not keep their promises: counts far beyond the bytes
// present, times and weights that are not numbers, and outputs that are also
// inputs. Whatever the records claim, reads stay inside them, memory follows
// the bytes present and every result is a number.
#include "Runtime/Animation/Clips/BlobArrays.h"
#include "Runtime/Animator/Halvane/ClipSampling.h"
#include "Runtime/Animator/Halvane/QuaternionMath.h"
#include "Runtime/Animator/Halvane/Skeleton.h"
#include "Runtime/Animator/Halvane/SkeletonMuscles.h"
#include "Runtime/Animator/Halvane/ValueArrayBlend.h"
#include "tests/support/AnimatorConstants.h"
#include "tests/support/CountingRecordAllocator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
using namespace halvane::animation;
using namespace animator_constants;

constexpr float kInfinity = std::numeric_limits<float>::infinity();
// Ordered comparisons with this are false, so a range check written as "time < first" does not
// catch it.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Two keys stand behind a claim of 16,777,216 curves. Sizing the cache by the claim instead of by
// the stream would take at least 16 MB for a few dozen bytes of data.
TEST(HostileClip, AClaimOfMillionsOfStreamedCurvesCostsNoMoreThanTheKeysPresent)
{
    CountingAllocator records;
    ClipDescription d;
    d.streamedCurveCount = 1u << 24;
    // A frame is a time with its keys; a key names its curve and then four coefficients, the last
    // of which is the value at the key's time. Here curve 0 holds 4 and curve 1 holds 6, and an
    // empty frame at infinity closes the stream.
    d.keyStream = EncodeKeyStream({{0.0f, {{0, 0, 0, 0, 4}, {1, 0, 0, 0, 6}}}, {kInfinity, {}}});
    // Taken before the description is moved into the blocks, after which its stream can no longer
    // be relied on.
    const size_t streamBytes = d.keyStream.size() * 4;
    ClipBlocks blocks(std::move(d));
    const Clip& clip = blocks.Get();

    ClipMemory& memory = *CreateClipMemory(clip, clip.m_StreamedClip.curveCount, records);
    EXPECT_LE(memory.keyCache.size() * sizeof(CurveKey), streamBytes);
    ClipOutput& output = *CreateClipOutputForCount(8, records);
    // Marks each slot, so one the sampler skips shows as -1 and cannot pass for the 0 of a curve
    // without keys.
    std::fill_n(output.m_Values.data(), output.size(), -1.0f);
    SampleClipValues(clip, 0.5f, memory, output);
    // Curves 2 to 7 lie within the claim but have no key, so they must be written as 0.
    EXPECT_EQ(std::vector<float>(output.Values().begin(), output.Values().end()),
              (std::vector<float>{4, 6, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(SampleClipCurve(clip, 0.5f, memory, 1), 6.0f);
    // The last index the claim allows, 16,777,215, has no key and no cache entry of its own, and
    // must still read as 0.
    EXPECT_EQ(SampleClipCurve(clip, 0.5f, memory, (1u << 24) - 1), 0.0f);
}

// A constant segment holds at any time; a time that is no number reads as
// before the first key, as for dense curves.
TEST(HostileClip, TimesThatAreNotFiniteSampleAsNumbers)
{
    CountingAllocator records;
    ClipDescription d;
    d.streamedCurveCount = 1;
    // The segment from time 1 on is constant at 2. Putting an infinite time through its polynomial
    // would multiply a zero coefficient by infinity, which is NaN, so the constant has to be
    // recognised.
    d.keyStream = EncodeKeyStream({{0.0f, {{0, 0, 0, 1, 1}}}, {1.0f, {{0, 0, 0, 0, 2}}}, {kInfinity, {}}});
    d.denseFrameCount = 2;
    d.denseCurveCount = 1;
    // One sample a second puts 5 at time 0 and 7 at time 1; later times hold the 7 and earlier
    // ones the 5.
    d.sampleRate = 1.0f;
    d.samples = {5.0f, 7.0f};
    ClipBlocks blocks(std::move(d));
    const Clip& clip = blocks.Get();

    const struct
    {
        float time;
        float streamed;
        // Dense curves follow the streamed ones in the output, so this value is expected in slot
        // 1.
        float dense;
    } cases[] = {
        {kInfinity, 2.0f, 7.0f},
        {std::numeric_limits<float>::max(), 2.0f, 7.0f},
        {-kInfinity, 0.0f, 5.0f},
        {kNaN, 0.0f, 5.0f},
    };
    for (const auto& c : cases)
    {
        // Forward from the start and straight from a fresh memory.
        for (const bool fresh : {false, true})
        {
            // Made anew for each round, so no position cached by an earlier case helps. When not
            // fresh, the sample at 0.5 comes first, so minus infinity has to step back from there
            // and plus infinity has to move on.
            ClipMemory& memory = *CreateClipMemory(clip, 2, records);
            ClipOutput& output = *CreateClipOutput(clip, records);
            if (!fresh)
                SampleClipValues(clip, 0.5f, memory, output);
            SampleClipValues(clip, c.time, memory, output);
            EXPECT_EQ(output[0], c.streamed) << c.time << (fresh ? " fresh" : " after 0.5 s");
            EXPECT_EQ(output[1], c.dense) << c.time << (fresh ? " fresh" : " after 0.5 s");
            // Reads a single curve through the memory the whole-clip sample has just used; the two
            // ways must agree.
            EXPECT_EQ(SampleClipCurve(clip, c.time, memory, 0), c.streamed) << c.time;
        }
    }
}

// A frame at the very end of time starts its own segment there.
TEST(HostileClip, AKeyAtInfinityReadsItsOwnValueThere)
{
    CountingAllocator records;
    ClipDescription d;
    d.streamedCurveCount = 1;
    // The time since the second key is infinity less infinity, which is NaN, so the value 3 cannot
    // come from evaluating the segment at that offset.
    d.keyStream = EncodeKeyStream({{0.0f, {{0, 0, 0, 0, 1}}}, {kInfinity, {{0, 0, 0, 0, 3}}}});
    ClipBlocks blocks(std::move(d));
    ClipMemory& memory = *CreateClipMemory(blocks.Get(), 1, records);
    EXPECT_EQ(SampleClipCurve(blocks.Get(), kInfinity, memory, 0), 3.0f);
}

TEST(HostileBlobArrays, AnInlineArrayClaimingMoreThanItsRoomHoldsOnlyItsRoom)
{
    StaticArray<float, 4> array(1.0f);
    // The claim is capped by the room given in the type: the lesser of 1000 and 4.
    array.m_Size = 1000;
    EXPECT_EQ(array.size(), 4u);
}

// Counts whose elements were never there: every reader meets empty arrays.
TEST(HostileBlobArrays, ACountWithoutElementsBehindItHoldsNothing)
{
    Skeleton skeleton;
    // Sets the counts alone; no elements are attached, so an index below the count still has
    // nothing to read.
    skeleton.m_Node.m_Count = 3;
    skeleton.m_ID.m_Count = 3;
    skeleton.m_AxesArray.m_Count = 2;
    EXPECT_EQ(skeleton.NodeCount(), 0u);
    // The answer is the one a root gives, so a walk up the parents ends here instead of following
    // a missing entry.
    EXPECT_EQ(skeleton.ParentOf(1), -1);
    EXPECT_EQ(skeleton.AxesOf(0), nullptr);
    EXPECT_EQ(FindNodeIndex(skeleton, 0), -1);
    std::vector<xform> local(3), global(3);
    // Nothing is compared afterwards: both calls just have to return without reaching for the
    // three nodes the count claims.
    SkeletonPoseComputeGlobal(skeleton, local, global);
    SkeletonPoseComputeGlobalChain(skeleton, local, global, 2, 0);

    CountingAllocator allocator;
    ValueArrayConstant* constant = CreateValueArrayConstant(kFloatValue, 2, allocator);
    ValueArray* destination = CreateValueArray(*constant, allocator);
    destination->m_FloatValues.data()[1] = 5.0f;
    ValueArray hollow;
    // Claims as many floats as the destination really has, so comparing counts alone would not
    // stop the copy; the 5 must survive it.
    hollow.m_FloatValues.m_Count = 2;
    hollow.m_ScaleValues.m_Count = 4;
    ValueArrayCopy(hollow, *destination);
    EXPECT_EQ(destination->m_FloatValues.data()[1], 5.0f);
    // The other way round, the target is the array without elements, so there is nowhere to write
    // and the call must simply return.
    ValueArrayCopy(*destination, hollow);
}

// One slot of each blended kind, with a mixer's records over them.
class HostileBlend : public testing::Test
{
protected:
    // touched and weights are the running state of one mix, which Accumulate and Finish share. all
    // selects every slot, so what a test sees comes from weights and values and not from masking.
    HostileBlend()
    {
        constant = animator_constants::ValueConstantOfKinds(
            {kFloatValue, kIntValue, kPositionValue, kQuaternionValue}, allocator);
        touched = CreateValueArrayMask(*constant, allocator);
        weights = CreateValueArrayWeight(*constant, allocator);
        all = CreateValueArrayMask(*constant, allocator);
        SetValueArrayMask(*all, 1);
    }

    // Normalises the rotation, so callers may pass any that is not zero. The record comes from the
    // fixture's allocator, and no test here deletes it.
    ValueArray* Values(float f, int32_t i, float4 position, float4 rotation)
    {
        ValueArray* values = CreateValueArray(*constant, allocator);
        values->m_FloatValues.data()[0] = f;
        values->m_IntValues.data()[0] = i;
        values->m_PositionValues.data()[0] = position;
        values->m_QuaternionValues.data()[0] = halvane::math::QuatNormalize(rotation);
        return values;
    }

    // Compares rotations lane by lane, so a quaternion and its negative count as different
    // although they turn alike. Integers must match exactly.
    static void ExpectValues(const ValueArray& actual, const ValueArray& expected, const char* what)
    {
        EXPECT_NEAR(actual.m_FloatValues.data()[0], expected.m_FloatValues.data()[0], 1e-5f) << what;
        EXPECT_EQ(actual.m_IntValues.data()[0], expected.m_IntValues.data()[0]) << what;
        for (OffsetArray<float4> ValueArray::*kind : {&ValueArray::m_PositionValues, &ValueArray::m_QuaternionValues})
        {
            const float4& a = (actual.*kind).data()[0];
            const float4& e = (expected.*kind).data()[0];
            EXPECT_NEAR(a.x, e.x, 1e-5f) << what;
            EXPECT_NEAR(a.y, e.y, 1e-5f) << what;
            EXPECT_NEAR(a.z, e.z, 1e-5f) << what;
            EXPECT_NEAR(a.w, e.w, 1e-5f) << what;
        }
    }

    CountingAllocator allocator;
    ValueArrayConstant* constant = nullptr;
    ValueArrayMask* touched = nullptr;
    ValueArrayWeight* weights = nullptr;
    ValueArrayMask* all = nullptr;
};

// A mixer may blend into the array its first input was sampled into.
TEST_F(HostileBlend, AccumulatingAnArrayIntoItselfKeepsItsValues)
{
    ValueArray* values = Values(3.0f, 5, float4{1, 2, 3, 0}, float4{0, 0.6f, 0, 0.8f});
    // A separate copy of the input, since the blend writes over the array it reads.
    ValueArray* expected = Values(3.0f, 5, float4{1, 2, 3, 0}, float4{0, 0.6f, 0, 0.8f});
    ClearValueArrayMask(*touched);
    // Source and target are one array, so clearing a slot ahead of its first contribution would
    // erase the very value about to be added.
    ValueArrayAccumulate(*values, *weights, *touched, *values, *all, 1.0f);
    // The total weight is already 1, so no share is left over and no defaults need to be given.
    ValueArrayBlendFinish(*values, *touched, *weights, nullptr);
    ExpectValues(*values, *expected, "in place");
}

// A weight that is no number weighs nothing: it neither poisons the blend
// nor takes the defaults' share.
TEST_F(HostileBlend, AWeightThatIsNoNumberWeighsNothing)
{
    ValueArray* defaults = Values(10.0f, 7, float4{10, 0, 0, 0}, float4{0, 0, 0, 1});
    ValueArray* input = Values(2.0f, 3, float4{2, 0, 0, 0}, float4{0, 0, 0, 1});
    // Values far from the others and a half turn about x, so the slightest share of this input
    // would show.
    ValueArray* stray = Values(100.0f, 9, float4{100, 0, 0, 0}, float4{1, 0, 0, 0});

    ValueArray* mixed = Values(0, 0, float4{}, float4{0, 0, 0, 1});
    ClearValueArrayMask(*touched);
    ValueArrayAccumulate(*mixed, *weights, *touched, *stray, *all, kNaN);
    ValueArrayAccumulate(*mixed, *weights, *touched, *input, *all, 0.5f);
    ValueArrayBlendFinish(*mixed, *touched, *weights, defaults);
    // The input's 0.5 leaves 0.5 to the defaults: 0.5 * 2 + 0.5 * 10 = 6 for the float and for the
    // position's x. The integer is not averaged but is the input's 3.
    ExpectValues(*mixed, *Values(6.0f, 3, float4{6, 0, 0, 0}, float4{0, 0, 0, 1}), "mixer");

    ValueArrayMask* held = CreateValueArrayMask(*constant, allocator);
    for (const LayerBlendMode mode : {LayerBlendMode::kOverride, LayerBlendMode::kAdditive})
    {
        // Starts out equal to input, so a layer that weighs nothing must leave exactly those
        // values in both modes.
        ValueArray* output = Values(2.0f, 3, float4{2, 0, 0, 0}, float4{0, 0, 0, 1});
        ClearValueArrayMask(*held);
        ValueArrayLayerBlend(*defaults, *stray, *all, kNaN, mode, *output, *held);
        ExpectValues(*output, *input, mode == LayerBlendMode::kOverride ? "override layer" : "additive layer");
    }
}

// A node without axes keeps its rotation as muscles; a half turn, whose
// rotation has no real part, still reads as numbers that turn it back.
TEST(HostileSkeleton, AHalfTurnOfANodeWithoutAxesReadsAsMusclesThatGiveItBack)
{
    CountingAllocator poses;
    SkeletonBlocks blocks(SkeletonDescription{{{-1, -1}}, {}, {}});
    const Skeleton& skeleton = blocks.Get();
    // All three have unit length and a zero real part, where dividing the vector part by w gives
    // infinities or NaN. The last uses negative zero, which would also flip the sign of such a
    // quotient.
    for (const float4& halfTurn : {float4{1, 0, 0, 0}, float4{0, 0.6f, -0.8f, 0}, float4{0, 0, 1, -0.0f}})
    {
        std::span<xform> pose = CreateSkeletonPose(skeleton, poses)->Xforms();
        pose[0].q = halfTurn;
        const float4 muscles = GetMuscleValues(skeleton, pose, 0);
        // Ends the test here if a muscle is no number, before it is written back into the pose.
        ASSERT_TRUE(std::isfinite(muscles.x) && std::isfinite(muscles.y) && std::isfinite(muscles.z))
            << halfTurn.x << " " << halfTurn.y << " " << halfTurn.z;
        SetMuscleValues(skeleton, pose, muscles, 0);
        // The same rotation, whichever sign it came back with.
        EXPECT_NEAR(std::fabs(halvane::math::Dot4(pose[0].q, halfTurn)), 1.0f, 1e-5f);
    }
}

// Nothing walks a deep hierarchy by recursion.
TEST(HostileSkeleton, AHundredThousandDeepChainComposesAndUndoes)
{
    CountingAllocator poses;
    // Deep enough that one stack frame per node could exhaust the stack.
    constexpr uint32_t kDepth = 100000;
    SkeletonDescription d;
    d.nodes.resize(kDepth);
    // Node i hangs from node i - 1 and node 0 gets parent -1, which makes it the root; the second
    // -1 means no axes.
    for (uint32_t i = 0; i < kDepth; ++i)
        d.nodes[i] = {static_cast<int32_t>(i) - 1, -1};
    SkeletonBlocks blocks(std::move(d));
    const Skeleton& skeleton = blocks.Get();
    std::span<xform> local = CreateSkeletonPose(skeleton, poses)->Xforms();
    for (xform& x : local)
        x.t = float4{1, 0, 0, 0};
    std::span<xform> global = CreateSkeletonPose(skeleton, poses)->Xforms();

    SkeletonPoseComputeGlobal(skeleton, local, global);
    // Each node adds 1 along x, so the last sits at 100000. Floats hold whole numbers exactly up
    // to 16,777,216, so the sums carry no rounding and can be compared for equality.
    EXPECT_EQ(global.back().t.x, float(kDepth));
    SkeletonPoseComputeGlobalChain(skeleton, local, global, kDepth - 1, 0);
    EXPECT_EQ(global.back().t.x, float(kDepth));
    std::span<xform> back = CreateSkeletonPose(skeleton, poses)->Xforms();
    // Undoing the chain takes each parent off its child, 100000 - 99999 = 1 at the end. The root
    // has no parent, so its local position is its global 1.
    SkeletonPoseComputeLocalChain(skeleton, global, back, kDepth - 1, 0);
    EXPECT_EQ(back.back().t.x, 1.0f);
    EXPECT_EQ(back.front().t.x, 1.0f);
}
} // namespace
