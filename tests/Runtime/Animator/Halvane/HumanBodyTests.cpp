/*
 * Checks how a human description maps bones to skeleton nodes, on a humanoid with easy numbers:
 * mass centre, body rotation, folding of missing bones' muscles, muscle rotations and goal hints.
 * A test changes a few settings, turns them into a description, builds the human blocks from that
 * and runs one function on a pose made by a helper. Poses are given distinct or marked values, so
 * a wrong index or a stray write changes a compared number. The last test runs the same functions
 * on a human written as one blob and requires results identical to those from the blocks.
 */
#include "Runtime/Animator/Halvane/HumanBody.h"
#include "Runtime/Animator/Halvane/QuaternionMath.h"
#include "Runtime/Animator/Halvane/SkeletonMuscles.h"
#include "tests/Runtime/Animator/Halvane/HumanPoseSamples.h"
#include "tests/support/AnimatorConstants.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>

namespace
{
using namespace halvane::human;
using namespace halvane::math;
using halvane::animation::SkeletonAxes;
using halvane::animation::SkeletonNode;
using namespace animator_constants;
using human_pose_samples::ExpectNear;
using human_pose_samples::ExpectSameRotation;

// Node 0 is a scene root; human bone b sits on node b + 1, so a bone read
// through its own index instead of its node shows. The fingers follow.
constexpr int32_t kFirstLeftFinger = 1 + static_cast<int32_t>(kBoneCount);
constexpr int32_t kFirstRightFinger = kFirstLeftFinger + static_cast<int32_t>(kHandBoneCount);
// The nodes in order are the scene root, the bones, the left fingers and the right fingers.
constexpr int32_t kNodeCount = kFirstRightFinger + static_cast<int32_t>(kHandBoneCount);

// A T-pose facing +z with its right side towards +x.
const float4 kRestPositions[kBoneCount] = {
    {0, 1, 0, 0},         {-0.1f, 0.95f, 0, 0},     {0.1f, 0.95f, 0, 0},     {-0.1f, 0.5f, 0, 0},
    {0.1f, 0.5f, 0, 0},   {-0.1f, 0.1f, 0, 0},      {0.1f, 0.1f, 0, 0},      {0, 1.1f, 0, 0},
    {0, 1.3f, 0, 0},      {0, 1.5f, 0, 0},          {0, 1.6f, 0, 0},         {-0.05f, 1.45f, 0, 0},
    {0.05f, 1.45f, 0, 0}, {-0.2f, 1.45f, 0, 0},     {0.2f, 1.45f, 0, 0},     {-0.5f, 1.45f, 0, 0},
    {0.5f, 1.45f, 0, 0},  {-0.8f, 1.45f, 0, 0},     {0.8f, 1.45f, 0, 0},     {-0.1f, 0, 0.1f, 0},
    {0.1f, 0, 0.1f, 0},   {-0.03f, 1.65f, 0.1f, 0}, {0.03f, 1.65f, 0.1f, 0}, {0, 1.58f, 0.05f, 0},
};

// The defaults describe a complete humanoid, so a test sets just what it is about. The order of
// the fields matters, because cases fill in missing and masses by position.
struct Humanoid
{
    std::vector<Bone> missing = {};
    std::vector<float> masses = {};
    bool leftHand = true;
    bool rightHand = true;
    xform restRoot = {};
    float bodyScale = 1.0f;
    float4 footPostRotation{0, 0, 0, 1};
};

HumanDescription Describe(const Humanoid& humanoid)
{
    HumanDescription description;
    description.skeleton.nodes.push_back(SkeletonNode{-1, -1});
    for (int32_t node = 1; node < kNodeCount; ++node)
    {
        // Every bone and finger hangs directly from the scene root. The root has no axes, so node
        // n uses axes entry n - 1.
        description.skeleton.nodes.push_back(SkeletonNode{0, node - 1});
        SkeletonAxes axes;
        if (node == 1 + kLeftFoot || node == 1 + kRightFoot)
            axes.m_PostQ = humanoid.footPostRotation;
        description.skeleton.axes.push_back(axes);
    }
    for (int32_t bone = 0; bone < static_cast<int32_t>(kBoneCount); ++bone)
        description.boneNodes.push_back(bone + 1);
    // Runs after the list is filled, because it overwrites entries by bone index. The bone loses
    // its link, but its node stays in the skeleton, so a test can see whether the node is still
    // used.
    for (Bone bone : humanoid.missing)
        description.boneNodes[bone] = -1;
    description.boneMasses = humanoid.masses;
    for (int32_t i = 0; i < static_cast<int32_t>(kHandBoneCount); ++i)
    {
        // An absent hand is an empty finger list; its finger nodes exist all the same.
        if (humanoid.leftHand)
            description.leftFingerNodes.push_back(kFirstLeftFinger + i);
        if (humanoid.rightHand)
            description.rightFingerNodes.push_back(kFirstRightFinger + i);
    }
    description.restRoot = humanoid.restRoot;
    description.bodyScale = humanoid.bodyScale;
    return description;
}

// Turns the whole rest pose rigidly about the world origin: positions and bone rotations take the
// same turn. The scene root and the fingers keep their default transforms.
std::vector<xform> GlobalPose(const float4& rotation = Identity())
{
    std::vector<xform> global(kNodeCount);
    for (uint32_t bone = 0; bone < kBoneCount; ++bone)
    {
        global[bone + 1].t = QuatRotate(rotation, kRestPositions[bone]);
        global[bone + 1].q = rotation;
    }
    return global;
}

// Bones that are not named weigh 0, so a single entry makes the body's mass centre that bone's own
// centre, whatever its mass.
std::vector<float> MassOnly(std::initializer_list<std::pair<Bone, float>> masses)
{
    std::vector<float> all(kBoneCount, 0.0f);
    for (const auto& [bone, mass] : masses)
        all[bone] = mass;
    return all;
}

// A bone's centre is drawn from the joints around it. The hips average their own height with both
// legs and the spine: (1 + 0.95 + 0.95 + 1.1) / 4 = 1. The chest does so with neck and shoulders:
// (1.3 + 1.5 + 1.45 + 1.45) / 4 = 1.425. Without a chest the spine's 1.415 is a tenth of its own
// height 1.1 and nine tenths of the arms' 1.45.
TEST(HumanBody, MassCentreWeighsTheCentresOfPresentBonesOnly)
{
    const struct
    {
        const char* name;
        Humanoid humanoid;
        // Bones are then averaged by mass: feet at x = -0.1 and 0.1 with masses 1 and 3 give (-0.1
        // + 0.3) / 4 = 0.05.
        float4 centre;
    } cases[] = {
        {"hips between the legs and the spine", {{}, MassOnly({{kHips, 2}})}, {0, 1.0f, 0, 0}},
        {"leg halfway to the knee", {{}, MassOnly({{kLeftUpperLeg, 1}})}, {-0.1f, 0.725f, 0, 0}},
        {"forearm halfway to the hand", {{}, MassOnly({{kRightLowerArm, 1}})}, {0.65f, 1.45f, 0, 0}},
        {"shoulder halfway to the arm", {{}, MassOnly({{kLeftShoulder, 1}})}, {-0.125f, 1.45f, 0, 0}},
        {"foot at its own node", {{}, MassOnly({{kLeftFoot, 1}})}, {-0.1f, 0.1f, 0, 0}},
        {"chest among neck and shoulders", {{}, MassOnly({{kChest, 1}})}, {0, 1.425f, 0, 0}},
        {"chest without a shoulder reaches the arms",
         {{kLeftShoulder}, MassOnly({{kChest, 1}})},
         {0, 1.4f, 0, 0}},
        {"spine without a chest leans on the arms", {{kChest}, MassOnly({{kSpine, 1}})}, {0, 1.415f, 0, 0}},
        {"spine with a chest", {{}, MassOnly({{kSpine, 1}})}, {0, 1.2f, 0, 0}},
        {"masses weigh", {{}, MassOnly({{kLeftFoot, 1}, {kRightFoot, 3}})}, {0.05f, 0.1f, 0, 0}},
        {"a missing bone's mass counts for nothing",
         {{kJaw}, MassOnly({{kLeftFoot, 1}, {kJaw, 5}})},
         {-0.1f, 0.1f, 0, 0}},
    };
    // Missing bones still have a position in this pose, so a centre that wrongly counts one, such
    // as the jaw with mass 5, moves visibly.
    const std::vector<xform> global = GlobalPose();
    for (const auto& c : cases)
    {
        HumanBlocks human(Describe(c.humanoid));
        xform frame;
        // Starts at 2 so that the check for unit scale fails unless the call writes the scale
        // itself.
        frame.s = float4{2, 2, 2, 2};
        ComputeBodyFrame(frame, human.Get(), global);
        ExpectNear(frame.t, c.centre, 1e-5f, c.name);
        ExpectNear(frame.s, float4{1, 1, 1, 1}, 0.0f, c.name);
    }
}

TEST(HumanBody, BodyRotationFollowsTheTorsoLessTheRestRotation)
{
    const float4 turned = QuatNormalize(float4{0.1f, 0.7f, -0.05f, 0.7f});
    const float4 rest = QuatNormalize(float4{0, 0.2f, 0, 0.98f});
    const struct
    {
        const char* name;
        float4 poseRotation;
        float4 restRotation;
        // The rest rotation is taken out on the right, as pose times the inverse of rest, so a
        // body posed exactly at its rest rotation would give no turn. Quaternion products do not
        // commute, so the order matters. Facing backwards is a half turn with a real part of 0,
        // the case where deriving a quaternion by dividing by w breaks down.
        float4 expected;
    } cases[] = {
        {"rest pose faces forward", Identity(), Identity(), Identity()},
        {"turned torso", turned, Identity(), turned},
        {"rest rotation taken out", turned, rest, QuatMul(turned, QuatConj(rest))},
        {"facing backwards", float4{0, 1, 0, 0}, Identity(), float4{0, 1, 0, 0}},
    };
    for (const auto& c : cases)
    {
        Humanoid humanoid;
        humanoid.restRoot.q = c.restRotation;
        HumanBlocks human(Describe(humanoid));
        ExpectSameRotation(ComputeBodyRotation(human.Get(), GlobalPose(c.poseRotation)), c.expected, 1e-4f,
                           c.name);
    }
}

// A missing bone's muscles are added to the neighbour that takes over and then cleared, so the
// motion is not counted twice. Without a chest, muscle 0 becomes m(0) + m(3) and muscle 3 becomes
// 0. Shoulder muscles are scaled on the way: 1 on muscle 34 adds 0.15 to muscle 36. The left case
// also checks muscle 43, which belongs to the right shoulder and must not change.
TEST(HumanBody, MissingBonesFoldTheirMusclesOntoTheirNeighbours)
{
    struct Change
    {
        uint32_t muscle;
        float expected; // in terms of the sample pose's muscles
    };
    const HumanPose start = human_pose_samples::SamplePose(0.2f);
    // Reads the pose as it was before folding; start is never changed, so the sums above stay in
    // terms of the original muscles.
    auto m = [&](uint32_t i) { return start.m_DoFArray[i]; };
    const struct
    {
        const char* name;
        std::vector<Bone> missing;
        std::vector<Change> changes;
    } cases[] = {
        {"chest onto the spine",
         {kChest},
         {{0, m(0) + m(3)}, {1, m(1) + m(4)}, {2, m(2) + m(5)}, {3, 0}, {4, 0}, {5, 0}}},
        {"neck onto the head", {kNeck}, {{9, m(9) + m(6)}, {11, m(11) + m(8)}, {6, 0}, {8, 0}}},
        {"left shoulder onto the arm, scaled",
         {kLeftShoulder},
         {{36, m(36) + 0.15f * m(34)}, {37, m(37) + 0.28125f * m(35)}, {34, 0}, {35, 0}, {43, m(43)}}},
        {"right shoulder onto the arm, scaled",
         {kRightShoulder},
         {{45, m(45) + 0.15f * m(43)}, {46, m(46) + 0.28125f * m(44)}, {43, 0}, {44, 0}}},
        {"nothing missing", {}, {{0, m(0)}, {3, m(3)}, {6, m(6)}, {34, m(34)}}},
        {"a missing toe folds nothing", {kLeftToes}, {{25, m(25)}}},
    };
    for (const auto& c : cases)
    {
        Humanoid humanoid;
        humanoid.missing = c.missing;
        HumanBlocks human(Describe(humanoid));
        // A new copy for each case, since the folding works in place.
        HumanPose pose = start;
        FoldMissingBoneMuscles(human.Get(), pose);
        for (const Change& change : c.changes)
            EXPECT_FLOAT_EQ(pose.m_DoFArray[change.muscle], change.expected)
                << c.name << ", muscle " << change.muscle;
    }
}

// Gives each muscle of a set its own value, so a swapped index shows: body muscle 20 is 0.21. The
// hands differ in sign, with muscle 3 at -0.08 on the left and 0.12 on the right, so mixing them
// up shows as well.
HumanPose SmallMuscles()
{
    HumanPose pose;
    for (uint32_t i = 0; i < kMuscleCount; ++i)
        pose.m_DoFArray[i] = 0.01f * static_cast<float>(i + 1);
    for (uint32_t i = 0; i < kHandMuscleCount; ++i)
    {
        pose.m_LeftHandPose.m_DoFArray[i] = -0.02f * static_cast<float>(i + 1);
        pose.m_RightHandPose.m_DoFArray[i] = 0.03f * static_cast<float>(i + 1);
    }
    return pose;
}

// No part of a transform is left at its default, and the x position is the node's number, so a
// write to the wrong node or to a position or scale can be seen.
std::vector<xform> MarkedLocalPose()
{
    std::vector<xform> local(kNodeCount);
    for (int32_t node = 0; node < kNodeCount; ++node)
    {
        local[node].t = float4{static_cast<float>(node), 1, 2, 0};
        local[node].q = QuatNormalize(float4{0.3f, 0, 0, 1});
        local[node].s = float4{1, 2, 3, 1};
    }
    return local;
}

TEST(HumanBody, MusclesBecomeTheRotationsOfTheirBonesNodes)
{
    HumanBlocks human(Describe(Humanoid{}));
    const HumanPose pose = SmallMuscles();
    const std::vector<xform> before = MarkedLocalPose();
    std::vector<xform> local = before;
    SetMuscleRotations(human.Get(), pose, local);

    const struct
    {
        Bone bone;
        // For the left upper leg these are muscles 20, 19 and 18, that is 0.21, 0.20 and 0.19. A 0
        // stands where the bone has no muscle for that lane, and the marked rotation about x must
        // not linger there.
        float4 muscles; // the bone's (twist, bend, bend) lanes
    } cases[] = {
        {kLeftUpperLeg, {pose.m_DoFArray[20], pose.m_DoFArray[19], pose.m_DoFArray[18], 0}},
        {kRightLowerLeg, {pose.m_DoFArray[30], 0, pose.m_DoFArray[29], 0}},
        {kSpine, {pose.m_DoFArray[2], pose.m_DoFArray[1], pose.m_DoFArray[0], 0}},
        {kRightShoulder, {0, pose.m_DoFArray[44], pose.m_DoFArray[43], 0}},
        {kLeftHand, {0, pose.m_DoFArray[42], pose.m_DoFArray[41], 0}},
        {kRightToes, {0, 0, pose.m_DoFArray[33], 0}},
        {kJaw, {0, pose.m_DoFArray[17], pose.m_DoFArray[16], 0}},
    };
    for (const auto& c : cases)
    {
        const uint32_t node = static_cast<uint32_t>(c.bone) + 1;
        const std::string name = GetBoneName(c.bone);
        // Reads the muscles back out of the written rotation. The tolerance is wider than
        // elsewhere because the conversion is approximate.
        ExpectNear(halvane::animation::GetMuscleValues(human.Skeleton(), local, node), c.muscles, 2e-3f,
                   name);
        ExpectNear(local[node].t, before[node].t, 0.0f, name + " t");
        ExpectNear(local[node].s, before[node].s, 0.0f, name + " s");
    }
    // No muscle drives the hips or the scene root, so both must keep the marked rotation exactly.
    ExpectNear(local[1 + kHips].q, before[1 + kHips].q, 0.0f, "hips");
    ExpectNear(local[0].q, before[0].q, 0.0f, "scene root");

    // Index finger (finger 1): the proximal phalanx spreads and bends by the
    // first stretch, the others bend by their own.
    const auto& left = pose.m_LeftHandPose.m_DoFArray;
    // A finger has three nodes and four muscles, so finger 1 starts at node 3 and muscle 4. The
    // last row is the tip of finger 4 on the right hand: node 4 * 3 + 2 = 14, with muscles from 4
    // * 4 = 16.
    const struct
    {
        uint32_t node;
        float4 muscles;
    } fingers[] = {
        {kFirstLeftFinger + 3, {0, left[4 + kFingerSpread], left[4 + kFingerStretch1], 0}},
        {kFirstLeftFinger + 4, {0, 0, left[4 + kFingerStretch2], 0}},
        {kFirstLeftFinger + 5, {0, 0, left[4 + kFingerStretch3], 0}},
        {kFirstRightFinger + 14, {0, 0, pose.m_RightHandPose.m_DoFArray[16 + kFingerStretch3], 0}},
    };
    for (const auto& f : fingers)
        ExpectNear(halvane::animation::GetMuscleValues(human.Skeleton(), local, f.node), f.muscles, 2e-3f,
                   "finger node " + std::to_string(f.node));
}

// The muscle values for the chest and the left hand are not 0 here, so the nodes stay put because
// the bones are absent and not because there is nothing to apply.
TEST(HumanBody, AbsentBonesAndHandsKeepTheirNodes)
{
    Humanoid humanoid;
    humanoid.missing = {kChest};
    humanoid.leftHand = false;
    HumanBlocks human(Describe(humanoid));
    const std::vector<xform> before = MarkedLocalPose();
    std::vector<xform> local = before;
    SetMuscleRotations(human.Get(), SmallMuscles(), local);
    ExpectNear(local[1 + kChest].q, before[1 + kChest].q, 0.0f, "chest node");
    for (int32_t i = 0; i < static_cast<int32_t>(kHandBoneCount); ++i)
        ExpectNear(local[kFirstLeftFinger + i].q, before[kFirstLeftFinger + i].q, 0.0f, "left finger");
    // Shows that the call did write rotations; without it the checks above would also pass if
    // nothing had run.
    EXPECT_NE(local[kFirstRightFinger].q.w, before[kFirstRightFinger].q.w);
}

TEST(HumanBody, GoalHintsSitAtTheElbowOrBeforeTheKnee)
{
    // A quarter turn, so the half angle is an eighth of a circle, 0.25 * pi.
    const float4 quarterAboutX{std::sin(0.25f * kPi), 0, 0, std::cos(0.25f * kPi)};
    const struct
    {
        const char* name;
        uint32_t goal;
        float bodyScale;
        float4 footPost;
        // An elbow hint is the elbow itself, whatever the body scale. A knee hint lies 0.25 times
        // the body scale from the knee, against the foot's y axis after its post rotation: scale 2
        // gives 0.5 along y, and scale 1 with y turned onto z gives 0.25 along z.
        float4 hint;
    } cases[] = {
        {"left elbow", kLeftHandGoal, 2, Identity(), kRestPositions[kLeftLowerArm]},
        {"right elbow", kRightHandGoal, 2, Identity(), kRestPositions[kRightLowerArm]},
        {"left knee, foot up", kLeftFootGoal, 2, Identity(),
         Sub(kRestPositions[kLeftLowerLeg], float4{0, 0.5f, 0, 0})},
        // The foot's axes turn its y onto z.
        {"right knee, foot's own axes", kRightFootGoal, 1, quarterAboutX,
         Sub(kRestPositions[kRightLowerLeg], float4{0, 0, 0.25f, 0})},
    };
    for (const auto& c : cases)
    {
        Humanoid humanoid;
        humanoid.bodyScale = c.bodyScale;
        humanoid.footPostRotation = c.footPost;
        HumanBlocks human(Describe(humanoid));
        ExpectNear(ComputeGoalHint(human.Get(), GlobalPose(), c.goal), c.hint, 1e-5f, c.name);
    }
}
// Leaves the right hand out so that an absent hand goes through the blob too, and sets masses and
// a rest rotation so that the body frame depends on data that had to be carried over.
TEST(HumanBody, AHumanWrittenAsOneBlobReadsInPlaceElsewhere)
{
    Humanoid humanoid;
    humanoid.masses = MassOnly({{kHips, 2}, {kLeftHand, 1}});
    humanoid.restRoot.q = QuatNormalize(float4{0, 0.2f, 0, 0.98f});
    humanoid.rightHand = false;
    HumanBlocks blocks(Describe(humanoid));
    Blob<HumanConstant> blob(blocks.Get());
    const HumanConstant& human = blob.Get();
    ASSERT_NE(human.m_HumanSkeleton.Get(), nullptr);
    EXPECT_EQ(human.m_HumanSkeleton.Get()->NodeCount(), static_cast<uint32_t>(kNodeCount));
    EXPECT_TRUE(human.m_LeftHandPresent);
    EXPECT_FALSE(human.m_RightHandPresent);
    EXPECT_EQ(human.m_BoneNode[kJaw], 1 + kJaw);

    // Both humans get the same pose and hold the same data, so the results are compared with
    // tolerance 0; the slightest difference would mean a value was lost in the blob.
    const std::vector<xform> global = GlobalPose(QuatNormalize(float4{0, 0.5f, 0.1f, 0.9f}));
    xform fromBlocks, fromBlob;
    ComputeBodyFrame(fromBlocks, blocks.Get(), global);
    ComputeBodyFrame(fromBlob, human, global);
    ExpectNear(fromBlob.t, fromBlocks.t, 0.0f, "mass centre");
    ExpectNear(fromBlob.q, fromBlocks.q, 0.0f, "body rotation");

    // Each human gets its own marked pose because the muscle rotations are written in place.
    std::vector<xform> viaBlocks = MarkedLocalPose(), viaBlob = MarkedLocalPose();
    SetMuscleRotations(blocks.Get(), SmallMuscles(), viaBlocks);
    SetMuscleRotations(human, SmallMuscles(), viaBlob);
    // Goes over all nodes, including the absent right hand's fingers, which must be left alone in
    // both poses.
    for (int32_t node = 0; node < kNodeCount; ++node)
        ExpectNear(viaBlob[node].q, viaBlocks[node].q, 0.0f, "node " + std::to_string(node));
}
} // namespace
