#include "Runtime/Animator/Halvane/HumanIK.h"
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
using halvane::animation::SkeletonAxes;
using halvane::animation::SkeletonNode;
using namespace animator_constants;
using human_pose_samples::ExpectNear;

bool Finite(const float4& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z) && std::isfinite(v.w);
}

void ExpectFinite(const std::vector<xform>& pose, const std::string& what)
{
    for (size_t i = 0; i < pose.size(); ++i)
        EXPECT_TRUE(Finite(pose[i].t) && Finite(pose[i].q) && Finite(pose[i].s)) << what << " node " << i;
}

double Length(const float4& v)
{
    return std::sqrt(double{v.x} * v.x + double{v.y} * v.y + double{v.z} * v.z);
}

// The angle of a unit rotation, in radians.
double TurnAngle(const float4& q)
{
    return 2.0 * std::atan2(Length(q), std::fabs(double{q.w}));
}

// A two-segment limb of unit lengths along x from the origin: node 1 the
// top, 2 the middle, 3 the end. The middle bends by `bendDegrees` about the
// given axis and the top by half of it the other way, so a bent limb's end
// still lies on the x axis (and a bend about z puts the middle below it).
struct Limb
{
    SkeletonBlocks skeleton{SkeletonDescription{
        {SkeletonNode{-1, -1}, SkeletonNode{0, 0}, SkeletonNode{1, 1}, SkeletonNode{2, 2}},
        {},
        {SkeletonAxes{}, SkeletonAxes{}, SkeletonAxes{}}}};
    std::vector<xform> local = std::vector<xform>(4);
    std::vector<xform> global = std::vector<xform>(4);

    explicit Limb(float bendDegrees = 0.0f, float4 axis = {0, 0, 1, 0}, float upper = 1.0f,
                  float lower = 1.0f)
    {
        const float bend = bendDegrees * 3.14159265f / 180.0f;
        local[1].q = QuatAxisAngle(axis, -0.5f * bend);
        local[2].t = float4{upper, 0, 0, 0};
        local[2].q = QuatAxisAngle(axis, bend);
        local[3].t = float4{lower, 0, 0, 0};
        Refresh();
    }
    void Refresh() { halvane::animation::SkeletonPoseComputeGlobal(skeleton.Get(), local, global); }
    const halvane::animation::Skeleton& Skeleton() { return skeleton.Get(); }
    // Bent by the translations alone, with no rotation to round: the middle
    // `below` under the top-end line (x), both segments still of length 1.
    void BendBelowTheLine(float below)
    {
        const float along = std::sqrt(1.0f - below * below);
        local = std::vector<xform>(4);
        local[2].t = float4{along, -below, 0, 0};
        local[3].t = float4{along, below, 0, 0};
        Refresh();
    }
};

xform GoalAt(float4 position)
{
    xform goal;
    goal.t = position;
    return goal;
}

TEST(HumanIK, StretchLengthensTheLowerSegmentsOnlyPastItsStartAndUpToItsLimit)
{
    const struct
    {
        float distance;
        float stretch;
        float factor;
    } cases[] = {
        {2.2f, 0.5f, 1.18f},    // 1.1 of the limb: 0.6 of the way to full stretch
        {3.0f, 0.5f, 1.5f},     // far beyond: the whole limit
        {5.0f, 0.5f, 1.5f},     // and never more
        {1.0f, 0.5f, 1.0f},     // 0.5 of the limb: stretching has not started
        {1.4f, 0.5f, 1.02f},    // 0.7 of the limb: 0.2 of the way, squared
        {2.2f, 0.0f, 1.0f},     // no stretch allowed
        {1.9f, 0.1f, 1.00625f}, // 0.25 of the way: a sixteenth of the limit
    };
    for (const auto& c : cases)
    {
        Limb limb;
        StretchLimb(1, 2, 3, float4{0, c.distance, 0, 0}, c.stretch, limb.local, limb.global);
        const std::string what =
            "distance " + std::to_string(c.distance) + " stretch " + std::to_string(c.stretch);
        EXPECT_NEAR(limb.local[2].t.x, c.factor, 1e-5f) << what;
        EXPECT_NEAR(limb.local[3].t.x, c.factor, 1e-5f) << what;
        EXPECT_EQ(limb.local[1].t.x, 0.0f) << what << ": the top stays";
    }
}

