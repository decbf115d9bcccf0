#pragma once

#include "Runtime/Animator/AnimationPlayable.h"

#include <vector>

// Blends its inputs by their input weights into one result.
class AnimationMixerPlayable final : public AnimationPlayable
{
public:
    ~AnimationMixerPlayable() override;

    int AllocateMemory(const EvaluationConstant& constant) override;
    void InvalidateMemory() override;
    void ReleaseResources() override;
    void Evaluate(const EvaluationConstant& constant, const EvaluationInput& input,
                  EvaluationOutput& output) override;

    struct WeightedInput
    {
        AnimationPlayable* playable;
        float weight;
    };

private:
    // What one blend works in: the output each input writes before it is
    // summed, and the weight each slot gathered.
    struct Scratch
    {
        EvaluationOutput* inputOutput = nullptr;
        halvane::animation::ValueArrayWeight* weights = nullptr;
    };

    // The scratch made against the bound layout, as freshly made; for any
    // other layout (or none made) a scratch from `temporary` for this frame.
    Scratch TakeScratch(const EvaluationConstant& constant, halvane::memory::Allocator& temporary);
    void FreeScratch();
    bool FitsScratch(const EvaluationConstant& constant) const;

    // Made when the owner binds, kept across frames: a blend every frame
    // would otherwise ask the shared heap for it, from every worker at once.
    Scratch m_Scratch;
    const ValueArrayConstant* m_ScratchLayout = nullptr;
    bool m_ScratchHasRootMotion = false;
    bool m_ScratchIsHuman = false;
    bool m_ScratchWithoutBasePose = false;
    std::vector<WeightedInput> m_Inputs;
};
