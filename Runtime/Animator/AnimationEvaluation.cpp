/*
 * Manages the record that passes through an evaluation: values with a mask of which were written,
 * and optionally root motion and human poses. A record is created once for a rig's needs, reset or
 * copied while the graph is evaluated, and finalized at the end. The mask carries the contract
 * between these steps: evaluation marks what it writes, and finalizing fills the rest from the
 * defaults. Motion and poses are optional, so the functions test for them, whereas values and mask
 * must exist in a created record.
 */
#include "Runtime/Animator/AnimationEvaluation.h"

#include "Runtime/Animator/Halvane/AllocatorRecords.h"
#include "Runtime/Animator/Halvane/ValueArrayCopies.h"

namespace halvane::animation
{
using memory::ConstructRecord;
using memory::DestroyRecord;

EvaluationOutput* CreateEvaluationOutput(const ValueArrayConstant& constant, bool hasRootMotion, bool isHuman,
                                         bool withoutBasePose, memory::Allocator& allocator)
{
    EvaluationOutput* output = ConstructRecord<EvaluationOutput>(allocator);
    if (output == nullptr)
        return nullptr;
    output->m_Values = CreateValueArray(constant, allocator);
    output->m_ValuesMask = CreateValueArrayMask(constant, allocator);
    // Once one part fails, the later ones are not attempted, and the partly filled record goes to
    // DestroyEvaluationOutput. A human rig gets motion output even without root motion.
    bool complete = output->m_Values != nullptr && output->m_ValuesMask != nullptr;
    if (complete && (hasRootMotion || isHuman))
        complete = (output->m_MotionOutput = ConstructRecord<MotionOutput>(allocator)) != nullptr;
    if (complete && isHuman)
    {
        complete = (output->m_HumanPose = ConstructRecord<HumanPose>(allocator)) != nullptr;
        if (complete && !withoutBasePose)
            complete = (output->m_BaseHumanPose = ConstructRecord<HumanPose>(allocator)) != nullptr;
    }
    if (complete)
        return output;
    DestroyEvaluationOutput(output, allocator);
    return nullptr;
}

void DestroyEvaluationOutput(EvaluationOutput* output, memory::Allocator& allocator)
{
    if (output == nullptr)
        return;
    DestroyValueArray(output->m_Values, allocator);
    DestroyValueArrayMask(output->m_ValuesMask, allocator);
    DestroyRecord(output->m_MotionOutput, allocator);
    DestroyRecord(output->m_HumanPose, allocator);
    DestroyRecord(output->m_BaseHumanPose, allocator);
    // The record goes last because its members are read to free the parts.
    DestroyRecord(output, allocator);
}

MotionOutputGroups MotionGroupsFor(bool hasRootMotion, bool isHuman, const human::HumanPoseMask& mask)
{
    return SelectMotionOutputGroups(hasRootMotion, isHuman, mask.Test(human::kMaskRootBit),
                                    human::HasLeftFootGoal(mask), human::HasRightFootGoal(mask));
}

// The full mask is built on the first call and kept for the program's run, so the returned
// reference stays valid when null is passed.
const human::HumanPoseMask& MaskOrFull(const human::HumanPoseMask* mask)
{
    static const human::HumanPoseMask kFull = human::FullHumanPoseMask();
    return mask != nullptr ? *mask : kFull;
}

void CopyEvaluationOutput(const EvaluationOutput& source, EvaluationOutput& destination, bool hasRootMotion,
                          bool isHuman, const human::HumanPoseMask& mask)
{
    // The two calls take their arguments in opposite order: source first here, destination first
    // for the mask. Both copy everything; the human mask narrows only motion and poses.
    ValueArrayCopy(*source.m_Values, *destination.m_Values);
    CopyValueArrayMask(*destination.m_ValuesMask, *source.m_ValuesMask);
    if (source.m_MotionOutput != nullptr && destination.m_MotionOutput != nullptr)
        CopyMotionOutput(*destination.m_MotionOutput, *source.m_MotionOutput,
                         MotionGroupsFor(hasRootMotion, isHuman, mask));
    if (!isHuman || source.m_HumanPose == nullptr || destination.m_HumanPose == nullptr)
        return;
    human::CopyHumanPoseMasked(*destination.m_HumanPose, *source.m_HumanPose, mask);
    if (destination.m_BaseHumanPose != nullptr && source.m_BaseHumanPose != nullptr)
        human::CopyHumanPoseMasked(*destination.m_BaseHumanPose, *source.m_BaseHumanPose, mask);
}

// The values themselves are left stale: with the mask cleared, finalizing overwrites them with the
// defaults.
void ResetEvaluationOutput(const EvaluationConstant& constant, EvaluationOutput& output)
{
    ClearValueArrayMask(*output.m_ValuesMask);
    if (constant.HasMotionOutput() && output.m_MotionOutput != nullptr)
        ResetMotionOutput(*output.m_MotionOutput);
    if (!constant.m_IsHuman)
        return;
    for (HumanPose* pose : {output.m_HumanPose, output.m_BaseHumanPose})
        if (pose != nullptr)
            human::ResetHumanPose(*pose);
}

void FinalizeEvaluationOutput(const EvaluationConstant& constant, const EvaluationInput& input,
                              EvaluationOutput& output)
{
    // After inversion the mask marks the values nobody wrote: 1, 0 becomes 0, 1, and only the
    // second takes its default. The mask stays inverted, so finalizing twice without a reset would
    // put defaults over the animated values.
    InvertValueArrayMask(*output.m_ValuesMask);
    if (constant.m_DefaultValues != nullptr)
        ValueArrayMaskedCopy(*constant.m_DefaultValues, *output.m_Values, *output.m_ValuesMask);
    if (!constant.HasMotionOutput() || output.m_MotionOutput == nullptr || input.m_AvatarInput == nullptr)
        return;
    MotionOutput& motion = *output.m_MotionOutput;
    motion.m_DeltaTime = input.m_AvatarInput->m_DeltaTime;
    if (input.m_AvatarInput->m_LinearVelocityBlending)
        return;
    // No time has passed, so a rate cannot be formed; zero avoids the division.
    if (motion.m_DeltaTime == 0.0f)
    {
        motion.m_Velocity = float4{};
        motion.m_AngularVelocity = float4{};
        return;
    }
    // Turns movement per frame back into a rate: 0.06 over a step of 0.02 gives 3.
    const float d = motion.m_DeltaTime;
    for (float4* velocity : {&motion.m_Velocity, &motion.m_AngularVelocity})
        *velocity = float4{velocity->x / d, velocity->y / d, velocity->z / d, velocity->w / d};
}
} // namespace halvane::animation
