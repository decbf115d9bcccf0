/*
 * Runs RetargetToSkeleton on a small test humanoid and checks where the body frame, the goals and
 * the bones end up. The Retarget fixture owns the humanoid's constants and the buffers one run
 * fills: a working pose with the body and goals in avatar space, and the local and global node
 * transforms. The tests often compare two fixtures that differ in a single setting or input, so
 * the difference in their results is due to it. Expected positions are worked out by hand or
 * measured again from the finished skeleton.
 */
#include "Runtime/Animator/Halvane/HumanBody.h"
#include "Runtime/Animator/Halvane/HumanRetarget.h"
#include "Runtime/Animator/Halvane/QuaternionMath.h"
#include "Runtime/Animator/Halvane/SkeletonIndexArrays.h"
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

// The test humanoid and the poses one retargeting fills.
struct Retarget
{
    // The constants live here and can be changed through blocks.Get() before Run, which reads them
    // anew on each call. After Run, work holds the retargeted body frame and goals.
    HumanBlocks blocks;
    HumanPose work;
    std::vector<xform> local;
    std::vector<xform> global;

    // The buffers need one transform per skeleton node, so they are sized from the rest pose,
    // which has to exist by then; blocks is therefore set up in the initialiser list.
    explicit Retarget(std::initializer_list<Bone> missing = {}) : blocks(DescribeHumanoid(missing))
    {
        local.resize(blocks.Get().m_HumanRestPose.size());
        global.resize(local.size());
    }
    // With evaluated null the base pose sets everything. Otherwise the base pose places the body
    // and hips and the evaluated one the limbs and goals.
    void Run(const HumanPose& base, const HumanPose* evaluated, const xform& avatarX = xform{})
    {
        RetargetToSkeleton(blocks.Get(), base, evaluated, avatarX, work, local, global);
    }
    // The bone is looked up through m_BoneNode, so the tests ask only for bones they did not pass
    // as missing.
    const xform& Local(Bone bone) const { return local[blocks.Get().m_BoneNode[bone]]; }
    int32_t Node(Bone bone) { return blocks.Get().m_BoneNode[bone]; }
};

// The sine keeps the muscles within 0.3 of zero and gives neighbours different values. The seed
// changes nothing but the muscles: the body frame is the same for any seed, and goals and
// translations stay as ResetHumanPose left them.
HumanPose PoseWithMuscles(float seed)
{
    HumanPose pose;
    ResetHumanPose(pose);
    for (uint32_t m = 0; m < kMuscleCount; ++m)
        pose.m_DoFArray[m] = 0.3f * std::sin(seed + 0.7f * static_cast<float>(m));
    pose.m_RootX.t = float4{0.1f, 0.9f, -0.2f, 0};
    pose.m_RootX.q = QuatNormalize(float4{0, 0.2f, 0, 1});
    return pose;
}

TEST(Retarget, TheBodyAndGoalsLandInAvatarSpaceScaledByTheBody)
{
    Retarget retarget;
    // Body scale 2 and avatar scale 3 together multiply positions by 6. The body becomes (0.6,
    // 5.4, -1.2), the quarter turn takes it to (-1.2, 5.4, -0.6), and adding (5, 0, 1) gives (3.8,
    // 5.4, 0.4).
    retarget.blocks.Get().m_BodyScale = 2.0f;
    HumanPose base = PoseWithMuscles(0.0f);
    // Times 6 this is (-0.6, 0.3, 1.2), turned to (1.2, 0.3, 0.6); the avatar's position and the
    // foot's length come on top.
    base.m_GoalArray[kLeftFootGoal].m_X.t = float4{-0.1f, 0.05f, 0.2f, 0};
    base.m_GoalArray[kRightHandGoal].m_X.t = float4{0.6f, 1.4f, 0.1f, 0};
    base.m_GoalArray[kRightHandGoal].m_X.q = QuatNormalize(float4{0.3f, 0, 0, 1});
    xform avatarX;
    avatarX.t = float4{5, 0, 1, 0};
    avatarX.q = QuatNormalize(float4{0, 1, 0, 1}); // a quarter turn about y: x goes to -z
    avatarX.s = float4{3, 3, 3, 1};
    retarget.Run(base, nullptr, avatarX);

    // (0.1, 0.9, -0.2) doubled, tripled, turned and moved.
    ExpectNear(retarget.work.m_RootX.t, float4{5 - 1.2f, 5.4f, 1 - 0.6f, 0}, 1e-4f, "body");
    // Neither scale touches the rotation, which is just the avatar's turn applied to the pose's
    // own.
    ExpectSameRotation(retarget.work.m_RootX.q, QuatNormalize(QuatMul(avatarX.q, base.m_RootX.q)), 1e-5f,
                       "body");
    ExpectNear(retarget.local[0], retarget.work.m_RootX, 0.0f, "node 0 carries the body frame");
    // (0.6, 1.4, 0.1) times 6 is (3.6, 8.4, 0.6), and the turn sends it to (0.6, 8.4, -3.6).
    // Unlike a foot goal, a hand goal is not moved along its limb.
    ExpectNear(retarget.work.m_GoalArray[kRightHandGoal].m_X.t, float4{5 + 0.6f, 8.4f, 1 - 3.6f, 0}, 1e-4f,
               "hand goal");
    // A foot goal goes back by the foot's length (0.1) along its own x,
    // which the avatar frame turned onto -z and scaled by 3.
    ExpectNear(retarget.work.m_GoalArray[kLeftFootGoal].m_X.t, float4{5 + 1.2f, 0.3f, 1 + 0.6f + 0.3f, 0},
               1e-4f, "left foot goal");
}

