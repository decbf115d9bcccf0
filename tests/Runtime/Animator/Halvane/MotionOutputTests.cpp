/*
 * Checks how motion results are selected by group, reset, summed by weight, blended as layers and
 * converted between deltas and speeds. A helper builds a result with recognisable values, and the
 * tests combine such results and compare single fields with values worked out by hand. A full
 * weighted sum runs in a fixed order: clear the target, accumulate each input with its weight,
 * then finish once with the total weight. The group flags decide which fields a combination may
 * write, so some checks look at fields that must stay put.
 */
#include "Runtime/Animator/Halvane/MotionOutput.h"
#include "Runtime/Animator/Halvane/QuaternionMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
using namespace halvane::animation;

// The flags are positional: velocity, motion, root, left foot, right foot, human scalars. The
// expected rows in the first test rely on the same order.
constexpr MotionOutputGroups kEverything{true, true, true, true, true, true};

// Quaternions hold half the angle: a yaw of 0.6 gives y = sin 0.3 = 0.296 and w = cos 0.3 = 0.955,
// already of unit length.
float4 YawQ(float radians)
{
    return float4{0.0f, std::sin(0.5f * radians), 0.0f, std::cos(0.5f * radians)};
}

void ExpectNear(const float4& actual, const float4& expected, float tolerance, const char* what)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
    EXPECT_NEAR(actual.w, expected.w, tolerance) << what;
}

// A result every field of which differs from a fresh one.
MotionOutput Moving(float yaw, float x)
{
    MotionOutput m;
    m.m_DeltaTime = 0.5f;
    m.m_Velocity = float4{x, 0.0f, 1.0f, 0.0f};
    m.m_AngularVelocity = float4{0.0f, yaw, 0.0f, 0.0f};
    // The scale of 2 lets a test tell a carried scale from a fresh one of 1.
    for (xform* t : {&m.m_PrevMotionX, &m.m_MotionX, &m.m_MotionStartX, &m.m_MotionStopX, &m.m_PrevRootX,
                     &m.m_PrevLeftFootX, &m.m_PrevRightFootX})
    {
        t->t = float4{x, 2.0f, 3.0f, 0.0f};
        t->q = YawQ(yaw);
        t->s = float4{2.0f, 2.0f, 2.0f, 2.0f};
    }
    m.m_GravityWeight = 0.8f;
    m.m_PivotFactor = 1.0f;
    m.m_LeftFootSpeedT = 0.5f;
    m.m_LeftFootSpeedQ = 0.25f;
    m.m_RightFootSpeedT = 2.0f;
    m.m_RightFootSpeedQ = 3.0f;
    return m;
}

