/*
 * Builds clips in memory, merges their bindings into one set and checks the resulting value layout
 * and the maps that lead from its slots back to each clip's curves. Each test describes clips as
 * bindings in curve order, a count of leading sampled curves and the values of the held ones;
 * Build passes them with the fixture's counting allocator to CreateClipSetBindings. Curve numbers
 * follow from binding widths: positions, scales and Euler angles take three curves, quaternions
 * four, floats and references one. A built set must go back through DestroyClipSetBindings with
 * the same allocator before the next one is built or the leak count is read.
 */
#include "Runtime/Animation/Clips/BuiltinAnimatorNames.h"
#include "Runtime/Animator/Halvane/ValueArray.h"
#include "tests/Runtime/Animation/Binding/ClipSetFixture.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace
{
using namespace halvane::animation;

// Half the square root of two, so that (0, w, 0, w) is a unit quaternion, a quarter turn about y.
constexpr float kHalfSqrt2 = 0.70710677f;

// Copies a curve map into a vector so that one expectation compares its length and all its
// entries. An entry is the first curve of the slot's value, or -1 where the clip has no curve for
// it.
std::vector<int16_t> Map(const OffsetArray<int16_t>& map)
{
    return std::vector<int16_t>(map.data(), map.data() + map.size());
}

using ClipSetBindingsTest = ClipSetFixture;

// Curves 0-2 belong to "a", 3-6 to "b" and 7-10 to "c" in both clips. Being held within each clip
// is not enough for "c": its values must also agree between the clips.
TEST_F(ClipSetBindingsTest, ATransformChannelIsConstantOnlyWhenEveryClipHoldsItAtTheSameBits)
{
    const float w = kHalfSqrt2;
    // The adjacent float towards one, the smallest possible difference. A comparison with a
    // tolerance would take "c" for constant and fail the test.
    const float nextW = std::nextafter(w, 1.0f);
    // "a" is held at (0, 1, 0) in one clip and sampled in the other; "b" is
    // the same rotation in both; "c" differs in its last bit.
    AnimationClip& held =
        MakeClip({{TransformRecord("a", kBindTransformPosition), TransformRecord("b", kBindTransformRotation),
                   TransformRecord("c", kBindTransformRotation)},
                  0,
                  {0, 1, 0, 0, w, 0, w, 0, w, 0, w}});
    AnimationClip& moving =
        MakeClip({{TransformRecord("a", kBindTransformPosition), TransformRecord("b", kBindTransformRotation),
                   TransformRecord("c", kBindTransformRotation)},
                  3,
                  {0, w, 0, w, 0, w, 0, nextW}});
    ClipSetBindings* set = Build({&held, &moving});
    ASSERT_NE(set, nullptr);

    ASSERT_EQ(set->transformCount, 3u);
    // Varying transforms come first and constant ones after them, so with "a" and "c" varying the
    // constants start at index 2.
    EXPECT_EQ(set->firstConstantTransform, 2u);
    EXPECT_EQ(set->transformBindings[0].path, PathHash("a"));
    EXPECT_EQ(set->transformBindings[1].path, PathHash("c"));
    EXPECT_EQ(set->transformBindings[2].path, PathHash("b"));
    // Only the four values of "b" are stored; the values the first clip holds for "a" and "c" stay
    // out because those vary across the set.
    ASSERT_EQ(set->constantValueCount, 4u);
    EXPECT_EQ(std::vector<float>(set->constantValues, set->constantValues + 4),
              (std::vector<float>{0, w, 0, w}));

    // The constant rotation takes the last rotation slot; both clips still
    // map every curve they have.
    const ValueConstant* b = Slot(*set, PathHash("b"), kQuaternionValue);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->m_Index, 1u);
    const ClipBindings& heldMaps = set->clipData->m_ClipEntries[0].m_Bindings;
    EXPECT_EQ(Map(heldMaps.m_PositionCurveIndices), (std::vector<int16_t>{0}));
    // Indexed by slot: slot 0 is "c", whose curves start at 3 + 4 = 7, and slot 1 is "b", starting
    // at 3.
    EXPECT_EQ(Map(heldMaps.m_QuaternionCurveIndices), (std::vector<int16_t>{7, 3}));
    // This clip samples nothing, yet "c" varies in the set, so evaluation has to reach its last
    // curve: 7 + 4 = 11.
    EXPECT_EQ(set->clipData->m_ClipEntries[0].m_CurveCount, 11u);
    DestroyClipSetBindings(set, m_Allocator);
    EXPECT_EQ(m_Allocator.LiveBlocks(), 0u);
}

