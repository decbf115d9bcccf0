#pragma once

#include "Runtime/Animator/AnimationClipEventInfo.h"
#include "Runtime/Animator/AnimationEvaluation.h"
#include "Runtime/Animator/Halvane/HalvaneAllocator.h"
#include "Runtime/Director/Playable.h"

#include <new>
#include <utility>
#include <vector>

class AnimationClip;
class AnimatorControllerPlayable;
class StateMachineBehaviourInvoker;

// The playables are engine classes over the runtime's records.
using halvane::animation::EvaluationConstant;
using halvane::animation::EvaluationInput;
using halvane::animation::EvaluationOutput;

// What every animation playable adds to a playable: memory made against the
// owner's bindings, evaluation into an output record at its output's request,
// and queries that walk its inputs. Animation playables are made and
// destroyed through an allocator their creator passes, never by the director.
class AnimationPlayable : public Playable
{
public:
    AnimationPlayable() : m_Allocator(kMemAnimation) {}

    // Evaluation reads the owner's records, which only the main thread may
    // see change.
    bool IsJobSafe() const override { return false; }
    void ReleaseResources() override;

    virtual int AllocateMemory(const EvaluationConstant& constant);
    virtual void Evaluate(const EvaluationConstant& constant, const EvaluationInput& input,
                          EvaluationOutput& output) = 0;
    virtual void CollectAnimationClips(std::vector<AnimationClip*>& clips);
    // `previousOutput` is what the caller's layer gave last frame, or null.
    virtual void PrepareEvaluation(const EvaluationConstant& constant,
                                   const EvaluationOutput* previousOutput);
    // Each input is asked with the weight scaled by its own input weight,
    // also a weight of 0: the leaf decides whether it records.
    virtual void CollectClipEventInfos(float weight, std::vector<AnimationClipEventInfo>& infos) const;
    virtual void CollectControllerPlayables(std::vector<AnimatorControllerPlayable*>& controllers);
    // The owner's invoker and instance id reach every controller below.
    virtual void BindStateMachineBehaviours(StateMachineBehaviourInvoker& invoker, int32_t ownerInstanceID);
    virtual void ReleaseStateMachineBehaviours();
    virtual void InvalidateMemory();
    // Appends the instance ids of the assets below whose changes the owner
    // must hear of.
    virtual void LinkAssetUsers(std::vector<int32_t>& assets);
    // True when a connection was made by other code than the animation
    // system's own since the last preparation, here or below.
    virtual bool HasGraphChanged() const;
    void DestroyRecursive(halvane::memory::Allocator& allocator);
    void DestroySelf(halvane::memory::Allocator& allocator);

    bool IsMemoryAllocated() const { return m_MemoryAllocated; }
    bool AreInputsDirty() const { return m_InputsDirty; }
    void ClearInputsDirty() { m_InputsDirty = false; }
    halvane::memory::Allocator& GetAllocator() { return m_Allocator; }

    // The connected input at `index` when it is an animation playable.
    AnimationPlayable* GetAnimationInput(int32_t index) const;

    // An edge of the animation system's own, which never reads as a change.
    static bool ConnectWithoutDirty(AnimationPlayable* source, AnimationPlayable* target,
                                    int32_t sourceOutputIndex, int32_t targetInputIndex);
    static void DisconnectInputWithoutDirty(AnimationPlayable* playable, int32_t inputIndex);

protected:
    void OnInputConnected() override { m_InputsDirty = true; }
    void SetMemoryAllocated(bool allocated) { m_MemoryAllocated = allocated; }

    // Runs `visit` on every connected animation input from index 0 up,
    // reading each input afresh: a call may change the connections.
    template <class Visit>
    void ForEachInput(Visit visit) const
    {
        for (int32_t i = 0; i < GetInputCount(); ++i)
            if (AnimationPlayable* input = GetAnimationInput(i))
                visit(*input, i);
    }

private:
    bool m_InputsDirty = false;
    halvane::memory::HalvaneAllocator m_Allocator;
    bool m_MemoryAllocated = false;
};

template <class T, class... Arguments>
T* CreateAnimationPlayable(halvane::memory::Allocator& allocator, Arguments&&... arguments)
{
    void* block = allocator.Allocate(sizeof(T), alignof(T));
    return block != nullptr ? new (block) T(std::forward<Arguments>(arguments)...) : nullptr;
}

// The playable as an animation playable, or null for another kind; the
// graph's own kinds are told apart without the full cast.
AnimationPlayable* AsAnimationPlayable(Playable* playable);

// Memory for the whole tree, each playable before its inputs.
void AllocateMemoryRecursive(AnimationPlayable* playable, const EvaluationConstant& constant);
// Releases the whole tree, each playable after its inputs.
void ReleaseRecursive(AnimationPlayable* playable);
