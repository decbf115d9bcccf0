#pragma once

#include "Runtime/Utilities/LabelledAllocator.h"

#include <sparsehash/dense_hash_map>

#include <cstddef>
#include <cstdint>
#include <functional>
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

// The registry of live objects: instance id to object, its buckets under the
// STL label.
using InstanceIDMap = google::dense_hash_map<int32_t, Object*, InstanceIDHash, std::equal_to<int32_t>,
                                             LabelledAllocator<std::pair<const int32_t, Object*>>>;

constexpr size_t kInstanceIDMapInitialBuckets = 131072;

// The engine's map; null outside the object tables' lifetime. Changes made
// while the loading thread may run are made under the object mutex.
InstanceIDMap* GetInstanceIDMap();