TEST(HumanIK, FullWeightPutsTheEndOnAReachableGoal)
{
    const struct
    {
        const char* name;
        float bendDegrees;
        float4 axis;
        float4 target;
    } cases[] = {
        {"bent, target nearer", 60, {0, 0, 1, 0}, {1.2f, 0.8f, 0, 0}},
        {"bent, target out of its plane", 60, {0, 0, 1, 0}, {0.3f, -0.4f, 1.1f, 0}},
        {"nearly folded, target far", 150, {0, 0, 1, 0}, {0, 0, 1.9f, 0}},
        {"bent sideways, which the joint gives up", 45, {0, 1, 0, 0}, {1, 1, 0, 0}},
        {"straight, target off the line", 0, {0, 0, 1, 0}, {0.5f, 1.0f, 0.3f, 0}},
        {"straight, target on its own line", 0, {0, 0, 1, 0}, {1.5f, 0, 0, 0}},
        {"straight, target behind the top", 0, {0, 0, 1, 0}, {-0.7f, 0, 0, 0}},
    };
    for (const auto& c : cases)
    {
        Limb limb(c.bendDegrees, c.axis);
        SolveLimbIK(limb.Skeleton(), 1, 2, 3, GoalAt(c.target), 1.0f, limb.local, limb.global);
        ExpectFinite(limb.local, c.name);
        limb.Refresh();
        ExpectNear(limb.global[3].t, c.target, 1e-4f, c.name);
        EXPECT_NEAR(Length(Sub(limb.global[2].t, limb.global[1].t)), 1.0, 1e-4)
            << c.name << ": rotations only";
    }
}

TEST(HumanIK, AStraightLimbBendsTheWayItsJointHasMoreRoom)
{
    // The room is the muscle's: the sign turns which way round that is.
    const struct
    {
        const char* name;
        float limitMin;
        float limitMax;
        float sign;
        bool positiveMuscle;
        bool middleBelow;
    } cases[] = {
        {"more room forwards", -0.2f, 1.4f, 1, true, true},
        {"more room backwards", -1.4f, 0.2f, 1, false, false},
        {"more room forwards, sign flipped", -0.2f, 1.4f, -1, true, false},
        {"even room", -1, 1, 1, true, true},
    };
    for (const auto& c : cases)
    {
        Limb limb;
        SkeletonAxes& middle = limb.skeleton.Get().m_AxesArray.data()[1];
        middle.m_LimitMin.z = c.limitMin;
        middle.m_LimitMax.z = c.limitMax;
        middle.m_Sgn.z = c.sign;
        const float4 target{1.2f, 0, 0, 0};
        SolveLimbIK(limb.Skeleton(), 1, 2, 3, GoalAt(target), 1.0f, limb.local, limb.global);
        limb.Refresh();
        ExpectNear(limb.global[3].t, target, 1e-4f, c.name);
        const float bend = halvane::animation::GetMuscleValues(limb.Skeleton(), limb.local, 2).z;
        EXPECT_EQ(bend > 0.0f, c.positiveMuscle) << c.name << ": bend muscle " << bend;
        EXPECT_GT(std::fabs(bend), 0.1f) << c.name;
        EXPECT_EQ(limb.global[2].t.y < 0.0f, c.middleBelow) << c.name << ": middle at " << limb.global[2].t.y;
    }
}

TEST(HumanIK, HalfWeightBendsHalfwayAndAimsFifteenSixteenthsOfTheWay)
{
    // A straight limb asked to reach its full length at a right angle needs
    // no bend, only the aim: the top turns 0.9375 of the way, blended
    // linearly and normalised.
    {
        Limb limb;
        SolveLimbIK(limb.Skeleton(), 1, 2, 3, GoalAt(float4{0, 2, 0, 0}), 0.5f, limb.local, limb.global);
        limb.Refresh();
        const double s = std::sqrt(0.5);
        const double aim = 2.0 * std::atan2(0.9375 * s, s + 0.0625 * (1.0 - s));
        ExpectNear(limb.global[3].t, float4{float(2 * std::cos(aim)), float(2 * std::sin(aim)), 0, 0}, 1e-4f,
                   "aimed end");
        EXPECT_NEAR(TurnAngle(limb.local[2].q), 0.0, 1e-4) << "no bend needed";
    }
    // Reaching half its length from straight needs a 120 degree bend; half
    // the weight bends it by half of that (the blend's midpoint is exact).
    {
        Limb limb;
        SolveLimbIK(limb.Skeleton(), 1, 2, 3, GoalAt(float4{1, 0, 0, 0}), 0.5f, limb.local, limb.global);
        EXPECT_NEAR(TurnAngle(limb.local[2].q), 3.14159265 / 3.0, 1e-4);
    }
}

