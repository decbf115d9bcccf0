/*
 * Checks the vocabulary of a human pose (names, bone lanes, goals, mask bits) and the functions
 * that initialise and copy it. The name tests read tables at chosen indices and just past their
 * ends. The pose tests start from SamplePose values, run one operation, and compare the animated
 * parts with a pose built by hand, while ExpectUnanimatedPartsKept checks that the look-at, goal
 * weights, hints and grab came through. Source and destination use different seeds, so a value
 * left from the wrong pose is visible.
 */
#include "Runtime/Animator/Halvane/HumanPose.h"
#include "tests/Runtime/Animator/Halvane/HumanPoseSamples.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace
{
using namespace halvane::human;
using namespace human_pose_samples;

// An index one past the end has to read as an empty string, which is why each lookup is also
// called with its count: bone 24, muscle 52, finger 5. In the finger cases 13 / 4 is 3 and 13 % 4
// is 1, while 14 / 3 is 4 and 14 % 3 is 2.
TEST(HumanPoseNames, NameTheVocabularyAndNothingPastIt)
{
    const struct
    {
        const char* (*name)(uint32_t);
        uint32_t index;
        // A std::string makes EXPECT_EQ compare the characters; two const char pointers would be
        // compared by address.
        std::string expected;
    } cases[] = {
        {GetBoneName, 0, "Hips"},
        {GetBoneName, 13, "LeftUpperArm"},
        {GetBoneName, 23, "Jaw"},
        {GetBoneName, 24, ""},
        {GetMuscleName, 0, "Spine Front-Back"},
        {GetMuscleName, 13, "Left Eye In-Out"},
        {GetMuscleName, 33, "Right Toes Up-Down"},
        {GetMuscleName, 51, "Right Hand In-Out"},
        {GetMuscleName, 52, ""},
        // Finger muscle 13 is finger 13 / 4, degree 13 % 4; finger bone 14 is
        // finger 14 / 3, phalanx 14 % 3.
        {GetFingerName, 13 / 4, "Ring"},
        {GetFingerDoFName, 13 % 4, "Spread"},
        {GetFingerName, 14 / 3, "Little"},
        {GetPhalangeName, 14 % 3, "Distal"},
        {GetFingerDoFName, 0, "1 Stretched"},
        {GetFingerName, 5, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.name(c.index), c.expected) << c.index;
}

TEST(HumanPoseNames, TranslationsMoveTheirBonesAndIndicesPastTheLastReadNone)
{
    const struct
    {
        // Slot 7 is the first past the end, and ~0u is the largest index there is, so a lookup
        // that turns the index into a signed number or adds to it before the range check would
        // show.
        uint32_t tdof;
        int32_t bone;
    } cases[] = {{0, kSpine}, {2, kNeck}, {3, kLeftUpperLeg}, {6, kRightShoulder}, {7, -1}, {~0u, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(GetTDoFBoneIndex(c.tdof), c.bone) << c.tdof;
}

TEST(HumanPoseNames, EveryMuscleTurnsExactlyOneBoneLane)
{
    // A multiset keeps duplicates. If muscle 5 sat on two lanes and muscle 6 on none, the size
    // would still be 52, but the counts would be 2 and 0 and the loop below would report both.
    std::multiset<int32_t> muscles;
    for (uint32_t bone = 0; bone < kBoneCount; ++bone)
        for (uint32_t lane = 0; lane < 3; ++lane)
            if (GetBoneMuscle(bone, lane) >= 0)
                muscles.insert(GetBoneMuscle(bone, lane));
    ASSERT_EQ(muscles.size(), kMuscleCount);
    for (uint32_t m = 0; m < kMuscleCount; ++m)
        EXPECT_EQ(muscles.count(static_cast<int32_t>(m)), 1u) << m;

    // Lanes: x twists along the bone, z is the main bend.
    EXPECT_EQ(GetBoneMuscle(kLeftLowerLeg, 0), 22);
    // A lane that no muscle turns reads -1, which is the value the loop above skips.
    EXPECT_EQ(GetBoneMuscle(kLeftLowerLeg, 1), -1);
    EXPECT_EQ(GetBoneMuscle(kLeftLowerLeg, 2), 21);
    EXPECT_EQ(GetBoneMuscle(kRightToes, 2), 33);
    EXPECT_EQ(GetBoneMuscle(kHips, 2), -1);
}

// Each limb check reads a different goal and a different joint of its chain, so a table with two
// goals or two joints exchanged fails.
TEST(HumanPoseNames, GoalsNameTheirLimbsAndOrientationOffsets)
{
    EXPECT_EQ(GetGoalLimb(kLeftFootGoal).bone, kLeftFoot);
    EXPECT_EQ(GetGoalLimb(kRightFootGoal).middle, kRightLowerLeg);
    EXPECT_EQ(GetGoalLimb(kLeftHandGoal).top, kLeftUpperArm);
    EXPECT_EQ(GetGoalLimb(kRightHandGoal).end, kRightHand);
    // The rounded constant, not the exact square root of a half.
    EXPECT_EQ(GetGoalOrientationOffset(kLeftHandGoal).x, 0.707107f);
    EXPECT_EQ(GetGoalOrientationOffset(kRightHandGoal).w, 0.707107f);
    EXPECT_EQ(GetGoalOrientationOffset(kRightFootGoal).y, -0.5f);
}

TEST(HumanPoseMask, FullMaskSetsSixtySixBitsOnly)
{
    HumanPoseMask mask;
    // Filling the mask has to assign this word rather than add to it: or-ing the two valid bits
    // into the stale value would leave 0xffffff03 instead of 3. The bits in use are 32 + 32 + 2 =
    // 66.
    mask.m_Words[2] = 0xffffff00u; // stale high bits
    SetFullHumanPoseMask(mask);
    EXPECT_EQ(mask.m_Words[0], ~0u);
    EXPECT_EQ(mask.m_Words[1], ~0u);
    EXPECT_EQ(mask.m_Words[2], 3u);

    HumanPoseMask feet;
    feet.Set(kMaskGoalBit + kRightFootGoal);
    EXPECT_FALSE(HasLeftFootGoal(feet));
    EXPECT_TRUE(HasRightFootGoal(feet));
    // The bit is written as a plain number here, so the left foot goal is pinned to bit 53 even if
    // the named constants move together.
    feet.Set(53);
    EXPECT_TRUE(HasLeftFootGoal(feet));
}

TEST(HumanPoseInit, FreshResetAndZeroedPoses)
{
    const HumanPose fresh;
    for (uint32_t m = 0; m < kMuscleCount; ++m)
        EXPECT_EQ(fresh.m_DoFArray[m], 0.0f);
    ExpectNear(fresh.m_RootX, xform{}, 0.0f, "root");
    for (uint32_t k = 0; k < kGoalCount; ++k)
    {
        ExpectNear(fresh.m_GoalArray[k].m_X, xform{}, 0.0f, "goal");
        EXPECT_EQ(fresh.m_GoalArray[k].m_WeightT, 0.0f);
        EXPECT_EQ(fresh.m_GoalArray[k].m_WeightR, 0.0f);
    }
    ExpectNear(fresh.m_LookAtWeight, float4{}, 0.0f, "look-at weight");

    HumanPose reset = SamplePose(0.3f);
    ResetHumanPose(reset);
    // Zero tolerance, scale included: a reset pose must equal a newly constructed one in its
    // animated parts.
    ExpectAnimatedPartsNear(reset, HumanPose{}, 0.0f);

    HumanPose zeroed = SamplePose(0.3f);
    ZeroHumanPose(zeroed);
    // Rotations start a weighted sum at all four lanes 0; what no sum
    // touches stays.
    ExpectNear(zeroed.m_RootX.q, float4{}, 0.0f, "root q");
    ExpectNear(zeroed.m_GoalArray[3].m_X.q, float4{}, 0.0f, "goal q");
    // The sample's root scale was (1.3, 1, 1.7, 1), so ones here mean that zeroing wrote the
    // scale, unlike the look-at and the goal weights, which it leaves.
    ExpectNear(zeroed.m_RootX.s, float4{1, 1, 1, 1}, 0.0f, "root s");
    // Muscle 51, finger muscle 19 and translation 6 are the last slots of their arrays, so a loop
    // that stops one short is caught.
    EXPECT_EQ(zeroed.m_DoFArray[51], 0.0f);
    EXPECT_EQ(zeroed.m_RightHandPose.m_DoFArray[19], 0.0f);
    ExpectNear(zeroed.m_TDoFArray[6], float4{}, 0.0f, "tdof");
    ExpectNear(zeroed.m_LookAtPosition, SamplePose(0.3f).m_LookAtPosition, 0.0f, "look-at");
    EXPECT_EQ(zeroed.m_GoalArray[2].m_WeightR, SamplePose(0.3f).m_GoalArray[2].m_WeightR);
    EXPECT_EQ(zeroed.m_LeftHandPose.m_Grab, 0.75f);
}

// The parts a copy never takes must survive it whatever the mask.
void ExpectUnanimatedPartsKept(const HumanPose& pose, const HumanPose& before)
{
    ExpectNear(pose.m_LookAtPosition, before.m_LookAtPosition, 0.0f, "look-at");
    ExpectNear(pose.m_LookAtWeight, before.m_LookAtWeight, 0.0f, "look-at weight");
    for (uint32_t k = 0; k < kGoalCount; ++k)
    {
        EXPECT_EQ(pose.m_GoalArray[k].m_WeightT, before.m_GoalArray[k].m_WeightT);
        EXPECT_EQ(pose.m_GoalArray[k].m_WeightR, before.m_GoalArray[k].m_WeightR);
        ExpectNear(pose.m_GoalArray[k].m_HintT, before.m_GoalArray[k].m_HintT, 0.0f, "hint");
    }
    EXPECT_EQ(pose.m_LeftHandPose.m_Grab, before.m_LeftHandPose.m_Grab);
}

TEST(HumanPoseCopy, MaskedCopyTakesTheSelectedPartsAndResetsTheOthers)
{
    const HumanPose source = SamplePose(0.4f);
    // The expected poses start from a fresh HumanPose because parts outside the mask go back to
    // their rest values; they do not keep what the destination held.
    HumanPose expectedRootOnly;
    expectedRootOnly.m_RootX = source.m_RootX;

    HumanPose expectedPicked;
    // One part of each kind is picked, and from the middle of its array where there is one, so
    // that an offset into the wrong group of bits selects something else. A hand has a single bit
    // for all its fingers, hence the copy of the whole hand.
    expectedPicked.m_DoFArray[7] = source.m_DoFArray[7];
    expectedPicked.m_GoalArray[kRightHandGoal].m_X = source.m_GoalArray[kRightHandGoal].m_X;
    CopyHandPoseDoF(source.m_RightHandPose, expectedPicked.m_RightHandPose);
    expectedPicked.m_TDoFArray[4] = source.m_TDoFArray[4];
    HumanPoseMask picked;
    picked.Set(kMaskMuscleBit + 7);
    picked.Set(kMaskGoalBit + kRightHandGoal);
    picked.Set(kMaskRightHandBit);
    picked.Set(kMaskTDoFBit + 4);

    HumanPoseMask rootOnly;
    rootOnly.Set(kMaskRootBit);
    HumanPoseMask fullWithHighBits = FullHumanPoseMask();
    // The third word uses its two low bits. A stray high bit must not turn a full mask into a
    // partial one, nor select anything more.
    fullWithHighBits.m_Words[2] |= 0x80000000u;

    const struct
    {
        const char* name;
        HumanPoseMask mask;
        HumanPose expected;
    } cases[] = {
        {"full", FullHumanPoseMask(), source},
        {"root only", rootOnly, expectedRootOnly},
        {"picked parts", picked, expectedPicked},
        {"high bits ignored", fullWithHighBits, source},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Seed 0.9 against the source's 0.4: muscle 7 is 0.97 before the copy and 0.47 in the
        // source, so it is clear which pose a value came from.
        const HumanPose before = SamplePose(0.9f);
        HumanPose destination = before;
        CopyHumanPoseMasked(destination, source, c.mask);
        ExpectAnimatedPartsNear(destination, c.expected, 0.0f);
        ExpectUnanimatedPartsKept(destination, before);

        // Masking a pose in place must give the same animated parts as copying it through that
        // mask, so both share one expected pose.
        HumanPose masked = source;
        ApplyHumanPoseMask(masked, c.mask);
        ExpectAnimatedPartsNear(masked, c.expected, 0.0f);
    }
}

TEST(HumanPoseCopy, KeepingFramesCopiesValuesOnly)
{
    const HumanPose source = SamplePose(0.4f);
    const HumanPose before = SamplePose(0.9f);
    HumanPose destination = before;
    // The last argument keeps the destination's root and goal frames; muscles, fingers and
    // translations still come from the source.
    CopyHumanPose(destination, source, true);
    ExpectNear(destination.m_RootX, before.m_RootX, 0.0f, "root");
    ExpectNear(destination.m_GoalArray[1].m_X, before.m_GoalArray[1].m_X, 0.0f, "goal");
    EXPECT_EQ(destination.m_DoFArray[30], source.m_DoFArray[30]);
    EXPECT_EQ(destination.m_LeftHandPose.m_DoFArray[0], source.m_LeftHandPose.m_DoFArray[0]);
    ExpectNear(destination.m_TDoFArray[2], source.m_TDoFArray[2], 0.0f, "tdof");
    ExpectUnanimatedPartsKept(destination, before);
}
} // namespace
