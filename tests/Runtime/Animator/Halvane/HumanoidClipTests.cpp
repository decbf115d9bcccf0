/*
 * Evaluates a one second humanoid clip from hand-made curve values and checks the pose and the
 * motion it splits them into. HumanClip binds pose channels to fixed curve numbers, Values lays a
 * Sampled out in that same order, and Evaluate runs EvaluateHumanClip on the two. A MotionOutput
 * carries the previous root and feet in and the motion frame, velocities and foot speeds out, so
 * tests fill its previous frames first. Each test changes a few settings on the constant, through
 * Constant(), before evaluating.
 */
#include "Runtime/Animator/Halvane/HumanPoseArithmetic.h"
#include "Runtime/Animator/Halvane/HumanoidClip.h"
#include "Runtime/Animator/Halvane/MotionOutputSampling.h"
#include "Runtime/Animator/Halvane/RootMotion.h"
#include "tests/Runtime/Animator/Halvane/HumanPoseSamples.h"
#include "tests/support/AnimatorConstants.h"
#include "tests/support/CountingRecordAllocator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
using namespace halvane::human;
using namespace halvane::math;
using halvane::animation::ClipInput;
using halvane::animation::kChannelsPerTransform;
using halvane::animation::kGoalChannel;
using halvane::animation::kMotionChannel;
using halvane::animation::kRootChannel;
using halvane::animation::MotionOutput;
using halvane::animation::RigidCompose;
using halvane::animation::RigidInverse;
using human_pose_samples::ExpectAnimatedPartsNear;
using human_pose_samples::ExpectNear;
using human_pose_samples::ExpectSameRotation;

float Radians(float degrees)
{
    return degrees * kPi / 180.0f;
}
// Quaternions hold half the angle, so AboutX(180) comes out as (1, 0, 0, 0) up to rounding. The
// angle is in degrees, like the orientation offset the clip takes.
float4 AboutX(float degrees)
{
    return float4{std::sin(0.5f * Radians(degrees)), 0, 0, std::cos(0.5f * Radians(degrees))};
}
float4 AboutY(float degrees)
{
    return float4{0, std::sin(0.5f * Radians(degrees)), 0, std::cos(0.5f * Radians(degrees))};
}
xform Frame(float4 t, float4 q = Identity())
{
    xform x;
    x.t = t;
    x.q = q;
    return x;
}

// The curves the clip's channels are bound to.
constexpr int32_t kRootCurve = 0;
// A frame takes seven curves, three for position and four for rotation, so the feet start at 7 and
// 14 and the single values at 21.
constexpr int32_t kLeftFootCurve = 7;
constexpr int32_t kRightFootCurve = 14;
constexpr int32_t kSpineCurve = 21;  // muscle 0
constexpr int32_t kLegCurve = 22;    // muscle 20
constexpr int32_t kFingerCurve = 23; // left thumb's first stretch
constexpr int32_t kTDoFCurve = 24;   // the spine's translation
// HumanClip leaves these seven unbound; tests that want motion curves bind them. Their values come
// from the clip's constants, and Values leaves zeros here.
constexpr int32_t kMotionCurve = 27;
// 27 + 7. Value buffers and clip memory are sized by this, so it has to grow with any curve added
// above.
constexpr uint32_t kCurveCount = 34;

// Lane i of the frame reads curve + i, in the order PutFrame writes: position x, y, z, then
// rotation x, y, z, w.
void BindFrame(ClipMuscleConstant& constant, uint32_t channel, int32_t curve)
{
    for (uint32_t i = 0; i < kChannelsPerTransform; ++i)
        constant.m_IndexArray[channel + i] = curve + static_cast<int32_t>(i);
}

// There is no range check, so values must already hold curve + 7 entries. Scale has no curve and
// is dropped.
void PutFrame(std::vector<float>& values, int32_t curve, const xform& x)
{
    const float lanes[] = {x.t.x, x.t.y, x.t.z, x.q.x, x.q.y, x.q.z, x.q.w};
    for (int32_t i = 0; i < 7; ++i)
        values[curve + i] = lanes[i];
}

// The feet are given relative to the body root. With the root at height 1, the default left foot
// at -0.9 stands at 0.1.
struct Sampled
{
    xform root;
    xform leftFoot = Frame({-0.1f, -0.9f, 0.05f, 0}, AboutX(5));
    xform rightFoot = Frame({0.1f, -0.85f, -0.05f, 0}, AboutX(-8));
};

