/*
 * Stacks the inputs bottom to top: each is evaluated into an output of its own or into one shared
 * scratch, limited by its masks, and then blended into the result by its weight. AllocateMemory
 * makes the per-layer outputs when they are to be kept, and Evaluate takes a shorter path for
 * exactly one input. Inputs, layer records and kept outputs share one index. Kept values of layer
 * 0 are also handed to the inputs as their base, so the layers have to run in ascending order.
 */
#include "Runtime/Animator/AnimationLayerMixerPlayable.h"

#include "Runtime/Animator/Halvane/HumanBodyConstant.h"
#include "Runtime/Animator/Halvane/HumanPoseArithmetic.h"

using namespace halvane::animation;
namespace human = halvane::human;

namespace
{
// The mask is stored in words of 32 bits: bit 37 lies in word 1 (37 / 32) at position 5 (37 % 32).
void ClearBit(human::HumanPoseMask& mask, uint32_t bit)
{
    mask.m_Words[bit / 32] &= ~(1u << (bit % 32));
}

// A layer may only move the hands the avatar has.
human::HumanPoseMask WithoutMissingHands(human::HumanPoseMask mask, const EvaluationConstant& constant)
{
    const AvatarConstant* avatar = constant.m_AvatarConstant;
    const human::HumanConstant* body = avatar != nullptr ? avatar->m_Human.Get() : nullptr;
    // Without an avatar or a human body both hands count as missing. The mask came in by value, so
    // the layer's own record keeps its bits.
    if (body == nullptr || !body->m_LeftHandPresent)
        ClearBit(mask, human::kMaskLeftHandBit);
    if (body == nullptr || !body->m_RightHandPresent)
        ClearBit(mask, human::kMaskRightHandBit);
    return mask;
}
} // namespace

// DestroySelf runs the destructor without ReleaseResources, so the outputs are freed here too.
// Once DestroyLayerOutputs has run the list is empty, and a second run frees nothing.
AnimationLayerMixerPlayable::~AnimationLayerMixerPlayable()
{
    DestroyLayerOutputs();
}

void AnimationLayerMixerPlayable::OnInputConnected()
{
    AnimationPlayable::OnInputConnected();
    // Growing keeps the settings of existing layers; a new slot starts overriding, unmasked and
    // without generic root motion. The vector may move its records here, so a reference from
    // GetLayer must not be held across a connection.
    m_Layers.resize(size_t(GetInputCount()));
}

const EvaluationOutput* AnimationLayerMixerPlayable::GetLayerOutput(int32_t index) const
{
    // The unsigned cast turns a negative index into a huge one, so one comparison rejects both
    // ends: -1 becomes 4294967295.
    return uint32_t(index) < m_LayerOutputs.size() ? m_LayerOutputs[size_t(index)] : nullptr;
}

EvaluationOutput* AnimationLayerMixerPlayable::KeptOutput(int32_t index)
{
    return uint32_t(index) < m_LayerOutputs.size() ? m_LayerOutputs[size_t(index)] : nullptr;
}

void AnimationLayerMixerPlayable::DestroyLayerOutputs()
{
    for (EvaluationOutput* output : m_LayerOutputs)
        DestroyEvaluationOutput(output, GetAllocator());
    m_LayerOutputs.clear();
}

int AnimationLayerMixerPlayable::AllocateMemory(const EvaluationConstant& constant)
{
    // A set flag skips this block, so a call on an already allocated mixer neither rebuilds the
    // outputs nor overwrites their values.
    if (m_KeepLayerOutputs && !IsMemoryAllocated() && constant.m_ValueArrayConstant != nullptr)
    {
        if (m_LayerOutputs.size() != size_t(GetInputCount()))
        {
            // All are rebuilt when the input count differs, so that output i belongs to input i. A
            // failed creation pushes null, which holds the place and makes EvaluateLayers skip
            // that layer.
            DestroyLayerOutputs();
            for (int32_t i = 0; i < GetInputCount(); ++i)
                m_LayerOutputs.push_back(
                    CreateEvaluationOutput(*constant.m_ValueArrayConstant, constant.m_HasGenericRootMotion,
                                           constant.m_IsHuman, constant.m_WithoutBasePose, GetAllocator()));
        }
        if (constant.m_DefaultValues != nullptr)
            for (EvaluationOutput* output : m_LayerOutputs)
                if (output != nullptr)
                    ValueArrayCopy(*constant.m_DefaultValues, *output->m_Values);
    }
    SetMemoryAllocated(true);
    return 1;
}

