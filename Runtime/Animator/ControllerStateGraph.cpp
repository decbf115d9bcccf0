/*
 * Manages the playable sub-graphs a controller's states play through. Each motion set has a mixer
 * whose ports, chosen by StateSide, take a graph for the current and the next state. BuildSubGraph
 * fills a port with a mixer of clip leaves, SwapSubGraphs moves the next graph to the current
 * port, and FreezeCurrent and HoldPreviousPose bring in a captured pose. The accessors reach
 * inputs by motion set, side and input number, and answer null or zero or do nothing where there
 * is none.
 */
#include "Runtime/Animator/ControllerStateGraph.h"

#include "Runtime/Animation/Clips/AnimationClip.h"
#include "Runtime/Animator/AnimationClipPlayable.h"
#include "Runtime/Animator/AnimationMixerPlayable.h"
#include "Runtime/Animator/AnimationPosePlayable.h"
#include "Runtime/Animator/PlayableCasts.h"

using namespace halvane::animation;

// Empties a port and destroys what was connected there; an empty port or one past the end is left
// alone. The port must not be negative, as only the upper end is checked.
void ControllerStateGraph::ReleasePort(AnimationMixerPlayable& mixer, int32_t port,
                                       halvane::memory::Allocator& allocator)
{
    if (port >= mixer.GetInputCount())
        return;
    AnimationPlayable* graph = mixer.GetAnimationInput(port);
    if (graph == nullptr)
        return;
    // Disconnected first, so the mixer never points at a playable that is being destroyed.
    AnimationPlayable::DisconnectInputWithoutDirty(&mixer, port);
    ReleaseRecursive(graph);
    graph->DestroyRecursive(allocator);
}

AnimationMixerPlayable* ControllerStateGraph::Mixer(uint32_t motionSet) const
{
    return motionSet < m_Mixers.size() ? m_Mixers[motionSet] : nullptr;
}

// True also implies that the mixer exists, which is why callers use it without a null check of
// their own after this one.
bool ControllerStateGraph::HasPort(uint32_t motionSet, StateSide side) const
{
    const AnimationMixerPlayable* mixer = Mixer(motionSet);
    return mixer != nullptr && int32_t(side) < mixer->GetInputCount();
}

bool ControllerStateGraph::HasSubGraph(uint32_t motionSet, StateSide side) const
{
    return HasPort(motionSet, side) && Mixer(motionSet)->GetInput(int32_t(side)) != nullptr;
}

// A filled port need not hold a mixer, since FreezeCurrent puts a pose there. Callers must
// therefore check the result even after HasSubGraph.
AnimationMixerPlayable* ControllerStateGraph::SubGraph(uint32_t motionSet, StateSide side) const
{
    return HasSubGraph(motionSet, side)
               ? PlayableAs<AnimationMixerPlayable>(Mixer(motionSet)->GetInput(int32_t(side)))
               : nullptr;
}

const ClipMuscleConstant* ControllerStateGraph::ResolveClip(uint32_t clipIndex) const
{
    const ClipMuscleConstant* clip = clipIndex < m_Clips.size() ? m_Clips[clipIndex] : nullptr;
    if (clip == nullptr)
        return nullptr;
    // The first entry with a replacement wins, and an entry without one is passed over.
    // Replacements are not followed further: with A to B and B to C listed, A gives B.
    for (const ClipOverride& entry : m_Overrides)
        if (entry.m_Original == clip && entry.m_Replacement != nullptr)
            return entry.m_Replacement;
    return clip;
}

AnimationClip* ControllerStateGraph::FindAsset(const ClipMuscleConstant* clip) const
{
    // Without this test a null clip would match any asset that has no constant of its own.
    if (clip == nullptr)
        return nullptr;
    for (AnimationClip* asset : m_Assets)
        if (asset != nullptr && asset->GetMuscleClipConstant() == clip)
            return asset;
    return nullptr;
}

void ControllerStateGraph::BuildSubGraph(uint32_t motionSet, StateSide side,
                                         std::span<const uint32_t> clipIndices)
{
    AnimationMixerPlayable* mixer = Mixer(motionSet);
    if (!HasPort(motionSet, side))
        return;
    // The old graph goes before the new one is made, so a failed allocation leaves the port empty.
    ReleasePort(*mixer, int32_t(side), m_Allocator);
    auto* graph = CreateAnimationPlayable<AnimationMixerPlayable>(m_Allocator);
    if (graph == nullptr)
        return;
    for (uint32_t index : clipIndices)
    {
        const ClipMuscleConstant* clip = ResolveClip(index);
        // A leaf is made even when the clip resolves to null, so input numbers stay in step with
        // `clipIndices`. If the third of three leaves cannot be made, the graph is still
        // connected, with inputs 0 and 1.
        auto* leaf = CreateAnimationPlayable<AnimationClipPlayable>(m_Allocator, clip, FindAsset(clip));
        if (leaf == nullptr)
            break;
        // Its time is the machine's to drive, never the frame's.
        leaf->SetPlayState(PlayState::Paused);
        AnimationPlayable::ConnectWithoutDirty(leaf, graph, 0, -1);
    }
    // Connected last, so the mixer gets the graph with its leaves already in place.
    AnimationPlayable::ConnectWithoutDirty(graph, mixer, 0, int32_t(side));
}

