#pragma once

#include <atomic>
#include <cstdint>

// The head of every node the lock-free structures link. Links are 32-bit pool
// indices rather than pointers, so that a link and a generation tag fit in one
// 64-bit compare-and-swap. Index 0 is the null link. The user's fields follow
// the header (derive from it); a node's own index is written once by the pool
// that carved it and never changes.
struct AtomicNode
{
    std::atomic<uint32_t> next{0};
    uint32_t index = 0;
};
