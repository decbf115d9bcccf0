/*
 * Runs the per-frame avatar steps one at a time on hand-set records and checks the numbers they
 * leave behind. Each test builds an Avatar, which wires constant, input, memory, workspace and
 * output together, overwrites the few fields it needs, calls a step and reads the result back from
 * those same records. Avatar memory and motion output carry the state between frames: previous
 * feet, pivot, pivot weight and avatar transform. The steps work in place, so a second call in one
 * test starts from what the first one wrote unless the test resets it. One test needs no avatar
 * and checks how matrices split into translation, rotation and scale.
 */
#include "Runtime/Animator/Halvane/AvatarMotionSteps.h"
#include "Runtime/Animator/Halvane/AvatarPoseSteps.h"
#include "Runtime/Animator/Halvane/MatrixDecomposition.h"
#include "Runtime/Animator/Halvane/MotionOutput.h"
#include "Runtime/Animator/Halvane/QuaternionMath.h"
#include "Runtime/Animator/Halvane/SkeletonIndexArrays.h"
#include "Runtime/Animator/Halvane/SkeletonMatrices.h"
#include "tests/Runtime/Animator/Halvane/HumanPoseSamples.h"
#include "tests/support/AnimatorConstants.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{
using namespace halvane::animation;
using namespace halvane::human;
using namespace halvane::math;
using namespace animator_constants;
using human_pose_samples::ExpectNear;
using human_pose_samples::ExpectSameRotation;

// A pose record over transforms of its own.
struct PoseBlock
{
    std::vector<xform> xforms;
    SkeletonPose pose;

    // The vector gets its final size before the pose is pointed at it. Growing it later could move
    // the storage and leave the pose referring to the old place.
    explicit PoseBlock(size_t count) : xforms(count) { PointAt(pose.m_X, xforms); }
    // A member-wise copy would own new transforms while its pose did not refer to them. With this
    // declared there is no implicit move either, so blocks are built in place as members.
    PoseBlock(const PoseBlock&) = delete;
};

// The five avatar records of the test humanoid, whose avatar skeleton is its
// human skeleton (every node mapped to itself), or of a generic avatar.
struct Avatar
{
    // Declared first because the initialisers of the pose blocks and of matrixBlock call
    // NodeCount(), which reads it. Members are built in declaration order, so moving it below them
    // would read an object not yet built.
    HumanBlocks human{DescribeHumanoid()};
    std::unique_ptr<AvatarConstant> constant = std::make_unique<AvatarConstant>();
    AvatarInput input;
    AvatarMemory memory;
    std::unique_ptr<AvatarWorkspace> workspace = std::make_unique<AvatarWorkspace>();
    MotionOutput motion;
    HumanPose pose;
    HumanPose base;
    AvatarOutput output;
    // Blocks a, b and c back the workspace's poses A, B and C, and out receives the skeleton
    // output. The rest pose has a block of its own, since the constant refers to it while steps
    // write into the others.
    PoseBlock a{NodeCount()}, b{NodeCount()}, c{NodeCount()}, rest{NodeCount()}, out{NodeCount()};
    std::vector<NodeMatrix> matrixBlock = std::vector<NodeMatrix>(NodeCount());
    SkeletonMatrices matrices;
    std::vector<int32_t> humanToAvatar;

    // Wires the records by address into this object's own members, so they hold only while it
    // stays where it was built. With humanoid false only the link to the human constant is left
    // out: skeleton, rest pose, index map and buffers are still there, so a test of a generic
    // avatar differs in that one respect.
    explicit Avatar(bool humanoid = true)
    {
        if (humanoid)
            constant->m_Human.Set(&human.Get());
        constant->m_AvatarSkeleton.Set(&human.Skeleton());
        CopyPoseFromBlob(human.Get().m_HumanRestPose, rest.xforms);
        constant->m_AvatarSkeletonPose.Set(&rest.pose);
        // The map is filled completely before it is pointed at, because push_back may move the
        // storage. Node i maps to node i, so expected values need no translation between the two
        // skeletons.
        for (size_t i = 0; i < NodeCount(); ++i)
            humanToAvatar.push_back(static_cast<int32_t>(i));
        PointAt(constant->m_HumanToAvatarIndex, humanToAvatar);
        PointAt(matrices.m_X, matrixBlock);
        workspace->m_HumanPoseA = &a.pose;
        workspace->m_HumanPoseB = &b.pose;
        workspace->m_HumanPoseC = &c.pose;
        ResetHumanPose(pose);
        ResetHumanPose(base);
        output.m_MotionOutput = &motion;
        output.m_HumanPose = &pose;
        output.m_BaseHumanPose = &base;
        output.m_OutputSkeletonPose = &out.pose;
    }
    size_t NodeCount() { return human.Get().m_HumanRestPose.size(); }
    // Refers to the pose that output also points at, so a test sets a goal through it before a
    // step and reads the step's result through it afterwards.
    HumanGoal& Goal(uint32_t goal) { return pose.m_GoalArray[goal]; }
};

