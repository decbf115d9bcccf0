#include "Runtime/Animator/AnimationLayerMixerPlayable.h"

using namespace halvane::animation;

AnimationLayerMixerPlayable::~AnimationLayerMixerPlayable()
{
    DestroyLayerOutputs();
}

void AnimationLayerMixerPlayable::OnInputConnected()
{
    AnimationPlayable::OnInputConnected();
    m_Layers.resize(size_t(GetInputCount()));
}

const EvaluationOutput* AnimationLayerMixerPlayable::GetLayerOutput(int32_t index) const
{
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
    if (m_KeepLayerOutputs && !IsMemoryAllocated() && constant.m_ValueArrayConstant != nullptr)
    {
        if (m_LayerOutputs.size() != size_t(GetInputCount()))
        {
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
    const EvaluationOutput* base = GetLayerOutput(0);
    layerInput.m_BaseValues = base != nullptr ? base->m_Values : nullptr;
    return layerInput;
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
    if (const ValueArrayMask* mask = GetLayer(0).m_ValueMask)
        AndValueArrayMask(*output.m_ValuesMask, *mask);
    if (EvaluationOutput* kept = KeptOutput(0))
        CopyEvaluationOutput(output, *kept, constant.m_HasGenericRootMotion);
}

void AnimationLayerMixerPlayable::EvaluateLayers(const EvaluationConstant& constant,
                                                 const EvaluationInput& input, EvaluationOutput& output)
{
    const bool motion = constant.HasMotionOutput() && output.m_MotionOutput != nullptr;
    // Until the end, a set mark means no layer has written the value yet.
    SetValueArrayMask(*output.m_ValuesMask, 1);
    if (motion)
        ResetMotionOutput(*output.m_MotionOutput);
    halvane::memory::HalvaneAllocator scratch(kMemTempAlloc);
    EvaluationOutput* shared = nullptr;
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
        if (layer == nullptr || !(weight > 0.0f) || layerOutput == nullptr)
            continue;
        const LayerRecord& record = GetLayer(i);
        // A kept output still marks last frame's values and a shared one the
        // last layer's: only what this layer writes now may count.
        ResetEvaluationOutput(constant, *layerOutput);
        layer->Evaluate(constant, LayerInput(input, i), *layerOutput);
        if (record.m_ValueMask != nullptr)
            AndValueArrayMask(*layerOutput->m_ValuesMask, *record.m_ValueMask);
        ValueArrayLayerBlend(defaults, *layerOutput->m_Values, *layerOutput->m_ValuesMask, weight,
                             record.m_Additive != 0 ? LayerBlendMode::kAdditive : LayerBlendMode::kOverride,
                             *output.m_Values, *output.m_ValuesMask);
        // An additive layer leaves the root motion to the layers below.
        if (motion && record.m_Additive == 0 && layerOutput->m_MotionOutput != nullptr)
            BlendMotionOutputLayer(
                *output.m_MotionOutput, *layerOutput->m_MotionOutput, weight,
                GenericMotionGroups(record.m_RootMotionBlend != 0 && constant.m_HasGenericRootMotion));
    }
    DestroyEvaluationOutput(shared, scratch);
    InvertValueArrayMask(*output.m_ValuesMask);
}