std::vector<float> Values(const Sampled& s)
{
    // Curves that are not set below stay 0. The root's w is 1 even for a default Sampled, since
    // PutFrame writes the whole frame.
    std::vector<float> values(kCurveCount, 0.0f);
    PutFrame(values, kRootCurve, s.root);
    PutFrame(values, kLeftFootCurve, s.leftFoot);
    PutFrame(values, kRightFootCurve, s.rightFoot);
    values[kSpineCurve] = 0.2f;
    values[kLegCurve] = -0.3f;
    values[kFingerCurve] = 0.1f;
    values[kTDoFCurve] = 0.01f;
    values[kTDoFCurve + 1] = 0.02f;
    values[kTDoFCurve + 2] = 0.03f;
    return values;
}

// A humanoid clip of one second whose root, feet, two muscles, a finger and
// a translation are bound; every bake setting off.
class HumanClip
{
public:
    // The constants end up in the clip itself and matter only to what is sampled from it, namely
    // the motion channels. The pose's curves come from Values at each evaluation.
    explicit HumanClip(std::vector<float> clipConstants = {})
        : m_Blocks({{0, {}, 0, 0, 0, 0, {}, std::move(clipConstants)}, {}, {}})
    {
        ClipMuscleConstant& c = m_Blocks.Get();
        BindFrame(c, kRootChannel, kRootCurve);
        // Goals follow one another in the channel array, seven channels each, with the left foot
        // first and the right foot next.
        BindFrame(c, kGoalChannel, kLeftFootCurve);
        BindFrame(c, kGoalChannel + kChannelsPerTransform, kRightFootCurve);
        c.m_IndexArray[kMuscleChannel + 0] = kSpineCurve;
        c.m_IndexArray[kMuscleChannel + 20] = kLegCurve;
        c.m_IndexArray[kLeftFingerChannel] = kFingerCurve;
        for (int32_t i = 0; i < 3; ++i)
            c.m_IndexArray[kTDoFChannel + i] = kTDoFCurve + i;
        c.m_StartTime = 0.0f;
        c.m_StopTime = 1.0f;
        c.m_KeepOriginalPositionY = false;
        // The start stands at height 1 with the feet at -0.95, so the lower foot is 0.05 above the
        // ground. StandingStill repeats these frames as the previous ones, and the two should be
        // kept equal.
        c.m_StartX = Frame({0, 1, 0, 0});
        c.m_LeftFootStartX = Frame({-0.1f, -0.95f, 0, 0});
        c.m_RightFootStartX = Frame({0.1f, -0.95f, 0, 0});
    }

    ClipMuscleConstant& Constant() { return m_Blocks.Get(); }

    // Evaluates into `motion`, whose previous transforms the caller set.
    HumanPose Evaluate(const ClipInput& input, const Sampled& sampled, MotionOutput& motion)
    {
        return EvaluateConstant(m_Blocks.Get(), input, sampled, motion);
    }

    // Static, so that a constant stored elsewhere, such as one in a blob, goes through the same
    // steps as the clip's own.
    static HumanPose EvaluateConstant(const ClipMuscleConstant& constant, const ClipInput& input,
                                      const Sampled& sampled, MotionOutput& motion)
    {
        // The clip memory is taken from this allocator and used until the evaluation ends, so the
        // allocator has to be declared first and outlive it. The pose is returned by value and
        // needs neither afterwards.
        CountingAllocator records;
        halvane::animation::ClipMemory& memory =
            *halvane::animation::CreateClipMemory(*constant.m_Clip.Get(), kCurveCount, records);
        HumanPose pose;
        const std::vector<float> values = Values(sampled);
        EvaluateHumanClip(constant, input, values, motion, pose, memory);
        return pose;
    }

private:
    animator_constants::MuscleClipBlocks m_Blocks;
};

ClipInput Span(float previous, float current)
{
    ClipInput input;
    input.previousNormalizedTime = previous;
    input.normalizedTime = current;
    return input;
}

// Previous frames equal to the clip's start, with the previous motion frame left at its default
// identity.
MotionOutput StandingStill()
{
    MotionOutput motion;
    motion.m_PrevRootX = Frame({0, 1, 0, 0});
    motion.m_PrevLeftFootX = Frame({-0.1f, -0.95f, 0, 0});
    motion.m_PrevRightFootX = Frame({0.1f, -0.95f, 0, 0});
    return motion;
}

