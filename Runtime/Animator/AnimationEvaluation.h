#pragma once

#include "Runtime/Animator/Halvane/Allocator.h"
#include "Runtime/Animator/Halvane/AvatarRecords.h"
#include "Runtime/Animator/Halvane/HumanPose.h"
#include "Runtime/Animator/Halvane/MotionOutput.h"
#include "Runtime/Animator/Halvane/ValueArrayBlend.h"

#include <cstdint>

// The three records that pass between an animation playable and its inputs:
// what the whole graph evaluates against (constant), what one evaluation is
// asked (input) and where it writes (output).
namespace halvane::animation
{
struct TransformValueIndices;
struct ClipBindingEntry;

struct EvaluationConstant
{
    const ValueArrayConstant* m_ValueArrayConstant = nullptr;
    // Written where nothing in the graph wrote.
    const ValueArray* m_DefaultValues = nullptr;
    const AvatarConstant* m_AvatarConstant = nullptr;
    const TransformValueIndices* m_SkeletonBindings = nullptr;
    const ClipBindingEntry* m_ClipEntries = nullptr;
    uint32_t m_ClipCount = 0;
    int32_t m_GravityWeightIndex = -1;
    int32_t m_ObjectReferenceRowStride = -1;
    bool m_CurveCountsPrecomputed = false;
    bool m_HasGenericRootMotion = false;
    bool m_IsHuman = false;
    bool m_WithoutBasePose = false;

    bool HasMotionOutput() const { return m_HasGenericRootMotion || m_IsHuman; }
};

struct EvaluationInput
{
    const AvatarInput* m_AvatarInput = nullptr;
    uint8_t m_LayerFlag = 0;
    const human::HumanPoseMask* m_HumanPoseMask = nullptr;
    // What an input without a clip of its own passes on.
    const ValueArray* m_BaseValues = nullptr;
};

struct EvaluationOutput
{
    ValueArray* m_Values = nullptr;
    ValueArrayMask* m_ValuesMask = nullptr;
    MotionOutput* m_MotionOutput = nullptr;
    HumanPose* m_HumanPose = nullptr;
    HumanPose* m_BaseHumanPose = nullptr;
};

// The motion groups an evaluation carries; the humanoid ones follow the
// parts of the body the mask selects.
MotionOutputGroups MotionGroupsFor(bool hasRootMotion, bool isHuman, const human::HumanPoseMask& mask);

// A missing mask selects the whole body.
const human::HumanPoseMask& MaskOrFull(const human::HumanPoseMask* mask);

// Null when the allocator runs dry; nothing is then left allocated.
EvaluationOutput* CreateEvaluationOutput(const ValueArrayConstant& constant, bool hasRootMotion, bool isHuman,
                                         bool withoutBasePose, memory::Allocator& allocator);
void DestroyEvaluationOutput(EvaluationOutput* output, memory::Allocator& allocator);

// Values and mask element-wise over what both hold; the motion output's
// groups the flags and the mask name, and the poses' parts the mask selects.
void CopyEvaluationOutput(const EvaluationOutput& source, EvaluationOutput& destination, bool hasRootMotion,
                          bool isHuman, const human::HumanPoseMask& mask);

// Before a graph evaluates: nothing written yet.
void ResetEvaluationOutput(const EvaluationConstant& constant, EvaluationOutput& output);

// After a graph evaluated: what nobody wrote takes the defaults, and the
// root-motion deltas become speeds over the frame.
void FinalizeEvaluationOutput(const EvaluationConstant& constant, const EvaluationInput& input,
                              EvaluationOutput& output);
} // namespace halvane::animation
