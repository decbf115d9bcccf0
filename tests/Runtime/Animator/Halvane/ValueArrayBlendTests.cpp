/*
 * Checks two ways of combining value arrays: weighted accumulation closed by a finish step, and
 * blending one layer at a time onto an output. Both share the output and its mask, but start the
 * mask differently. Accumulation begins with it cleared, while layer blending begins with it set
 * to 1, meaning not yet written, and clears entries as it fills them. Googletest builds a new
 * fixture for each test, so weights and output start as created.
 */
#include "Runtime/Animator/Halvane/QuaternionMath.h"
#include "Runtime/Animator/Halvane/ValueArrayBlend.h"
#include "tests/support/AnimatorConstants.h"
#include "tests/support/CountingRecordAllocator.h"

#include <gtest/gtest.h>

namespace
{
using namespace halvane::animation;

// One slot each of float, int, position and quaternion, and the records a
// mixer or layer mixer works with over them.
class Blend : public testing::Test
{
protected:
    // The constant comes first because the other records are sized from its layout, including
    // those Values makes. Setting written to 1 throughout lets an input contribute to each of its
    // slots.
    Blend()
    {
        constant = animator_constants::ValueConstantOfKinds(
            {kFloatValue, kIntValue, kPositionValue, kQuaternionValue}, allocator);
        defaults = Values(10.0f, 7, float4{1, 1, 1, 0}, float4{0, 0, 0, 1});
        output = CreateValueArray(*constant, allocator);
        outputMask = CreateValueArrayMask(*constant, allocator);
        weights = CreateValueArrayWeight(*constant, allocator);
        written = CreateValueArrayMask(*constant, allocator);
        SetValueArrayMask(*written, 1);
    }

    // Makes a new array on each call, so several inputs can exist side by side. Index 0 is the one
    // element of each kind in this layout.
    ValueArray* Values(float f, int32_t i, float4 position, float4 rotation)
    {
        ValueArray* values = CreateValueArray(*constant, allocator);
        values->m_FloatValues.data()[0] = f;
        values->m_IntValues.data()[0] = i;
        values->m_PositionValues.data()[0] = position;
        values->m_QuaternionValues.data()[0] = rotation;
        return values;
    }

    float Float() const { return output->m_FloatValues.data()[0]; }
    int32_t Int() const { return output->m_IntValues.data()[0]; }
    const float4& Position() const { return output->m_PositionValues.data()[0]; }
    const float4& Rotation() const { return output->m_QuaternionValues.data()[0]; }