TEST_F(ClipSetBindingsTest, CurvesAfterTheLastVaryingOneNeedNoEvaluationUnlessAChannelReadsThem)
{
    // The position spans curves 0-2 and the rotation 3-6. All three clips hold the same rotation,
    // so it is constant for the set.
    const ClipSpec spec{
        {TransformRecord("a", kBindTransformPosition), TransformRecord("b", kBindTransformRotation)},
        3,
        {0, 0, 0, 1}};
    ClipSpec withChannel = spec;
    withChannel.channels = {{2, 5}};
    // A stored channel index past the seven curves the bindings span reads
    // nothing: the evaluation is not sized by it.
    ClipSpec farChannel = spec;
    farChannel.channels = {{3, 2000000000}};
    AnimationClip& plain = MakeClip(spec);
    AnimationClip& channelled = MakeClip(withChannel);
    AnimationClip& far = MakeClip(farChannel);
    ClipSetBindings* set = Build({&plain, &channelled, &far});
    ASSERT_NE(set, nullptr);
    // The count is one past the last curve needed: 3 for the position alone, 5 + 1 = 6 when a
    // channel reads curve 5, and at most the 7 curves that are bound.
    EXPECT_EQ(set->clipData->m_ClipEntries[0].m_CurveCount, 3u);
    EXPECT_EQ(set->clipData->m_ClipEntries[1].m_CurveCount, 6u);
    EXPECT_EQ(set->clipData->m_ClipEntries[2].m_CurveCount, 7u);
    // A motion channel moves the body.
    EXPECT_TRUE(set->clipData->m_AnimatesRoot);
    DestroyClipSetBindings(set, m_Allocator);

    // The same transforms without a channel leave the flag clear, so bound transform curves alone
    // do not set it.
    set = Build({&plain});
    EXPECT_FALSE(set->clipData->m_AnimatesRoot);
    DestroyClipSetBindings(set, m_Allocator);
}

TEST_F(ClipSetBindingsTest, FloatsAlwaysVaryAndBuiltInAnimatorAttributesTakeNoSlot)
{
    const uint32_t builtin = HashName("MotionT.x");
    // Both curves are held constant, past the sampled ones.
    AnimationClip& clip = MakeClip(
        {{ValueRecord("", ClassID::Animator, builtin, 8), ValueRecord("", ClassID::MeshRenderer, 77)},
         0,
         {1.0f, 5.0f}});
    ClipSetBindings* set = Build({&clip});
    ASSERT_NE(set, nullptr);
    // One clip holding one value would make a transform constant, but the float still gets a
    // varying slot and nothing goes to the constant values.
    ASSERT_EQ(set->floatCount, 1u);
    EXPECT_EQ(set->floatBindings[0].attribute, 77u);
    EXPECT_EQ(set->clipData->m_ValueArrayConstant->m_ValueArray.size(), 1u);
    EXPECT_EQ(Slot(*set, builtin, kFloatValue), nullptr);
    const ClipBindingEntry& entry = set->clipData->m_ClipEntries[0];
    // The animator attribute loses its slot but still occupies curve 0, so the renderer's float
    // reads curve 1. Numbering curves by slot would read the wrong value.
    EXPECT_EQ(Map(entry.m_Bindings.m_FloatCurveIndices), (std::vector<int16_t>{1}));
    // Evaluation must run through curve 1 although neither curve is sampled.
    EXPECT_EQ(entry.m_CurveCount, 2u);
    DestroyClipSetBindings(set, m_Allocator);
}

TEST_F(ClipSetBindingsTest, AnEulerRotationFillsTheEulerAndOrderMapsAtTheSharedRotationSlot)
{
    AnimationClip& quaternions = MakeClip({{TransformRecord("x", kBindTransformRotation)}, 4, {}});
    AnimationClip& angles = MakeClip({{TransformRecord("y", kBindTransformEuler, 14)}, 3, {}});
    ClipSetBindings* set = Build({&quaternions, &angles});
    ASSERT_NE(set, nullptr);
    // Both rotations are looked up as quaternion values, because an Euler curve changes only how a
    // clip fills the slot, not the slot's type.
    const ValueConstant* x = Slot(*set, PathHash("x"), kQuaternionValue);
    const ValueConstant* y = Slot(*set, PathHash("y"), kQuaternionValue);
    ASSERT_NE(x, nullptr);
    ASSERT_NE(y, nullptr);
    // The expected maps are built from the slots found, so the test does not depend on which path
    // sorts first. A missing curve is -1, but a slot without Euler angles has rotation order 0.
    std::vector<int16_t> onlyX(2, -1), onlyY(2, -1), orderOfY(2, 0);
    onlyX[x->m_Index] = 0;
    onlyY[y->m_Index] = 0;
    // Custom type 14 in the record of "y" comes out as rotation order 4.
    orderOfY[y->m_Index] = 4;

    const ClipBindings& first = set->clipData->m_ClipEntries[0].m_Bindings;
    EXPECT_EQ(Map(first.m_QuaternionCurveIndices), onlyX);
    EXPECT_EQ(Map(first.m_EulerCurveIndices), (std::vector<int16_t>{-1, -1}));
    const ClipBindings& second = set->clipData->m_ClipEntries[1].m_Bindings;
    EXPECT_EQ(Map(second.m_QuaternionCurveIndices), (std::vector<int16_t>{-1, -1}));
    EXPECT_EQ(Map(second.m_EulerCurveIndices), onlyY);
    EXPECT_EQ(Map(second.m_EulerRotationOrders), orderOfY);
    DestroyClipSetBindings(set, m_Allocator);
}

