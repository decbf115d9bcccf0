/*
 * Checks the two operations that make and apply differences between value arrays: subtracting a
 * reference in place, and adding a weighted share of a minus b onto an output. The Delta fixture
 * builds its arrays and masks from one shared constant, so they agree on their slots. Numbers are
 * differenced lane by lane, while rotations are differenced as a quaternion product, with the
 * reference first and the difference second. Integers must come through both operations unchanged.
 */
#include "Runtime/Animator/Halvane/QuaternionMath.h"
#include "Runtime/Animator/Halvane/ValueArrayDelta.h"
#include "tests/support/AnimatorConstants.h"
#include "tests/support/CountingRecordAllocator.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using namespace halvane::animation;
using namespace halvane::math;
using animator_constants::ValueConstantOfKinds;

void ExpectNear(const float4& actual, const float4& expected, float tolerance = 2e-5f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
    EXPECT_NEAR(actual.w, expected.w, tolerance);
}

// An exact unit rotation about a coordinate axis (0 x, 1 y, 2 z).
float4 Turn(int axis, float radians)
{
    // A quaternion holds the half angle: Turn(0, 0.4) has x = sin 0.2, about 0.199, and w = cos
    // 0.2, about 0.980. An axis other than 0 or 1 writes z.
    float4 q{0, 0, 0, std::cos(0.5f * radians)};
    (axis == 0 ? q.x : axis == 1 ? q.y : q.z) = std::sin(0.5f * radians);
    return q;
}

// The same rotation whichever hemisphere each lies on.
void ExpectSameRotation(const float4& actual, const float4& expected)
{
    // The dot of two unit quaternions is the cosine of half the angle between them, and q against
    // -q gives -1, hence the absolute value. The tolerance lets through a turn of about 0.013
    // radians. Both arguments must have unit length for the result to mean this.
    EXPECT_NEAR(std::fabs(Dot4(actual, expected)), 1.0f, 2e-5f);
}

// One slot of each blended kind plus an int, each array set from its own
// numbers.
class Delta : public testing::Test
{
protected:
    ValueArray* Values(float f, int32_t i, const float4& position, const float4& rotation,
                       const float4& scale)
    {
        ValueArray* values = CreateValueArray(*constant, allocator);
        values->m_FloatValues.data()[0] = f;
        values->m_IntValues.data()[0] = i;
        values->m_PositionValues.data()[0] = position;
        values->m_QuaternionValues.data()[0] = rotation;
        values->m_ScaleValues.data()[0] = scale;
        return values;
    }

    // Declared first because members are initialized in order and those below allocate from it.
    CountingAllocator allocator;
    ValueArrayConstant* constant = ValueConstantOfKinds(
        {kFloatValue, kIntValue, kPositionValue, kQuaternionValue, kScaleValue}, allocator);
    ValueArrayMask* all = CreateValueArrayMask(*constant, allocator);
    // Left just as created: the unmasked test counts on a new mask selecting no slot.
    ValueArrayMask* none = CreateValueArrayMask(*constant, allocator);
    const float4 turnY = Turn(1, 1.0f);
    const float4 turnX = Turn(0, 0.4f);

    void SetUp() override { SetValueArrayMask(*all, 1); }
};

TEST_F(Delta, SubtractingTheReferenceLeavesWhatTheReferenceMustBeTurnedOrMovedBy)
{
    const ValueArray& reference = *Values(2.0f, 5, float4{1, 2, 3, 0}, turnY, float4{1, 1, 1, 1});
    ValueArray& values = *Values(2.5f, 8, float4{4, 2, 0, 0}, QuatMul(turnY, turnX), float4{2, 3, 1, 1});
    ValueArraySubtractReference(reference, values, *all);
    EXPECT_FLOAT_EQ(values.m_FloatValues.data()[0], 0.5f);
    EXPECT_EQ(values.m_IntValues.data()[0], 8);
    ExpectNear(values.m_PositionValues.data()[0], float4{3, 0, -3, 0});
    // Scale is subtracted, not divided, in all four lanes: (2, 3, 1, 1) minus (1, 1, 1, 1) is (1,
    // 2, 0, 0).
    ExpectNear(values.m_ScaleValues.data()[0], float4{1, 2, 0, 0});
    // The reference followed by the difference is the original rotation.
    ExpectSameRotation(values.m_QuaternionValues.data()[0], turnX);
    ExpectSameRotation(QuatMul(turnY, values.m_QuaternionValues.data()[0]), QuatMul(turnY, turnX));
}

