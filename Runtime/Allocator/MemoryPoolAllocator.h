#pragma once

#include "Runtime/Allocator/MemoryPool.h"

#include <cstddef>
#include <memory>

// The pool behind the nodes of one node-based container ("mempoolalloc"),
// made on first use with blocks of exactly one node's size.
struct MemoryPoolHolder
{
    std::unique_ptr<MemoryPool> pool;
    size_t bubbleSize = 32768;
};

// A container allocator that takes single nodes from its holder's pool;
// anything else (arrays, nodes of another size) comes from the heap. The
// holder must outlive the container.
template <class T>
struct MemoryPoolAllocator
{
    using value_type = T;
    MemoryPoolHolder* holder;

    explicit MemoryPoolAllocator(MemoryPoolHolder* owner) : holder(owner) {}
    template <class U>
    MemoryPoolAllocator(const MemoryPoolAllocator<U>& other) : holder(other.holder)
    {
    }
    T* allocate(std::size_t count)
    {
        if (count == 1)
        {
            if (holder->pool == nullptr)
                holder->pool = std::make_unique<MemoryPool>(false, "mempoolalloc", sizeof(T),
                                                            holder->bubbleSize, kMemPoolAlloc, alignof(T));
            if (holder->pool->BlockSize() == sizeof(T))
                return static_cast<T*>(holder->pool->Allocate());
        }
        return std::allocator<T>().allocate(count);
    }
    void deallocate(T* block, std::size_t count)
    {
        if (count == 1 && holder->pool != nullptr && holder->pool->BlockSize() == sizeof(T))
            holder->pool->Deallocate(block);
        else
            std::allocator<T>().deallocate(block, count);
    }
    template <class U>
    bool operator==(const MemoryPoolAllocator<U>& other) const
    {
        return holder == other.holder;
    }
};
