#pragma once

#include "Runtime/Animator/AnimationPlayable.h"

// Outputs a stored result, captured once on request from what its layer gave
// the frame before: it freezes a pose while the rest of the graph moves on.
class AnimationPosePlayable final : public AnimationPlayable
{
public:
    ~AnimationPosePlayable() override;

    int AllocateMemory(const EvaluationConstant& constant) override;
    void ReleaseResources() override;
    // Takes the capture when one is asked for and a previous output is
    // given; without one the request waits for the next preparation.
    void PrepareEvaluation(const EvaluationConstant& constant,
                           const EvaluationOutput* previousOutput) override;
    void Evaluate(const EvaluationConstant& constant, const EvaluationInput& input,
                  EvaluationOutput& output) override;

    void RequestCapture() { m_CaptureRequested = true; }
    bool IsCaptureRequested() const { return m_CaptureRequested; }

private:
    void DestroyStoredOutput();

    bool m_CaptureRequested = false;
    EvaluationOutput* m_StoredOutput = nullptr;
};
