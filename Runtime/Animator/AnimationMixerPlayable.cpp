#include "Runtime/Animator/AnimationMixerPlayable.h"

#include "Runtime/Animator/Halvane/HumanPoseArithmetic.h"

#include <utility>
#include <vector>

using namespace halvane::animation;
namespace human = halvane::human;

namespace
{
// The output's poses beside the scratch's, for what is done to both alike.
template <class Visit>
void ForEachPosePair(EvaluationOutput& output, EvaluationOutput& scratch, Visit visit)
{
    if (output.m_HumanPose != nullptr && scratch.m_HumanPose != nullptr)
        visit(*output.m_HumanPose, *scratch.m_HumanPose);
    if (output.m_BaseHumanPose != nullptr && scratch.m_BaseHumanPose != nullptr)
        visit(*output.m_BaseHumanPose, *scratch.m_BaseHumanPose);
}

struct WeightedInput
{
    AnimationPlayable* playable;
    float weight;
};

std::vector<WeightedInput> CollectPositiveInputs(const AnimationPlayable& mixer)
{
    std::vector<WeightedInput> inputs;
    for (int32_t i = 0; i < mixer.GetInputCount(); ++i)
    {
        AnimationPlayable* playable = mixer.GetAnimationInput(i);
        const float weight = Playable::GetInputWeight(&mixer, i);
        if (playable != nullptr && weight > 0.0f)
            inputs.push_back({playable, weight});
    }
    return inputs;
}

// Mixes into `output` through one scratch output; the inputs' results are
// summed by weight and completed with the defaults.
void BlendInputs(const std::vector<WeightedInput>& inputs, const EvaluationConstant& constant,
                 const EvaluationInput& input, EvaluationOutput& output)
{
    const bool motion = constant.HasMotionOutput() && output.m_MotionOutput != nullptr;
    const bool human = constant.m_IsHuman;
    const MotionOutputGroups groups =
        MotionGroupsFor(constant.m_HasGenericRootMotion, human, MaskOrFull(input.m_HumanPoseMask));
    halvane::memory::HalvaneAllocator scratch(kMemTempAlloc);
    EvaluationOutput* inputOutput =
        CreateEvaluationOutput(*constant.m_ValueArrayConstant, constant.m_HasGenericRootMotion,
                               constant.m_IsHuman, constant.m_WithoutBasePose, scratch);
    ValueArrayWeight* weights = CreateValueArrayWeight(*constant.m_ValueArrayConstant, scratch);
    // Without room to mix, the frame reads as written by nobody rather than
    // as whatever the output held before.
    if (inputOutput == nullptr || weights == nullptr)
    {
        DestroyValueArrayWeight(weights, scratch);
        DestroyEvaluationOutput(inputOutput, scratch);
        ResetEvaluationOutput(constant, output);
        return;
    }
    ClearValueArrayMask(*output.m_ValuesMask);
    if (motion)
        ClearMotionOutput(*output.m_MotionOutput);
    if (human)
        ForEachPosePair(output, *inputOutput, [](HumanPose& sum, HumanPose&) { human::ZeroHumanPose(sum); });
    float weightSum = 0.0f;
    for (const WeightedInput& weighted : inputs)
    {
        weightSum += weighted.weight;
        // The scratch is shared: what the last input wrote must not count
        // as this one's.
        ResetEvaluationOutput(constant, *inputOutput);
        weighted.playable->Evaluate(constant, input, *inputOutput);
        ValueArrayAccumulate(*output.m_Values, *weights, *output.m_ValuesMask, *inputOutput->m_Values,
                             *inputOutput->m_ValuesMask, weighted.weight);
        if (motion)
            AccumulateMotionOutput(*output.m_MotionOutput, *inputOutput->m_MotionOutput, weighted.weight,
                                   groups);
        if (human)
            ForEachPosePair(output, *inputOutput,
                            [&](HumanPose& sum, HumanPose& pose)
                            { human::HumanPoseAccumulate(sum, pose, weighted.weight); });
    }
    ValueArrayBlendFinish(*output.m_Values, *output.m_ValuesMask, *weights, constant.m_DefaultValues);
    if (motion)
        FinishMotionOutput(*output.m_MotionOutput, groups, weightSum);
    if (human)
        ForEachPosePair(output, *inputOutput,
                        [weightSum](HumanPose& sum, HumanPose&)
                        { human::HumanPoseBlendFinish(sum, weightSum); });
    DestroyValueArrayWeight(weights, scratch);
    DestroyEvaluationOutput(inputOutput, scratch);
}
} // namespace

void AnimationMixerPlayable::Evaluate(const EvaluationConstant& constant, const EvaluationInput& input,
                                      EvaluationOutput& output)
{
    const std::vector<WeightedInput> inputs = CollectPositiveInputs(*this);
    // Nothing to mix into without a value layout.
    if (inputs.empty() || constant.m_ValueArrayConstant == nullptr)
    {
        ResetEvaluationOutput(constant, output);
        return;
    }
    if (inputs.size() == 1 && inputs[0].weight == 1.0f)
    {
        inputs[0].playable->Evaluate(constant, input, output);
        return;
    }
    BlendInputs(inputs, constant, input, output);
}
