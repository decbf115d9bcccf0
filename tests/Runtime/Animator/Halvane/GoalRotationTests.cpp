/*
 * Checks the look-at turn, the goal rotation and the two twist helpers of the arm against results
 * that can be worked out by hand. The look-at tests rebuild the look line from the same inputs and
 * require the returned turn to carry it onto the target. The arm tests edit local rotations of a
 * rest pose, run one helper in place, then compare quantities the helper must keep, such as the
 * hand seen from the upper arm, with values taken before the call. Global transforms are derived
 * from the local ones on request, so they lag behind every local edit until they are recomputed.
 */
#include "Runtime/Animator/Halvane/GoalRotation.h"
#include "Runtime/Animator/Halvane/QuaternionMath.h"
#include "Runtime/Animator/Halvane/SkeletonMuscles.h"
#include "tests/Runtime/Animator/Halvane/HumanPoseSamples.h"
#include "tests/support/AnimatorConstants.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
using namespace halvane::human;
using namespace halvane::math;
using namespace animator_constants;
using human_pose_samples::ExpectNear;
using human_pose_samples::ExpectSameRotation;

const float4 kX{1, 0, 0, 0};

// Exact turns, so what a test sets up is a unit rotation by the angle named.
float4 About(const float4& axis, float radians)
{
    // A quaternion stores half the angle: About(kX, 0.7f) is (sin 0.35, 0, 0, cos 0.35), about
    // (0.343, 0, 0, 0.939). The result has unit length only if the axis has.
    const float s = std::sin(0.5f * radians);
    return float4{axis.x * s, axis.y * s, axis.z * s, std::cos(0.5f * radians)};
}

float4 Direction(const float4& v)
{
    // Divides by the length, so v must not be zero; the w lane is scaled along but does not count
    // towards the length.
    return Scale(v, 1.0f / std::sqrt(Dot3(v, v)));
}

TEST(LookAtRotation, TurnsTheLookLineOntoTheTargetByItsWeight)
{
    const float4 origin{0, 0, 0, 0};
    const float4 point{0, 1, 0, 0};
    const float4 up{0, 1, 0, 0};
    const struct
    {
        const char* name;
        float4 rotation;
        float4 target;
    } cases[] = {
        {"level target", Identity(), {1, 1, 1, 0}},
        {"turned bone", About(float4{0, 0, 1, 0}, 0.7f), {-2, 0.5f, 1, 0}},
        {"target on the point: the line runs origin to point", Identity(), {0, 1, 0, 0}},
    };
    for (const auto& c : cases)
    {
        // The look line starts at the origin and ends behind the point, as far along the bone's
        // turned up axis as the target is from the point. For the level target the distance is
        // 1.414, so the line is (0, 1, 0) - (0, 1.414, 0) = (0, -0.414, 0), and the full turn must
        // bring it onto the direction of (1, 1, 1).
        const float length = std::sqrt(Dot3(Sub(c.target, point), Sub(c.target, point)));
        const float4 look = Sub(Sub(point, QuatRotate(c.rotation, Scale(up, length))), origin);
        const float4 full = ComputeLookAtRotation(origin, point, c.rotation, up, c.target, 1.0f);
        ExpectNear(Direction(QuatRotate(full, look)), Direction(Sub(c.target, origin)), 1e-4f, c.name);
        // A weight scales the turn's vector part, then normalises.
        const float4 half = ComputeLookAtRotation(origin, point, c.rotation, up, c.target, 0.5f);
        // This is not the same as halving the angle: a full quarter turn, (0.707, 0.707) in vector
        // and real part, becomes (0.354, 0.707) and normalises to a turn of about 53 degrees, not
        // 45.
        ExpectSameRotation(half, QuatNormalize(float4{0.5f * full.x, 0.5f * full.y, 0.5f * full.z, full.w}),
                           1e-5f, c.name);
        // Weight 0 wipes out the vector part, and the real part that is left normalises to no
        // turn.
        const float4 none = ComputeLookAtRotation(origin, point, c.rotation, up, c.target, 0.0f);
        ExpectSameRotation(none, Identity(), 1e-5f, c.name);
    }
}