TEST(HumanoidClipValues, BoundChannelsFillThePoseAndTheRestReadsZero)
{
    HumanClip clip;
    Sampled sampled;
    sampled.root = Frame({1, 2, 3, 0}, QuatNormalize(float4{0.1f, 0.2f, 0.3f, 0.9f}));
    // The pose starts full of sample values, so a channel that is read as 0 can be told from one
    // that was not written.
    HumanPose pose = human_pose_samples::SamplePose(0.5f);
    const HumanPose before = pose;
    const std::vector<float> values = Values(sampled);
    HumanPoseFromValues(clip.Constant(), values, pose);

    ExpectNear(pose.m_RootX, sampled.root, 1e-5f, "root");
    // The sample's root scale was (1.5, 1, 1.5, 1): the root's scale is set to one, while a goal's
    // scale, checked next, is left as it was.
    ExpectNear(pose.m_RootX.s, float4{1, 1, 1, 1}, 0.0f, "root scale");
    ExpectNear(pose.m_GoalArray[kLeftFootGoal].m_X.t, sampled.leftFoot.t, 0.0f, "left foot");
    ExpectSameRotation(pose.m_GoalArray[kRightFootGoal].m_X.q, sampled.rightFoot.q, 1e-5f, "right foot");
    // What no curve carries stays.
    ExpectNear(pose.m_GoalArray[kLeftFootGoal].m_X.s, before.m_GoalArray[kLeftFootGoal].m_X.s, 0.0f,
               "goal scale");
    EXPECT_EQ(pose.m_GoalArray[kLeftFootGoal].m_WeightT, before.m_GoalArray[kLeftFootGoal].m_WeightT);
    // Unbound channels read 0, and 1 for a rotation's w.
    ExpectNear(pose.m_GoalArray[kLeftHandGoal].m_X.t, float4{}, 0.0f, "unbound goal t");
    ExpectNear(pose.m_GoalArray[kLeftHandGoal].m_X.q, Identity(), 1e-5f, "unbound goal q");
    // Muscles are copied without arithmetic, so they compare exactly; only rotations need a
    // tolerance.
    EXPECT_EQ(pose.m_DoFArray[0], 0.2f);
    EXPECT_EQ(pose.m_DoFArray[20], -0.3f);
    EXPECT_EQ(pose.m_DoFArray[1], 0.0f);
    EXPECT_EQ(pose.m_LeftHandPose.m_DoFArray[0], 0.1f);
    EXPECT_EQ(pose.m_RightHandPose.m_DoFArray[0], 0.0f);
    ExpectNear(pose.m_TDoFArray[0], float4{0.01f, 0.02f, 0.03f, 0}, 0.0f, "tdof");
    ExpectNear(pose.m_TDoFArray[1], float4{}, 0.0f, "unbound tdof");

    // Values shorter than the bindings read 0 past their end.
    HumanPose shortPose;
    // The first 21 values cover curves 0 to 20, the root and both feet. The spine's curve 21 lies
    // just past them and has to read as 0, not beyond the span.
    HumanPoseFromValues(clip.Constant(), std::span<const float>(values).first(kSpineCurve), shortPose);
    EXPECT_EQ(shortPose.m_DoFArray[0], 0.0f);
    ExpectNear(shortPose.m_RootX.t, sampled.root.t, 0.0f, "root within the values");

    std::vector<ValueDelta> deltas(kCurveCount);
    // The start goes first in each pair. The -1 beside it appears nowhere in the expected pose, so
    // taking the wrong half fails.
    for (uint32_t i = 0; i < kCurveCount; ++i)
        deltas[i] = ValueDelta{values[i], -1.0f};
    HumanPose fromStart;
    HumanPoseFromStartValues(clip.Constant(), deltas, fromStart);
    // Scale is left out because pose kept the goal scales of its sample while fromStart kept the
    // defaults.
    ExpectAnimatedPartsNear(fromStart, pose, 0.0f, false);
}

