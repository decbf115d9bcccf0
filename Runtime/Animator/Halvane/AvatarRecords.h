#pragma once

#include "Runtime/Animation/Clips/BlobArrays.h"
#include "Runtime/Animation/Clips/MuscleClip.h"
#include "Runtime/Animator/Halvane/Skeleton.h"

#include <cstdint>

// The five records an animator evaluates its avatar through: the read-only
// constant, and the per-frame input, the memory kept from frame to frame, the
// per-frame scratch and the frame's result.
namespace halvane::human
{
struct HumanConstant;
}

namespace halvane::animation
{
struct SkeletonPose;
struct SkeletonMatrices;
struct MotionOutput;
struct ValueArray;
template <class T>
struct ValueArrayPerKind;
using ValueArrayMask = ValueArrayPerKind<uint8_t>;

struct alignas(16) AvatarConstant
{
    OffsetPtr<Skeleton> m_AvatarSkeleton;
    OffsetPtr<SkeletonPose> m_AvatarSkeletonPose;
    OffsetPtr<SkeletonPose> m_DefaultPose;
    OffsetArray<uint32_t> m_SkeletonNameIDArray;
    OffsetPtr<human::HumanConstant> m_Human;
    OffsetArray<int32_t> m_HumanToAvatarIndex;
    OffsetArray<int32_t> m_AvatarToHumanIndex;
    int32_t m_RootMotionNodeIndex = -1;
    xform m_RootMotionNodeX;
    OffsetPtr<Skeleton> m_RootMotionSkeleton;
    uint32_t m_Reserved = 0;
    OffsetArray<int32_t> m_RootMotionToAvatarIndex;

    bool HasRootMotionNode() const { return m_RootMotionNodeIndex != -1; }
};

struct AvatarInput
{
    float m_DeltaTime = 0.0f;
    // Target matching's: nothing here starts it, so they keep their values.
    int32_t m_TargetIndex = -1;
    float m_TargetNormalizedTime = 1.0f;
    float m_PivotCorrectionWeight = 1.0f;
    bool m_StabilizeFeet = false;
    bool m_NoBasePose = false;
    // When clear, root-motion velocities travel through the graph as deltas
    // and become speeds only at its end.
    bool m_LinearVelocityBlending = false;
    // Written every frame before it is read.
    bool m_IKOnFeet = false;
};

// Kept from frame to frame and recorded whole, so it holds no pointers.
struct alignas(16) AvatarMemory
{
    xform m_AvatarX;
    xform m_LeftFootX;
    xform m_RightFootX;
    float4 m_Pivot;
    float m_PivotWeight = 0.5f;
    bool m_FirstEval = true;
    bool m_SkeletonPoseOutputReady = false;

    static const char* GetTypeString() { return "AvatarMemory"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TRANSFER(m_AvatarX);
        TRANSFER(m_LeftFootX);
        TRANSFER(m_RightFootX);
        TRANSFER(m_Pivot);
        TRANSFER(m_PivotWeight);
        TRANSFER(m_FirstEval);
        TRANSFER(m_SkeletonPoseOutputReady);
    }
};

struct alignas(16) AvatarWorkspace
{
    SkeletonPose* m_HumanPoseA = nullptr;
    SkeletonPose* m_HumanPoseB = nullptr;
    SkeletonPose* m_HumanPoseC = nullptr;
    xform m_AvatarX;
    bool m_ComputeHints = false;
    bool m_IKPass = false;
    bool m_WriteSkeletonPose = false;
};

// The first two fields, the motion output and the two human poses are what
// the graph writes; the animator hands them to it as one evaluation output.
struct AvatarOutput
{
    ValueArray* m_Values = nullptr;
    ValueArrayMask* m_ValuesMask = nullptr;
    SkeletonPose* m_OutputSkeletonPose = nullptr;
    SkeletonMatrices* m_SkeletonMatrices = nullptr;
    MotionOutput* m_MotionOutput = nullptr;
    HumanPose* m_BaseHumanPose = nullptr;
    HumanPose* m_HumanPose = nullptr;
};
} // namespace halvane::animation