// In the second case the point (0, 1, 0) less up times the distance 1 lands on the origin, so the
// look line has length 0 and dividing by that length would give no number.
TEST(LookAtRotation, DegenerateLinesGiveUnitRotations)
{
    const float4 up{0, 1, 0, 0};
    // Origin on the target: nothing to look along, no turn.
    ExpectSameRotation(ComputeLookAtRotation(float4{1, 2, 3, 0}, float4{1, 3, 3, 0}, Identity(), up,
                                             float4{1, 2, 3, 0}, 1.0f),
                       Identity(), 1e-5f, "origin on target");
    // The look line ends on the origin: no direction either.
    ExpectSameRotation(ComputeLookAtRotation(float4{0, 0, 0, 0}, float4{0, 1, 0, 0}, Identity(), up,
                                             float4{0, 2, 0, 0}, 1.0f),
                       Identity(), 1e-5f, "look line of no length");
    // Looking straight away from the target: a half turn about an axis
    // across the look line, whatever the weight.
    for (float weight : {1.0f, 0.3f})
    {
        // The distance is 2, so the look line is (0, 0, -2) against a target at (0, 0, 2). A half
        // turn has w = 0, so scaling its vector part by 0.3 and normalising gives the same
        // rotation back. The axis has to lie across z, hence z = 0.
        const float4 look = ComputeLookAtRotation(float4{0, 0, 0, 0}, float4{0, 0, 0, 0}, Identity(),
                                                  float4{0, 0, 1, 0}, float4{0, 0, 2, 0}, weight);
        EXPECT_NEAR(look.w, 0.0f, 1e-6f) << weight;
        EXPECT_NEAR(look.z, 0.0f, 1e-6f) << weight;
        EXPECT_NEAR(Dot4(look, look), 1.0f, 1e-5f) << weight;
    }
}

// The test humanoid's rest pose with its right arm (which points along +x,
// the arm bones' own axis) free to turn.
struct Arm
{
    mutable HumanBlocks blocks{DescribeHumanoid()};
    std::vector<xform> local;
    // Holds the pose as of the last Refresh; a change to local does not show here before the next
    // one.
    std::vector<xform> global;
    std::vector<xform> work;

    // Copies the rest pose, so a test can bend its arm without touching the constant. The global
    // transforms are sized here but not computed.
    Arm()
    {
        const HumanConstant& human = blocks.Get();
        local.assign(human.m_HumanRestPose.data(),
                     human.m_HumanRestPose.data() + human.m_HumanRestPose.size());
        global.resize(local.size());
        work.resize(local.size());
    }
    // Refers straight into local through the bone's node index, so writes change the pose, and a
    // reference kept across a helper call reads what the helper wrote.
    xform& Local(Bone bone) { return local[blocks.Get().m_BoneNode[bone]]; }
    void Refresh() { halvane::animation::SkeletonPoseComputeGlobal(blocks.Skeleton(), local, global); }
    float4 TwistMuscle(Bone bone)
    {
        // The x lane of the result is the twist about the bone's own axis; the other lanes are the
        // bends.
        return halvane::animation::GetMuscleValues(blocks.Skeleton(), local, blocks.Get().m_BoneNode[bone]);
    }
    // The hand's rotation as the upper arm sees it.
    float4 HandUnderUpperArm() { return QuatMul(Local(kRightLowerArm).q, Local(kRightHand).q); }
};

TEST(TwistTransfer, OnePassMovesTheHandsTwistIntoTheForearm)
{
    Arm arm;
    arm.Local(kRightLowerArm).q = About(float4{0, 0, 1, 0}, 0.5f); // a bent elbow
    arm.Local(kRightHand).q = About(kX, 0.7f);                     // a twisted wrist
    const float4 handBefore = arm.HandUnderUpperArm();
    // A twist about the forearm's own axis leaves this direction alone, so a change here would
    // mean the helper bent the elbow as well.
    const float4 forearmAxis = QuatRotate(arm.Local(kRightLowerArm).q, kX);

    TransferEndTwist(arm.blocks.Get(), arm.local, arm.work, kRightLowerArm, kRightHand, 0.05f, 1);

    ExpectSameRotation(arm.HandUnderUpperArm(), handBefore, 1e-5f, "hand kept");
    ExpectNear(QuatRotate(arm.Local(kRightLowerArm).q, kX), forearmAxis, 1e-5f, "forearm axis kept");
    // The bend about z holds no twist about x, so the forearm starts from 0 and must end with the
    // wrist's whole 0.7.
    EXPECT_NEAR(arm.TwistMuscle(kRightLowerArm).x, 0.7f, 1e-4f) << "the forearm took the twist";
    ExpectSameRotation(arm.Local(kRightHand).q, Identity(), 1e-5f, "the hand lost it");
}

