#pragma once

#include "Runtime/Animator/AnimationPlayable.h"

#include <vector>

// Stacks its inputs as layers, each evaluated into an output of its own and
// laid over the layers below it, additively or overriding, through its masks.
class AnimationLayerMixerPlayable final : public AnimationPlayable
{
public:
    struct LayerRecord
    {
        uint8_t m_RootMotionBlend = 0;
        uint8_t m_Additive = 0;
        // Only the values it marks may this layer write; null for all.
        const halvane::animation::ValueArrayMask* m_ValueMask = nullptr;
        // Null takes the evaluation input's.
        const halvane::human::HumanPoseMask* m_HumanPoseMask = nullptr;
    };

    // With `keepLayerOutputs` clear the layers share one scratch output, and
    // nothing of the last frame is kept per layer.
    explicit AnimationLayerMixerPlayable(bool keepLayerOutputs = true) : m_KeepLayerOutputs(keepLayerOutputs)
    {
    }
    ~AnimationLayerMixerPlayable() override;

    int AllocateMemory(const EvaluationConstant& constant) override;
    void ReleaseResources() override;
    void Evaluate(const EvaluationConstant& constant, const EvaluationInput& input,
                  EvaluationOutput& output) override;

    // One record per input, kept at the input count as inputs are connected.
    LayerRecord& GetLayer(int32_t index) { return m_Layers[size_t(index)]; }
    const LayerRecord& GetLayer(int32_t index) const { return m_Layers[size_t(index)]; }
    // Layer i's result of the last frame; null when outputs are not kept.
    const EvaluationOutput* GetLayerOutput(int32_t index) const;

protected:
    void OnInputConnected() override;

private:
    EvaluationOutput* KeptOutput(int32_t index);
    EvaluationInput LayerInput(const EvaluationInput& input, int32_t layer) const;
    // The layer's own mask, else the input's, else the whole body.
    const halvane::human::HumanPoseMask& LayerHumanMask(const EvaluationInput& input, int32_t layer) const;
    static void BlendLayerPoses(const EvaluationOutput& layerOutput,
                                const halvane::human::HumanPoseMask& mask, float weight, bool additive,
                                EvaluationOutput& output);
    void EvaluateSingleLayer(const EvaluationConstant& constant, const EvaluationInput& input,
                             EvaluationOutput& output);
    void EvaluateLayers(const EvaluationConstant& constant, const EvaluationInput& input,
                        EvaluationOutput& output);
    void DestroyLayerOutputs();

    std::vector<EvaluationOutput*> m_LayerOutputs;
    std::vector<LayerRecord> m_Layers;
    bool m_KeepLayerOutputs;
};
