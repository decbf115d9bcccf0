/*
 * Mixes the inputs of positive weight into one result: each is evaluated in turn into a scratch
 * output and added to the caller's output by its weight, and the sums are finished at the end. A
 * lone input at weight 1 writes straight into the caller's output instead. AllocateMemory makes a
 * scratch for the bound layout and flags, which later blends clear and reuse. When the constant
 * differs from it, Evaluate makes a temporary scratch and frees it before returning.
 */
#include "Runtime/Animator/AnimationMixerPlayable.h"

#include "Runtime/Animator/Halvane/HumanPoseArithmetic.h"

#include <utility>
#include <vector>

using namespace halvane::animation;
namespace human = halvane::human;

namespace
{
using WeightedInput = AnimationMixerPlayable::WeightedInput;

// The output's poses beside the scratch's, for what is done to both alike.
template <class Visit>
void ForEachPosePair(EvaluationOutput& output, EvaluationOutput& scratch, Visit visit)
{
    if (output.m_HumanPose != nullptr && scratch.m_HumanPose != nullptr)
        visit(*output.m_HumanPose, *scratch.m_HumanPose);
    if (output.m_BaseHumanPose != nullptr && scratch.m_BaseHumanPose != nullptr)
        visit(*output.m_BaseHumanPose, *scratch.m_BaseHumanPose);
}

void CollectPositiveInputs(const AnimationPlayable& mixer, std::vector<WeightedInput>& inputs)
{
    inputs.clear();
    for (int32_t i = 0; i < mixer.GetInputCount(); ++i)
    {
        AnimationPlayable* playable = mixer.GetAnimationInput(i);
        const float weight = Playable::GetInputWeight(&mixer, i);
        // Empty slots and weights that are zero, negative or NaN drop out here, so the blend loop
        // needs no checks of its own and its weight sum is above zero.
        if (playable != nullptr && weight > 0.0f)
            inputs.push_back({playable, weight});
    }
}

// A kept scratch reads as a freshly made one: nothing of the last frame's
// blend reaches this one's.
void MakeFresh(EvaluationOutput& output, ValueArrayWeight& weights)
{
    ResetValueArray(*output.m_Values);
    ClearValueArrayMask(*output.m_ValuesMask);
    // The blend adds to these weights, so leftovers would count towards this frame's result.
    SetEveryEntry(weights, 0.0f);
    if (output.m_MotionOutput != nullptr)
        *output.m_MotionOutput = MotionOutput();
    for (HumanPose* pose : {output.m_HumanPose, output.m_BaseHumanPose})
        if (pose != nullptr)
            *pose = HumanPose();
}

// Mixes into `output` through one scratch output; the inputs' results are
// summed by weight and completed with the defaults.
void BlendInputs(const std::vector<WeightedInput>& inputs, const EvaluationConstant& constant,
                 const EvaluationInput& input, EvaluationOutput& output, EvaluationOutput& inputOutput,
                 ValueArrayWeight& weights)
{
    const bool motion = constant.HasMotionOutput() && output.m_MotionOutput != nullptr;
    // The flag shares its name with the namespace alias. Lookup of a name before :: ignores
    // variables, so human::ZeroHumanPose below still finds the namespace.
    const bool human = constant.m_IsHuman;
    const MotionOutputGroups groups =
        MotionGroupsFor(constant.m_HasGenericRootMotion, human, MaskOrFull(input.m_HumanPoseMask));
    ClearValueArrayMask(*output.m_ValuesMask);
    if (motion)
        ClearMotionOutput(*output.m_MotionOutput);
    if (human)
        ForEachPosePair(output, inputOutput, [](HumanPose& sum, HumanPose&) { human::ZeroHumanPose(sum); });
    float weightSum = 0.0f;
    for (const WeightedInput& weighted : inputs)
    {
        weightSum += weighted.weight;
        // The scratch is shared: what the last input wrote must not count
        // as this one's.
        ResetEvaluationOutput(constant, inputOutput);
        weighted.playable->Evaluate(constant, input, inputOutput);
        // Slots gather weights of their own because an input may leave some unwritten: with inputs
        // at 0.5 and 0.25, a slot that only the first wrote gathers 0.5, not 0.75.
        ValueArrayAccumulate(*output.m_Values, weights, *output.m_ValuesMask, *inputOutput.m_Values,
                             *inputOutput.m_ValuesMask, weighted.weight);
        if (motion)
            AccumulateMotionOutput(*output.m_MotionOutput, *inputOutput.m_MotionOutput, weighted.weight,
                                   groups);
        if (human)
            ForEachPosePair(output, inputOutput,
                            [&](HumanPose& sum, HumanPose& pose)
                            { human::HumanPoseAccumulate(sum, pose, weighted.weight); });
    }
    // The values are finished by the weight of each slot, the motion and the poses by weightSum,
    // which need not be 1: inputs at 0.5 and 0.25 give 0.75.
    ValueArrayBlendFinish(*output.m_Values, *output.m_ValuesMask, weights, constant.m_DefaultValues);
    if (motion)
        FinishMotionOutput(*output.m_MotionOutput, groups, weightSum);
    if (human)
        ForEachPosePair(output, inputOutput,
                        [weightSum](HumanPose& sum, HumanPose&)
                        { human::HumanPoseBlendFinish(sum, weightSum); });
}
} // namespace

