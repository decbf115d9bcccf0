#pragma once

#include "Runtime/Animator/Halvane/BlendTree.h"
#include "Runtime/Animator/Halvane/StateMachineGraph.h"
#include "Runtime/Animator/RuntimeAnimatorController.h"

#include <span>

class AnimationMixerPlayable;
class AnimationPlayable;
namespace halvane::memory
{
class Allocator;
}

// One state machine's motion-set mixers as its evaluation sees them: port 0
// of each holds the current state's mixer of clip leaves, port 1 the next
// state's. Every edge made or cut here is the animation system's own.
class ControllerStateGraph final : public halvane::animation::StateMachineGraph
{
public:
    // `assets` are the clip objects the leaves report, found by their
    // compiled constants.
    ControllerStateGraph(std::span<AnimationMixerPlayable* const> mixers,
                         halvane::animation::BlendTreeClipTable clips,
                         std::span<const ClipOverride> overrides, std::span<AnimationClip* const> assets,
                         halvane::memory::Allocator& allocator)
        : m_Mixers(mixers), m_Clips(clips), m_Overrides(overrides), m_Assets(assets), m_Allocator(allocator)
    {
    }

    bool HasPort(uint32_t motionSet, halvane::animation::StateSide side) const override;
    bool HasSubGraph(uint32_t motionSet, halvane::animation::StateSide side) const override;
    void BuildSubGraph(uint32_t motionSet, halvane::animation::StateSide side,
                       std::span<const uint32_t> clipIndices) override;
    void SwapSubGraphs(uint32_t motionSet) override;
    void FreezeCurrent(uint32_t motionSet) override;
    void HoldPreviousPose(uint32_t motionSet, halvane::animation::StateSide side) override;
    void SetPortWeight(uint32_t motionSet, halvane::animation::StateSide side, float weight) override;
    uint32_t GetInputCount(uint32_t motionSet, halvane::animation::StateSide side) const override;
    float GetInputWeight(uint32_t motionSet, halvane::animation::StateSide side,
                         uint32_t input) const override;
    void SetInputWeight(uint32_t motionSet, halvane::animation::StateSide side, uint32_t input,
                        float weight) override;
    halvane::animation::StateClipControls* GetClip(uint32_t motionSet, halvane::animation::StateSide side,
                                                   uint32_t input) override;

    // Cuts the port's sub-graph out and gives it back; nothing when empty.
    static void ReleasePort(AnimationMixerPlayable& mixer, int32_t port,
                            halvane::memory::Allocator& allocator);

private:
    AnimationMixerPlayable* Mixer(uint32_t motionSet) const;
    // The side's sub-graph when it is a mixer of leaves (not a held pose).
    AnimationMixerPlayable* SubGraph(uint32_t motionSet, halvane::animation::StateSide side) const;
    const ClipMuscleConstant* ResolveClip(uint32_t clipIndex) const;
    AnimationClip* FindAsset(const ClipMuscleConstant* clip) const;

    std::span<AnimationMixerPlayable* const> m_Mixers;
    halvane::animation::BlendTreeClipTable m_Clips;
    std::span<const ClipOverride> m_Overrides;
    std::span<AnimationClip* const> m_Assets;
    halvane::memory::Allocator& m_Allocator;
};
