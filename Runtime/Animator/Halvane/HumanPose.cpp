/*
 * Holds the tables that name the human bones and muscles and tie them to each other and to the
 * limb goals, plus the operations that reset, copy and mask a whole pose. The tables are read by
 * index, so their order has to agree with the enums and with one another. Lookups accept an index
 * out of range and answer with an empty name, -1 or the first goal's entry. The pose operations
 * handle frames, muscles, fingers and translation entries, but leave goal weights, hints and
 * look-at settings as they are.
 */
#include "Runtime/Animator/Halvane/HumanPose.h"

namespace halvane::human
{
namespace
{
constexpr const char* kFingerNames[kFingerCount] = {"Thumb", "Index", "Middle", "Ring", "Little"};
constexpr const char* kPhalangeNames[kPhalanxCount] = {"Proximal", "Intermediate", "Distal"};
// The spread sits second, so an index here is not a phalanx number: the intermediate phalanx, 1,
// has its stretch at 2.
constexpr const char* kFingerDoFNames[kFingerDoFCount] = {"1 Stretched", "Spread", "2 Stretched",
                                                          "3 Stretched"};

// In the same order as the rows of kBoneMuscles; a bone moved here has to move there too.
constexpr const char* kBoneNames[kBoneCount] = {
    "Hips",          "LeftUpperLeg", "RightUpperLeg", "LeftLowerLeg", "RightLowerLeg", "LeftFoot",
    "RightFoot",     "Spine",        "Chest",         "Neck",         "Head",          "LeftShoulder",
    "RightShoulder", "LeftUpperArm", "RightUpperArm", "LeftLowerArm", "RightLowerArm", "LeftHand",
    "RightHand",     "LeftToes",     "RightToes",     "LeftEye",      "RightEye",      "Jaw",
};

// A name's position is its muscle index, which kBoneMuscles holds as plain numbers. Inserting a
// name would shift each later one away from its bone.
constexpr const char* kMuscleNames[kMuscleCount] = {
    "Spine Front-Back",
    "Spine Left-Right",
    "Spine Twist Left-Right",
    "Chest Front-Back",
    "Chest Left-Right",
    "Chest Twist Left-Right",
    "Neck Nod Down-Up",
    "Neck Tilt Left-Right",
    "Neck Turn Left-Right",
    "Head Nod Down-Up",
    "Head Tilt Left-Right",
    "Head Turn Left-Right",
    "Left Eye Down-Up",
    "Left Eye In-Out",
    "Right Eye Down-Up",
    "Right Eye In-Out",
    "Jaw Close",
    "Jaw Left-Right",
    "Left Upper Leg Front-Back",
    "Left Upper Leg In-Out",
    "Left Upper Leg Twist In-Out",
    "Left Lower Leg Stretch",
    "Left Lower Leg Twist In-Out",
    "Left Foot Up-Down",
    "Left Foot Twist In-Out",
    "Left Toes Up-Down",
    "Right Upper Leg Front-Back",
    "Right Upper Leg In-Out",
    "Right Upper Leg Twist In-Out",
    "Right Lower Leg Stretch",
    "Right Lower Leg Twist In-Out",
    "Right Foot Up-Down",
    "Right Foot Twist In-Out",
    "Right Toes Up-Down",
    "Left Shoulder Down-Up",
    "Left Shoulder Front-Back",
    "Left Arm Down-Up",
    "Left Arm Front-Back",
    "Left Arm Twist In-Out",
    "Left Forearm Stretch",
    "Left Forearm Twist In-Out",
    "Left Hand Down-Up",
    "Left Hand In-Out",
    "Right Shoulder Down-Up",
    "Right Shoulder Front-Back",
    "Right Arm Down-Up",
    "Right Arm Front-Back",
    "Right Arm Twist In-Out",
    "Right Forearm Stretch",
    "Right Forearm Twist In-Out",
    "Right Hand Down-Up",
    "Right Hand In-Out",
};

// Per bone, the muscles of its twist (x) and two bend (y, z) lanes.
constexpr int32_t kBoneMuscles[kBoneCount][3] = {
    {-1, -1, -1}, {20, 19, 18}, {28, 27, 26}, {22, -1, 21}, {30, -1, 29}, {-1, 24, 23},
    {-1, 32, 31}, {2, 1, 0},    {5, 4, 3},    {8, 7, 6},    {11, 10, 9},  {-1, 35, 34},
    {-1, 44, 43}, {38, 37, 36}, {47, 46, 45}, {40, -1, 39}, {49, -1, 48}, {-1, 42, 41},
    {-1, 51, 50}, {-1, -1, 25}, {-1, -1, 33}, {-1, 13, 12}, {-1, 15, 14}, {-1, 17, 16},
};

// Not in bone order: the upper legs follow the neck. Callers should go through GetTDoFBoneIndex
// rather than assume that the indices match.
constexpr Bone kTDoFBones[kTDoFCount] = {kSpine,         kChest,        kNeck,         kLeftUpperLeg,
                                         kRightUpperLeg, kLeftShoulder, kRightShoulder};

// Feet come before hands, and the IK picks the leg or arm stretch limit by that order. The last
// three entries run from the root of the limb to its tip.
constexpr GoalLimb kGoalLimbs[kGoalCount] = {
    {kLeftFoot, kLeftUpperLeg, kLeftLowerLeg, kLeftFoot},
    {kRightFoot, kRightUpperLeg, kRightLowerLeg, kRightFoot},
    {kLeftHand, kLeftUpperArm, kLeftLowerArm, kLeftHand},
    {kRightHand, kRightUpperArm, kRightLowerArm, kRightHand},
};

// Kept at the rounded value the goal data was authored against.
constexpr float kHalfSqrt2 = 0.707107f;
// Unit quaternions, as four halves square and add up to 1. The feet share one, while each hand has
// its own.
const float4 kGoalOrientationOffsets[kGoalCount] = {
    {0.5f, -0.5f, 0.5f, 0.5f},
    {0.5f, -0.5f, 0.5f, 0.5f},
    {kHalfSqrt2, 0.0f, kHalfSqrt2, 0.0f},
    {0.0f, kHalfSqrt2, 0.0f, kHalfSqrt2},
};

template <size_t kCount>
const char* NameAt(const char* const (&names)[kCount], uint32_t index)
{
    // The size is deduced from the table, so the bound follows when names are added.
    return index < kCount ? names[index] : "";
}

void ClearFingers(HandPose& hand)
{
    for (uint32_t i = 0; i < kHandMuscleCount; ++i)
        hand.m_DoFArray[i] = 0.0f;
}

// Every frame of the pose the copy and mask operations treat alike: the
// body frame and the goal frames.
template <class Visit>
void ForEachFrame(HumanPose& pose, Visit visit)
{
    // The visitor gets a reference and may overwrite the frame. CopyHumanPose and
    // ApplyHumanPoseMask walk these same frames by hand, so a frame added here has to be added
    // there too.
    visit(pose.m_RootX);
    for (uint32_t k = 0; k < kGoalCount; ++k)
        visit(pose.m_GoalArray[k].m_X);
}
} // namespace

const char* GetFingerName(uint32_t finger)
{
    return NameAt(kFingerNames, finger);
}
const char* GetPhalangeName(uint32_t phalanx)
{
    return NameAt(kPhalangeNames, phalanx);
}
const char* GetFingerDoFName(uint32_t dof)
{
    return NameAt(kFingerDoFNames, dof);
}
const char* GetBoneName(uint32_t bone)
{
    return NameAt(kBoneNames, bone);
}
const char* GetMuscleName(uint32_t muscle)
{
    return NameAt(kMuscleNames, muscle);
}

int32_t GetTDoFBoneIndex(uint32_t tdof)
{
    // Returned as a signed number so that -1 can stand for an index without a bone.
    return tdof < kTDoFCount ? kTDoFBones[tdof] : -1;
}

int32_t GetBoneMuscle(uint32_t bone, uint32_t lane)
{
    // -1 means either a bad index or a lane the bone cannot move in. The left lower leg holds {22,
    // -1, 21}: twist and stretch, but no sideways bend.
    return bone < kBoneCount && lane < 3 ? kBoneMuscles[bone][lane] : -1;
}

const GoalLimb& GetGoalLimb(uint32_t goal)
{
    // A reference has to point at something, so an index out of range gets goal 0. It refers to a
    // static table and stays valid.
    return kGoalLimbs[goal < kGoalCount ? goal : 0];
}

float4 GetGoalOrientationOffset(uint32_t goal)
{
    return kGoalOrientationOffsets[goal < kGoalCount ? goal : 0];
}

void SetFullHumanPoseMask(HumanPoseMask& mask)
{
    mask.m_Words[0] = ~0u;
    mask.m_Words[1] = ~0u;
    // Only the bits in use are set in the last word: a count of 66 would give (1 << 2) - 1 = 3.
    // The shift needs a count from 64 to 95.
    mask.m_Words[2] = (1u << (kMaskBitCount - 64)) - 1u;
}

HumanPoseMask FullHumanPoseMask()
{
    HumanPoseMask mask;
    SetFullHumanPoseMask(mask);
    return mask;
}

bool HasLeftFootGoal(const HumanPoseMask& mask)
{
    return mask.Test(kMaskGoalBit + kLeftFootGoal);
}
bool HasRightFootGoal(const HumanPoseMask& mask)
{
    return mask.Test(kMaskGoalBit + kRightFootGoal);
}

void ResetHumanPose(HumanPose& pose)
{
    ForEachFrame(pose, [](xform& frame) { frame = xform{}; });
    for (uint32_t m = 0; m < kMuscleCount; ++m)
        pose.m_DoFArray[m] = 0.0f;
    ClearFingers(pose.m_LeftHandPose);
    ClearFingers(pose.m_RightHandPose);
    for (uint32_t k = 0; k < kTDoFCount; ++k)
        pose.m_TDoFArray[k] = float4{};
}

void ZeroHumanPose(HumanPose& pose)
{
    ResetHumanPose(pose);
    // A zero quaternion is not a rotation, so the pose cannot be applied as it stands. Adding a
    // weighted rotation to it leaves that rotation unchanged, which an identity would not.
    // Translations and scales keep their reset values.
    ForEachFrame(pose, [](xform& frame) { frame.q = float4{}; });
}

void CopyHandPoseDoF(const HandPose& source, HandPose& destination)
{
    for (uint32_t i = 0; i < kHandMuscleCount; ++i)
        destination.m_DoFArray[i] = source.m_DoFArray[i];
}

void CopyHumanPose(HumanPose& destination, const HumanPose& source, bool keepFrames)
{
    // With keepFrames the destination keeps its own body and goal frames and takes over just the
    // muscles, fingers and translation entries.
    if (!keepFrames)
    {
        destination.m_RootX = source.m_RootX;
        for (uint32_t k = 0; k < kGoalCount; ++k)
            destination.m_GoalArray[k].m_X = source.m_GoalArray[k].m_X;
    }
    for (uint32_t m = 0; m < kMuscleCount; ++m)
        destination.m_DoFArray[m] = source.m_DoFArray[m];
    CopyHandPoseDoF(source.m_LeftHandPose, destination.m_LeftHandPose);
    CopyHandPoseDoF(source.m_RightHandPose, destination.m_RightHandPose);
    for (uint32_t k = 0; k < kTDoFCount; ++k)
        destination.m_TDoFArray[k] = source.m_TDoFArray[k];
}

void CopyHumanPoseMasked(HumanPose& destination, const HumanPose& source, const HumanPoseMask& mask)
{
    // A part the mask leaves out reads as its reset value, which copying
    // everything and then masking gives; the full mask masks nothing.
    CopyHumanPose(destination, source, false);
    ApplyHumanPoseMask(destination, mask);
}

void ApplyHumanPoseMask(HumanPose& pose, const HumanPoseMask& mask)
{
    // A set bit keeps its part and a clear one resets it. Muscles, goals and translation entries
    // have a bit each, but a hand has one bit for all its fingers.
    if (!mask.Test(kMaskRootBit))
        pose.m_RootX = xform{};
    for (uint32_t k = 0; k < kGoalCount; ++k)
        if (!mask.Test(kMaskGoalBit + k))
            pose.m_GoalArray[k].m_X = xform{};
    for (uint32_t m = 0; m < kMuscleCount; ++m)
        if (!mask.Test(kMaskMuscleBit + m))
            pose.m_DoFArray[m] = 0.0f;
    if (!mask.Test(kMaskLeftHandBit))
        ClearFingers(pose.m_LeftHandPose);
    if (!mask.Test(kMaskRightHandBit))
        ClearFingers(pose.m_RightHandPose);
    for (uint32_t k = 0; k < kTDoFCount; ++k)
        if (!mask.Test(kMaskTDoFBit + k))
            pose.m_TDoFArray[k] = float4{};
}
} // namespace halvane::human