TEST_F(Delta, UnmaskedSlotsAndAZeroReferenceStaySound)
{
    ValueArray& values = *Values(2.5f, 8, float4{4, 2, 0, 0}, turnX, float4{2, 3, 1, 1});
    ValueArraySubtractReference(*Values(1.0f, 1, float4{1, 1, 1, 0}, turnY, float4{1, 1, 1, 1}), values,
                                *none);
    // Compared exactly, since an unmasked slot must stay untouched and not merely land near its
    // old value.
    EXPECT_EQ(values.m_FloatValues.data()[0], 2.5f);
    ExpectNear(values.m_QuaternionValues.data()[0], turnX, 0.0f);

    // A rotation of no length has no inverse: the difference is no turn at
    // all rather than NaN.
    ValueArraySubtractReference(*Values(0, 0, float4{}, float4{0, 0, 0, 0}, float4{}), values, *all);
    ExpectNear(values.m_QuaternionValues.data()[0], float4{0, 0, 0, 1}, 0.0f);
}

TEST_F(Delta, AddingAWeightedDeltaMovesTheOutputByThatShareOfTheDifference)
{
    const ValueArray& a = *Values(3.0f, 1, float4{2, 4, 0, 0}, QuatMul(turnY, turnX), float4{3, 1, 1, 1});
    const ValueArray& b = *Values(1.0f, 2, float4{0, 0, 2, 0}, turnY, float4{1, 1, 1, 1});
    struct Case
    {
        float weight;
        float expectedFloat;
        float4 expectedPosition;
        float4 expectedRotation; // from an identity output
    };
    // Here a minus b is 2 for the float, (2, 4, -2, 0) for the position and turnX for the
    // rotation. At weight 0.5 that gives 10 + 1 = 11, (1, 1, 1) + (1, 2, -1) = (2, 3, 0) and half
    // of turnX's 0.4 radians.
    const Case cases[] = {
        {0.0f, 10.0f, float4{1, 1, 1, 0}, float4{0, 0, 0, 1}},
        {0.5f, 11.0f, float4{2, 3, 0, 0}, Turn(0, 0.2f)},
        {1.0f, 12.0f, float4{3, 5, -1, 0}, turnX},
    };
    for (const Case& c : cases)
    {
        // Each weight needs a new output, because the delta is added in place and would pile up
        // from case to case.
        ValueArray& output = *Values(10.0f, 7, float4{1, 1, 1, 0}, float4{0, 0, 0, 1}, float4{1, 1, 1, 1});
        ValueArrayAddWeightedDelta(a, b, output, c.weight, *all);
        EXPECT_NEAR(output.m_FloatValues.data()[0], c.expectedFloat, 1e-5f) << c.weight;
        EXPECT_EQ(output.m_IntValues.data()[0], 7) << c.weight;
        ExpectNear(output.m_PositionValues.data()[0], c.expectedPosition);
        ExpectNear(output.m_ScaleValues.data()[0], float4{1 + 2 * c.weight, 1, 1, 1});
        ExpectSameRotation(output.m_QuaternionValues.data()[0], c.expectedRotation);
    }
}

TEST_F(Delta, AFullDeltaFromBToAOntoBGivesA)
{
    const float4 from = QuatNormalize(float4{0.3f, -0.2f, 0.5f, 0.8f});
    const float4 to = QuatNormalize(float4{-0.6f, 0.1f, 0.2f, 0.7f});
    const ValueArray& a = *Values(0, 0, float4{}, to, float4{});
    const ValueArray& b = *Values(0, 0, float4{}, from, float4{});
    ValueArray& output = *Values(0, 0, float4{}, from, float4{});
    // The output starts at `from` and the delta is inverse(from) * to, so the product from *
    // inverse(from) * to cancels down to `to`. The two rotations have different axes, so
    // multiplying the delta on the other side would not cancel and the test would fail.
    ValueArrayAddWeightedDelta(a, b, output, 1.0f, *all);
    ExpectSameRotation(output.m_QuaternionValues.data()[0], to);
}
} // namespace