TEST(MotionOutput, GroupsFollowTheRootMotionHumanAndMaskFlags)
{
    // Velocity has two sources: root motion, or a human whose body is in the mask. Row one has
    // body and feet set but isn't human, so velocity and motion alone come out; row three is human
    // without the body, so velocity stays off.
    const struct
    {
        bool hasRootMotion, isHuman, root, left, right;
        MotionOutputGroups expected;
    } cases[] = {
        {true, false, true, true, true, {true, true, false, false, false, false}},
        {false, true, true, false, true, {true, false, true, false, true, true}},
        {false, true, false, true, false, {false, false, false, true, false, true}},
        {false, false, true, true, true, {false, false, false, false, false, false}},
    };
    for (const auto& c : cases)
    {
        const MotionOutputGroups g = SelectMotionOutputGroups(c.hasRootMotion, c.isHuman, c.root, c.left, c.right);
        EXPECT_EQ(g.velocity, c.expected.velocity);
        EXPECT_EQ(g.motion, c.expected.motion);
        EXPECT_EQ(g.root, c.expected.root);
        EXPECT_EQ(g.leftFoot, c.expected.leftFoot);
        EXPECT_EQ(g.rightFoot, c.expected.rightFoot);
        EXPECT_EQ(g.humanScalars, c.expected.humanScalars);
    }

    // From a pose mask only the body frame's bit and the two foot goals' count:
    // a muscle, the hand goals or the fingers select nothing.
    using namespace halvane::human;
    const struct
    {
        std::vector<uint32_t> bits;
        bool root, left, right;
    } masks[] = {
        {{kMaskRootBit}, true, false, false},
        {{kMaskGoalBit + kLeftFootGoal}, false, true, false},
        {{kMaskGoalBit + kRightFootGoal}, false, false, true},
        {{kMaskMuscleBit, kMaskGoalBit - 1, kMaskGoalBit + kLeftHandGoal, kMaskGoalBit + kRightHandGoal,
          kMaskLeftHandBit},
         false,
         false,
         false},
    };
    for (const auto& m : masks)
    {
        HumanPoseMask mask;
        for (const uint32_t bit : m.bits)
            mask.Set(bit);
        // With root motion off, velocity can come only from the body's bit, which is why it is
        // compared with the same expected flag as root.
        const MotionOutputGroups g = SelectMotionOutputGroups(false, true, mask);
        EXPECT_EQ(g.root, m.root) << m.bits.front();
        EXPECT_EQ(g.velocity, m.root) << m.bits.front();
        EXPECT_EQ(g.leftFoot, m.left) << m.bits.front();
        EXPECT_EQ(g.rightFoot, m.right) << m.bits.front();
    }
    const MotionOutputGroups everything = SelectMotionOutputGroups(true, true, FullHumanPoseMask());
    EXPECT_TRUE(everything.velocity && everything.motion && everything.root && everything.leftFoot &&
                everything.rightFoot && everything.humanScalars);
}

TEST(MotionOutput, ResetKeepsThePreviousHumanMotionAndTheFootSpeeds)
{
    MotionOutput m = Moving(0.7f, 4.0f);
    ResetMotionOutput(m);
    EXPECT_EQ(m.m_DeltaTime, 0.0f);
    EXPECT_EQ(m.m_Velocity.x, 0.0f);
    EXPECT_EQ(m.m_AngularVelocity.y, 0.0f);
    EXPECT_EQ(m.m_MotionStopX.t.x, 0.0f);
    EXPECT_EQ(m.m_PrevRightFootX.q.w, 1.0f);
    EXPECT_EQ(m.m_PrevRootX.s.x, 1.0f);
    EXPECT_EQ(m.m_GravityWeight, 0.0f);
    EXPECT_EQ(m.m_PivotFactor, 0.0f);
    EXPECT_EQ(m.m_PrevMotionX.t.x, 4.0f);
    EXPECT_EQ(m.m_RightFootSpeedQ, 3.0f);
}