    CountingAllocator allocator;
    ValueArrayConstant* constant = nullptr;
    ValueArray* defaults = nullptr;
    ValueArray* output = nullptr;
    ValueArrayMask* outputMask = nullptr;
    ValueArrayWeight* weights = nullptr;
    ValueArrayMask* written = nullptr;
};

TEST_F(Blend, APartialTotalWeightIsCompletedByTheDefaults)
{
    ClearValueArrayMask(*outputMask);
    ValueArrayAccumulate(*output, *weights, *outputMask,
                         *Values(1.0f, 1, float4{2, 0, 0, 0}, float4{0, 0, 0, 1}), *written, 0.3f);
    ValueArrayAccumulate(*output, *weights, *outputMask,
                         *Values(2.0f, 2, float4{0, 4, 0, 0}, float4{0, 0, 0, 1}), *written, 0.3f);
    // The inputs reach a total of 0.6, so the finish step gives the missing 0.4 to the defaults:
    // 0.3 + 0.6 + 4.0 = 4.9 for the float.
    ValueArrayBlendFinish(*output, *outputMask, *weights, defaults);
    EXPECT_NEAR(Float(), 0.3f * 1 + 0.3f * 2 + 0.4f * 10, 1e-5f);
    EXPECT_NEAR(Position().x, 0.6f + 0.4f, 1e-5f);
    EXPECT_NEAR(Position().y, 1.2f + 0.4f, 1e-5f);
    // The default 7 does not compete: its share of 0.4 is larger than either input's 0.3, yet the
    // int stays 1.
    EXPECT_EQ(Int(), 1); // equal weights: the earliest input
}

TEST_F(Blend, AFullWeightTakesNoDefaultAndRotationsMeetOnOneHemisphere)
{
    // q and its negation are the same rotation, but a plain sum at 0.5 each would cancel to zero.
    // Getting q back shows that the second input was flipped to the first one's side.
    const float4 q = halvane::math::QuatNormalize(float4{0.2f, 0.3f, 0.1f, 0.9f});
    ClearValueArrayMask(*outputMask);
    ValueArrayAccumulate(*output, *weights, *outputMask, *Values(1.0f, 1, float4{}, q), *written, 0.5f);
    ValueArrayAccumulate(*output, *weights, *outputMask,
                         *Values(3.0f, 2, float4{}, halvane::math::Scale(q, -1.0f)), *written, 0.5f);
    // Zero weight must add nothing: the float stays at 0.5 * 1 + 0.5 * 3 = 2, untouched by the
    // 100.
    ValueArrayAccumulate(*output, *weights, *outputMask, *Values(100.0f, 3, float4{}, q), *written, 0.0f);
    ValueArrayBlendFinish(*output, *outputMask, *weights, defaults);
    EXPECT_NEAR(Float(), 2.0f, 1e-5f);
    EXPECT_NEAR(Rotation().x, q.x, 1e-5f);
    EXPECT_NEAR(Rotation().w, q.w, 1e-5f);
}

TEST_F(Blend, UnmaskedInputsLeaveSlotsUntouched)
{
    ClearValueArrayMask(*outputMask);
    // A newly created mask marks nothing, so even full weight contributes to no slot.
    ValueArrayMask* none = CreateValueArrayMask(*constant, allocator);
    ValueArrayAccumulate(*output, *weights, *outputMask,
                         *Values(5.0f, 5, float4{5, 5, 5, 5}, float4{1, 0, 0, 0}), *none, 1.0f);
    // With no contribution the finish step does not fall back to the defaults either: the float
    // stays at its created 0 rather than 10, and the rotation stays identity.
    ValueArrayBlendFinish(*output, *outputMask, *weights, defaults);
    EXPECT_EQ(outputMask->m_FloatValues.data()[0], 0);
    EXPECT_EQ(Float(), 0.0f);
    EXPECT_EQ(Rotation().w, 1.0f);
}

TEST_F(Blend, LayerIntsSwitchOnlyPastHalfWeight)
{
    // An int cannot be mixed, so the layer's 3 replaces the default 7 only when its weight is
    // strictly above one half.
    for (const auto& [weight, expected] : {std::pair{0.5f, 7}, std::pair{0.51f, 3}})
    {
        // Marks the slots unwritten again, so the second pass starts from the defaults and not
        // from the first pass's result.
        SetValueArrayMask(*outputMask, 1);
        ValueArrayLayerBlend(*defaults, *Values(0, 3, float4{}, float4{0, 0, 0, 1}), *written, weight,
                             LayerBlendMode::kOverride, *output, *outputMask);
        EXPECT_EQ(Int(), expected) << weight;
        // The slot counts as written even at 0.5, where the layer's value lost and the default was
        // stored.
        EXPECT_EQ(outputMask->m_IntValues.data()[0], 0);
    }
}

TEST_F(Blend, AnOverrideOverAnUnwrittenSlotBlendsFromTheDefault)
{
    output->m_FloatValues.data()[0] = -500.0f; // stale, never written by a layer
    SetValueArrayMask(*outputMask, 1);
    const ValueArray* layer = Values(20.0f, 0, float4{3, 1, 1, 0}, float4{0, 0, 0, 2});
    ValueArrayLayerBlend(*defaults, *layer, *written, 0.25f, LayerBlendMode::kOverride, *output, *outputMask);
    // 10 + 0.25 * (20 - 10) = 12.5. Blending from the stale -500 would give -370 instead.
    EXPECT_NEAR(Float(), 12.5f, 1e-5f);
    EXPECT_NEAR(Position().x, 1.5f, 1e-5f);
    // The layer's rotation has length 2, so a squared length of 1 shows that a partial blend
    // normalizes its result.
    EXPECT_NEAR(halvane::math::Dot4(Rotation(), Rotation()), 1.0f, 1e-5f);

    // Now written: the next layer blends from what the first left.
    ValueArrayLayerBlend(*defaults, *layer, *written, 0.5f, LayerBlendMode::kAdditive, *output, *outputMask);
    // Additive adds the weighted layer value to what is there: 12.5 + 0.5 * 20 = 22.5.
    EXPECT_NEAR(Float(), 22.5f, 1e-5f);
    ValueArrayLayerBlend(*defaults, *layer, *written, 1.0f, LayerBlendMode::kOverride, *output, *outputMask);
    EXPECT_EQ(Rotation().w, 2.0f); // a full override copies the layer as it is
}

TEST_F(Blend, MasksInvertAndIntersect)
{
    SetValueArrayMask(*outputMask, 1);
    ValueArrayMask* other = CreateValueArrayMask(*constant, allocator);
    other->m_FloatValues.data()[0] = 1;
    // An entry survives only where both masks mark it. The new mask is zero apart from the float,
    // so the int entry drops out.
    AndValueArrayMask(*outputMask, *other);
    EXPECT_EQ(outputMask->m_FloatValues.data()[0], 1);
    EXPECT_EQ(outputMask->m_IntValues.data()[0], 0);
    InvertValueArrayMask(*outputMask);
    EXPECT_EQ(outputMask->m_FloatValues.data()[0], 0);
    EXPECT_EQ(outputMask->m_QuaternionValues.data()[0], 1);
    // The layout has no scale slot, so the masks have an empty scale array and the operations must
    // cope with that.
    EXPECT_EQ(outputMask->m_ScaleValues.size(), 0u);
}
} // namespace
