/*
 * Keeps one evaluation output, made against the owner's value layout, and replays it as its own
 * result. A requested capture overwrites that record while the graph is prepared, and evaluation
 * copies it out through the input's human pose mask. With no record to copy, the output is reset
 * instead.
 */
#include "Runtime/Animator/AnimationPosePlayable.h"

using namespace halvane::animation;

AnimationPosePlayable::~AnimationPosePlayable()
{
    DestroyStoredOutput();
}

void AnimationPosePlayable::DestroyStoredOutput()
{
    DestroyEvaluationOutput(m_StoredOutput, GetAllocator());
    m_StoredOutput = nullptr;
}

int AnimationPosePlayable::AllocateMemory(const EvaluationConstant& constant)
{
    // The flag, not the pointer, guards against a second record. It is set even when a missing
    // value layout left nothing to make, and while it stands later calls make nothing.
    if (!IsMemoryAllocated() && constant.m_ValueArrayConstant != nullptr)
        m_StoredOutput =
            CreateEvaluationOutput(*constant.m_ValueArrayConstant, constant.m_HasGenericRootMotion,
                                   constant.m_IsHuman, constant.m_WithoutBasePose, GetAllocator());
    SetMemoryAllocated(true);
    return 1;
}

void AnimationPosePlayable::ReleaseResources()
{
    if (IsMemoryAllocated())
        DestroyStoredOutput();
    AnimationPlayable::ReleaseResources();
}

void AnimationPosePlayable::PrepareEvaluation(const EvaluationConstant& constant,
                                              const EvaluationOutput* previousOutput)
{
    // A missing record keeps the request waiting too; a copy ends it, so one request takes one
    // capture.
    if (m_CaptureRequested && previousOutput != nullptr && m_StoredOutput != nullptr)
    {
        CopyEvaluationOutput(*previousOutput, *m_StoredOutput, constant.m_HasGenericRootMotion,
                             constant.m_IsHuman, MaskOrFull(nullptr));
        m_CaptureRequested = false;
    }
    AnimationPlayable::PrepareEvaluation(constant, previousOutput);
}

void AnimationPosePlayable::Evaluate(const EvaluationConstant& constant, const EvaluationInput& input,
                                     EvaluationOutput& output)
{
    if (m_StoredOutput != nullptr)
        CopyEvaluationOutput(*m_StoredOutput, output, constant.m_HasGenericRootMotion, constant.m_IsHuman,
                             MaskOrFull(input.m_HumanPoseMask));
    else
        ResetEvaluationOutput(constant, output);
}
