#include "Runtime/Director/PlayableTraversal.h"

#include "Runtime/Director/FrameData.h"
#include "Runtime/Director/Playable.h"

#include <array>
#include <bit>
#include <vector>

namespace
{
// One playable of the walk and the next input to look at.
struct Level
{
    Playable* playable;
    float weight;
    size_t nextInput;
};

// Every frame walks every graph: the levels of the usual shallow tree stay
// on the stack, a deeper one's go on in the heap.
class LevelStack
{
public:
    bool empty() const { return m_Size == 0; }
    Level& back() { return m_Size <= m_Inline.size() ? m_Inline[m_Size - 1] : m_Spill.back(); }
    void push_back(const Level& level)
    {
        if (m_Size < m_Inline.size())
            m_Inline[m_Size] = level;
        else
            m_Spill.push_back(level);
        ++m_Size;
    }
    void pop_back()
    {
        if (m_Size > m_Inline.size())
            m_Spill.pop_back();
        --m_Size;
    }

private:
    std::array<Level, 16> m_Inline{};
    std::vector<Level> m_Spill;
    size_t m_Size = 0;
};
} // namespace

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
    // An explicit stack: a tree may be deeper than the call stack allows.
    // The inputs are read afresh at every step, as a hook may have moved them.
    const auto enter = [&](Playable* entered, Playable* enteredParent, float enteredWeight)
    {
        if (visitor.jobSafe && !entered->IsJobSafe())
            visitor.jobSafe = false;
        if (enteredWeight > 0.0f)
            visitor.callback(userData, entered, enteredParent, pass1, pass2, pass3);
    };
    enter(playable, parent, weight);
    LevelStack levels;
    levels.push_back({playable, weight, 0});
    while (!levels.empty())
    {
        const Level current = levels.back();
        const PlayableNode& node = current.playable->GetNode();
        if (current.nextInput >= node.inputs.size())
        {
            levels.pop_back();
            continue;
        }
        const size_t i = current.nextInput;
        levels.back().nextInput = i + 1;
        Playable* child = IsRealPlayable(node.inputs[i].source) ? node.inputs[i].source : nullptr;
        const float inputWeight = node.inputs[i].weight;
        const uint64_t id = child != nullptr ? child->GetUniqueIDInternal() : 0;
        visitor.hash ^= std::rotl(id * 0x106689D45497FDB5ull, int(i + 1));
        if (child == nullptr)
            continue;
        const bool descendPlaying = visitor.descend && child->GetPlayState() == PlayState::Playing;
        if (!descendPlaying && !(inputWeight > 0.0f))
            continue;
        const float childWeight = current.weight * inputWeight;
        enter(child, current.playable, childWeight);
        levels.push_back({child, childWeight, 0});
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