TEST(HumanoidClip, WithoutBakeSettingsMotionTakesPositionAndYawAndThePoseKeepsTheTilt)
{
    HumanClip clip;
    Sampled sampled;
    // Yaw 30 is applied outside a tilt of 10, so the two can be separated again: motion gets the
    // yaw and the pose keeps the tilt.
    sampled.root = Frame({1, 0.9f, 2, 0}, QuatMul(AboutY(30), AboutX(10)));
    MotionOutput motion = StandingStill();
    const HumanPose pose = clip.Evaluate(Span(0.4f, 0.5f), sampled, motion);

    ExpectNear(motion.m_MotionX.t, float4{1, 0.9f, 2, 0}, 1e-5f, "motion t");
    ExpectSameRotation(motion.m_MotionX.q, AboutY(30), 1e-5f, "motion yaw");
    // Motion took the whole position, height included, so nothing is left for the pose.
    ExpectNear(pose.m_RootX.t, float4{}, 1e-5f, "pose root t");
    ExpectSameRotation(pose.m_RootX.q, AboutX(10), 1e-5f, "pose root tilt");
    // The feet keep their place relative to the body.
    const xform leftOnBody = RigidCompose(RigidInverse(pose.m_RootX), pose.m_GoalArray[kLeftFootGoal].m_X);
    // The pose root has lost its position and yaw, so the goals must have been moved along with
    // it. Measured from the new root, the foot is where the curves put it.
    ExpectNear(leftOnBody.t, sampled.leftFoot.t, 1e-5f, "left foot on the body");
    ExpectSameRotation(leftOnBody.q, sampled.leftFoot.q, 1e-5f, "left foot turn on the body");
    EXPECT_EQ(motion.m_PivotFactor, 1.0f);
    EXPECT_FLOAT_EQ(motion.m_DeltaTime, 0.1f);
}

TEST(HumanoidClip, BakeSettingsMoveHeightBetweenMotionAndPose)
{
    const struct
    {
        const char* name;
        bool loopBlendPositionY;
        bool heightFromFeet;
        float motionY;
        float poseRootY;
        // Previous heights are 1.1 for the root and 0.05 for the lower foot. The root rises 0.2 in
        // 0.1 s, which is 2, and the foot from 0.05 to 0.1, which is 0.5. A height kept in the
        // pose gives the motion none.
        float velocityY;
    } cases[] = {
        // The height stays at the start's; its change stays in the pose.
        {"height kept in the pose", true, false, 1.0f, 0.3f, 0.0f},
        // The lower foot carries the motion; the body stands above it.
        {"height from the feet", false, true, 0.1f, 1.2f, 0.5f},
        {"height moves the character", false, false, 1.3f, 0.0f, 2.0f},
    };
    for (const auto& c : cases)
    {
        HumanClip clip;
        clip.Constant().m_LoopBlendPositionY = c.loopBlendPositionY;
        clip.Constant().m_HeightFromFeet = c.heightFromFeet;
        // The left foot is at 1.3 - 1.2 = 0.1 and the right at 0.3, so the left one is the lower.
        // Measured from it the body stands at 1.3 - 0.1 = 1.2; measured from the start's height it
        // is 0.3 up.
        Sampled sampled;
        sampled.root = Frame({0.2f, 1.3f, 0, 0});
        sampled.leftFoot = Frame({-0.1f, -1.2f, 0, 0});
        sampled.rightFoot = Frame({0.1f, -1.0f, 0, 0});
        MotionOutput motion = StandingStill();
        motion.m_PrevRootX = Frame({0, 1.1f, 0, 0});
        motion.m_PrevLeftFootX = Frame({-0.1f, -1.05f, 0, 0}); // lower foot at 0.05
        const HumanPose pose = clip.Evaluate(Span(0.4f, 0.5f), sampled, motion);

        EXPECT_NEAR(motion.m_MotionX.t.y, c.motionY, 1e-5f) << c.name;
        EXPECT_NEAR(pose.m_RootX.t.y, c.poseRootY, 1e-5f) << c.name;
        EXPECT_NEAR(motion.m_Velocity.y, c.velocityY, 1e-4f) << c.name;
        // The height settings must not touch the sideways move: 0.2 in 0.1 s in all three cases.
        EXPECT_NEAR(motion.m_Velocity.x, 2.0f, 1e-4f) << c.name;
    }
}

