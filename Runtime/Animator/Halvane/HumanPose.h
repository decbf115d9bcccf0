#pragma once

#include "Runtime/Animation/Clips/MuscleClip.h"

#include <cstdint>

// The rig-independent vocabulary of a humanoid: its bones, muscles, fingers,
// translation degrees of freedom and limb goals, and the whole-pose
// operations that initialise, copy and mask a HumanPose.
namespace halvane::human
{
inline constexpr uint32_t kBoneCount = 24;
inline constexpr uint32_t kMuscleCount = 52;
inline constexpr uint32_t kTDoFCount = 7;
inline constexpr uint32_t kGoalCount = 4;
inline constexpr uint32_t kFingerCount = 5;
inline constexpr uint32_t kPhalanxCount = 3;
inline constexpr uint32_t kFingerDoFCount = 4;
inline constexpr uint32_t kHandMuscleCount = kFingerCount * kFingerDoFCount;
inline constexpr uint32_t kHandBoneCount = kFingerCount * kPhalanxCount;

enum Bone : int32_t
{
    kHips,
    kLeftUpperLeg,
    kRightUpperLeg,
    kLeftLowerLeg,
    kRightLowerLeg,
    kLeftFoot,
    kRightFoot,
    kSpine,
    kChest,
    kNeck,
    kHead,
    kLeftShoulder,
    kRightShoulder,
    kLeftUpperArm,
    kRightUpperArm,
    kLeftLowerArm,
    kRightLowerArm,
    kLeftHand,
    kRightHand,
    kLeftToes,
    kRightToes,
    kLeftEye,
    kRightEye,
    kJaw,
};

enum Goal : uint32_t
{
    kLeftFootGoal,
    kRightFootGoal,
    kLeftHandGoal,
    kRightHandGoal,
};

enum FingerDoF : uint32_t
{
    kFingerStretch1,
    kFingerSpread,
    kFingerStretch2,
    kFingerStretch3,
};

// A goal's own bone and the top, middle and end bone of its limb.
struct GoalLimb
{
    Bone bone;
    Bone top;
    Bone middle;
    Bone end;
};

// Names; an index out of range reads as "".
const char* GetFingerName(uint32_t finger);
const char* GetPhalangeName(uint32_t phalanx);
const char* GetFingerDoFName(uint32_t dof);
const char* GetBoneName(uint32_t bone);
const char* GetMuscleName(uint32_t muscle);

// The bone a translation degree of freedom moves; -1 past the last.
int32_t GetTDoFBoneIndex(uint32_t tdof);

// The muscle turning `bone` about lane 0 (x, twist), 1 or 2 (y, z: the bends),
// or -1 when nothing turns it that way.
int32_t GetBoneMuscle(uint32_t bone, uint32_t lane);

// Goals 0-3; goal 0 for anything past the last.
const GoalLimb& GetGoalLimb(uint32_t goal);
float4 GetGoalOrientationOffset(uint32_t goal);

// Which parts of a pose a layer or copy takes: bit 0 the body frame, bit
// m + 1 muscle m, 53 + k goal k, 57 and 58 the left and right fingers, 59 + k
// translation degree of freedom k. Bits 66 and up are never set or read.
struct HumanPoseMask
{
    uint32_t m_Words[3] = {0, 0, 0};

    bool Test(uint32_t bit) const { return (m_Words[bit / 32] >> (bit % 32) & 1u) != 0; }
    void Set(uint32_t bit) { m_Words[bit / 32] |= 1u << (bit % 32); }
    bool operator==(const HumanPoseMask&) const = default;
};

inline constexpr uint32_t kMaskRootBit = 0;
inline constexpr uint32_t kMaskMuscleBit = 1;
inline constexpr uint32_t kMaskGoalBit = 53;
inline constexpr uint32_t kMaskLeftHandBit = 57;
inline constexpr uint32_t kMaskRightHandBit = 58;
inline constexpr uint32_t kMaskTDoFBit = 59;
inline constexpr uint32_t kMaskBitCount = 66;

void SetFullHumanPoseMask(HumanPoseMask& mask);
HumanPoseMask FullHumanPoseMask();
bool HasLeftFootGoal(const HumanPoseMask& mask);
bool HasRightFootGoal(const HumanPoseMask& mask);

// Body and goal frames identity; muscles, fingers and translations 0.
void ResetHumanPose(HumanPose& pose);
// The start of a weighted sum: as a reset, but the frames' rotations are all
// four lanes 0 so rotations can be summed into them. Look-at, goal weights,
// hints and the other hand values stay.
void ZeroHumanPose(HumanPose& pose);

void CopyHandPoseDoF(const HandPose& source, HandPose& destination);
// The animated parts: frames (unless kept), muscles, fingers and translations.
// Look-at, goal weights and hints and the hands' other values are never copied.
void CopyHumanPose(HumanPose& destination, const HumanPose& source, bool keepFrames);
// The selected parts from `source`; the others reset.
void CopyHumanPoseMasked(HumanPose& destination, const HumanPose& source, const HumanPoseMask& mask);
// Resets the parts the mask does not select.
void ApplyHumanPoseMask(HumanPose& pose, const HumanPoseMask& mask);
} // namespace halvane::human