TEST(MotionOutput, WeightedSumFillsMissingWeightWithIdentityAndFlipsOpposedRotations)
{
    // One input at half weight: half of its turn, all of its gravity.
    const MotionOutput input = Moving(1.2f, 4.0f);
    MotionOutput sum;
    ClearMotionOutput(sum);
    AccumulateMotionOutput(sum, input, 0.5f, kEverything);
    // Yaw 1.2 is y 0.565, w 0.825. Halved it is 0.282 and 0.413, and the missing half adds 0.5 of
    // the identity to w, giving 0.913. Normalised that is 0.296 and 0.955, a yaw of 0.6. The
    // scalars are divided by the weight instead: 0.8 * 0.5 / 0.5 = 0.8.
    FinishMotionOutput(sum, kEverything, 0.5f);
    const float4 half = halvane::math::QuatNormalize(
        halvane::math::Add(halvane::math::Scale(input.m_MotionX.q, 0.5f), float4{0, 0, 0, 0.5f}));
    ExpectNear(sum.m_MotionX.q, half, 1e-6f, "rotation");
    EXPECT_NEAR(sum.m_GravityWeight, 0.8f, 1e-6f);
    EXPECT_NEAR(sum.m_PivotFactor, 1.0f, 1e-6f);
    // Translations and velocities stay weighted sums; scales are not summed.
    EXPECT_FLOAT_EQ(sum.m_MotionX.t.x, 2.0f);
    EXPECT_FLOAT_EQ(sum.m_Velocity.x, 2.0f);
    EXPECT_EQ(sum.m_MotionX.s.x, 1.0f);

    // The same rotation written as its negative must add to it, not cancel it.
    MotionOutput negated = input;
    // Added as written, 0.5q and -0.5q would cancel and the turn would be lost. The weights total
    // 1, so no identity is mixed in.
    negated.m_PrevRootX.q = halvane::math::Scale(input.m_PrevRootX.q, -1.0f);
    ClearMotionOutput(sum);
    AccumulateMotionOutput(sum, input, 0.5f, kEverything);
    AccumulateMotionOutput(sum, negated, 0.5f, kEverything);
    FinishMotionOutput(sum, kEverything, 1.0f);
    ExpectNear(sum.m_PrevRootX.q, input.m_PrevRootX.q, 1e-5f, "flipped addend");

    // Foot speeds take the largest, unweighted.
    MotionOutput fast = input;
    // The larger left speed comes second and the larger right speed first, so both orders are
    // tried. Weighting would have shrunk the 9 to 0.9.
    fast.m_LeftFootSpeedT = 9.0f;
    fast.m_RightFootSpeedT = 0.0f;
    ClearMotionOutput(sum);
    AccumulateMotionOutput(sum, input, 0.1f, kEverything);
    AccumulateMotionOutput(sum, fast, 0.1f, kEverything);
    EXPECT_EQ(sum.m_LeftFootSpeedT, 9.0f);
    EXPECT_EQ(sum.m_RightFootSpeedT, 2.0f);
}

TEST(MotionOutput, CombinationsLeaveTheGroupsNotCarried)
{
    const MotionOutput input = Moving(0.4f, 5.0f);
    MotionOutputGroups velocityOnly;
    velocityOnly.velocity = true;
    // Each lambda has a type of its own; the unary plus turns them into function pointers of one
    // type, which the braced list needs.
    for (auto combine : {+[](MotionOutput& o, const MotionOutput& i, const MotionOutputGroups& g)
                         { CopyMotionOutput(o, i, g); },
                         +[](MotionOutput& o, const MotionOutput& i, const MotionOutputGroups& g)
                         { AccumulateMotionOutput(o, i, 0.5f, g); },
                         +[](MotionOutput& o, const MotionOutput& i, const MotionOutputGroups& g)
                         { BlendMotionOutputLayer(o, i, 0.5f, g); }})
    {
        MotionOutput out = Moving(-0.3f, 1.0f);
        combine(out, input, velocityOnly);
        // Starting from 1 with an input of 5, the copy gives 5, the half-weight sum 3.5 and the
        // half-way blend 3, so no combination lands back on 1 by chance.
        EXPECT_NE(out.m_Velocity.x, 1.0f);
        EXPECT_EQ(out.m_MotionX.t.x, 1.0f);
        EXPECT_EQ(out.m_PrevLeftFootX.t.x, 1.0f);
        EXPECT_EQ(out.m_PivotFactor, 1.0f);
        EXPECT_EQ(out.m_PrevMotionX.t.x, 1.0f);
    }
}

TEST(MotionOutput, LayerBlendMovesPartWayAndReplacesAtFullWeight)
{
    const MotionOutput layer = Moving(1.0f, 10.0f);
    MotionOutput out = Moving(0.0f, 0.0f);
    BlendMotionOutputLayer(out, layer, 0.3f, kEverything);
    EXPECT_FLOAT_EQ(out.m_MotionX.t.x, 3.0f);
    EXPECT_FLOAT_EQ(out.m_Velocity.x, 3.0f);
    EXPECT_FLOAT_EQ(out.m_GravityWeight, 0.8f);
    // Twice the arc tangent of y over w recovers the yaw. A normalised linear blend would give
    // about 0.296 here, which the tolerance allows.
    EXPECT_NEAR(2.0f * std::atan2(out.m_MotionX.q.y, out.m_MotionX.q.w), 0.3f, 0.02f);
    EXPECT_EQ(out.m_RightFootSpeedQ, 3.0f);

    // At full weight the layer's rotation is taken as it is, even in the
    // other hemisphere.
    MotionOutput opposed = layer;
    opposed.m_MotionX.q = halvane::math::Scale(layer.m_MotionX.q, -1.0f);
    // A weight above 1 acts as 1: x ends at 10 rather than 15. The comparisons are exact, so a
    // flipped sign would fail.
    for (float weight : {1.0f, 1.5f})
    {
        out = Moving(0.0f, 0.0f);
        BlendMotionOutputLayer(out, opposed, weight, kEverything);
        EXPECT_EQ(out.m_MotionX.q.y, opposed.m_MotionX.q.y);
        EXPECT_EQ(out.m_MotionX.q.w, opposed.m_MotionX.q.w);
        EXPECT_EQ(out.m_MotionX.t.x, 10.0f);
    }
}