TEST_F(ClipSetBindingsTest, TheLayoutListsFloatsThenReferencesThenTransformsEachInItsOrder)
{
    // Given scrambled; every curve sampled.
    AnimationClip& clip = MakeClip(
        {{ValueRecord("p", ClassID::MonoBehaviour, 1, 0, true), TransformRecord("s", kBindTransformScale),
          ValueRecord("z", ClassID::MeshRenderer, 5), ValueRecord("z", ClassID::MeshRenderer, 3),
          ValueRecord("q", ClassID::Camera, 9), TransformRecord("t", kBindTransformPosition)},
         11,
         {},
         {},
         {41, 42}});
    ClipSetBindings* set = Build({&clip});
    ASSERT_NE(set, nullptr);
    struct Expected
    {
        uint32_t id;
        uint32_t type;
        uint32_t index;
    };
    // The index restarts at 0 for each value type. Attribute 9 precedes 3 and 5, so attribute is
    // not the first sort key of floats; it orders the two that share a path and class.
    const Expected expected[] = {
        {9, kFloatValue, 0},
        {3, kFloatValue, 1},
        {5, kFloatValue, 2},
        {1, kIntValue, 0},
        {PathHash("t"), kPositionValue, 0},
        {PathHash("s"), kScaleValue, 0},
    };
    const ValueArrayConstant& layout = *set->clipData->m_ValueArrayConstant;
    ASSERT_EQ(layout.m_ValueArray.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i)
    {
        const ValueConstant& slot = layout.m_ValueArray.data()[i];
        EXPECT_EQ(slot.m_ID, expected[i].id) << i;
        EXPECT_EQ(slot.m_Type, expected[i].type) << i;
        EXPECT_EQ(slot.m_Index, expected[i].index) << i;
    }
    ASSERT_EQ(set->pptrCount, 1u);
    EXPECT_EQ(set->pptrBindings[0].classID, ClassID::MonoBehaviour);

    // The reference curve reads rows of the clip's object table.
    const ClipBindingEntry& entry = set->clipData->m_ClipEntries[0];
    EXPECT_EQ(Map(entry.m_Bindings.m_IntCurveIndices), (std::vector<int16_t>{0}));
    // In slot order the floats are attributes 9, 3 and 5, which were given in the reverse order at
    // curves 6, 5 and 4.
    EXPECT_EQ(Map(entry.m_Bindings.m_FloatCurveIndices), (std::vector<int16_t>{6, 5, 4}));
    ASSERT_EQ(set->clipData->m_ObjectReferenceRowStride, 4);
    // Two rows of one reference each, 2 * 4 = 8. The size is asserted first because the copy below
    // reads that many bytes.
    ASSERT_EQ(entry.m_Bindings.m_ObjectReferenceTable.size(), 8u);
    int32_t rows[2];
    std::memcpy(rows, entry.m_Bindings.m_ObjectReferenceTable.data(), sizeof(rows));
    EXPECT_EQ(rows[0], 41);
    EXPECT_EQ(rows[1], 42);
    DestroyClipSetBindings(set, m_Allocator);
}

TEST_F(ClipSetBindingsTest, AnimatorFloatsNamingAParameterDriveIt)
{
    // Both floats match a parameter by id, so the binding's class alone decides which of them
    // drives one.
    ValueArrayConstant* parameters =
        animator_constants::ValueConstantOfKinds({kFloatValue, kFloatValue}, m_Allocator);
    // Parameter ids are 100 and 101.
    AnimationClip& clip = MakeClip(
        {{ValueRecord("", ClassID::MeshRenderer, 100), ValueRecord("", ClassID::Animator, 101)}, 2, {}});
    ClipSetBindings* set = Build({&clip}, parameters);
    ASSERT_NE(set, nullptr);
    ASSERT_EQ(set->clipData->m_ParameterCount, 2u);
    EXPECT_EQ(set->clipData->m_ParameterMap[0], -1) << "only the animator's own floats drive parameters";
    EXPECT_EQ(set->clipData->m_ParameterMap[1], 1);
    EXPECT_EQ(set->clipData->m_GravityWeightIndex, -1);
    DestroyClipSetBindings(set, m_Allocator);
    // The set does not take over the parameters passed to Build, so they are released separately,
    // after the set that was built from them.
    DestroyValueArrayConstant(parameters, m_Allocator);
}

