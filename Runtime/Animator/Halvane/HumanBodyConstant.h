#pragma once

#include "Runtime/Animation/Clips/BlobArrays.h"
#include "Runtime/Animation/Clips/MuscleClip.h"
#include "Runtime/Animator/Halvane/HumanPose.h"
#include "Runtime/Animator/Halvane/Skeleton.h"

#include <cstdint>

// How a humanoid avatar's own skeleton carries the human bones: the read-only
// records the humanoid code reads, part of the avatar's blob.
namespace halvane::human
{
// A hand's skeleton nodes, finger-major (finger * 3 + phalanx); -1 where the
// avatar has no such bone.
struct HandConstant
{
    StaticArray<int32_t, kHandBoneCount> m_FingerNode{-1};

    static const char* GetTypeString() { return "Hand"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TRANSFER(m_FingerNode);
    }
};

struct HumanConstant
{
    // The body frame at rest; its rotation is taken out of every measured
    // body rotation, so the rest pose faces forward.
    xform m_RestRootX;
    OffsetPtr<animation::Skeleton> m_HumanSkeleton;
    OffsetArray<xform> m_HumanRestPose; // local, one per skeleton node
    OffsetPtr<HandConstant> m_LeftHandData;
    OffsetPtr<HandConstant> m_RightHandData;
    StaticArray<int32_t, kBoneCount> m_BoneNode{-1}; // -1 where the avatar lacks the bone
    StaticArray<float, kBoneCount> m_BoneMass{0.0f};
    float m_BodyScale = 1.0f; // the length unit of body positions
    float m_UpperArmTwistShare = 0.0f;
    float m_ForearmTwistShare = 0.0f;
    float m_UpperLegTwistShare = 0.0f;
    float m_LowerLegTwistShare = 0.0f;
    float m_ArmStretchLimit = 0.0f;
    float m_LegStretchLimit = 0.0f;
    float m_FootSpacing = 0.0f;
    bool m_LeftHandPresent = false;
    bool m_RightHandPresent = false;
    bool m_TranslationDoFUsed = false;

    static const char* GetTypeString() { return "Human"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TRANSFER(m_RestRootX);
        TransferOffsetPtr(m_HumanSkeleton, "m_HumanSkeleton", transfer);
        TransferOffsetArray(m_HumanRestPose, "m_HumanRestPose", transfer);
        TransferOffsetPtr(m_LeftHandData, "m_LeftHandData", transfer);
        TransferOffsetPtr(m_RightHandData, "m_RightHandData", transfer);
        TRANSFER(m_BoneNode);
        TRANSFER(m_BoneMass);
        TRANSFER(m_BodyScale);
        TRANSFER(m_UpperArmTwistShare);
        TRANSFER(m_ForearmTwistShare);
        TRANSFER(m_UpperLegTwistShare);
        TRANSFER(m_LowerLegTwistShare);
        TRANSFER(m_ArmStretchLimit);
        TRANSFER(m_LegStretchLimit);
        TRANSFER(m_FootSpacing);
        TRANSFER(m_LeftHandPresent);
        TRANSFER(m_RightHandPresent);
        TRANSFER(m_TranslationDoFUsed);
        transfer.Align();
    }

    bool HasBone(uint32_t bone) const { return bone < kBoneCount && m_BoneNode[bone] >= 0; }
};
} // namespace halvane::human