TEST(MotionOutput, DeltasAndVelocitiesConvertBothWays)
{
    MotionOutput m;
    m.m_DeltaTime = 0.5f;
    xform delta;
    delta.t = float4{1.0f, 0.0f, 2.0f, 0.0f};
    delta.q = YawQ(0.6f);
    // Speeds are the delta over the time: 1 / 0.5 = 2 along x, 0.6 / 0.5 = 1.2 about y. Reading
    // back multiplies by the same 0.5, so the delta time has to be set before either call.
    SetMotionDeltaX(m, delta);
    EXPECT_FLOAT_EQ(m.m_Velocity.x, 2.0f);
    EXPECT_FLOAT_EQ(m.m_Velocity.z, 4.0f);
    // The angle comes from the fast arc sine, a few thousandths off.
    EXPECT_NEAR(m.m_AngularVelocity.y, 1.2f, 5e-3f);
    const xform back = GetMotionDeltaX(m);
    ExpectNear(back.t, delta.t, 1e-6f, "translation");
    ExpectNear(back.q, delta.q, 1e-3f, "rotation");
    const float4 xz = GetMotionDeltaXZ(m);
    EXPECT_FLOAT_EQ(xz.x, 1.0f);
    EXPECT_EQ(xz.y, 0.0f);
    EXPECT_FLOAT_EQ(xz.z, 2.0f);

    // A span of no time has no speed, and no speed moves nothing.
    m.m_DeltaTime = 0.0f;
    // Dividing by the zero time would give infinities; both speeds come out as 0 instead, and the
    // delta read back is the identity.
    SetMotionDeltaX(m, delta);
    EXPECT_EQ(m.m_Velocity.x, 0.0f);
    EXPECT_EQ(m.m_AngularVelocity.y, 0.0f);
    const xform still = GetMotionDeltaX(m);
    EXPECT_EQ(still.t.x, 0.0f);
    EXPECT_EQ(still.q.w, 1.0f);
}

TEST(MotionOutput, RotationVectorIsAxisTimesAngle)
{
    // Length doesn't matter: the doubled quaternion still gives 1 radian, and the all-zero one
    // gives no rotation. The negated row is a yaw of 0.4 with its signs turned; the angle follows
    // the sign of y and comes out as -0.4.
    const struct
    {
        const char* name;
        float4 q;
        float4 expected;
    } cases[] = {
        {"quarter turn about x", float4{std::sin(0.7853982f), 0, 0, std::cos(0.7853982f)}, float4{1.5707964f, 0, 0, 0}},
        {"one radian about y, not unit", float4{0, 2 * std::sin(0.5f), 0, 2 * std::cos(0.5f)}, float4{0, 1, 0, 0}},
        {"negated: the scalar's sign is not consulted", float4{0, -std::sin(0.2f), 0, -std::cos(0.2f)},
         float4{0, -0.4f, 0, 0}},
        {"identity", float4{0, 0, 0, 1}, float4{0, 0, 0, 0}},
        {"no rotation at all", float4{0, 0, 0, 0}, float4{0, 0, 0, 0}},
    };
    for (const auto& c : cases)
        ExpectNear(RotationVector(c.q), c.expected, 2e-3f, c.name);
}
} // namespace
