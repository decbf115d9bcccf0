/*
 * Checks the time and root motion arithmetic of a humanoid clip apart from any pose.
 * ComputeClipTime turns a normalized time into seconds and whole cycles, LoopCrossings turns such
 * a cycle count into a number of loop crossings, and ComputeLoopDelta composes that many full
 * cycles into the motion between two samples. SetMotionDeltaX then divides a motion by the delta
 * time. The last test reads the motion channels from curve start and stop values and from the clip
 * itself.
 */
#include "Runtime/Animator/Halvane/HumanoidClipMotion.h"
#include "tests/Runtime/Animator/Halvane/HumanPoseSamples.h"
#include "tests/support/AnimatorConstants.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace
{
using namespace halvane::human;
using namespace halvane::math;
using human_pose_samples::ExpectNear;
using human_pose_samples::ExpectSameRotation;

TEST(HumanoidClipMotion, ClipTimeWrapsLoopsAndClampsTheRest)
{
    const struct
    {
        float normalized;
        float stop;
        bool loop;
        float direction;
        bool negative;
        // A looping clip keeps the fraction: 1.25 wraps to 0.25, half a second of a two second
        // clip, and -0.25 wraps to 0.75. Direction -1 then reads it from the end, 1 - 0.75 = 0.25.
        // Without looping, the time stops at 1 or 0.
        float seconds;
        float wrapped;
        // Whole cycles are cut toward zero, so -0.25 gives -0 where rounding down would give -1.
        // EXPECT_FLOAT_EQ takes -0 and 0 as equal.
        float cycles;
    } cases[] = {
        {1.25f, 2, true, 1, false, 0.5f, 0.25f, 1},   {1.25f, 2, false, 1, false, 2.0f, 1.0f, 1},
        {-0.25f, 1, true, 1, true, 0.75f, 0.75f, -0}, {-0.25f, 1, true, -1, true, 0.25f, 0.25f, -0},
        {-0.25f, 1, false, 1, true, 0.0f, 0.0f, -0},
    };
    for (const auto& c : cases)
    {
        const ClipTime t = ComputeClipTime(c.normalized, 0, c.stop, 0, c.loop, c.direction, c.negative);
        EXPECT_FLOAT_EQ(t.seconds, c.seconds) << c.normalized << " loop " << c.loop;
        EXPECT_FLOAT_EQ(t.wrapped, c.wrapped) << c.normalized << " loop " << c.loop;
        EXPECT_FLOAT_EQ(t.wholeCycles, c.cycles) << c.normalized << " loop " << c.loop;
    }
}

xform AlongX(float x)
{
    xform f;
    f.t.x = x;
    return f;
}

TEST(HumanoidClipMotion, LoopDeltaAddsAWholeCyclePerCrossing)
{
    // A cycle moves 2 m along x: from 0.9 to 1.2 is the rest of one cycle and
    // the start of the next.
    const struct
    {
        float previous;
        float current;
        // One crossing from 1.8 to 0.4 is 0.4 - 1.8 + 2 = 0.6, and each further crossing adds
        // another 2. With none, the delta is the plain difference.
        uint32_t crossings;
        float metres;
    } cases[] = {{1.8f, 0.4f, 1, 0.6f}, {1.8f, 0.4f, 2, 2.6f}, {1.8f, 0.4f, 3, 4.6f}, {0.2f, 1.0f, 0, 0.8f}};
    for (const auto& c : cases)
    {
        // The current frame comes before the previous one; exchanging them would turn the motion
        // round.
        const xform d =
            ComputeLoopDelta(AlongX(c.current), AlongX(c.previous), AlongX(0), AlongX(2), c.crossings);
        EXPECT_NEAR(d.t.x, c.metres, 1e-5f) << c.crossings;
    }

    // A seek across many cycles composes them all, and a count that is not
    // a number or does not fit crosses none or as many as fit.
    EXPECT_NEAR(ComputeLoopDelta(AlongX(0), AlongX(0), AlongX(0), AlongX(2), 1u << 20).t.x, 2.0f * (1u << 20),
                1.0f);
    // The sign is dropped, so running back over three cycles also crosses three times. Converting
    // a float that does not fit, or NaN, to an unsigned integer is undefined in C++, so those
    // counts have to be settled before the cast.
    const struct
    {
        float wholeCycles;
        uint32_t crossings;
    } counts[] = {{0.0f, 0},           {-3.0f, 3},
                  {0.5f, 0},           {std::nanf(""), 0},
                  {1e20f, UINT32_MAX}, {-std::numeric_limits<float>::infinity(), UINT32_MAX}};
    for (const auto& c : counts)
        EXPECT_EQ(LoopCrossings(c.wholeCycles), c.crossings) << c.wholeCycles;

    // Turned cycles compose as rigid motions, not as sums.
    xform quarter;
    // A quarter turn about y takes x to -z. Steps from the origin therefore end at (1, 0, 0), then
    // (1, 0, -1), then (0, 0, -1), where adding up translations would give (3, 0, 0).
    quarter.q = YawRotation(0.5f * kPi);
    quarter.t = float4{1, 0, 0, 0};
    const xform twice = ComputeLoopDelta(xform{}, xform{}, xform{}, quarter, 2);
    ExpectNear(twice.t, float4{1, 0, -1, 0}, 1e-5f, "two turned steps");
    const xform thrice = XformPower(quarter, 3);
    ExpectNear(thrice.t, float4{0, 0, -1, 0}, 1e-5f, "three turned steps");
    ExpectSameRotation(thrice.q, YawRotation(1.5f * kPi), 1e-5f, "three quarter turns");
    ExpectNear(XformPower(quarter, 0), xform{}, 1e-5f, "no steps");
}

TEST(HumanoidClipMotion, DeltaBecomesVelocitiesOverTheDeltaTime)
{
    MotionOutput motion;
    xform delta;
    delta.t = float4{0.3f, 0, -0.6f, 0};
    delta.q = YawRotation(0.4f);
    // Over 0.5 s the move of 0.3 becomes 0.6 per second and the turn of 0.4 becomes 0.8.
    motion.m_DeltaTime = 0.5f;
    SetMotionDeltaX(motion, delta);
    ExpectNear(motion.m_Velocity, float4{0.6f, 0, -1.2f, 0}, 1e-6f, "velocity");
    ExpectNear(motion.m_AngularVelocity, float4{0, 0.8f, 0, 0}, 5e-3f, "yaw rate"); // the fast arc sine

    // The scalar part's sign is not consulted: the negated quaternion gives
    // the opposite vector.
    delta.q = Scale(delta.q, -1.0f);
    SetMotionDeltaX(motion, delta);
    EXPECT_NEAR(motion.m_AngularVelocity.y, -0.8f, 5e-3f);

    // The delta is still non-zero here, so a plain division would give infinities; both velocities
    // must be written as zero.
    motion.m_DeltaTime = 0.0f;
    SetMotionDeltaX(motion, delta);
    ExpectNear(motion.m_Velocity, float4{}, 0.0f, "no time, no velocity");
    ExpectNear(motion.m_AngularVelocity, float4{}, 0.0f, "no time, no turn");
}

TEST(HumanoidClipMotion, MotionChannelsReadTheirCurvesOrTheirStartAndStop)
{
    // The first list ends with seven constant curve values, the second gives each curve a start
    // and stop pair. The w curve is 1 in both, so the rotation has a length once it is bound.
    animator_constants::MuscleClipBlocks blocks({{0, {}, 0, 0, 0, 0, {}, {0.5f, 0, 0, 0, 0, 0, 1}},
                                                 {{1, 4}, {0, 0}, {2, 3}, {0, 0}, {0, 0}, {0, 0}, {1, 1}},
                                                 {}});
    ClipMuscleConstant& constant = blocks.Get();
    EXPECT_FALSE(HasMotionCurves(constant));
    ExpectNear(GetMotionStartX(constant), xform{}, 1e-5f, "unbound start");

    // Only x, z and the rotation's w are bound. The other lanes read 0, which is why y is 0 below,
    // while x starts at 1 and stops at 4 and z goes from 2 to 3.
    constant.m_IndexArray[kMotionChannel + 0] = 0;
    constant.m_IndexArray[kMotionChannel + 2] = 2;
    constant.m_IndexArray[kMotionChannel + 6] = 6;
    EXPECT_TRUE(HasMotionCurves(constant));
    ExpectNear(GetMotionStartX(constant).t, float4{1, 0, 2, 0}, 0.0f, "start");
    ExpectNear(GetMotionStopX(constant).t, float4{4, 0, 3, 0}, 0.0f, "stop");
    halvane::animation::ClipMemory memory = halvane::animation::CreateClipMemory(blocks.GetClip(), 7);
    // Sampling reads the clip's own curves, not the start and stop pairs, hence 0.5 in x. The
    // curves are constant, so the time chosen makes no difference.
    ExpectNear(SampleMotionX(constant, memory, 0.3f).t, float4{0.5f, 0, 0, 0}, 0.0f, "sampled");
}
} // namespace
