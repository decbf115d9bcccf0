#pragma once

#include "Runtime/Animator/AnimationBindingRecords.h"
#include "Runtime/Animator/AnimatorControllerPlayable.h"
#include "Runtime/Animator/RuntimeAnimatorController.h"
#include "tests/Runtime/Animator/AnimationGraphFixture.h"
#include "tests/support/AnimatorConstants.h"

#include <deque>
#include <memory>
#include <vector>

using animator_constants::BlendLeaf;
using animator_constants::ControllerBlocks;
using animator_constants::ControllerDescription;
using animator_constants::MuscleClipBlocks;
using animator_constants::MuscleClipDescription;
using animator_constants::StateDescription;
using animator_constants::StateMachineDescription;
using animator_constants::TransitionDescription;

// Compiled clips that each animate float value 0 of ValueLayout, and the
// clip entries binding them. A clip is a constant, or a dense curve from
// `from` to `to` over its length.
class ClipShelf
{
public:
    void Add(const MuscleClipDescription& description)
    {
        m_Clips.push_back(std::make_unique<MuscleClipBlocks>(description));
    }
    void AddConstant(float value, float length = 1.0f)
    {
        MuscleClipDescription d;
        d.clip.constants = {value};
        d.deltas = {{value, value}};
        d.stopTime = length;
        m_Clips.push_back(std::make_unique<MuscleClipBlocks>(d));
    }
    void AddRamp(float from, float to, float length)
    {
        MuscleClipDescription d;
        d.clip.denseFrameCount = 2;
        d.clip.denseCurveCount = 1;
        d.clip.sampleRate = 1.0f / length;
        d.clip.samples = {from, to};
        d.deltas = {{from, to}};
        d.stopTime = length;
        m_Clips.push_back(std::make_unique<MuscleClipBlocks>(d));
    }

    // Entries bound in place: their bindings hold self-relative offsets.
    void Bind(EvaluationConstant& constant)
    {
        m_Entries = std::make_unique<ClipBindingEntry[]>(m_Clips.size());
        for (size_t i = 0; i < m_Clips.size(); ++i)
        {
            m_Entries[i].m_Clip = &m_Clips[i]->Get();
            m_Entries[i].m_CurveCount = 1;
            animator_constants::PointAt(m_Entries[i].m_Bindings.m_FloatCurveIndices, m_FloatCurves);
        }
        constant.m_ClipEntries = m_Entries.get();
        constant.m_ClipCount = uint32_t(m_Clips.size());
    }

    const ClipMuscleConstant* ClipAt(size_t i) const { return &m_Clips.at(i)->Get(); }
    ClipMuscleConstant& Edit(size_t i) { return m_Clips.at(i)->Get(); }
    ClipBindingEntry* Entries() const { return m_Entries.get(); }
    uint32_t Count() const { return uint32_t(m_Clips.size()); }

private:
    std::vector<std::unique_ptr<MuscleClipBlocks>> m_Clips;
    std::unique_ptr<ClipBindingEntry[]> m_Entries;
    std::vector<int16_t> m_FloatCurves{0};
};

// A controller asset as its owner would give it: a compiled constant, the
// clip entries as its binding constant, and what it overrides.
class TestController final : public RuntimeAnimatorController
{
public:
    TestController(const ControllerDescription& description, ClipShelf& clips,
                   const ValueArrayConstant& values)
        : m_Blocks(std::make_unique<ControllerBlocks>(description))
    {
        m_Binding.m_ClipEntries = clips.Entries();
        m_Binding.m_ClipCount = clips.Count();
        m_ParameterMap.assign(description.parameterKinds.size(), -1);
        m_Binding.m_ParameterMap = m_ParameterMap.data();
        m_Binding.m_ParameterCount = uint32_t(m_ParameterMap.size());
        m_Binding.m_ValueArrayConstant = const_cast<ValueArrayConstant*>(&values);
    }

    const ControllerConstant* GetControllerConstant() const override
    {
        return m_Compiled ? &m_Blocks->Get() : nullptr;
    }
    const BindingConstant* GetBindingConstant() const override { return &m_Binding; }
    std::span<const ClipOverride> GetClipOverrides() const override { return m_Overrides; }
    std::vector<AnimationClip*> GetAnimationClips() const override { return {}; }
    const BehaviourLookup* GetBehaviourLookup() const override { return &m_Lookup; }
    int32_t GetInstanceID() const override { return 77; }
    // Played without an animator: nothing binds against the asset's clips
    // and nobody listens to it.
    const ClipSetBindings* GetClipSetBindings() const override { return nullptr; }
    std::span<const int32_t> GetBehaviourReferences() const override { return {}; }
    std::span<const std::span<const LayerMaskEntry>> GetSkeletonMasks() const override { return {}; }
    void AddUser(int32_t) override {}
    void RemoveUser(int32_t) override {}

    // Parameter `parameter` is driven by value slot `value` of ValueLayout.
    void Drive(uint32_t parameter, int32_t value) { m_ParameterMap.at(parameter) = value; }

    std::unique_ptr<ControllerBlocks> m_Blocks;
    BindingConstant m_Binding;
    std::vector<int32_t> m_ParameterMap;
    std::vector<ClipOverride> m_Overrides;
    BehaviourLookup m_Lookup;
    bool m_Compiled = true;
};

inline StateDescription PlaysClip(uint32_t clip)
{
    StateDescription state;
    state.trees = {{BlendLeaf(clip)}};
    return state;
}

inline TransitionDescription OnTrigger(uint32_t destination, uint32_t trigger, float duration)
{
    TransitionDescription transition;
    transition.destination = destination;
    transition.conditions = {{halvane::animation::kConditionIf, trigger}};
    transition.duration = duration;
    return transition;
}

// A controller playable at the root of a played graph over the layout's
// values.
class ControllerGraphFixture : public AnimationGraphFixture
{
protected:
    // The controller makes its sub-graph through its own allocator, so the
    // whole tree goes back through one of the same kind.
    AnimatorControllerPlayable& Play(TestController& controller)
    {
        m_Controller = CreateAnimationPlayable<AnimatorControllerPlayable>(m_Animation);
        m_Controller->SetController(&controller);
        AllocateMemoryRecursive(m_Controller, constant);
        m_Player.Play(m_Controller);
        return *m_Controller;
    }
    ~ControllerGraphFixture() override
    {
        m_Player.Stop();
        if (m_Controller != nullptr)
        {
            ReleaseRecursive(m_Controller);
            m_Controller->DestroyRecursive(m_Animation);
        }
    }

    halvane::memory::HalvaneAllocator m_Animation{kMemAnimation};
    EvaluatingPlayer m_Player{constant, allocator};
    AnimatorControllerPlayable* m_Controller = nullptr;
};