TEST(HumanIK, WeightsAboveOneStayFinite)
{
    Limb limb(60);
    SolveLimbIK(limb.Skeleton(), 1, 2, 3, GoalAt(float4{1.2f, 0.8f, 0, 0}), 1.5f, limb.local, limb.global);
    ExpectFinite(limb.local, "weight 1.5");
    for (size_t node = 1; node < 4; ++node)
        EXPECT_NEAR(Length(limb.local[node].q) * Length(limb.local[node].q) +
                        limb.local[node].q.w * limb.local[node].q.w,
                    1.0, 1e-4)
            << node;
}

TEST(HumanIK, AHintTurnsTheJointAboutTheLimbLineByHowFarItIsOffThatLine)
{
    // The joint sits `offLine` of the limb's length (2) below the top-end
    // line (x); the hint asks for a quarter turn about x, towards +z. The threshold is 0.05 of
    // the length: at twice that the full weight applies, below it none, and
    // between them a share; the share weighs the turn as a rotation weight
    // does (tan of the half angle).
    const struct
    {
        float offLine;
        double share;
    } cases[] = {
        {0.0625f, 0.25}, {0.075f, 0.5}, {0.2f, 1.0}, {0.11f, 1.0}, {0.05f, 0.0}, {0.03f, 0.0},
    };
    for (const auto& c : cases)
    {
        Limb limb;
        limb.BendBelowTheLine(c.offLine * 2.0f);
        const float4 endBefore = limb.global[3].t;
        ApplyLimbHint(limb.Skeleton(), 1, 2, 3, float4{1, 0, 1, 0}, 1.0f, limb.local, limb.global, 0.05f);
        limb.Refresh();
        const float4 middle = limb.global[2].t;
        const double turned = std::atan2(double{middle.z}, -double{middle.y});
        const std::string what = "off line " + std::to_string(c.offLine);
        EXPECT_NEAR(turned, 2.0 * std::atan(c.share), 1e-4) << what;
        ExpectNear(limb.global[3].t, endBefore, 1e-5f, what + ": the end stays");
    }
}

TEST(HumanIK, HintWeightScalesTheTurn)
{
    Limb limb;
    limb.BendBelowTheLine(0.4f);
    ApplyLimbHint(limb.Skeleton(), 1, 2, 3, float4{1, 0, 1, 0}, 0.5f, limb.local, limb.global, 0.05f);
    limb.Refresh();
    EXPECT_NEAR(std::atan2(limb.global[2].t.z, -limb.global[2].t.y), 2.0 * std::atan(0.5), 1e-4);
}

TEST(HumanIK, DegenerateLimbsNeverMakeNaN)
{
    const struct
    {
        const char* name;
        float bendDegrees;
        float upper;
        float lower;
        float4 hint;
        float4 target;
    } cases[] = {
        {"hint opposite the bend", 40, 1, 1, {1, 1, 0, 0}, {1, 0.5f, 0, 0}},
        {"hint on the limb's line", 40, 1, 1, {3, 0, 0, 0}, {1, 0.5f, 0, 0}},
        {"hint on the top", 40, 1, 1, {0, 0, 0, 0}, {1, 0.5f, 0, 0}},
        {"target on the top", 40, 1, 1, {1, 1, 0, 0}, {0, 0, 0, 0}},
        {"upper segment of no length", 40, 0, 1, {1, 1, 0, 0}, {0.5f, 0.5f, 0, 0}},
        {"lower segment of no length", 40, 1, 0, {1, 1, 0, 0}, {0.5f, 0.5f, 0, 0}},
        {"no length at all", 0, 0, 0, {1, 1, 0, 0}, {0.5f, 0.5f, 0, 0}},
        {"folded onto itself", 180, 1, 1, {1, 1, 0, 0}, {1, 1, 0, 0}},
    };
    for (const auto& c : cases)
    {
        Limb limb(c.bendDegrees, float4{0, 0, 1, 0}, c.upper, c.lower);
        StretchLimb(1, 2, 3, c.target, 0.5f, limb.local, limb.global);
        limb.Refresh();
        SolveLimbIK(limb.Skeleton(), 1, 2, 3, GoalAt(c.target), 1.0f, limb.local, limb.global);
        limb.Refresh();
        ApplyLimbHint(limb.Skeleton(), 1, 2, 3, c.hint, 1.0f, limb.local, limb.global, 0.05f);
        ExpectFinite(limb.local, c.name);
        ExpectFinite(limb.global, c.name);
    }
}

