#pragma once

#include "Runtime/Animator/AnimationPlayable.h"

// Blends its inputs by their input weights into one result.
class AnimationMixerPlayable final : public AnimationPlayable
{
public:
    void Evaluate(const EvaluationConstant& constant, const EvaluationInput& input,
                  EvaluationOutput& output) override;
};