void AnimationLayerMixerPlayable::ReleaseResources()
{
    // Tested before the base call, which clears the flag.
    if (IsMemoryAllocated())
        DestroyLayerOutputs();
    AnimationPlayable::ReleaseResources();
}

EvaluationInput AnimationLayerMixerPlayable::LayerInput(const EvaluationInput& input, int32_t layer) const
{
    const LayerRecord& record = GetLayer(layer);
    EvaluationInput layerInput = input;
    layerInput.m_LayerFlag = record.m_Additive;
    if (record.m_HumanPoseMask != nullptr)
        layerInput.m_HumanPoseMask = record.m_HumanPoseMask;
    // Null when outputs are not kept. For the layers above the first this is what layer 0 holds by
    // now; layer 0 itself is given the values of its own kept output.
    const EvaluationOutput* base = GetLayerOutput(0);
    layerInput.m_BaseValues = base != nullptr ? base->m_Values : nullptr;
    return layerInput;
}

const human::HumanPoseMask& AnimationLayerMixerPlayable::LayerHumanMask(const EvaluationInput& input,
                                                                        int32_t layer) const
{
    const human::HumanPoseMask* mask = GetLayer(layer).m_HumanPoseMask;
    return MaskOrFull(mask != nullptr ? mask : input.m_HumanPoseMask);
}

void AnimationLayerMixerPlayable::BlendLayerPoses(const EvaluationOutput& layerOutput,
                                                  const human::HumanPoseMask& mask, float weight,
                                                  bool additive, EvaluationOutput& output)
{
    auto blend = additive ? &human::HumanPoseLayerBlendAdditive : &human::HumanPoseLayerBlendOverride;
    blend(*output.m_HumanPose, *layerOutput.m_HumanPose, weight, mask);
    // The base pose follows only a layer that moves the body.
    if (output.m_BaseHumanPose != nullptr && layerOutput.m_BaseHumanPose != nullptr &&
        mask.Test(human::kMaskRootBit))
        blend(*output.m_BaseHumanPose, *layerOutput.m_BaseHumanPose, weight, mask);
}

void AnimationLayerMixerPlayable::Evaluate(const EvaluationConstant& constant, const EvaluationInput& input,
                                           EvaluationOutput& output)
{
    if (GetInputCount() == 1)
        EvaluateSingleLayer(constant, input, output);
    else
        EvaluateLayers(constant, input, output);
}

void AnimationLayerMixerPlayable::EvaluateSingleLayer(const EvaluationConstant& constant,
                                                      const EvaluationInput& input, EvaluationOutput& output)
{
    AnimationPlayable* layer = GetAnimationInput(0);
    // An empty slot writes nothing, as a layer of weight 0 would.
    if (layer == nullptr)
    {
        ResetEvaluationOutput(constant, output);
        return;
    }
    // One layer is the whole result, whatever its weight.
    layer->Evaluate(constant, LayerInput(input, 0), output);
    // The mask only removes marks: a value outside it reads as not written, although the layer may
    // already have put it in the output.
    if (const ValueArrayMask* mask = GetLayer(0).m_ValueMask)
        AndValueArrayMask(*output.m_ValuesMask, *mask);
    const human::HumanPoseMask& humanMask = LayerHumanMask(input, 0);
    if (constant.m_IsHuman && output.m_HumanPose != nullptr)
        human::ApplyHumanPoseMask(*output.m_HumanPose, humanMask);
    // Copied after both masks were applied, so GetLayerOutput shows what the mixer returned.
    if (EvaluationOutput* kept = KeptOutput(0))
        CopyEvaluationOutput(output, *kept, constant.m_HasGenericRootMotion, constant.m_IsHuman, humanMask);
}

