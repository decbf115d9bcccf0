#include "Runtime/Director/PlayableTraversal.h"

#include "Runtime/Director/FrameData.h"
#include "Runtime/Director/Playable.h"

#include <bit>

void VisitPlayableTree(PlayableVisitor& visitor, void* userData, Playable* playable, Playable* parent,
                       void* pass1, int32_t pass2, void* pass3, float weight)
{
    if (playable == nullptr)
        return;
    if (parent == nullptr)
    {
        visitor.hash = 0;
        visitor.jobSafe = true;
    }
    if (visitor.jobSafe && !playable->IsJobSafe())
        visitor.jobSafe = false;
    if (weight > 0.0f)
        visitor.callback(userData, playable, parent, pass1, pass2, pass3);
    const PlayableNode& node = playable->GetNode();
    for (size_t i = 0; i < node.inputs.size(); ++i)
    {
        Playable* child = IsRealPlayable(node.inputs[i].source) ? node.inputs[i].source : nullptr;
        const float inputWeight = node.inputs[i].weight;
        const uint64_t id = child != nullptr ? child->GetUniqueIDInternal() : 0;
        visitor.hash ^= std::rotl(id * 0x106689D45497FDB5ull, int(i + 1));
        if (child == nullptr)
            continue;
        const bool descendPlaying = visitor.descend && child->GetPlayState() == PlayState::Playing;
        if (descendPlaying || inputWeight > 0.0f)
            VisitPlayableTree(visitor, userData, child, playable, pass1, pass2, pass3, weight * inputWeight);
    }
}

namespace
{
void CallPrepareFrame(void* userData, Playable* playable, Playable*, void*, int32_t, void*)
{
    playable->PrepareFrame(*static_cast<const FrameData*>(userData));
}
} // namespace

PlayableVisitor PreparePlayableTree(Playable* root, void* frameData)
{
    PlayableVisitor visitor;
    visitor.callback = &CallPrepareFrame;
    visitor.descend = true;
    VisitPlayableTree(visitor, frameData, root, nullptr, nullptr, 0, nullptr, 1.0f);
    return visitor;
}