// A translation or direction with w at 0, so whole-vector comparisons are not upset by the fourth
// component.
float4 Point(float x, float y, float z)
{
    return float4{x, y, z, 0};
}

// Rotation and scale keep the defaults of xform, so assigning the result to a record also resets
// those two. Set a rotation after the assignment, not before.
xform At(float4 t)
{
    xform x;
    x.t = t;
    return x;
}

// Gives each step something it could act on: foot IK switched on, a goal weight, a look-at weight
// and a velocity. The records are then compared byte for byte with copies taken beforehand, so a
// change to a field the test does not name shows up too.
TEST(AvatarSteps, AGenericAvatarIsLeftAsItIs)
{
    Avatar avatar(false);
    // Past the first frame, so that the first frame's exemptions cannot be the reason why nothing
    // changes.
    avatar.memory.m_FirstEval = false;
    avatar.input.m_IKOnFeet = true;
    avatar.Goal(kLeftFootGoal).m_WeightT = 0.5f;
    avatar.pose.m_LookAtWeight = float4{1, 1, 1, 1};
    avatar.motion.m_DeltaTime = 0.1f;
    avatar.motion.m_Velocity = Point(1, 0, 0);
    const AvatarMemory memory = avatar.memory;
    const HumanPose pose = avatar.pose;
    const MotionOutput motion = avatar.motion;
    const std::vector<xform> out = avatar.out.xforms;

    ComputeFeetPivot(*avatar.constant, avatar.input, avatar.memory, *avatar.workspace, avatar.output);
    RetargetHumanPose(*avatar.constant, avatar.input, avatar.output, avatar.memory, *avatar.workspace, true);
    SetFootIKGoal(FootSide::kLeft, *avatar.constant, avatar.input, avatar.memory, *avatar.workspace,
                  avatar.output);
    EvaluateAvatarIK(*avatar.constant, avatar.output, avatar.memory, *avatar.workspace, true);
    WriteSkeletonOutput(*avatar.constant, avatar.output, avatar.memory, *avatar.workspace);

    EXPECT_EQ(std::memcmp(&avatar.memory, &memory, sizeof memory), 0);
    EXPECT_EQ(std::memcmp(&avatar.pose, &pose, sizeof pose), 0);
    EXPECT_EQ(std::memcmp(&avatar.motion, &motion, sizeof motion), 0);
    EXPECT_EQ(std::memcmp(avatar.out.xforms.data(), out.data(), out.size() * sizeof(xform)), 0);
    ExpectNear(avatar.workspace->m_AvatarX, xform{}, 0.0f, "workspace");
}

TEST(AvatarSteps, RootMotionAdvancesTheAvatarScaledByTheBodyOnlyForAHumanoid)
{
    for (bool humanoid : {true, false})
    {
        Avatar avatar(humanoid);
        // Set in both rounds, though the generic avatar has no link to this constant and must not
        // pick the scale up.
        avatar.human.Get().m_BodyScale = 2.0f;
        avatar.memory.m_AvatarX.t = Point(1, 0, 0);
        avatar.memory.m_AvatarX.q = QuatNormalize(float4{0, 1, 0, 1}); // x goes to -z
        avatar.motion.m_DeltaTime = 0.5f;
        avatar.motion.m_Velocity = Point(0.4f, 0, 0);
        ApplyRootMotion(*avatar.constant, avatar.output, avatar.memory);
        // Velocity 0.4 over 0.5 seconds is a step of 0.2, which the body scale of 2 makes 0.4 for
        // a humanoid. The avatar faces a quarter turn about y, so the step along its x lands on
        // world -z: from (1, 0, 0) to (1, 0, -0.4).
        const float step = humanoid ? 0.4f : 0.2f;
        ExpectNear(avatar.memory.m_AvatarX.t, Point(1, 0, -step), 1e-5f, humanoid ? "humanoid" : "generic");
    }
}