TEST(HumanIK, OppositeHintTurnsHalfAroundTheLimbLine)
{
    Limb limb;
    limb.BendBelowTheLine(0.4f); // exactly opposite the hint: no shortest arc
    const float4 middle = limb.global[2].t;
    const float4 end = limb.global[3].t;
    ApplyLimbHint(limb.Skeleton(), 1, 2, 3, float4{1, 1, 0, 0}, 1.0f, limb.local, limb.global, 0.05f);
    limb.Refresh();
    ExpectNear(limb.global[2].t, float4{middle.x, -middle.y, middle.z, 0}, 1e-4f, "middle mirrored");
    ExpectNear(limb.global[3].t, end, 1e-4f, "end");
}

// The test humanoid with its rest pose as the local pose and its globals.
struct Humanoid
{
    HumanBlocks blocks;
    std::vector<xform> local;
    std::vector<xform> global;
    std::vector<xform> scratch;

    explicit Humanoid(std::initializer_list<Bone> missing = {}) : blocks(DescribeHumanoid(missing))
    {
        const HumanConstant& human = blocks.Get();
        local.assign(human.m_HumanRestPose.data(),
                     human.m_HumanRestPose.data() + human.m_HumanRestPose.size());
        global.resize(local.size());
        scratch.resize(local.size());
        Refresh();
    }
    void Refresh() { halvane::animation::SkeletonPoseComputeGlobal(blocks.Skeleton(), local, global); }
    const xform& Global(Bone bone) const { return global[blocks.Get().m_BoneNode[bone]]; }
    const xform& Local(Bone bone) const { return local[blocks.Get().m_BoneNode[bone]]; }
    void Evaluate(const HumanPose& pose)
    {
        EvaluateHumanIK(blocks.Get(), pose, local, global, scratch);
        ExpectFinite(local, "after the pass");
        Refresh();
    }
};

TEST(HumanIK, EveryLimbOfAHumanoidReachesItsGoal)
{
    // The rest pose's limbs are straight, so each first bends about an axis
    // it has to find for itself.
    const float4 targets[kGoalCount] = {
        {-0.15f, 0.3f, 0.3f, 0}, {0.2f, 0.25f, -0.2f, 0}, {-0.45f, 1.2f, 0.3f, 0}, {0.4f, 1.6f, 0.25f, 0}};
    Humanoid humanoid;
    humanoid.blocks.Get().m_ArmStretchLimit = 0.05f;
    humanoid.blocks.Get().m_LegStretchLimit = 0.05f;
    HumanPose pose;
    for (uint32_t goal = 0; goal < kGoalCount; ++goal)
    {
        pose.m_GoalArray[goal].m_X.t = targets[goal];
        pose.m_GoalArray[goal].m_WeightT = 1.0f;
    }
    humanoid.Evaluate(pose);
    for (uint32_t goal = 0; goal < kGoalCount; ++goal)
        ExpectNear(humanoid.Global(GetGoalLimb(goal).end).t, targets[goal], 1e-4f,
                   "goal " + std::to_string(goal));
}