TEST(TwistTransfer, NoPassesOrTwistBelowTheToleranceLeaveThePose)
{
    // Each case turns off one condition alone: the first has plenty of twist but no pass, the
    // second has a pass but too little twist.
    const struct
    {
        const char* name;
        float twistRadians;
        int32_t iterations;
    } cases[] = {{"no passes", 0.7f, 0}, {"twist below tolerance", 0.0005f, 1}};
    for (const auto& c : cases)
    {
        Arm arm;
        arm.Local(kRightHand).q = About(kX, c.twistRadians);
        // Compared with tolerance 0 below: the pose must come back unchanged to the bit pattern's
        // value, not merely close to it.
        const std::vector<xform> before = arm.local;
        TransferEndTwist(arm.blocks.Get(), arm.local, arm.work, kRightLowerArm, kRightHand, 0.05f,
                         c.iterations);
        for (size_t i = 0; i < before.size(); ++i)
            ExpectNear(arm.local[i], before[i], 0.0f, std::string(c.name) + " node " + std::to_string(i));
    }
}

TEST(GoalRotation, TheRecomputedHandTakesTheGoalRotation)
{
    // The first goal has a squared length of 1.02 as written, so it is normalised before it can
    // serve as a rotation.
    const float4 goals[] = {QuatNormalize(float4{0.2f, -0.5f, 0.3f, 0.8f}), About(kX, 2.5f),
                            About(float4{0, 1, 0, 0}, -1.2f)};
    for (const float4& goal : goals)
    {
        Arm arm;
        arm.Local(kRightLowerArm).q = About(float4{0, 0, 1, 0}, 0.4f);
        // The helper is handed the global transforms too, so they must already include the bent
        // elbow.
        arm.Refresh();
        ApplyGoalRotation(arm.blocks.Get(), goal, kRightHandGoal, arm.local, arm.global, arm.work);
        // Recomputes the globals from the local pose, so the check below rests on the local
        // rotations the helper wrote and not on what it left in global.
        arm.Refresh();
        ExpectSameRotation(arm.global[arm.blocks.Get().m_BoneNode[kRightHand]].q, goal, 1e-4f, "hand");
    }
}

TEST(TwistDistribution, KeepsTheShareOfTheTwistAndHandsTheRestToTheChild)
{
    for (float share : {0.0f, 0.25f, 1.0f})
    {
        Arm arm;
        xform& forearm = arm.Local(kRightLowerArm);
        // The twist is applied first and the bend after it, so the forearm carries a twist of
        // about 0.6 whatever the bend. A share of 0.25 should leave about 0.15 on it and pass 0.45
        // to the hand.
        forearm.q = QuatMul(About(float4{0, 0, 1, 0}, 0.3f), About(kX, 0.6f));
        arm.Local(kRightHand).q = About(float4{0, 1, 0, 0}, 0.2f);
        // The helper overwrites the local pose, so all three reference values have to be taken
        // before the call.
        const float4 before = arm.TwistMuscle(kRightLowerArm);
        const float4 handBefore = arm.HandUnderUpperArm();
        const float4 axisBefore = QuatRotate(forearm.q, kX);

        DistributeTwist(arm.blocks.Get(), arm.local, arm.work, kRightLowerArm, kRightHand, share);

        const std::string what = "share " + std::to_string(share);
        const float4 after = arm.TwistMuscle(kRightLowerArm);
        // Muscles turn back into rotations through the fast sine and cosine.
        EXPECT_NEAR(after.x, share * before.x, 5e-4f) << what;
        ExpectNear(QuatRotate(forearm.q, kX), axisBefore, 1e-5f, what + ": forearm direction");
        ExpectSameRotation(arm.HandUnderUpperArm(), handBefore, 1e-5f, what + ": hand");
    }
}
} // namespace