TEST(AvatarSteps, ThePivotLeansOnTheFootThatMovesLess)
{
    // Weight 0 puts the pivot on the left foot and 1 on the right, with the feet at x -0.1 and
    // 0.1. If only the left moves, the weight is 1 and the pivot 0.1. A pivot factor of 0.5 goes
    // half the way from the neutral 0.5, giving 0.75 and a pivot at -0.1 + 0.75 * 0.2 = 0.05. With
    // a zero delta time the feet count as equally still, which gives the neutral weight.
    const struct
    {
        const char* name;
        float4 previousLeft;
        float4 previousRight;
        float deltaTime;
        float pivotFactor;
        float weight;
        float4 pivot;
    } cases[] = {
        {"both feet still", Point(-0.1f, 0, 0), Point(0.1f, 0, 0), 0.1f, 1, 0.5f, Point(0, 0, 0)},
        {"only the left moves", Point(-0.2f, 0, 0), Point(0.1f, 0, 0), 0.1f, 1, 1, Point(0.1f, 0, 0)},
        {"only the left moves, half extracted", Point(-0.2f, 0, 0), Point(0.1f, 0, 0), 0.1f, 0.5f, 0.75f,
         Point(0.05f, 0, 0)},
        {"only the right moves", Point(-0.1f, 0, 0), Point(0.3f, 0, 0.1f), 0.1f, 1, 0, Point(-0.1f, 0, 0)},
        {"no time: no speeds", Point(-0.2f, 0, 0), Point(0.1f, 0, 0), 0.0f, 1, 0.5f, Point(0, 0, 0)},
    };
    for (const auto& c : cases)
    {
        Avatar avatar;
        avatar.Goal(kLeftFootGoal).m_X.t = Point(-0.1f, 0, 0);
        avatar.Goal(kRightFootGoal).m_X.t = Point(0.1f, 0, 0);
        avatar.motion.m_PrevLeftFootX = At(c.previousLeft);
        avatar.motion.m_PrevRightFootX = At(c.previousRight);
        avatar.motion.m_DeltaTime = c.deltaTime;
        avatar.motion.m_PivotFactor = c.pivotFactor;
        ComputeFeetPivot(*avatar.constant, avatar.input, avatar.memory, *avatar.workspace, avatar.output);
        EXPECT_NEAR(avatar.memory.m_PivotWeight, c.weight, 1e-5f) << c.name;
        ExpectNear(avatar.memory.m_Pivot, c.pivot, 1e-5f, c.name);
        // On the first frame there is no earlier pivot to hold on to, so moving the pivot must not
        // turn into root velocity.
        ExpectNear(avatar.motion.m_Velocity, Point(0, 0, 0), 0.0f, std::string(c.name) + ": first frame");
    }
}