TEST(HumanoidClip, LoopingClipsKeepMovingAcrossTheLoopPoint)
{
    const struct
    {
        float previous;
        float current;
        float direction;
        // Forward from 0.9 to 1.2 the root goes from 1.8 to 0.4, and one crossing adds 2, giving
        // 0.6. Up to 2.2 there are two crossings, so 2.6. Backwards it goes from 0.2 to 1.6 and
        // the crossing takes 2 away, giving -0.6.
        float metres;
    } cases[] = {
        {0.9f, 1.2f, 1, 0.6f},
        {0.9f, 2.2f, 1, 2.6f},
        {0.9f, 1.2f, -1, -0.6f}, // backwards through the loop point
    };
    for (const auto& c : cases)
    {
        // The body root walks 2 m along z per cycle: it stops where the start
        // composed with the inverse of the delta pose's root puts it.
        HumanClip clip;
        ClipMuscleConstant& constant = clip.Constant();
        constant.m_LoopTime = true;
        constant.m_StartX = Frame({0, 1, 0, 0});
        // The inverse of this -2 puts the stop at z = 2, which matches the 2 m that rootAt walks
        // in a cycle.
        constant.m_DeltaPose.m_RootX.t = float4{0, 0, -2, 0};
        auto rootAt = [&](float normalized)
        {
            float whole = 0.0f;
            float u = std::modf(normalized, &whole);
            // Played backwards, the clip is read from its end, so 0.9 stands at 0.1 of the walk.
            if (c.direction < 0)
                u = 1.0f - u;
            return Frame({0, 1, 2.0f * u, 0});
        };
        Sampled sampled;
        sampled.root = rootAt(c.current);
        MotionOutput motion = StandingStill();
        motion.m_PrevRootX = rootAt(c.previous);
        ClipInput input = Span(c.previous, c.current);
        input.direction = c.direction;
        clip.Evaluate(input, sampled, motion);
        // Multiplying by the delta time gives back metres whatever the length or sign of the step.
        // A zero delta time would give zero velocity as well, so it is ruled out first.
        ASSERT_NE(motion.m_DeltaTime, 0.0f);
        EXPECT_NEAR(motion.m_Velocity.z * motion.m_DeltaTime, c.metres, 1e-4f)
            << c.previous << " to " << c.current;
    }
}

TEST(HumanoidClip, OrientationSettingsTurnTheMotionFrame)
{
    const struct
    {
        const char* name;
        bool keepOriginal;
        bool loopBlendOrientation;
        float offset;
        // The root is at yaw 50 and the start at 40. Its own yaw is 50, relative to the start it
        // is 10, and the offset adds 10 to make 20. Frozen at the start, the change of 10 no
        // longer counts and the offset alone remains.
        float motionYaw;
    } cases[] = {
        {"the root's own yaw", false, false, 0, 50},
        {"relative to the start", true, false, 0, 10},
        {"offset", true, false, 10, 20},
        {"frozen at the start", true, true, 10, 10},
    };
    for (const auto& c : cases)
    {
        HumanClip clip;
        ClipMuscleConstant& constant = clip.Constant();
        constant.m_StartX = Frame({0, 1, 0, 0}, AboutY(40));
        constant.m_KeepOriginalOrientation = c.keepOriginal;
        constant.m_LoopBlendOrientation = c.loopBlendOrientation;
        constant.m_OrientationOffsetY = c.offset;
        Sampled sampled;
        sampled.root = Frame({0, 1, 0, 0}, AboutY(50));
        MotionOutput motion = StandingStill();
        // A previous yaw of 45 gives a turn of 5 degrees in 0.1 s. A constant start or offset
        // cancels out of that, so the rate is the same in every case that is not frozen.
        motion.m_PrevRootX = Frame({0, 1, 0, 0}, AboutY(45));
        const HumanPose pose = clip.Evaluate(Span(0.4f, 0.5f), sampled, motion);
        ExpectSameRotation(motion.m_MotionX.q, AboutY(c.motionYaw), 1e-5f, c.name);
        // What the motion does not turn stays in the pose.
        ExpectSameRotation(pose.m_RootX.q, AboutY(50 - c.motionYaw), 1e-5f, c.name);
        // A frozen orientation has the same motion yaw before and after, so the rate must be
        // exactly zero.
        if (c.loopBlendOrientation)
            ExpectNear(motion.m_AngularVelocity, float4{}, 0.0f, c.name);
        else
            EXPECT_NEAR(motion.m_AngularVelocity.y, Radians(5) / 0.1f, 1e-2f) << c.name;
    }
}