TEST(Retarget, WithoutAnEvaluatedPoseTheBasePoseSetsTheBonesAndTheHipsFollowTheMeasuredBody)
{
    Retarget retarget;
    const HumanPose base = PoseWithMuscles(1.0f);
    retarget.Run(base, nullptr);

    // Every bone but the hips carries the base pose's muscles.
    std::vector<xform> expected(retarget.local.size());
    // Folding changes the pose it is given, so it works on a copy; base is needed unchanged for
    // the body check at the end.
    HumanPose folded = base;
    halvane::animation::CopyPoseFromBlob(retarget.blocks.Get().m_HumanRestPose, expected);
    FoldMissingBoneMuscles(retarget.blocks.Get(), folded);
    // The order matters: the rest pose supplies the transforms, folding settles the muscles, and
    // the rotations are then written over the rest ones. The hips are left out of the comparison
    // since they are solved from the body frame.
    SetMuscleRotations(retarget.blocks.Get(), folded, expected);
    for (Bone bone : {kLeftUpperLeg, kRightLowerLeg, kSpine, kHead, kLeftLowerArm})
        ExpectSameRotation(retarget.Local(bone).q, expected[retarget.Node(bone)].q, 1e-6f, GetBoneName(bone));

    // Placed under node 0, the hips put the skeleton's body frame on the
    // pose's body frame.
    halvane::animation::SkeletonPoseComputeGlobal(retarget.blocks.Skeleton(), retarget.local,
                                                  retarget.global);
    xform body;
    // This goes the other way round from retargeting: it derives a body frame from the finished
    // global transforms. With the avatar at identity it has to come back to the pose's own (0.1,
    // 0.9, -0.2).
    ComputeBodyFrame(body, retarget.blocks.Get(), retarget.global);
    ExpectNear(body.t, base.m_RootX.t, 1e-4f, "measured body position");
    // The body's rotation is measured again through the fast arc functions.
    ExpectSameRotation(body.q, base.m_RootX.q, 1e-3f, "measured body rotation");
}

TEST(Retarget, AnEvaluatedPoseSetsTheLimbsWhileTheBasePosePlacesTheHips)
{
    const HumanPose base = PoseWithMuscles(0.0f);
    HumanPose evaluated = PoseWithMuscles(2.0f);
    // Different seeds give the two poses different muscles but the same resting goals, so one goal
    // is moved to tell which pose the goals were taken from.
    evaluated.m_GoalArray[kLeftHandGoal].m_X.t = float4{-0.4f, 1.1f, 0.3f, 0};

    Retarget both;
    both.Run(base, &evaluated);
    Retarget baseOnly;
    baseOnly.Run(base, nullptr);
    Retarget evaluatedOnly;
    evaluatedOnly.Run(evaluated, nullptr);

    // The hips must match exactly although the limbs now hold other muscles: they are solved with
    // the base pose's muscles, before the evaluated ones take over.
    ExpectNear(both.Local(kHips), baseOnly.Local(kHips), 0.0f, "hips");
    for (Bone bone : {kLeftUpperLeg, kRightLowerLeg, kLeftFoot, kChest, kRightUpperArm})
        ExpectSameRotation(both.Local(bone).q, evaluatedOnly.Local(bone).q, 0.0f, GetBoneName(bone));
    ExpectNear(both.work.m_GoalArray[kLeftHandGoal].m_X.t, float4{-0.4f, 1.1f, 0.3f, 0}, 1e-6f,
               "goals come from the evaluated pose");
    ExpectNear(both.work.m_RootX, baseOnly.work.m_RootX, 0.0f, "the body frame from the base pose");
}