TEST(AvatarSteps, AfterTheFirstFrameThePlantedPivotCorrectsTheRootMotion)
{
    Avatar avatar;
    avatar.memory.m_FirstEval = false;
    avatar.memory.m_Pivot = Point(0.1f, 0.5f, 0);
    // The remembered weight decides which point is compared with the old pivot. Both feet are
    // still here, and a neutral weight of 0.5 would compare the midpoint at x -0.075 and give 1.75
    // along x instead of 0.5.
    avatar.memory.m_PivotWeight = 1.0f;
    avatar.motion.m_PrevLeftFootX = At(Point(-0.2f, 0, 0));
    avatar.motion.m_PrevRightFootX = At(Point(0.05f, 0, 0.3f));
    avatar.Goal(kLeftFootGoal).m_X.t = Point(-0.2f, 0, 0);
    avatar.Goal(kRightFootGoal).m_X.t = Point(0.05f, 0, 0.3f);
    avatar.motion.m_DeltaTime = 0.1f;
    avatar.motion.m_PivotFactor = 1.0f;
    avatar.human.Get().m_BodyScale = 2.0f;
    ComputeFeetPivot(*avatar.constant, avatar.input, avatar.memory, *avatar.workspace, avatar.output);
    // The old pivot lay on the right foot, which is now 0.05 left of it and
    // 0.3 ahead; height differences are no correction.
    ExpectNear(avatar.motion.m_Velocity, Point(0.5f, 0, -3), 1e-4f, "velocity");
    // The correction of (0.5, 0, -3) over 0.1 seconds is (0.05, 0, -0.3), doubled by the body
    // scale. The prediction goes to the workspace.
    ExpectNear(avatar.workspace->m_AvatarX.t, Point(0.1f, 0, -0.6f), 1e-5f, "predicted avatar, body scaled");

    avatar.input.m_PivotCorrectionWeight = 0.5f;
    // The first call replaced the pivot, its weight and the velocity, so all three are put back
    // before the second one. Otherwise the halved correction would be measured from the wrong
    // start.
    avatar.memory.m_Pivot = Point(0.1f, 0.5f, 0);
    avatar.memory.m_PivotWeight = 1.0f;
    avatar.motion.m_Velocity = Point(0, 0, 0);
    ComputeFeetPivot(*avatar.constant, avatar.input, avatar.memory, *avatar.workspace, avatar.output);
    ExpectNear(avatar.motion.m_Velocity, Point(0.25f, 0, -1.5f), 1e-4f, "half the correction");
}

TEST(AvatarSteps, StabilisedFeetMoveAtMostAsFastAsTheClipMovesThem)
{
    // The foot was kept at x 1 and the clip wants 1.5. At speed 0.5 it may go 0.5 * 0.1 = 0.05, to
    // 1.05. Speed 2 is doubled first, so it goes 2 * 2 * 0.1 = 0.4, to 1.4. Speed 8 would allow
    // 1.6, more than the 0.5 left, so the foot stops at the goal without passing it. A speed of
    // 0.05 counts as standing still.
    const struct
    {
        const char* name;
        float clipSpeed;
        float deltaTime;
        bool firstFrame;
        float x;
    } cases[] = {
        {"slow clip: a tenth of the way", 0.5f, 0.1f, false, 1.05f},
        {"fast clip: doubled", 2.0f, 0.1f, false, 1.4f},
        {"clip faster than the goal: all the way", 8.0f, 0.1f, false, 1.5f},
        {"below the floor: stays", 0.05f, 0.1f, false, 1.0f},
        {"no time: stays", 2.0f, 0.0f, false, 1.0f},
        {"first frame: not stabilised", 0.05f, 0.1f, true, 1.5f},
    };
    for (const auto& c : cases)
    {
        Avatar avatar;
        avatar.input.m_StabilizeFeet = true;
        avatar.input.m_DeltaTime = c.deltaTime;
        avatar.memory.m_FirstEval = c.firstFrame;
        avatar.memory.m_LeftFootX = At(Point(1, 0, 0));
        avatar.motion.m_LeftFootSpeedT = c.clipSpeed;
        avatar.Goal(kLeftFootGoal).m_X = At(Point(1.5f, 0, 0));
        SetFootIKGoal(FootSide::kLeft, *avatar.constant, avatar.input, avatar.memory, *avatar.workspace,
                      avatar.output);
        ExpectNear(avatar.Goal(kLeftFootGoal).m_X.t, Point(c.x, 0, 0), 1e-5f, c.name);
        EXPECT_EQ(avatar.Goal(kLeftFootGoal).m_WeightT, 1.0f) << c.name;
        EXPECT_EQ(avatar.Goal(kLeftFootGoal).m_WeightR, 1.0f) << c.name;
        // Memory has to take the limited position, not the clip's goal, as the next frame measures
        // its step from there. The first-frame row leaves the kept foot unchecked.
        if (!c.firstFrame)
            ExpectNear(avatar.memory.m_LeftFootX.t, Point(c.x, 0, 0), 1e-5f, std::string(c.name) + ": kept");
        EXPECT_EQ(avatar.Goal(kRightFootGoal).m_WeightT, 0.0f) << c.name << ": the other foot";
    }
}