// The current graph is destroyed even if there is no next one, in which case both ports end up
// empty.
void ControllerStateGraph::SwapSubGraphs(uint32_t motionSet)
{
    AnimationMixerPlayable* mixer = Mixer(motionSet);
    if (mixer == nullptr || mixer->GetInputCount() < 2)
        return;
    ReleasePort(*mixer, kCurrentSide, m_Allocator);
    auto* next = mixer->GetAnimationInput(kNextSide);
    if (next == nullptr)
        return;
    // The graph leaves its old port before it is connected to the new one; it is moved, not
    // rebuilt, so its leaves carry on.
    AnimationPlayable::DisconnectInputWithoutDirty(mixer, kNextSide);
    AnimationPlayable::ConnectWithoutDirty(next, mixer, 0, kCurrentSide);
}

// Replaces the current graph by a single pose playable that is asked to capture. The old graph is
// gone even if the pose cannot be made.
void ControllerStateGraph::FreezeCurrent(uint32_t motionSet)
{
    AnimationMixerPlayable* mixer = Mixer(motionSet);
    if (!HasPort(motionSet, kCurrentSide))
        return;
    ReleasePort(*mixer, kCurrentSide, m_Allocator);
    auto* pose = CreateAnimationPlayable<AnimationPosePlayable>(m_Allocator);
    if (pose == nullptr)
        return;
    pose->RequestCapture();
    AnimationPlayable::ConnectWithoutDirty(pose, mixer, 0, kCurrentSide);
}

void ControllerStateGraph::HoldPreviousPose(uint32_t motionSet, StateSide side)
{
    AnimationMixerPlayable* graph = SubGraph(motionSet, side);
    if (graph == nullptr)
        return;
    auto* pose = CreateAnimationPlayable<AnimationPosePlayable>(m_Allocator);
    if (pose == nullptr)
        return;
    pose->RequestCapture();
    // The pose goes behind the existing inputs, so clips keep their numbers: after three clips it
    // is input 3. From then on GetInputCount includes it.
    AnimationPlayable::ConnectWithoutDirty(pose, graph, 0, -1);
    Playable::SetInputWeight(graph, graph->GetInputCount() - 1, 1.0f);
}

void ControllerStateGraph::SetPortWeight(uint32_t motionSet, StateSide side, float weight)
{
    if (HasPort(motionSet, side))
        Playable::SetInputWeight(Mixer(motionSet), int32_t(side), weight);
}

uint32_t ControllerStateGraph::GetInputCount(uint32_t motionSet, StateSide side) const
{
    const AnimationMixerPlayable* graph = SubGraph(motionSet, side);
    return graph != nullptr ? uint32_t(graph->GetInputCount()) : 0;
}

float ControllerStateGraph::GetInputWeight(uint32_t motionSet, StateSide side, uint32_t input) const
{
    const AnimationMixerPlayable* graph = SubGraph(motionSet, side);
    return graph != nullptr && input < uint32_t(graph->GetInputCount())
               ? Playable::GetInputWeight(graph, int32_t(input))
               : 0.0f;
}

void ControllerStateGraph::SetInputWeight(uint32_t motionSet, StateSide side, uint32_t input, float weight)
{
    AnimationMixerPlayable* graph = SubGraph(motionSet, side);
    if (graph != nullptr && input < uint32_t(graph->GetInputCount()))
        Playable::SetInputWeight(graph, int32_t(input), weight);
}

// Null also when the input is not a clip leaf, such as a held pose. The controls are reached
// through the leaf, so do not keep the pointer once its port may have been released.
StateClipControls* ControllerStateGraph::GetClip(uint32_t motionSet, StateSide side, uint32_t input)
{
    AnimationMixerPlayable* graph = SubGraph(motionSet, side);
    if (graph == nullptr || input >= uint32_t(graph->GetInputCount()))
        return nullptr;
    auto* leaf = PlayableAs<AnimationClipPlayable>(graph->GetInput(int32_t(input)));
    return leaf != nullptr ? &leaf->Controls() : nullptr;
}
