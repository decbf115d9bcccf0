#pragma once

#include "Runtime/Math/Vector3.h"
#include "Runtime/Particles/ParticleSystemState.h"
#include "Runtime/Utilities/dynamic_array.h"

#include <cstdint>

// World-collision planes remembered per cell of space and direction of motion,
// so that medium and low quality collision answers most particles without a
// scene query. Open addressing over 64-bit keys.
class CollisionCache
{
public:
    // Beyond this many entries the cache starts over empty, so a system that
    // wanders through a large world does not grow it without end.
    static constexpr uint32_t kMaxEntries = 1u << 16;

    struct Entry
    {
        ParticleCollisionPlane plane;
        int32_t colliderInstanceID;
        int32_t bodyInstanceID;
    };

    void Insert(const Vector3f& point, const Vector3f& direction, const Entry& entry, float voxelSize);
    bool Lookup(const Vector3f& point, const Vector3f& direction, float voxelSize, Entry& entry) const;
    uint32_t GetEntryCount() const { return m_Count; }

private:
    struct Bucket
    {
        uint64_t key;
        Entry entry;
    };

    static uint64_t KeyOf(const Vector3f& point, const Vector3f& direction, float voxelSize);
    static uint64_t EmptyKey();
    void Rebuild(uint32_t bucketCount);

    dynamic_array<Bucket> m_Buckets;
    uint32_t m_Count = 0;
};