TEST(AvatarSteps, StabilisedFeetTurnAtMostAsFastAsTheClipTurnsThem)
{
    // Speeds are in radians a second: 1.0 over 0.1 seconds allows 0.1 radians of the 60 degrees.
    // The quaternion holds half that angle, so y is sin(0.05) = 0.049979 and w is cos(0.05) =
    // 0.99875.
    const struct
    {
        const char* name;
        float clipSpeed;
        float deltaTime;
        float4 rotation;
    } cases[] = {
        {"a tenth of 60 degrees a second", 1.0f, 0.1f, {0, 0.049979f, 0, 0.99875f}},
        {"below ten degrees a second: none", 0.1f, 0.1f, {0, 0, 0, 1}},
        {"no time: none", 1.0f, 0.0f, {0, 0, 0, 1}},
    };
    for (const auto& c : cases)
    {
        Avatar avatar;
        avatar.input.m_StabilizeFeet = true;
        avatar.input.m_DeltaTime = c.deltaTime;
        avatar.memory.m_FirstEval = false;
        avatar.motion.m_RightFootSpeedQ = c.clipSpeed;
        avatar.Goal(kRightFootGoal).m_X.q =
            QuatNormalize(float4{0, 0.5f, 0, 0.8660254f}); // 60 degrees about y
        SetFootIKGoal(FootSide::kRight, *avatar.constant, avatar.input, avatar.memory, *avatar.workspace,
                      avatar.output);
        ExpectSameRotation(avatar.Goal(kRightFootGoal).m_X.q, c.rotation, 2e-4f, c.name);
        ExpectNear(avatar.Goal(kRightFootGoal).m_X.t, Point(0, 0, 0), 1e-6f, c.name);
    }
}

TEST(AvatarSteps, FeetSpacingPushesTheFeetApartAcrossTheGoalsHorizontally)
{
    // The push goes along the goal's own z axis, negative for the left foot and positive for the
    // right, by spacing times body scale times avatar scale: 0.1 * 2 = 0.2 in the first row, 0.1 *
    // 3 = 0.3 in the last. A quarter turn about y carries z onto x, while a quarter about x makes
    // it vertical, and the vertical part is dropped.
    const struct
    {
        const char* name;
        FootSide side;
        float bodyScale;
        float4 goalRotation;
        float4 avatarScale;
        float4 moved;
    } cases[] = {
        {"left at scale 2", FootSide::kLeft, 2, {0, 0, 0, 1}, {1, 1, 1, 1}, Point(0, 0, -0.2f)},
        {"right at scale 1", FootSide::kRight, 1, {0, 0, 0, 1}, {1, 1, 1, 1}, Point(0, 0, 0.1f)},
        {"right turned a quarter about y",
         FootSide::kRight,
         1,
         {0, 0.70710678f, 0, 0.70710678f},
         {1, 1, 1, 1},
         Point(0.1f, 0, 0)},
        {"right tipped a quarter about x: nothing horizontal",
         FootSide::kRight,
         1,
         {0.70710678f, 0, 0, 0.70710678f},
         {1, 1, 1, 1},
         Point(0, 0, 0)},
        {"left on a scaled avatar", FootSide::kLeft, 1, {0, 0, 0, 1}, {1, 1, 3, 1}, Point(0, 0, -0.3f)},
    };
    for (const auto& c : cases)
    {
        Avatar avatar;
        avatar.human.Get().m_FootSpacing = 0.1f;
        avatar.human.Get().m_BodyScale = c.bodyScale;
        avatar.memory.m_AvatarX.s = c.avatarScale;
        const uint32_t goal = c.side == FootSide::kLeft ? kLeftFootGoal : kRightFootGoal;
        avatar.Goal(goal).m_X.q = c.goalRotation;
        SetFootIKGoal(c.side, *avatar.constant, avatar.input, avatar.memory, *avatar.workspace,
                      avatar.output);
        ExpectNear(avatar.Goal(goal).m_X.t, c.moved, 1e-5f, c.name);
    }
}

