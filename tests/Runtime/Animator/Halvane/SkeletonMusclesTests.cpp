/*
 * Checks the conversion between muscle values and joint rotations, and the alignment of a bone
 * with a reference rotation. Each test builds a two-node skeleton whose second node carries the
 * axes under test, writes that node's pose by muscles or directly as a quaternion, and reads the
 * result back. The axes type selects the formula, while the limits, signs and pre and post
 * rotations adjust it. Node 0 has no axes and serves as the case where nothing is converted.
 */
#include "Runtime/Animator/Halvane/QuaternionMath.h"
#include "Runtime/Animator/Halvane/SkeletonMuscles.h"
#include "tests/support/AnimatorConstants.h"
#include "tests/support/CountingRecordAllocator.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using namespace halvane::animation;
using namespace halvane::math;
using namespace animator_constants;

void ExpectNear(const float4& actual, const float4& expected, float tolerance, const std::string& what = "")
{
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
    EXPECT_NEAR(actual.w, expected.w, tolerance) << what;
}

// Node 0 has no axes; node 1 has the one axes record given.
class OneJoint
{
public:
    explicit OneJoint(const SkeletonAxes& axes)
        : m_Blocks(SkeletonDescription{{{-1, -1}, {0, 0}}, {}, {axes}}),
          m_Pose(CreateSkeletonPose(Get(), m_Poses)->Xforms())
    {
    }
    const Skeleton& Get() { return m_Blocks.Get(); }
    std::span<xform> Pose() { return m_Pose; }

private:
    // Members are initialised in this order. The pose is created from the skeleton in m_Blocks
    // with memory from m_Poses, so both must stay declared before m_Pose.
    SkeletonBlocks m_Blocks;
    CountingAllocator m_Poses;
    std::span<xform> m_Pose;
};

// Only the type is set. Limits, signs and the pre and post rotations keep their defaults, which
// the expected numbers rely on.
SkeletonAxes AxesOfType(int32_t type)
{
    SkeletonAxes axes;
    axes.m_Type = type;
    return axes;
}

TEST(SkeletonMuscles, SetMusclesGivesTheRotationOfEachType)
{
    // Types 1 and 2 get the same muscles and agree in x and w, differing only in how the rest is
    // shared between y and z. Type 3 takes the muscles as Euler angles in radians.
    const struct
    {
        int32_t type;
        float4 muscles;
        float4 rotation;
    } cases[] = {
        {1, {0.3f, 0.4f, 0.2f, 0}, {0.1458f, 0.2102f, 0.0672f, 0.9644f}},
        {2, {0.3f, 0.4f, 0.2f, 0}, {0.1458f, 0.1809f, 0.1264f, 0.9644f}},
        {3, {0.3f, 0.2f, 0.1f, 0}, {0.1436f, 0.1061f, 0.0343f, 0.9833f}},
    };
    for (const auto& c : cases)
    {
        OneJoint joint(AxesOfType(c.type));
        SetMuscleValues(joint.Get(), joint.Pose(), c.muscles, 1);
        ExpectNear(joint.Pose()[1].q, c.rotation, 5e-4f, "type " + std::to_string(c.type));
    }
}

TEST(SkeletonMuscles, LimitsAndSignsScaleOnlyTheLimitedTypes)
{
    SkeletonAxes axes = AxesOfType(1);
    axes.m_LimitMin = float4{-0.5f, -1, -1, 0};
    OneJoint joint(axes);
    SetMuscleValues(joint.Get(), joint.Pose(), float4{-0.5f, 0, 0, 0}, 1);
    // The muscle is negative, so the size of the minimum limit scales it: -0.5 * 0.5 = -0.25
    // radians, and a quaternion holds half of that, -0.125.
    ExpectNear(joint.Pose()[1].q, float4{std::sin(-0.125f), 0, 0, std::cos(-0.125f)}, 5e-4f);

    SkeletonAxes euler = AxesOfType(3);
    euler.m_LimitMax = float4{4, 4, 4, 0};
    euler.m_Sgn = float4{-1, -1, 1, 1};
    OneJoint eulerJoint(euler);
    SetMuscleValues(eulerJoint.Get(), eulerJoint.Pose(), float4{0.3f, 0.2f, 0.1f, 0}, 1);
    // This is the rotation that type 3 gives for the same muscles with default axes, so neither
    // the limits of 4 nor the flipped signs take part.
    ExpectNear(eulerJoint.Pose()[1].q, float4{0.1436f, 0.1061f, 0.0343f, 0.9833f}, 5e-4f);
}

