#pragma once

#include "Runtime/Threads/AtomicNode.h"
#include "Runtime/Threads/AtomicStack.h"
#include "Runtime/Threads/Mutex.h"

#include <atomic>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <new>
#include <type_traits>

// Nodes for the lock-free structures, addressable by a 32-bit index. The pool
// carves nodes from chunks (allocated under the Thread label) that it frees
// only when it is destroyed, so a thread that still holds a stale index can
// always read the node behind it. Released nodes are recycled through a
// lock-free stack; nothing is returned to the memory manager before the pool
// goes, so the pool must outlive every structure that links its nodes.
//
// Chunks double in size: chunk k holds kFirstChunkNodes << k nodes, so a
// handful of chunks covers the whole index range and finding a node is a bit
// scan and one load.
class AtomicNodePool
{
public:
    static constexpr uint32_t kFirstChunkShift = 6;
    static constexpr uint32_t kFirstChunkNodes = 1u << kFirstChunkShift;
    static constexpr uint32_t kMaxNodes = 0xFFFFFFFFu; // every index but 0
    static constexpr size_t kNodeAlignment = 16;

    // Builds one node of the pool's record type in carved memory.
    using ConstructNode = AtomicNode* (*)(void* memory);

    // A pool of Node records (Node derives from AtomicNode). Every record is
    // constructed when it is carved, so its atomics and other members start
    // their lives properly instead of being used as raw zeroed bytes.
    template <class Node>
    static AtomicNodePool Of()
    {
        static_assert(std::is_base_of_v<AtomicNode, Node>, "pool records derive from AtomicNode");
        static_assert(alignof(Node) <= kNodeAlignment, "records must fit the pool's alignment");
        return AtomicNodePool(sizeof(Node), [](void* memory) -> AtomicNode* { return new (memory) Node(); });
    }
    ~AtomicNodePool();
    AtomicNodePool(const AtomicNodePool&) = delete;
    AtomicNodePool& operator=(const AtomicNodePool&) = delete;

    // A recycled node (its fields as its last user left them) or a fresh one
    // (value-initialised). Null, reported, when memory runs out.
    AtomicNode* Allocate();
    void Release(AtomicNode* node);
    // Releases a chain already linked from first to last in one step.
    void ReleaseAll(AtomicNode* first, AtomicNode* last);

    // The node behind an index the pool handed out; null for index 0.
    AtomicNode* NodeAt(uint32_t index) const
    {
        if (index == 0)
            return nullptr;
        const uint32_t position = index - 1;
        const uint32_t chunk = ChunkOf(position);
        const uint32_t slot = position - ChunkStart(chunk);
        return reinterpret_cast<AtomicNode*>(m_Chunks[chunk].load(std::memory_order_acquire) +
                                             slot * m_NodeSize);
    }
    AtomicNode* NextOf(const AtomicNode* node) const { return NodeAt(node->next.load()); }

    size_t GetNodeSize() const { return m_NodeSize; }
    // Nodes carved so far (recycling does not count).
    uint32_t GetCarvedNodeCount() const;

private:
    // nodeSize: bytes per node, header included; rounded up to the alignment.
    AtomicNodePool(size_t nodeSize, ConstructNode construct);

    static constexpr uint32_t kMaxChunks = 32 - kFirstChunkShift + 1;

    static uint32_t ChunkOf(uint32_t position)
    {
        return static_cast<uint32_t>(std::bit_width((position >> kFirstChunkShift) + 1u)) - 1;
    }
    static uint32_t ChunkStart(uint32_t chunk) { return kFirstChunkNodes * ((1u << chunk) - 1u); }
    static uint64_t ChunkNodeCount(uint32_t chunk) { return uint64_t(kFirstChunkNodes) << chunk; }

    AtomicNode* Carve();
    char* ChunkFor(uint32_t chunk);

    const size_t m_NodeSize;
    const ConstructNode m_Construct;
    std::atomic<char*> m_Chunks[kMaxChunks] = {};
    std::atomic<uint64_t> m_CarvedCount{0};
    Mutex m_ChunkMutex;
    AtomicStack m_FreeNodes;
};