void AnimationLayerMixerPlayable::EvaluateLayers(const EvaluationConstant& constant,
                                                 const EvaluationInput& input, EvaluationOutput& output)
{
    const bool motion = constant.HasMotionOutput() && output.m_MotionOutput != nullptr;
    // Until the end, a set mark means no layer has written the value yet.
    SetValueArrayMask(*output.m_ValuesMask, 1);
    if (motion)
        ResetMotionOutput(*output.m_MotionOutput);
    const bool isHuman = constant.m_IsHuman && output.m_HumanPose != nullptr;
    if (isHuman)
        for (HumanPose* pose : {output.m_HumanPose, output.m_BaseHumanPose})
            if (pose != nullptr)
                human::ResetHumanPose(*pose);
    halvane::memory::HalvaneAllocator scratch(kMemTempAlloc);
    EvaluationOutput* shared = nullptr;
    // One temporary output serves the layers in turn; each result is blended before the next layer
    // overwrites it.
    if (!m_KeepLayerOutputs && constant.m_ValueArrayConstant != nullptr)
        shared = CreateEvaluationOutput(*constant.m_ValueArrayConstant, constant.m_HasGenericRootMotion,
                                        constant.m_IsHuman, constant.m_WithoutBasePose, scratch);
    const ValueArray& defaults =
        constant.m_DefaultValues != nullptr ? *constant.m_DefaultValues : *output.m_Values;
    for (int32_t i = 0; i < GetInputCount(); ++i)
    {
        AnimationPlayable* layer = GetAnimationInput(i);
        const float weight = GetInputWeight(this, i);
        EvaluationOutput* layerOutput = m_KeepLayerOutputs ? KeptOutput(i) : shared;
        // The weight test is negated so that a NaN weight, for which the comparison is false, is
        // skipped too.
        if (layer == nullptr || !(weight > 0.0f) || layerOutput == nullptr)
            continue;
        const LayerRecord& record = GetLayer(i);
        // A kept output still marks last frame's values and a shared one the
        // last layer's: only what this layer writes now may count.
        ResetEvaluationOutput(constant, *layerOutput);
        layer->Evaluate(constant, LayerInput(input, i), *layerOutput);
        // Applied after the layer ran and before the blend, so a value written outside the layer's
        // mask has lost its mark by the time the blend reads the marks.
        if (record.m_ValueMask != nullptr)
            AndValueArrayMask(*layerOutput->m_ValuesMask, *record.m_ValueMask);
        ValueArrayLayerBlend(defaults, *layerOutput->m_Values, *layerOutput->m_ValuesMask, weight,
                             record.m_Additive != 0 ? LayerBlendMode::kAdditive : LayerBlendMode::kOverride,
                             *output.m_Values, *output.m_ValuesMask);
        const human::HumanPoseMask& humanMask = LayerHumanMask(input, i);
        // An additive layer leaves the root motion to the layers below.
        if (motion && record.m_Additive == 0 && layerOutput->m_MotionOutput != nullptr)
            BlendMotionOutputLayer(
                *output.m_MotionOutput, *layerOutput->m_MotionOutput, weight,
                MotionGroupsFor(record.m_RootMotionBlend != 0 && constant.m_HasGenericRootMotion,
                                constant.m_IsHuman, humanMask));
        if (isHuman && layerOutput->m_HumanPose != nullptr)
            BlendLayerPoses(*layerOutput, WithoutMissingHands(humanMask, constant), weight,
                            record.m_Additive != 0, output);
    }
    DestroyEvaluationOutput(shared, scratch);
    // Turns the marks round for the caller: a value still marked 1 was written by no layer and
    // becomes 0, while a cleared mark becomes 1.
    InvertValueArrayMask(*output.m_ValuesMask);
}
