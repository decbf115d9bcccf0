#pragma once

#include "Runtime/Allocator/Memory.h"

#include <sparsehash/dense_hash_map>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <new>
#include <utility>

class Object;

// Integer mix of an instance id; also keys the persistent manager's pending
// table, so both spread ids alike.
struct InstanceIDHash
{
    size_t operator()(int32_t instanceID) const
    {
        uint32_t a = static_cast<uint32_t>(instanceID);
        a = (a + 0x7ed55d16u) + (a << 12);
        a = (a ^ 0xc761c23cu) ^ (a >> 19);
        a = (a + 0x165667b1u) + (a << 5);
        a = (a + 0xd3a2646cu) ^ (a << 9);
        a = (a + 0xfd7046c5u) + (a << 3);
        a = (a ^ 0xb55a4f09u) ^ (a >> 16);
        return a;
    }
};

// Keys the hash map reserves: these ids can never name an object.
constexpr int32_t kInstanceIDMapEmptyKey = -1;
constexpr int32_t kInstanceIDMapDeletedKey = -2;

// The allocator interface the hash map expects, allocating its buckets under
// the STL label.
template <typename T>
class InstanceIDMapAllocator
{
public:
    using value_type = T;
    using pointer = T*;
    using const_pointer = const T*;
    using reference = T&;
    using const_reference = const T&;
    using size_type = size_t;
    using difference_type = ptrdiff_t;
    template <typename U>
    struct rebind
    {
        using other = InstanceIDMapAllocator<U>;
    };

    InstanceIDMapAllocator() = default;
    template <typename U>
    InstanceIDMapAllocator(const InstanceIDMapAllocator<U>&)
    {
    }

    pointer allocate(size_type count, const void* = nullptr)
    {
        void* block = AllocateWithLabel(count * sizeof(T), 16, kMemSTL, kAllocateOptionNone, "", __LINE__);
        if (block == nullptr)
            throw std::bad_alloc();
        return static_cast<pointer>(block);
    }
    void deallocate(pointer block, size_type) { FreeWithLabel(block, kMemSTL); }
    size_type max_size() const { return size_type(-1) / sizeof(T); }

    template <typename U>
    friend bool operator==(const InstanceIDMapAllocator&, const InstanceIDMapAllocator<U>&)
    {
        return true;
    }
};

// The registry of live objects: instance id to object.
using InstanceIDMap = google::dense_hash_map<int32_t, Object*, InstanceIDHash, std::equal_to<int32_t>,
                                             InstanceIDMapAllocator<std::pair<const int32_t, Object*>>>;

constexpr size_t kInstanceIDMapInitialBuckets = 131072;

// The engine's map; null outside the object tables' lifetime. Changes made
// while the loading thread may run are made under the object mutex.
InstanceIDMap* GetInstanceIDMap();