TEST(HumanoidClip, LoopBlendClosesThePoseByTheWrappedShareOfTheDelta)
{
    const struct
    {
        const char* name;
        float time;
        bool identityDelta;
        float spine;
        float leg;
        // At time 0.5 half the delta is added: the spine goes from 0.2 to 0.2 + 0.5 * 0.4 = 0.4,
        // the leg from -0.3 to -0.3 - 0.5 * 0.2 = -0.4, and the root from 0.3 to 0.3 + 0.5 * 0.2 =
        // 0.4.
        float poseRootY;
    } cases[] = {
        {"at the start nothing changes", 0.0f, false, 0.2f, -0.3f, 0.3f},
        {"halfway adds half the delta", 0.5f, false, 0.4f, -0.4f, 0.4f},
        {"a wrapped time counts, not the cycles", 2.5f, false, 0.4f, -0.4f, 0.4f},
        {"an identity delta closes nothing", 0.5f, true, 0.2f, -0.3f, 0.3f},
    };
    for (const auto& c : cases)
    {
        HumanClip clip;
        ClipMuscleConstant& constant = clip.Constant();
        constant.m_LoopTime = true;
        constant.m_LoopBlend = true;
        // Keeps the height in the pose, so the root's share of the delta can be read there while
        // the motion stays at the start's height of 1.
        constant.m_LoopBlendPositionY = true;
        if (!c.identityDelta)
        {
            // The root ends 0.2 lower than it starts: the pose makes it up.
            constant.m_DeltaPose.m_RootX.t = float4{0, 0.2f, 0, 0};
            constant.m_DeltaPose.m_DoFArray[0] = 0.4f;
            constant.m_DeltaPose.m_DoFArray[20] = -0.2f;
        }
        Sampled sampled;
        sampled.root = Frame({0, 1.3f, 0, 0});
        MotionOutput motion = StandingStill();
        // Previous and current time are the same, so no loop point is crossed and only the closing
        // of the pose is measured.
        const HumanPose pose = clip.Evaluate(Span(c.time, c.time), sampled, motion);
        EXPECT_NEAR(pose.m_DoFArray[0], c.spine, 1e-6f) << c.name;
        EXPECT_NEAR(pose.m_DoFArray[20], c.leg, 1e-6f) << c.name;
        EXPECT_NEAR(pose.m_RootX.t.y, c.poseRootY, 1e-5f) << c.name;
        EXPECT_NEAR(motion.m_MotionX.t.y, 1.0f, 1e-6f) << c.name;
    }
}

TEST(HumanoidClip, MirroringFlipsSidewaysMotionAndExchangesTheFeet)
{
    Sampled sampled;
    sampled.root = Frame({0.3f, 1, 0.2f, 0}, QuatMul(AboutY(20), AboutX(4)));
    // Two switches decide the mirroring, the clip's own setting and the input's toggle, and
    // together they cancel out. The motion is refilled on every call since evaluation writes to
    // it.
    auto evaluate = [&](bool clipMirror, bool toggle, MotionOutput& motion)
    {
        HumanClip clip;
        clip.Constant().m_Mirror = clipMirror;
        ClipInput input = Span(0.4f, 0.5f);
        input.mirror = toggle;
        motion = StandingStill();
        // Gives the feet different histories. With the symmetric feet of StandingStill, exchanging
        // left and right would be harder to notice.
        motion.m_PrevRightFootX = Frame({0.12f, -0.9f, 0.1f, 0}, AboutX(3));
        return clip.Evaluate(input, sampled, motion);
    };
    MotionOutput plain, mirrored, toggledBack;
    const HumanPose plainPose = evaluate(false, false, plain);
    const HumanPose mirroredPose = evaluate(false, true, mirrored);
    const HumanPose toggledBackPose = evaluate(true, true, toggledBack);

    // Without real sideways motion and turn, the sign checks below would compare zeros. Here they
    // are 0.3 in 0.1 s, or 3 per second, and 20 degrees in 0.1 s, about 3.5 radians per second.
    ASSERT_GT(std::fabs(plain.m_Velocity.x), 1.0f);
    ASSERT_GT(std::fabs(plain.m_AngularVelocity.y), 1.0f);
    EXPECT_NEAR(mirrored.m_Velocity.x, -plain.m_Velocity.x, 1e-5f);
    EXPECT_NEAR(mirrored.m_Velocity.z, plain.m_Velocity.z, 1e-5f);
    EXPECT_NEAR(mirrored.m_AngularVelocity.y, -plain.m_AngularVelocity.y, 1e-5f);
    ExpectNear(mirrored.m_MotionX, plain.m_MotionX, 0.0f, "motion not mirrored");

    // The expected pose is the plain result mirrored afterwards, so mirroring inside the
    // evaluation must come to the same as mirroring its output.
    HumanPose expectedPose = plainPose;
    HumanPoseMirror(expectedPose);
    ExpectAnimatedPartsNear(mirroredPose, expectedPose, 1e-6f);

    // The feet change places and the sideways position changes sign; the forward position keeps
    // its sign.
    EXPECT_NEAR(mirrored.m_PrevLeftFootX.t.x, -plain.m_PrevRightFootX.t.x, 1e-6f);
    EXPECT_NEAR(mirrored.m_PrevRightFootX.t.z, plain.m_PrevLeftFootX.t.z, 1e-6f);
    // Equal speeds would let an evaluation that forgot to exchange the feet pass.
    ASSERT_NE(plain.m_LeftFootSpeedT, plain.m_RightFootSpeedT);
    EXPECT_NEAR(mirrored.m_LeftFootSpeedT, plain.m_RightFootSpeedT, 1e-4f);
    EXPECT_NEAR(mirrored.m_RightFootSpeedT, plain.m_LeftFootSpeedT, 1e-4f);
    EXPECT_NEAR(mirrored.m_LeftFootSpeedQ, plain.m_RightFootSpeedQ, 1e-3f);

    // The toggle flips a mirrored clip back.
    ExpectAnimatedPartsNear(toggledBackPose, plainPose, 0.0f);
    EXPECT_EQ(toggledBack.m_Velocity.x, plain.m_Velocity.x);
}