TEST(HumanIK, GoalRotationTurnsTheEndBoneFrameOntoTheGoal)
{
    Humanoid humanoid;
    HumanPose pose;
    const float4 wanted = QuatNormalize(float4{0.2f, -0.5f, 0.3f, 0.8f});
    pose.m_GoalArray[kRightHandGoal].m_X.q = wanted;
    pose.m_GoalArray[kRightHandGoal].m_WeightR = 1.0f;
    humanoid.Evaluate(pose);
    const int32_t hand = humanoid.blocks.Get().m_BoneNode[kRightHand];
    const float4 frame =
        QuatNormalize(QuatMul(humanoid.global[hand].q, humanoid.blocks.Skeleton().AxesOf(hand)->m_PostQ));
    human_pose_samples::ExpectSameRotation(frame, wanted, 1e-4f, "hand frame");
}

// Angle between two directions, in radians.
double Between(const float4& a, const float4& b)
{
    return std::acos(std::clamp(double{Dot3(a, b)} / (Length(a) * Length(b)), -1.0, 1.0));
}

// How a turn of `weight` (a rotation weight, tan of the half angle scaled)
// shortens an angle of `angle` radians.
double Remaining(double angle, double weight)
{
    return angle - 2.0 * std::atan(weight * std::tan(0.5 * angle));
}

float4 HeadLook(const Humanoid& humanoid)
{
    const int32_t head = humanoid.blocks.Get().m_BoneNode[kHead];
    const float4 frame =
        QuatNormalize(QuatMul(humanoid.global[head].q, humanoid.blocks.Skeleton().AxesOf(head)->m_PostQ));
    return QuatRotate(frame, float4{0, -1, 0, 0});
}

TEST(HumanIK, HeadWeightTurnsTheNeckByHalfAndEachHeadPassByItsSquare)
{
    const float4 target{1, 1.6f, 0, 0};
    // Without a neck (nor eyes) the head turns about itself three times by
    // 0.8 squared of what is left.
    {
        Humanoid humanoid({kNeck, kLeftEye, kRightEye});
        HumanPose pose;
        pose.m_LookAtPosition = target;
        pose.m_LookAtWeight = float4{0, 0, 0.8f, 0};
        humanoid.Evaluate(pose);
        double left = 3.14159265 / 2.0;
        for (int pass = 0; pass < 3; ++pass)
            left = Remaining(left, 0.64);
        EXPECT_NEAR(Between(HeadLook(humanoid), Sub(target, humanoid.Global(kHead).t)), left, 2e-4);
    }
    // The neck turns first, by half the weight, towards the target seen from
    // the neck through the point ahead of the head.
    {
        Humanoid humanoid({kLeftEye, kRightEye});
        const float4 neck = humanoid.Global(kNeck).t;
        const float4 head = humanoid.Global(kHead).t;
        const float4 ahead = Sub(head, float4{0, 0, -1, 0}); // the head looks along +z, 1 from the target
        const double full = Between(Sub(ahead, neck), Sub(target, neck));
        HumanPose pose;
        pose.m_LookAtPosition = target;
        pose.m_LookAtWeight = float4{0, 0, 0.8f, 0};
        humanoid.Evaluate(pose);
        EXPECT_NEAR(TurnAngle(humanoid.Local(kNeck).q), full - Remaining(full, 0.4), 1e-4);
    }
}

TEST(HumanIK, TheClampPullsFarTargetsBackTowardsWhereTheHeadLooks)
{
    // Without a neck or eyes a full head weight aims the head straight at
    // the (clamped) target; the head looks along +z at first.
    const struct
    {
        float clamp;
        double offDegrees;
        double turnedDegrees;
        double tolerance;
    } cases[] = {
        {0.5f, 60, 60, 0.01}, // inside the allowed quarter turn: untouched
        {0.5f, 85, 85, 0.01},
        {1.0f, 85, 63.17, 0.1},  // the shortened rotation applied unnormalised
        {0.5f, 120, 75.56, 0.1}, // pulled back inside the quarter turn
    };
    for (const auto& c : cases)
    {
        Humanoid humanoid({kNeck, kLeftEye, kRightEye});
        const float4 head = humanoid.Global(kHead).t;
        const double off = c.offDegrees * 3.14159265 / 180.0;
        HumanPose pose;
        pose.m_LookAtPosition = Add(head, float4{float(2 * std::sin(off)), 0, float(2 * std::cos(off)), 0});
        pose.m_LookAtWeight = float4{c.clamp, 0, 1, 0};
        humanoid.Evaluate(pose);
        const double turned = Between(HeadLook(humanoid), float4{0, 0, 1, 0}) * 180.0 / 3.14159265;
        EXPECT_NEAR(turned, c.turnedDegrees, c.tolerance) << c.clamp << " " << c.offDegrees;
    }
}

