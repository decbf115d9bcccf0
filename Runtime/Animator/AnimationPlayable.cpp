/*
 * Gives animation playables their default behaviour, which is mostly to pass a request on to the
 * connected inputs, so that a call on the root travels down the graph. A subclass that overrides a
 * step calls the base where that walk or the allocated flag must go on. PrepareEvaluation clears
 * the dirty flag that HasGraphChanged reads. Memory is allocated from the root down and released
 * from the inputs up.
 */
#include "Runtime/Animator/AnimationPlayable.h"

#include "Runtime/Animator/AnimationClipPlayable.h"
#include "Runtime/Animator/AnimationLayerMixerPlayable.h"
#include "Runtime/Animator/AnimationMixerPlayable.h"
#include "Runtime/Animator/AnimationPosePlayable.h"
#include "Runtime/Animator/AnimatorControllerPlayable.h"
#include "Runtime/Animator/PlayableCasts.h"

void AnimationPlayable::ReleaseResources()
{
    m_MemoryAllocated = false;
    Playable::ReleaseResources();
}

int AnimationPlayable::AllocateMemory(const EvaluationConstant&)
{
    m_MemoryAllocated = true;
    return 1;
}

void AnimationPlayable::CollectAnimationClips(std::vector<AnimationClip*>& clips)
{
    ForEachInput([&clips](AnimationPlayable& input, int32_t) { input.CollectAnimationClips(clips); });
}

void AnimationPlayable::PrepareEvaluation(const EvaluationConstant& constant,
                                          const EvaluationOutput* previousOutput)
{
    m_InputsDirty = false;
    ForEachInput([&](AnimationPlayable& input, int32_t)
                 { input.PrepareEvaluation(constant, previousOutput); });
}

void AnimationPlayable::CollectClipEventInfos(float weight, std::vector<AnimationClipEventInfo>& infos) const
{
    ForEachInput([&](AnimationPlayable& input, int32_t index)
                 { input.CollectClipEventInfos(weight * GetInputWeight(this, index), infos); });
}

void AnimationPlayable::CollectControllerPlayables(std::vector<AnimatorControllerPlayable*>& controllers)
{
    ForEachInput([&controllers](AnimationPlayable& input, int32_t)
                 { input.CollectControllerPlayables(controllers); });
}

void AnimationPlayable::BindStateMachineBehaviours(StateMachineBehaviourInvoker& invoker,
                                                   int32_t ownerInstanceID)
{
    ForEachInput([&](AnimationPlayable& input, int32_t)
                 { input.BindStateMachineBehaviours(invoker, ownerInstanceID); });
}

void AnimationPlayable::ReleaseStateMachineBehaviours()
{
    ForEachInput([](AnimationPlayable& input, int32_t) { input.ReleaseStateMachineBehaviours(); });
}

void AnimationPlayable::LinkAssetUsers(std::vector<int32_t>& assets)
{
    ForEachInput([&assets](AnimationPlayable& input, int32_t) { input.LinkAssetUsers(assets); });
}

void AnimationPlayable::InvalidateMemory()
{
    ForEachInput([](AnimationPlayable& input, int32_t) { input.InvalidateMemory(); });
}

bool AnimationPlayable::HasGraphChanged() const
{
    // The input's call stands left of the ||, so it runs even when changed is already true; the
    // other order would skip the inputs after the first hit.
    bool changed = m_InputsDirty;
    // Every input is asked, as the walk of the other queries does.
    ForEachInput([&changed](AnimationPlayable& input, int32_t)
                 { changed = input.HasGraphChanged() || changed; });
    return changed;
}

// Inputs go first because they are reached through this object, which no longer exists after
// DestroySelf.
void AnimationPlayable::DestroyRecursive(halvane::memory::Allocator& allocator)
{
    ForEachInput([&allocator](AnimationPlayable& input, int32_t) { input.DestroyRecursive(allocator); });
    DestroySelf(allocator);
}

// The destructor is virtual, so a subclass frees what it holds before the memory goes back. The
// allocator must be the one that memory came from, and nothing may use the object afterwards.
void AnimationPlayable::DestroySelf(halvane::memory::Allocator& allocator)
{
    this->~AnimationPlayable();
    allocator.Deallocate(this);
}

AnimationPlayable* AnimationPlayable::GetAnimationInput(int32_t index) const
{
    return AsAnimationPlayable(GetInput(index));
}

bool AnimationPlayable::ConnectWithoutDirty(AnimationPlayable* source, AnimationPlayable* target,
                                            int32_t sourceOutputIndex, int32_t targetInputIndex)
{
    const bool connected = Connect(source, target, sourceOutputIndex, targetInputIndex);
    // The flags are cleared whether or not the connection succeeded, and a change pending from
    // before is dropped with them.
    if (source != nullptr)
        source->m_InputsDirty = false;
    if (target != nullptr)
        target->m_InputsDirty = false;
    return connected;
}

void AnimationPlayable::DisconnectInputWithoutDirty(AnimationPlayable* playable, int32_t inputIndex)
{
    Disconnect(playable, inputIndex);
    if (playable != nullptr)
        playable->m_InputsDirty = false;
}

AnimationPlayable* AsAnimationPlayable(Playable* playable)
{
    // The cast is given this list of classes, so a new kind of animation playable has to be added
    // here for GetAnimationInput to return it.
    return PlayableAsOneOf<AnimationPlayable, AnimationMixerPlayable, AnimationClipPlayable,
                           AnimationLayerMixerPlayable, AnimatorControllerPlayable, AnimationPosePlayable>(playable);
}

void AllocateMemoryRecursive(AnimationPlayable* playable, const EvaluationConstant& constant)
{
    if (playable == nullptr)
        return;
    playable->AllocateMemory(constant);
    for (int32_t i = 0; i < playable->GetInputCount(); ++i)
        AllocateMemoryRecursive(playable->GetAnimationInput(i), constant);
}

void ReleaseRecursive(AnimationPlayable* playable)
{
    if (playable == nullptr)
        return;
    // The input list is walked before ReleaseResources runs on its owner. An empty slot comes back
    // as null and ends that branch.
    for (int32_t i = 0; i < playable->GetInputCount(); ++i)
        ReleaseRecursive(playable->GetAnimationInput(i));
    playable->ReleaseResources();
}
