#include "Runtime/Director/PlayableTraversal.h"

#include "Runtime/Director/FrameData.h"
#include "Runtime/Director/Playable.h"

#include <algorithm>
#include <bit>
#include <vector>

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
    struct Pending
    {
        Playable* playable;
        Playable* parent;
        float weight;
    };
    // An explicit stack: a tree may be deeper than the call stack allows.
    std::vector<Pending> pending{{playable, parent, weight}};
    while (!pending.empty())
    {
        const Pending current = pending.back();
        pending.pop_back();
        if (visitor.jobSafe && !current.playable->IsJobSafe())
            visitor.jobSafe = false;
        if (current.weight > 0.0f)
            visitor.callback(userData, current.playable, current.parent, pass1, pass2, pass3);
        // Read after the callback, which may have moved the playable's links;
        // inputs it added join the walk from the next frame.
        const PlayableNode& node = current.playable->GetNode();
        const size_t firstChild = pending.size();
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
                pending.push_back({child, current.playable, current.weight * inputWeight});
        }
        // Pre-order: the first input is visited first.
        std::reverse(pending.begin() + ptrdiff_t(firstChild), pending.end());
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