TEST(AvatarSteps, MatricesComeApartIntoTranslationRotationAndScale)
{
    // Matrices are written column by column, translation last. A mirror in x comes back as a half
    // turn about y with a negative z scale, which multiplies out to the same matrix. In the last
    // row the second column is twice the first, so the two span no plane to build a rotation from.
    // The rotation falls back to identity and the scale is the diagonal: 0.6, 1.6, 2.
    const struct
    {
        const char* name;
        NodeMatrix m;
        float4 t;
        float4 q;
        float4 s;
    } cases[] = {
        {"mirrored in x",
         {{-1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {1, 2, 3, 1}},
         {1, 2, 3, 0},
         {0, 1, 0, 0},
         {1, 1, -1, 1}},
        {"sheared",
         {{2, 0, 0, 0}, {3, 4, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}},
         {0, 0, 0, 0},
         {0, 0, 0.30903f, 0.95105f},
         {2, -1.11688f, 0.40614f, 1}},
        {"second column along the first: world axes",
         {{0.6f, 0.8f, 0, 0}, {1.2f, 1.6f, 0, 0}, {0, 0.5f, 2, 0}, {0, 0, 0, 1}},
         {0, 0, 0, 0},
         {0, 0, 0, 1},
         {0.6f, 1.6f, 2, 1}},
    };
    for (const auto& c : cases)
    {
        const xform x = MatrixToXform(c.m);
        ExpectNear(x.t, c.t, 1e-6f, c.name);
        ExpectSameRotation(x.q, c.q, 1e-4f, c.name);
        ExpectNear(x.s, c.s, 1e-4f, c.name);
    }
    // A rotation, scale and translation come back as they went in.
    xform x;
    x.t = Point(1, -2, 0.5f);
    x.q = QuatNormalize(float4{0.3f, -0.2f, 0.6f, 0.7f});
    // Positive on each axis, because a mirrored matrix can come back with its sign on another
    // axis, as the first row above shows, and would not match field by field.
    x.s = float4{1.5f, 0.5f, 2, 1};
    const xform back = MatrixToXform(XformToMatrix(x));
    ExpectNear(back, x, 1e-4f, "round trip");
}

TEST(AvatarSteps, RetargetingClearsTheGraphsWeightsAndGivesTheFeetTheirGoals)
{
    for (bool ikOnFeet : {false, true})
    {
        Avatar avatar;
        avatar.input.m_IKOnFeet = ikOnFeet;
        avatar.pose = human_pose_samples::SamplePose(0.2f);
        RetargetHumanPose(*avatar.constant, avatar.input, avatar.output, avatar.memory, *avatar.workspace,
                          true);
        const std::string what = ikOnFeet ? "feet on IK" : "no IK";
        for (uint32_t goal = 0; goal < kGoalCount; ++goal)
        {
            // Relies on the two feet being the first goals in the enumeration. Hands must stay at
            // zero weight even with foot IK on.
            const bool foot = ikOnFeet && goal <= kRightFootGoal;
            EXPECT_EQ(avatar.Goal(goal).m_WeightT, foot ? 1.0f : 0.0f) << what << " goal " << goal;
            EXPECT_EQ(avatar.Goal(goal).m_WeightR, foot ? 1.0f : 0.0f) << what << " goal " << goal;
            EXPECT_EQ(avatar.Goal(goal).m_HintWeightT, 0.0f) << what << " goal " << goal;
        }
        ExpectNear(avatar.pose.m_LookAtWeight, float4{}, 0.0f, what);
        // One layer: the pose became its own base pose.
        ExpectNear(avatar.base.m_RootX, human_pose_samples::SamplePose(0.2f).m_RootX, 0.0f, what + " base");
    }
}

TEST(AvatarSteps, WithoutWeightsOrHintsTheIKStepOnlyKeepsTheFeet)
{
    Avatar avatar;
    // A marker value in the scratch pose: if the solver ran at all it would show here, even when
    // its result happened to equal the goals.
    for (xform& x : avatar.b.xforms)
        x.t = Point(7, 7, 7);
    avatar.Goal(kLeftFootGoal).m_X = At(Point(-0.1f, 0.1f, 0.2f));
    avatar.Goal(kRightFootGoal).m_X = At(Point(0.1f, 0.1f, -0.2f));
    EvaluateAvatarIK(*avatar.constant, avatar.output, avatar.memory, *avatar.workspace, false);
    for (const xform& x : avatar.b.xforms)
        ExpectNear(x.t, Point(7, 7, 7), 0.0f, "pose B untouched");
    // The kept feet are where stabilisation starts on the next frame, so they must be stored even
    // when there is nothing to solve.
    ExpectNear(avatar.memory.m_LeftFootX, avatar.Goal(kLeftFootGoal).m_X, 0.0f, "left foot kept");
    ExpectNear(avatar.memory.m_RightFootX, avatar.Goal(kRightFootGoal).m_X, 0.0f, "right foot kept");
}

TEST(AvatarSteps, TheIKStepReachesTheGoalsAndFillsHintsFromThePose)
{
    Avatar avatar;
    CopyPoseFromBlob(avatar.human.Get().m_HumanRestPose, avatar.a.xforms);
    // The root of the human pose has to agree with node 0 of pose A, so that the goals and the
    // skeleton being solved share one frame.
    avatar.pose.m_RootX = avatar.a.xforms[0];
    const float4 target = Point(0.4f, 1.6f, 0.25f);
    avatar.Goal(kRightHandGoal).m_X.t = target;
    avatar.Goal(kRightHandGoal).m_WeightT = 1.0f;
    EvaluateAvatarIK(*avatar.constant, avatar.output, avatar.memory, *avatar.workspace, true);

    std::vector<xform> global(avatar.a.xforms.size());
    // Pose A is solved in place and holds each node relative to its parent, so the hand has to be
    // brought into global space before it can be compared with the target.
    SkeletonPoseComputeGlobal(avatar.human.Skeleton(), avatar.a.xforms, global);
    ExpectNear(global[avatar.human.Get().m_BoneNode[kRightHand]].t, target, 1e-4f, "hand");
    // The hint of a hand is its elbow before the pass: the rest pose's.
    ExpectNear(avatar.Goal(kRightHandGoal).m_HintT, Point(0.5f, 1.45f, 0), 1e-5f, "right hand hint");
    EXPECT_EQ(avatar.Goal(kRightHandGoal).m_WeightT, 0.0f) << "weights cleared";
}

TEST(AvatarSteps, TheSkeletonOutputPutsTheHumanPoseUnderTheAvatarAndMatricesAgreeWithPoses)
{
    Avatar avatar;
    CopyPoseFromBlob(avatar.human.Get().m_HumanRestPose, avatar.a.xforms);
    // Body frame and avatar transform are deliberately different, in position and in rotation, so
    // mixing the two up cannot pass.
    avatar.a.xforms[0] = At(Point(0.2f, 0.1f, 0.3f)); // the body frame, in world space
    avatar.a.xforms[0].q = QuatNormalize(float4{0, 0.3f, 0, 1});
    avatar.a.xforms[avatar.human.Get().m_BoneNode[kLeftLowerArm]].q = QuatNormalize(float4{0, 0, 0.4f, 1});
    avatar.memory.m_AvatarX = At(Point(0, 0, 1));
    avatar.memory.m_AvatarX.q = QuatNormalize(float4{0, -0.2f, 0, 1});

    WriteSkeletonOutput(*avatar.constant, avatar.output, avatar.memory, *avatar.workspace);
    const std::vector<xform> posed = avatar.out.xforms;
    ExpectNear(posed[0], avatar.memory.m_AvatarX, 1e-6f, "root");
    // Under the avatar's root, the hips stand where the body frame put them.
    const xform hips = Compose(posed[0], posed[1]);
    // The avatar's transform replaces the body frame at node 0, so node 1 has to absorb the
    // difference to keep its place in the world. Nodes further down hang below it and keep their
    // local transforms.
    ExpectNear(hips, Compose(avatar.a.xforms[0], avatar.a.xforms[1]), 1e-5f, "hips in world space");
    // The rest of the limbs as the human pose holds them (no twist to spread).
    for (size_t node = 2; node < posed.size(); ++node)
        ExpectNear(posed[node], avatar.a.xforms[node], 1e-5f, "node " + std::to_string(node));

    // With the pose output cleared, the same inputs are written again as matrices. The matrices
    // are relative to the parent as well, so each is compared directly with the transform copied
    // from the first run.
    avatar.output.m_OutputSkeletonPose = nullptr;
    avatar.output.m_SkeletonMatrices = &avatar.matrices;
    WriteSkeletonOutput(*avatar.constant, avatar.output, avatar.memory, *avatar.workspace);
    for (size_t node = 0; node < posed.size(); ++node)
        ExpectNear(MatrixToXform(avatar.matrixBlock[node]), posed[node], 1e-5f,
                   "matrix " + std::to_string(node));
}
} // namespace