TEST(HumanIK, BodyWeightTurnsOnlyTheSpineAndChestAndTheChestAims)
{
    Humanoid humanoid({kLeftEye, kRightEye});
    const float4 target{2, 1.6f, 0.5f, 0};
    HumanPose pose;
    pose.m_LookAtPosition = target;
    pose.m_LookAtWeight = float4{0, 1, 0, 0};
    const std::vector<xform> before = humanoid.local;
    humanoid.Evaluate(pose);
    EXPECT_GT(TurnAngle(humanoid.Local(kSpine).q), 0.01);
    EXPECT_GT(TurnAngle(humanoid.Local(kChest).q), 0.01);
    for (Bone bone : {kNeck, kHead, kHips, kLeftUpperArm})
        human_pose_samples::ExpectSameRotation(humanoid.Local(bone).q,
                                               before[humanoid.blocks.Get().m_BoneNode[bone]].q, 1e-6f,
                                               GetBoneName(bone));
    // From the chest, the point ahead of the head (as far ahead as the
    // target is from the head) lines up with the target; the chest aimed
    // with the head's distance before it turned, a little off the one now.
    const float4 head = humanoid.Global(kHead).t;
    const float distance = float(Length(Sub(target, head)));
    const float4 ahead = Add(head, Scale(HeadLook(humanoid), distance));
    const float4 chest = humanoid.Global(kChest).t;
    EXPECT_NEAR(Between(Sub(ahead, chest), Sub(target, chest)), 0.0, 5e-3);
}

TEST(HumanIK, EyesWeightAimsEachEyeAndNothingElse)
{
    Humanoid humanoid;
    const float4 target{-0.4f, 1.9f, 1.2f, 0};
    HumanPose pose;
    pose.m_LookAtPosition = target;
    pose.m_LookAtWeight = float4{0, 0, 0, 1};
    const std::vector<xform> before = humanoid.local;
    humanoid.Evaluate(pose);
    for (Bone eye : {kLeftEye, kRightEye})
    {
        const int32_t node = humanoid.blocks.Get().m_BoneNode[eye];
        const float4 frame =
            QuatNormalize(QuatMul(humanoid.global[node].q, humanoid.blocks.Skeleton().AxesOf(node)->m_PostQ));
        const float4 sight = QuatRotate(frame, float4{1, 0, 0, 0});
        EXPECT_NEAR(Between(sight, Sub(target, humanoid.global[node].t)), 0.0, 1e-3) << GetBoneName(eye);
    }
    for (Bone bone : {kHead, kNeck, kChest, kSpine})
        human_pose_samples::ExpectSameRotation(humanoid.Local(bone).q,
                                               before[humanoid.blocks.Get().m_BoneNode[bone]].q, 0.0f,
                                               GetBoneName(bone));
}

TEST(HumanIK, DegenerateLookTargetsNeverMakeNaN)
{
    Humanoid probe;
    const float4 head = probe.Global(kHead).t;
    const float4 leftEye = probe.Global(kLeftEye).t;
    const float4 eyes = Scale(Add(leftEye, probe.Global(kRightEye).t), 0.5f);
    const struct
    {
        const char* name;
        float4 target;
    } cases[] = {
        {"target between the eyes", eyes},
        {"target on the head", head},
        {"target on an eye", leftEye},
        {"target straight behind", Sub(head, float4{0, 0, 2, 0})},
        {"target straight behind the eyes", Sub(eyes, float4{0, 0, 2, 0})},
    };
    for (const auto& c : cases)
    {
        Humanoid humanoid;
        HumanPose pose;
        pose.m_LookAtPosition = c.target;
        pose.m_LookAtWeight = float4{1, 1, 1, 1};
        EvaluateHumanIK(humanoid.blocks.Get(), pose, humanoid.local, humanoid.global, humanoid.scratch);
        ExpectFinite(humanoid.local, c.name);
    }
}
} // namespace