TEST(HumanoidClip, NoTimePassingMeansNoMotionAndStillFeet)
{
    HumanClip clip;
    Sampled sampled;
    sampled.root = Frame({0.3f, 1, 0.2f, 0}, AboutY(20));
    MotionOutput motion = StandingStill();
    // Leftovers from an earlier step. The evaluation has to overwrite them with zeros, not just
    // skip the division.
    motion.m_Velocity = float4{1, 1, 1, 0};
    motion.m_LeftFootSpeedT = motion.m_RightFootSpeedQ = 9.0f;
    clip.Evaluate(Span(0.5f, 0.5f), sampled, motion);
    EXPECT_EQ(motion.m_DeltaTime, 0.0f);
    ExpectNear(motion.m_Velocity, float4{}, 0.0f, "velocity");
    ExpectNear(motion.m_AngularVelocity, float4{}, 0.0f, "yaw rate");
    EXPECT_EQ(motion.m_LeftFootSpeedT, 0.0f);
    EXPECT_EQ(motion.m_RightFootSpeedQ, 0.0f);

    ClipInput stopped = Span(0.4f, 0.5f);
    // Here the normalized time does advance by 0.1, but a direction of 0 means the clip is
    // stopped, so the delta time is still zero.
    stopped.direction = 0.0f;
    clip.Evaluate(stopped, sampled, motion);
    EXPECT_EQ(motion.m_DeltaTime, 0.0f);
    ExpectNear(motion.m_Velocity, float4{}, 0.0f, "stopped velocity");
}

TEST(HumanoidClip, FeetSpeedsMeasureTheFeetInTheMovingFrame)
{
    HumanClip clip;
    Sampled sampled;
    // The body walks 0.2 forward in 0.1 s; the left foot stays planted in the
    // world, so it moves back relative to the body.
    sampled.root = Frame({0, 1, 0.2f, 0});
    // The body at 0.2 and the foot at -0.2 add up to 0 in z, where the previous foot was, so its
    // speed is 0.
    sampled.leftFoot = Frame({-0.1f, -0.95f, -0.2f, 0});
    // 0.2 + 0.3 puts this foot at 0.5 from a previous 0, and it turns 30 degrees in the same 0.1
    // s, about 5.2 radians per second.
    sampled.rightFoot = Frame({0.1f, -0.95f, 0.3f, 0}, AboutX(30));
    MotionOutput motion = StandingStill();
    clip.Evaluate(Span(0.4f, 0.5f), sampled, motion);
    EXPECT_NEAR(motion.m_LeftFootSpeedT, 0.0f, 1e-4f);
    EXPECT_NEAR(motion.m_LeftFootSpeedQ, 0.0f, 1e-4f);
    EXPECT_NEAR(motion.m_RightFootSpeedT, 5.0f, 1e-3f); // 0.5 m in 0.1 s
    EXPECT_NEAR(motion.m_RightFootSpeedQ, Radians(30) / 0.1f, 1e-2f);
}

