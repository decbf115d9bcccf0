#pragma once

#include "Runtime/Threads/AtomicNode.h"

#include <cstdint>
#include <vector>

class Playable;

struct PlayableInput
{
    float weight = 1.0f;
    Playable* source = nullptr;
};

struct PlayableOutput
{
    Playable* target = nullptr;
};

// The marker an output holds while its playable is the root a player plays.
Playable* const kPlayerBoundMarker = reinterpret_cast<Playable*>(uintptr_t(2));

inline bool IsRealPlayable(const Playable* playable)
{
    return playable != nullptr && playable != kPlayerBoundMarker;
}

// The links of one playable. Nodes are recycled by size class: class c keeps
// room for 4 << c inputs and outputs.
struct PlayableNode : AtomicNode
{
    std::vector<PlayableInput> inputs;
    std::vector<PlayableOutput> outputs;
    int32_t sizeClass = 0;
};

namespace PlayableNodePool
{
constexpr int32_t kSizeClassCount = 5;

void Create();
void Destroy();

// Safe from any thread.
PlayableNode* Acquire(int32_t sizeClass);
void Release(PlayableNode* node);
// A node with room for more inputs, holding the same links; may be the same node.
PlayableNode* Grow(PlayableNode* node);
// Main thread, between frames: a class that ran dry gets as many fresh nodes
// as it had, so playables made during the next frame find one ready.
void PreGrow();

int32_t GetCreatedCount(int32_t sizeClass);
int32_t GetInUseCount(int32_t sizeClass);
} // namespace PlayableNodePool
