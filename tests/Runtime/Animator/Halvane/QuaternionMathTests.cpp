/*
 * Checks quaternion normalising, products and from-to turns, and the composing and undoing of
 * transforms. Products and from-to turns are judged by where they send a vector, so the sign of
 * the quaternion doesn't matter there. Inputs with no usable length must give the exact identity,
 * compared with a tolerance of zero.
 */
#include "Runtime/Animator/Halvane/QuaternionMath.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using namespace halvane::math;

void ExpectNear(const float4& actual, const float4& expected, float tolerance)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
    EXPECT_NEAR(actual.w, expected.w, tolerance);
}

// Divides by the length, so the three components may not all be zero.
float4 Unit(float x, float y, float z)
{
    const float length = std::sqrt(x * x + y * y + z * z);
    return float4{x / length, y / length, z / length, 0.0f};
}

TEST(QuaternionMath, NormalisingNothingGivesTheIdentity)
{
    // 1e-30 is nonzero, but its square underflows to 0 in a float, so its length can't be told
    // from none. A NaN makes the length NaN, which fails ordinary comparisons.
    for (const float4& degenerate : {float4{0, 0, 0, 0}, float4{1e-30f, 0, 0, 0}, float4{NAN, 0, 0, 1}})
        ExpectNear(QuatNormalize(degenerate), Identity(), 0.0f);
    ExpectNear(QuatNormalize(float4{0, 0, 0, 3}), Identity(), 1e-5f);
}

TEST(QuaternionMath, ProductAppliesTheRightFactorFirst)
{
    const float4 aboutZ = QuatAxisAngle(float4{0, 0, 1, 0}, kHalfPi);
    const float4 aboutX = QuatAxisAngle(float4{1, 0, 0, 0}, kHalfPi);
    // y turned about x lands on z; z turned about z stays.
    ExpectNear(QuatRotate(QuatMul(aboutZ, aboutX), float4{0, 1, 0, 0}), float4{0, 0, 1, 0}, 1e-3f);
    // y turned about z lands on -x; -x turned about x stays.
    ExpectNear(QuatRotate(QuatMul(aboutX, aboutZ), float4{0, 1, 0, 0}), float4{-1, 0, 0, 0}, 1e-3f);
}

TEST(QuaternionMath, FromToTurnsOneDirectionOntoTheOtherEvenWhenOpposite)
{
    // Opposite directions have a zero cross product and so give no axis; another one has to be
    // picked. The last two rows come close to that case without quite hitting it.
    const float4 cases[][2] = {
        {Unit(1, 0, 0), Unit(0, 1, 0)},
        {Unit(1, 2, 3), Unit(-2, 0.5f, 1)},
        {Unit(1, 0, 0), Unit(-1, 0, 0)},
        {Unit(0, 0, 1), Unit(0, 0, -1)},
        {Unit(1, 2, 3), Unit(-1, -2, -3)},
        {Unit(0, 1, 0), Unit(0, 1, 0)},
        // a few millionths off unit length and off opposite, as fast normalisation leaves them
        {Scale(Unit(1, 2, 3), 0.99998f), Unit(-1, -2.0001f, -3)},
        {Scale(Unit(0.3f, -1, 0.2f), 1.00002f), Scale(Unit(-0.3f, 1.0001f, -0.2f), 0.99999f)},
    };
    for (const auto& [from, to] : cases)
    {
        const float4 q = QuatFromTo(from, to);
        EXPECT_NEAR(Dot4(q, q), 1.0f, 1e-5f);
        // Both sides are scaled to unit length below, because some rows aren't quite unit and only
        // the direction is compared.
        const float4 turned = QuatRotate(q, from);
        ExpectNear(Scale(turned, 1.0f / std::sqrt(Dot3(turned, turned))),
                   Scale(to, 1.0f / std::sqrt(Dot3(to, to))), 1e-4f);
    }
}

TEST(QuaternionMath, FromToADirectionOfNoLengthIsNoTurn)
{
    const float4 zero{0, 0, 0, 0};
    const float4 cases[][2] = {{zero, Unit(1, 2, 3)},
                               {Unit(1, 2, 3), zero},
                               {zero, zero},
                               {Scale(Unit(0, 1, 0), 1e-30f), Unit(0, 0, 1)}};
    for (const auto& [from, to] : cases)
        ExpectNear(QuatFromTo(from, to), Identity(), 0.0f);
}

TEST(QuaternionMath, InverseComposeUndoesCompose)
{
    xform parent;
    parent.t = float4{1, -2, 3, 0};
    parent.q = QuatNormalize(float4{0.2f, -0.4f, 0.1f, 0.9f});
    parent.s = float4{2, 0.5f, 3, 1};
    xform child;
    child.t = float4{0.5f, 4, -1, 0};
    child.q = float4{0, 0, 0, 3}; // not unit: the composed rotation still is
    child.s = float4{1.5f, 2, 0.25f, 1};

    const xform global = Compose(parent, child);
    EXPECT_NEAR(Dot4(global.q, global.q), 1.0f, 1e-5f);
    // A child rotation of w = 3 normalises to the identity, which is what must come back. The w of
    // t and s is replaced before comparing, so only x, y and z count.
    const xform back = InverseCompose(parent, global);
    ExpectNear(float4{back.t.x, back.t.y, back.t.z, 0}, child.t, 1e-4f);
    ExpectNear(back.q, Identity(), 1e-5f);
    ExpectNear(float4{back.s.x, back.s.y, back.s.z, 1}, child.s, 1e-5f);
}
} // namespace
