#pragma once

#include "Runtime/Animator/AnimationClipEventInfo.h"
#include "Runtime/Animator/AnimationPlayable.h"
#include "Runtime/Animator/Halvane/ClipSampling.h"
#include "Runtime/Animator/Halvane/ClipTime.h"
#include "Runtime/Animator/Halvane/ClipValues.h"
#include "Runtime/Animator/Halvane/StateMachineGraph.h"

#include <cstdint>

// The leaf of every animation graph: one compiled clip, sampled at its own
// time into values, root motion and human pose. A state machine drives its
// time and state through the controls; played on its own it advances by
// the frame's time step.
class AnimationClipPlayable final : public AnimationPlayable
{
public:
    // `clip` may be null: the leaf then writes defaults or passes its base
    // values on, as its state asks.
    AnimationClipPlayable(const ClipMuscleConstant* clip, AnimationClip* asset = nullptr);
    ~AnimationClipPlayable() override;

    void PrepareFrame(const FrameData& frameData) override;
    double GetTime() const override { return m_Controls.m_Time; }
    void ReleaseResources() override;

    int AllocateMemory(const EvaluationConstant& constant) override;
    void InvalidateMemory() override;
    void CollectAnimationClips(std::vector<AnimationClip*>& clips) override;
    void Evaluate(const EvaluationConstant& constant, const EvaluationInput& input,
                  EvaluationOutput& output) override;

    // Appends this frame's event window of the clip when it has events and
    // plays with a weight, or its state is entered or left this frame.
    void CollectClipEventInfos(float weight, std::vector<AnimationClipEventInfo>& infos) const override;

    const ClipMuscleConstant* GetClipConstant() const { return m_Clip; }
    // Null until memory is made against a binding constant naming the clip.
    const halvane::animation::ClipMemory* GetClipMemory() const { return m_ClipMemory; }
    float GetClipLength() const;

    halvane::animation::StateClipControls& Controls() { return m_Controls; }
    const halvane::animation::StateClipControls& Controls() const { return m_Controls; }
    void SetSpeed(float speed) { m_Speed = speed; }

protected:
    bool ApplyTime(double time) override;

private:
    // The clip input of the present span; the avatar input's target fields
    // are copied, its index clamped into the goals.
    halvane::animation::ClipInput MakeClipInput(const EvaluationInput& input) const;
    void FreeClipMemory();
    // The reference values of a looping or additive clip, made on their first
    // use and kept with the clip memory; each use finds them as made. False
    // when the allocator runs dry.
    bool PrepareReferenceValues(const ValueArrayConstant& layout);
    void FreeReferenceValues();
    void EvaluateWithoutClip(const EvaluationConstant& constant, const EvaluationInput& input,
                             EvaluationOutput& output) const;
    void EvaluateHuman(const EvaluationConstant& constant, const EvaluationInput& input,
                       const halvane::animation::ClipInput& clipInput,
                       const halvane::animation::ClipOutput& curves, bool additive, EvaluationOutput& output);
    // The normalized time wrapped into the clip as its evaluation wraps it.
    float WrapNormalizedTime(float normalizedTime, bool negative, bool loop, float& wholeCycles) const;
    AnimatorStateInfo StateInfo() const;
    // With a generic avatar whose root-motion node is animated.
    static bool WritesRootMotionIntoValues(const EvaluationConstant& constant);
    static void WriteRootMotionIntoValues(const EvaluationConstant& constant, const xform& root,
                                          halvane::animation::ValueArray& values,
                                          halvane::animation::SkeletonPose& local,
                                          halvane::animation::SkeletonPose& global);
    static void WriteRootMotionBack(const EvaluationConstant& constant,
                                    const halvane::animation::MotionOutput& motion, bool loopBlend,
                                    halvane::animation::ValueArray& values,
                                    halvane::animation::ValueArray* loopStart,
                                    halvane::animation::ValueArray* loopStop,
                                    halvane::memory::Allocator& scratch);
    float GravityWeight(const EvaluationConstant& constant, const EvaluationOutput& output) const;

    const ClipMuscleConstant* m_Clip;
    const halvane::animation::ClipBindings* m_Bindings = nullptr;
    halvane::animation::ClipMemory* m_ClipMemory = nullptr;
    // Made with the clip memory: every frame samples into the same record.
    halvane::animation::ClipOutput* m_Curves = nullptr;
    halvane::animation::ValueArray* m_LoopStart = nullptr;
    halvane::animation::ValueArray* m_LoopStop = nullptr;
    halvane::animation::ValueArray* m_Reference = nullptr;
    halvane::animation::StateClipControls m_Controls;
    AnimationClip* m_Asset;
    float m_Speed = 1.0f;
    int32_t m_LastFrameID = -1;
};