TEST(HumanoidClip, MotionChannelsDriveTheCharacterUnflattened)
{
    // The motion curves are sampled from the clip, not from the values handed to the evaluation,
    // so the frame has to be put into the clip's constants.
    std::vector<float> clipConstants(kCurveCount, 0.0f);
    const xform clipMotion = Frame({0.5f, 0, 0.25f, 0}, AboutX(10));
    PutFrame(clipConstants, kMotionCurve, clipMotion);
    HumanClip clip(clipConstants);
    // Binding these channels is what makes the evaluation take its motion from the curves in place
    // of the body root.
    BindFrame(clip.Constant(), kMotionChannel, kMotionCurve);
    Sampled sampled;
    sampled.root = Frame({0.6f, 1, 0.3f, 0}, AboutY(15));
    MotionOutput motion = StandingStill();
    const HumanPose pose = clip.Evaluate(Span(0.4f, 0.5f), sampled, motion);

    ExpectNear(motion.m_MotionX.t, clipMotion.t, 1e-6f, "motion t");
    ExpectSameRotation(motion.m_MotionX.q, clipMotion.q, 1e-5f, "motion q");
    // Motion and pose root must compose back to the sampled root, so the pose holds what remains
    // after the motion is undone. The motion's pitch of 10 degrees is part of that.
    const xform expectedRoot = RigidCompose(RigidInverse(clipMotion), sampled.root);
    ExpectNear(pose.m_RootX.t, expectedRoot.t, 1e-5f, "pose root t");
    ExpectSameRotation(pose.m_RootX.q, expectedRoot.q, 1e-5f, "pose root q");
    // From an identity previous motion: the whole motion over 0.1 s, its
    // pitch kept.
    ExpectNear(motion.m_Velocity, float4{5, 0, 2.5f, 0}, 1e-4f, "velocity");
    EXPECT_NEAR(motion.m_AngularVelocity.x, Radians(10) / 0.1f, 2e-2f);
}
TEST(HumanoidClip, AConstantWrittenAsOneBlobEvaluatesAsItsBlocksDo)
{
    std::vector<float> clipConstants(kCurveCount, 0.0f);
    PutFrame(clipConstants, kMotionCurve, Frame({0.5f, 0, 0.25f, 0}, AboutX(10)));
    HumanClip clip(clipConstants);
    ClipMuscleConstant& constant = clip.Constant();
    BindFrame(constant, kMotionChannel, kMotionCurve);
    // Looping, loop blend and mirroring are switched on so that the evaluation reads the delta
    // pose and as many parts of the constant as it can; a field misplaced in the blob then changes
    // the result.
    constant.m_LoopTime = true;
    constant.m_LoopBlend = true;
    constant.m_Mirror = true;
    constant.m_DeltaPose.m_DoFArray[0] = 0.4f;
    constant.m_DeltaPose.m_GoalArray[kLeftFootGoal].m_X.t = float4{0, 0.1f, 0, 0};
    // Built after the settings above, so that the blob holds them.
    animator_constants::Blob<ClipMuscleConstant> blob(constant);
    // The last motion channel and a delta pose muscle are read directly first, which separates a
    // misplaced field from an error in the evaluation.
    EXPECT_EQ(blob.Get().m_IndexArray[kMotionChannel + 6], kMotionCurve + 6);
    EXPECT_EQ(blob.Get().m_DeltaPose.m_DoFArray[0], 0.4f);

    Sampled sampled;
    sampled.root = Frame({0.6f, 1, 0.3f, 0}, AboutY(15));
    // Each evaluation gets its own motion, since the first would otherwise leave its results as
    // the second one's input.
    MotionOutput fromBlocks = StandingStill(), fromBlob = StandingStill();
    const HumanPose blocksPose = clip.Evaluate(Span(0.3f, 0.6f), sampled, fromBlocks);
    const HumanPose blobPose = HumanClip::EvaluateConstant(blob.Get(), Span(0.3f, 0.6f), sampled, fromBlob);
    // Both runs do the same arithmetic on the same numbers, so the results must be equal without
    // tolerance.
    ExpectAnimatedPartsNear(blobPose, blocksPose, 0.0f);
    ExpectNear(fromBlob.m_MotionX, fromBlocks.m_MotionX, 0.0f, "motion");
    ExpectNear(fromBlob.m_Velocity, fromBlocks.m_Velocity, 0.0f, "velocity");
    EXPECT_EQ(fromBlob.m_LeftFootSpeedT, fromBlocks.m_LeftFootSpeedT);
}
} // namespace