AnimationMixerPlayable::~AnimationMixerPlayable()
{
    FreeScratch();
}

int AnimationMixerPlayable::AllocateMemory(const EvaluationConstant& constant)
{
    AnimationPlayable::AllocateMemory(constant);
    // A scratch already held stays, even if the constant has changed. FitsScratch then turns it
    // down, and blends use a temporary one until it is freed and made again.
    if (m_Scratch.inputOutput != nullptr || constant.m_ValueArrayConstant == nullptr)
        return 1;
    EvaluationOutput* inputOutput =
        CreateEvaluationOutput(*constant.m_ValueArrayConstant, constant.m_HasGenericRootMotion,
                               constant.m_IsHuman, constant.m_WithoutBasePose, GetAllocator());
    ValueArrayWeight* weights = CreateValueArrayWeight(*constant.m_ValueArrayConstant, GetAllocator());
    // Without it every blend makes its own, as an unbound mixer does.
    if (inputOutput == nullptr || weights == nullptr)
    {
        // Both parts are kept or neither is, so FitsScratch need only look at inputOutput to know
        // that the weights exist too. The call still returns 1, as the mixer can run without a
        // kept scratch.
        DestroyValueArrayWeight(weights, GetAllocator());
        DestroyEvaluationOutput(inputOutput, GetAllocator());
        return 1;
    }
    m_Scratch = {inputOutput, weights};
    m_ScratchLayout = constant.m_ValueArrayConstant;
    m_ScratchHasRootMotion = constant.m_HasGenericRootMotion;
    m_ScratchIsHuman = constant.m_IsHuman;
    m_ScratchWithoutBasePose = constant.m_WithoutBasePose;
    return 1;
}

void AnimationMixerPlayable::InvalidateMemory()
{
    // Freed so that the next AllocateMemory builds one for the constant it is given; the base call
    // then passes the invalidation on to the inputs.
    FreeScratch();
    AnimationPlayable::InvalidateMemory();
}

void AnimationMixerPlayable::ReleaseResources()
{
    FreeScratch();
    AnimationPlayable::ReleaseResources();
}

void AnimationMixerPlayable::FreeScratch()
{
    DestroyValueArrayWeight(m_Scratch.weights, GetAllocator());
    DestroyEvaluationOutput(m_Scratch.inputOutput, GetAllocator());
    // Cleared so that the destructor does not free the same scratch again after a release, and so
    // that FitsScratch refuses it.
    m_Scratch = {};
    m_ScratchLayout = nullptr;
}

bool AnimationMixerPlayable::FitsScratch(const EvaluationConstant& constant) const
{
    // The layout is compared by address, so an equal layout elsewhere does not fit. The flags
    // count because they are part of what the output was created with.
    return m_Scratch.inputOutput != nullptr && m_ScratchLayout == constant.m_ValueArrayConstant &&
           m_ScratchHasRootMotion == constant.m_HasGenericRootMotion && m_ScratchIsHuman == constant.m_IsHuman &&
           m_ScratchWithoutBasePose == constant.m_WithoutBasePose;
}

AnimationMixerPlayable::Scratch AnimationMixerPlayable::TakeScratch(const EvaluationConstant& constant,
                                                                    halvane::memory::Allocator& temporary)
{
    if (FitsScratch(constant))
    {
        MakeFresh(*m_Scratch.inputOutput, *m_Scratch.weights);
        return m_Scratch;
    }
    return {CreateEvaluationOutput(*constant.m_ValueArrayConstant, constant.m_HasGenericRootMotion,
                                   constant.m_IsHuman, constant.m_WithoutBasePose, temporary),
            CreateValueArrayWeight(*constant.m_ValueArrayConstant, temporary)};
}

void AnimationMixerPlayable::Evaluate(const EvaluationConstant& constant, const EvaluationInput& input,
                                      EvaluationOutput& output)
{
    // The list is kept too; a mixer is never evaluated inside its own inputs.
    CollectPositiveInputs(*this, m_Inputs);
    // Nothing to mix into without a value layout.
    if (m_Inputs.empty() || constant.m_ValueArrayConstant == nullptr)
    {
        ResetEvaluationOutput(constant, output);
        return;
    }
    // A lone input at 0.5 does not qualify and goes through the blend, which completes the slots
    // it left unwritten with the defaults.
    if (m_Inputs.size() == 1 && m_Inputs[0].weight == 1.0f)
    {
        m_Inputs[0].playable->Evaluate(constant, input, output);
        return;
    }
    halvane::memory::HalvaneAllocator temporary(kMemTempAlloc);
    // This answer decides who owns the scratch: a kept one outlives the frame, a temporary one is
    // freed below.
    const bool kept = FitsScratch(constant);
    const Scratch scratch = TakeScratch(constant, temporary);
    // Without room to mix, the frame reads as written by nobody rather than
    // as whatever the output held before.
    if (scratch.inputOutput != nullptr && scratch.weights != nullptr)
        BlendInputs(m_Inputs, constant, input, output, *scratch.inputOutput, *scratch.weights);
    else
        ResetEvaluationOutput(constant, output);
    if (!kept)
    {
        DestroyValueArrayWeight(scratch.weights, temporary);
        DestroyEvaluationOutput(scratch.inputOutput, temporary);
    }
}