TEST_F(ClipSetBindingsTest, NoClipsAndNoCompiledFormsGiveAnEmptyLayout)
{
    // Produced without CompileClip, so it has no compiled form to read bindings from.
    AnimationClip& bare = Produce<AnimationClip>();
    for (std::initializer_list<AnimationClip*> clips :
         {std::initializer_list<AnimationClip*>{}, std::initializer_list<AnimationClip*>{nullptr, &bare}})
    {
        ClipSetBindings* set = Build(clips);
        ASSERT_NE(set, nullptr);
        EXPECT_EQ(set->transformCount + set->floatCount + set->pptrCount + set->constantValueCount, 0u);
        // Clips that contribute nothing still get an entry, which keeps entry numbers equal to
        // positions in the clip list.
        EXPECT_EQ(set->clipData->m_ClipCount, clips.size());
        for (uint32_t i = 0; i < set->clipData->m_ClipCount; ++i)
        {
            EXPECT_EQ(set->clipData->m_ClipEntries[i].m_Clip, nullptr);
            EXPECT_EQ(set->clipData->m_ClipEntries[i].m_Bindings.m_FloatCurveIndices.size(), 0u);
        }
        EXPECT_EQ(set->clipData->m_ValueArrayConstant->m_ValueArray.size(), 0u);
        DestroyClipSetBindings(set, m_Allocator);
    }
}

TEST_F(ClipSetBindingsTest, AClipWithMoreCurvesThanTheMapsIndexContributesNothingWithOneError)
{
    ClipSpec huge;
    // The inclusive bound makes 32768 one-curve floats, one more than 32767, the largest value of
    // the maps' int16_t entries.
    for (uint32_t i = 0; i <= 32767; ++i)
        huge.bindings.push_back(ValueRecord("", ClassID::MeshRenderer, 1000 + i));
    huge.sampledCurves = 32768;
    AnimationClip& tooLarge = MakeClip(std::move(huge));
    AnimationClip& ordinary = MakeClip({{TransformRecord("a", kBindTransformPosition)}, 3, {}});

    // Capturing has to start before Build, which is where the error is logged.
    LogCapture log;
    ClipSetBindings* set = Build({&tooLarge, &ordinary});
    ASSERT_NE(set, nullptr);
    const std::vector<std::string> messages = log.TakeMessages();
    // One message for the whole clip, not one for each binding that was dropped.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("32768 curves"), std::string::npos) << messages[0];
    EXPECT_EQ(set->floatCount, 0u);
    EXPECT_EQ(set->transformCount, 1u);
    EXPECT_EQ(set->clipData->m_ClipEntries[0].m_Clip, nullptr);
    EXPECT_EQ(set->clipData->m_ClipEntries[0].m_Bindings.m_PositionCurveIndices.size(), 0u);
    // The refused clip does not spoil the set: the second clip keeps entry 1 and its usual
    // mapping.
    EXPECT_EQ(Map(set->clipData->m_ClipEntries[1].m_Bindings.m_PositionCurveIndices),
              (std::vector<int16_t>{0}));
    DestroyClipSetBindings(set, m_Allocator);
}

TEST_F(ClipSetBindingsTest, AnAllocatorRunningDryAtAnyStepLeavesNothingTaken)
{
    // The mix covers a varying position, a reference with its object, a float and a constant
    // scale: curves 0-4 are sampled and "b" holds 5-7 at one.
    AnimationClip& clip = MakeClip(
        {{TransformRecord("a", kBindTransformPosition), ValueRecord("p", ClassID::MonoBehaviour, 1, 0, true),
          ValueRecord("", ClassID::MeshRenderer, 7), TransformRecord("b", kBindTransformScale)},
         5,
         {1, 1, 1},
         {},
         {41}});
    ClipSetBindings* set = nullptr;
    int blocks = 0;
    // Each pass lets the allocator give one more block, so the build fails at each successive
    // allocation until it succeeds. The bound of 100 ends the loop if it never does.
    for (; set == nullptr && blocks < 100; ++blocks)
    {
        m_Allocator.RunDryAfter(blocks);
        set = Build({&clip});
        if (set == nullptr)
        {
            // A failed build returns null and leaves the caller nothing to destroy, so it must
            // itself have released what it took.
            EXPECT_EQ(m_Allocator.LiveBlocks(), 0u) << "after " << blocks << " blocks";
        }
    }
    ASSERT_NE(set, nullptr);
    // The counter is raised once more after the successful pass, so a value above 5 means that at
    // least the allowances 0 to 4 failed and were checked.
    EXPECT_GT(blocks, 5);
    DestroyClipSetBindings(set, m_Allocator);
    EXPECT_EQ(m_Allocator.LiveBlocks(), 0u);
}
} // namespace