TEST(SkeletonMuscles, GetMusclesUndoesSetMusclesWhateverThePreAndPostRotations)
{
    // Type 3 is left out because setting its muscles ignores the limits, while reading them back
    // divides by them.
    for (int32_t type : {1, 2})
    {
        SkeletonAxes axes = AxesOfType(type);
        axes.m_PreQ = QuatNormalize(float4{0.3f, -0.2f, 0.5f, 0.8f});
        axes.m_PostQ = QuatNormalize(float4{-0.1f, 0.6f, 0.2f, 0.7f});
        axes.m_Sgn = float4{-1, 1, -1, 1};
        axes.m_LimitMin = float4{-0.5f, -1.2f, -0.8f, 0};
        axes.m_LimitMax = float4{0.9f, 0.6f, 1.5f, 0};
        OneJoint joint(axes);
        // Muscles of both signs are tried against limits that differ in each direction, so scaling
        // by one side and dividing by the other would not cancel out. The all-zero set checks that
        // the rest position reads back as zero.
        for (const float4& muscles : {float4{0.3f, 0.4f, 0.2f, 0}, float4{-0.7f, 0.9f, -1.0f, 0}, float4{}})
        {
            SetMuscleValues(joint.Get(), joint.Pose(), muscles, 1);
            ExpectNear(GetMuscleValues(joint.Get(), joint.Pose(), 1), muscles, 2e-3f,
                       "type " + std::to_string(type));
        }
    }
}

TEST(SkeletonMuscles, GetMusclesDividesByTheLimitOfTheAnglesDirection)
{
    const struct
    {
        int32_t type;
        float4 limitMin;
        float4 limitMax;
        // A turn about x alone, in radians. The limit on its own side divides it: -0.3 with a
        // minimum of -0.5 gives -0.6, and the maximum of 2 plays no part.
        float angle;
        float muscle;
    } cases[] = {
        {3, {-1, -1, -1, 0}, {1, 1, 1, 0}, 0.1f, 0.0972f}, // the approximations' own error shows
        {3, {-2, -2, -2, 0}, {2, 2, 2, 0}, 0.1f, 0.0486f},
        {1, {-1, -1, -1, 0}, {0, 1, 1, 0}, 0.4f, 0.0f},     // no room that way
        {1, {0.5f, -1, -1, 0}, {1, 1, 1, 0}, -0.3f, -0.3f}, // a limit of the other sign divides nothing
        {1, {-0.5f, -1, -1, 0}, {2, 1, 1, 0}, -0.3f, -0.6f},
    };
    for (const auto& c : cases)
    {
        SkeletonAxes axes = AxesOfType(c.type);
        axes.m_LimitMin = c.limitMin;
        axes.m_LimitMax = c.limitMax;
        OneJoint joint(axes);
        joint.Pose()[1].q = float4{std::sin(0.5f * c.angle), 0, 0, std::cos(0.5f * c.angle)};
        EXPECT_NEAR(GetMuscleValues(joint.Get(), joint.Pose(), 1).x, c.muscle, 2e-4f) << c.angle;
    }
}

TEST(SkeletonMuscles, ANodeWithoutAxesKeepsItsRotationAsIs)
{
    OneJoint joint(AxesOfType(1));
    // Without axes there are no limits or signs to apply, so the four numbers must read back as
    // they were set.
    SetMuscleValues(joint.Get(), joint.Pose(), float4{0.2f, -0.4f, 0.1f, 0}, 0);
    ExpectNear(GetMuscleValues(joint.Get(), joint.Pose(), 0), float4{0.2f, -0.4f, 0.1f, 0}, 1e-5f);
    float4 rotation = QuatNormalize(float4{0.1f, 0.2f, 0.3f, 0.9f});
    const float4 before = rotation;
    AlignBoneAxis(joint.Get(), Identity(), rotation, 0);
    // The tolerance is zero because the rotation must be left untouched, not merely turned by a
    // tiny amount.
    ExpectNear(rotation, before, 0.0f);
}

TEST(SkeletonMuscles, AlignBoneAxisPointsTheBoneEvenFromTheOppositeWay)
{
    SkeletonAxes axes = AxesOfType(1);
    axes.m_PostQ = QuatNormalize(float4{0.2f, 0.4f, -0.1f, 0.9f});
    OneJoint joint(axes);
    // The bone's direction is the x axis turned by the post rotation and then by the node's
    // rotation. The product is normalised so that rounding does not change the axis length.
    auto boneAxis = [&](const float4& q) {
        return QuatRotate(QuatNormalize(QuatMul(q, axes.m_PostQ)), float4{1, 0, 0, 0});
    };
    const float4 reference = QuatNormalize(float4{0.5f, -0.3f, 0.2f, 0.7f});
    // Two opposite directions have a zero cross product, which gives no axis to turn about. The
    // second target is there for that case, the first for an ordinary one.
    const float4 targets[] = {
        QuatNormalize(float4{-0.4f, 0.1f, 0.6f, 0.5f}),
        // the same bone turned half a turn: its axis points exactly the other way
        QuatMul(QuatAxisAngle(QuatNormalize(Cross3(boneAxis(reference), float4{0, 0, 1, 0})), kPi),
                reference),
    };
    for (size_t i = 0; i < std::size(targets); ++i)
    {
        float4 rotation = targets[i];
        AlignBoneAxis(joint.Get(), reference, rotation, 1);
        // The corrected rotation must still have unit length, or it would no longer be a pure
        // rotation.
        EXPECT_NEAR(Dot4(rotation, rotation), 1.0f, 1e-5f);
        // Only the bone's direction is compared, so any turn about the bone itself goes unchecked.
        ExpectNear(boneAxis(rotation), boneAxis(reference), 2e-3f, "target " + std::to_string(i));
    }
}
} // namespace
