/*
 * Compiles a controller description into the constant and clip bindings an animator plays, and
 * serves them through the RuntimeAnimatorController interface. Compile has to run first: until
 * then the constant and binding getters answer null. The compiled blocks and the clip set are
 * owned here, while the clips are plain pointers that are never deleted here.
 */
#pragma once

// A controller asset as its owner would keep it: compiled constant, clip set,
// behaviours and user list; and the two-state controller the animator tests
// play, A to B on the trigger "Go".

#include "Runtime/Animation/Binding/ClipSetBindings.h"
#include "Runtime/Animator/RuntimeAnimatorController.h"
#include "Runtime/BaseClasses/NamedObject.h"
#include "tests/Runtime/Animator/ControllerPlayableRig.h"

#include <algorithm>
#include <memory>
#include <vector>

// The id by which the transition in TwoStateController names its trigger.
inline constexpr uint32_t kGoTrigger = 100;

inline ControllerDescription TwoStateController(float duration = 0.25f)
{
    StateMachineDescription machine;
    machine.states = {PlaysClip(0), PlaysClip(1)};
    // Only state 0 has a transition, so once in state 1 the machine has no way back. The duration
    // is passed through to that transition.
    machine.states[0].transitions = {OnTrigger(1, kGoTrigger, duration)};
    ControllerDescription controller;
    controller.layers = {{}};
    controller.machines = {machine};
    controller.parameterKinds = {kTriggerValue};
    return controller;
}

// A controller asset as its owner would keep it: compiled constant, clip set
// and user list.
class HeldController final : public NamedObject, public RuntimeAnimatorController
{
    ORVEX_DECLARE_CLASS(HeldController, NamedObject, 262, false)
public:
    HeldController(MemLabelId label, ObjectCreationMode mode) : NamedObject(label, mode) {}
    // Runs before the members are destroyed, so m_Allocator is still usable. The clip set is null
    // here if Compile was never called.
    ~HeldController() override { DestroyClipSetBindings(m_ClipSet, m_Allocator); }

    void Compile(const ControllerDescription& description, std::vector<AnimationClip*> clips)
    {
        m_Blocks = std::make_unique<ControllerBlocks>(description);
        m_Clips = std::move(clips);
        DestroyClipSetBindings(m_ClipSet, m_Allocator);
        // Built last, since it reads the stored clips and the value table of the new blocks.
        // Compiling again replaces both blocks and clip set, so pointers taken from the getters
        // earlier must be fetched again.
        m_ClipSet = CreateClipSetBindings(m_Clips, uint32_t(description.layers.size()),
                                          m_Blocks->Get().m_ValueArrayConstant.Get(), m_Allocator);
    }

    const ControllerConstant* GetControllerConstant() const override
    {
        return m_Blocks != nullptr ? &m_Blocks->Get() : nullptr;
    }
    const BindingConstant* GetBindingConstant() const override
    {
        return m_ClipSet != nullptr ? m_ClipSet->clipData : nullptr;
    }
    std::span<const ClipOverride> GetClipOverrides() const override { return {}; }
    std::vector<AnimationClip*> GetAnimationClips() const override { return m_Clips; }
    const BehaviourLookup* GetBehaviourLookup() const override { return &m_Lookup; }
    // The qualified name picks the base class's method; a bare GetInstanceID() would call this
    // override again without end.
    int32_t GetInstanceID() const override { return Object::GetInstanceID(); }
    const ClipSetBindings* GetClipSetBindings() const override { return m_ClipSet; }
    std::span<const int32_t> GetBehaviourReferences() const override { return m_Behaviours; }
    std::span<const std::span<const LayerMaskEntry>> GetSkeletonMasks() const override { return {}; }
    void AddUser(int32_t user) override
    {
        // Users form a set, not a count: adding 7 twice and removing it once leaves no 7.
        if (std::find(m_Users.begin(), m_Users.end(), user) == m_Users.end())
            m_Users.push_back(user);
    }
    void RemoveUser(int32_t user) override { std::erase(m_Users, user); }

    std::vector<int32_t> m_Users;
    std::vector<int32_t> m_Behaviours;
    BehaviourLookup m_Lookup;

private:
    halvane::memory::HalvaneAllocator m_Allocator{kMemAnimation};
    std::unique_ptr<ControllerBlocks> m_Blocks;
    std::vector<AnimationClip*> m_Clips;
    ClipSetBindings* m_ClipSet = nullptr;
};

