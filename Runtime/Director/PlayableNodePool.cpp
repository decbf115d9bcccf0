/*
 * Hands out the link nodes of playables and recycles them through one free list per size class.
 * Acquire pops a node, or builds one and raises a flag when the list is empty; Release pushes it
 * back, and PreGrow uses the flag to restock the classes that ran dry. All of it shares one
 * heap-allocated pool, which every function except Create and Destroy dereferences without a
 * check, so Create must come first.
 */
#include "Runtime/Director/PlayableNodePool.h"

#include "Runtime/Threads/AtomicNodePool.h"
#include "Runtime/Threads/AtomicStack.h"

#include <atomic>
#include <memory>

namespace
{
struct Pool
{
    // Declared before freeLists because the constructor hands it to each stack; members are
    // destroyed in reverse order, so the stacks also go before it.
    AtomicNodePool nodes = AtomicNodePool::Of<PlayableNode>();
    std::unique_ptr<AtomicStack> freeLists[PlayableNodePool::kSizeClassCount];
    std::atomic<int32_t> created[PlayableNodePool::kSizeClassCount] = {};
    std::atomic<int32_t> inUse[PlayableNodePool::kSizeClassCount] = {};
    std::atomic<int32_t> grew{0};
    // Fresh nodes per node already created: at 1.0, a dry class with 8 created nodes gets 8 more.
    float growthFactor = 1.0f;

    Pool()
    {
        for (auto& list : freeLists)
            list = std::make_unique<AtomicStack>(nodes);
    }
};

Pool* g_Pool = nullptr;

size_t CapacityOf(int32_t sizeClass)
{
    return size_t(4) << sizeClass;
}

PlayableNode* CreateNode(int32_t sizeClass)
{
    auto* node = static_cast<PlayableNode*>(g_Pool->nodes.Allocate());
    node->inputs.reserve(CapacityOf(sizeClass));
    node->outputs.reserve(CapacityOf(sizeClass));
    node->sizeClass = sizeClass;
    g_Pool->created[sizeClass].fetch_add(1);
    return node;
}

void FreeArrays(PlayableNode* node)
{
    // Swapping with an empty temporary gives the storage back, where clear() would keep it.
    std::vector<PlayableInput>().swap(node->inputs);
    std::vector<PlayableOutput>().swap(node->outputs);
}
} // namespace

namespace PlayableNodePool
{
void Create()
{
    if (g_Pool == nullptr)
        g_Pool = new Pool();
}

void Destroy()
{
    if (g_Pool == nullptr)
        return;
    for (auto& list : g_Pool->freeLists)
        while (AtomicNode* node = list->Pop())
            FreeArrays(static_cast<PlayableNode*>(node));
    delete g_Pool;
    g_Pool = nullptr;
}

PlayableNode* Acquire(int32_t sizeClass)
{
    auto* node = static_cast<PlayableNode*>(g_Pool->freeLists[sizeClass]->Pop());
    if (node == nullptr)
    {
        node = CreateNode(sizeClass);
        g_Pool->grew.store(1);
    }
    g_Pool->inUse[sizeClass].fetch_add(1);
    // Release leaves the old links in the node, so they are dropped here. clear() keeps the
    // capacity the size class promises.
    node->inputs.clear();
    node->outputs.clear();
    return node;
}

void Release(PlayableNode* node)
{
    g_Pool->inUse[node->sizeClass].fetch_sub(1);
    g_Pool->freeLists[node->sizeClass]->Push(node);
}

PlayableNode* Grow(PlayableNode* node)
{
    // The last class has no larger one to move to, so its arrays double in place, from 64 to 128
    // for instance, and the node keeps its class.
    if (node->sizeClass + 1 >= kSizeClassCount)
    {
        node->inputs.reserve(node->inputs.capacity() * 2);
        node->outputs.reserve(node->outputs.capacity() * 2);
        return node;
    }
    PlayableNode* larger = Acquire(node->sizeClass + 1);
    larger->inputs = node->inputs;
    larger->outputs = node->outputs;
    // The old node may be handed out again from here on, so the links are copied before this and
    // the caller must switch to the returned node.
    Release(node);
    return larger;
}

void PreGrow()
{
    if (g_Pool->grew.load() == 0)
        return;
    for (int32_t sizeClass = 0; sizeClass < kSizeClassCount; ++sizeClass)
    {
        const int32_t created = g_Pool->created[sizeClass].load();
        // Classes never used, or with a node still free, are left alone.
        if (created <= 0 || !g_Pool->freeLists[sizeClass]->IsEmpty())
            continue;
        const int32_t extra = int32_t(g_Pool->growthFactor * float(created));
        for (int32_t i = 0; i < extra; ++i)
            g_Pool->freeLists[sizeClass]->Push(CreateNode(sizeClass));
    }
    g_Pool->grew.store(0);
}

int32_t GetCreatedCount(int32_t sizeClass)
{
    return g_Pool->created[sizeClass].load();
}

int32_t GetInUseCount(int32_t sizeClass)
{
    return g_Pool->inUse[sizeClass].load();
}
} // namespace PlayableNodePool