TEST(Retarget, TranslationsMoveTheirBonesInTheFrameOfTheBoneAboveOnlyWhenUsed)
{
    HumanPose pose = PoseWithMuscles(0.5f);
    for (uint32_t k = 0; k < kTDoFCount; ++k)
        pose.m_TDoFArray[k] = float4{0.01f * static_cast<float>(k + 1), 0.02f, -0.03f, 0};

    Retarget unused;
    unused.blocks.Get().m_BodyScale = 2.0f;
    unused.Run(pose, nullptr);
    const struct
    {
        const char* name;
        std::initializer_list<Bone> missing;
        std::vector<Bone> moved;
        std::vector<Bone> kept;
    } cases[] = {
        {"every bone",
         {},
         {kSpine, kChest, kNeck, kLeftUpperLeg, kRightUpperLeg, kLeftShoulder, kRightShoulder},
         {kHead, kLeftUpperArm}},
        // Without a chest neither it nor what hangs from it moves: the spine
        // and the legs still do.
        {"no chest",
         {kChest},
         {kSpine, kLeftUpperLeg, kRightUpperLeg},
         {kNeck, kLeftShoulder, kRightShoulder}},
    };
    for (const auto& c : cases)
    {
        Retarget used(c.missing);
        used.blocks.Get().m_BodyScale = 2.0f;
        used.blocks.Get().m_TranslationDoFUsed = true;
        used.Run(pose, nullptr);
        // Same missing bones, same body scale; only the translation flag differs, so subtracting
        // its positions leaves the translation alone.
        Retarget still(c.missing);
        still.blocks.Get().m_BodyScale = 2.0f;
        still.Run(pose, nullptr);
        for (Bone bone : c.moved)
        {
            const float4 moved = Sub(used.Local(bone).t, still.Local(bone).t);
            // The shortest move is the spine's: (0.01, 0.02, -0.03) is about 0.037 long, and body
            // scale 2 makes it 0.075. Without that scale it would fall under the 0.05 limit.
            EXPECT_GT(std::sqrt(Dot3(moved, moved)), 0.05f) << c.name << " " << GetBoneName(bone);
        }
        // These are local positions, so a bone carried along by a moved parent still has to read
        // exactly the same.
        for (Bone bone : c.kept)
            ExpectNear(used.Local(bone).t, still.Local(bone).t, 0.0f,
                       std::string(c.name) + " " + GetBoneName(bone));
    }
    // Unused translations leave the pose as it is without them.
    HumanPose without = pose;
    for (uint32_t k = 0; k < kTDoFCount; ++k)
        without.m_TDoFArray[k] = float4{};
    Retarget plain;
    plain.blocks.Get().m_BodyScale = 2.0f;
    plain.Run(without, nullptr);
    for (size_t i = 0; i < plain.local.size(); ++i)
        ExpectNear(unused.local[i], plain.local[i], 0.0f, "node " + std::to_string(i));
}

TEST(Retarget, TheSpineTranslationIsScaledByTheBodyInTheHipsFrame)
{
    HumanPose pose = PoseWithMuscles(0.0f);
    // With all muscles at zero and only slot 0 set, the spine's translation is the one thing that
    // differs between the two runs.
    for (uint32_t m = 0; m < kMuscleCount; ++m)
        pose.m_DoFArray[m] = 0.0f;
    pose.m_TDoFArray[0] = float4{0.05f, 0, 0, 0};
    Retarget used;
    used.blocks.Get().m_BodyScale = 2.0f;
    used.blocks.Get().m_TranslationDoFUsed = true;
    used.Run(pose, nullptr);
    Retarget still;
    still.blocks.Get().m_BodyScale = 2.0f;
    still.Run(pose, nullptr);
    // The hips' axes point their x at the left leg (-x); the spine hangs
    // straight off the hips, so its local move is the frame's x, doubled.
    const float4 frameX = QuatRotate(
        QuatNormalize(QuatMul(used.Local(kHips).q, used.blocks.Skeleton().AxesOf(used.Node(kHips))->m_PostQ)),
        float4{0.1f, 0, 0, 0});
    // Undoing the hips' rotation brings the move into the space of the spine's local position.
    // Body scale 2 turns the 0.05 into the 0.1 used above.
    const float4 local = QuatRotate(QuatConj(used.Local(kHips).q), frameX);
    ExpectNear(Sub(used.Local(kSpine).t, still.Local(kSpine).t), local, 1e-5f, "spine");
}
} // namespace
