/*
 * Remembers collision planes in a hash table keyed by the cell a motion starts in and the main
 * axis it follows. Insert and Lookup both go through KeyOf, so they meet only when the start cell
 * and the direction class agree. Buckets are probed linearly, and a bucket is free when it holds
 * EmptyKey(). Rebuild creates the buckets at first use and moves the entries over on growth.
 */
#include "Runtime/Particles/Modules/CollisionCache.h"

#include "Runtime/Utilities/Hash128.h"

#include <cmath>

namespace
{
// Must be a power of two, since slots are found by masking with the size minus one.
constexpr uint32_t kInitialBuckets = 32;

uint64_t HashCell(int32_t x, int32_t y, int32_t z)
{
    const int32_t cell[3] = {x, y, z};
    uint64_t hash1 = 409413374u;
    uint64_t hash2 = 0xDEADBEEFu;
    ComputeHash128(cell, sizeof(cell), hash1, hash2);
    return hash1;
}

// Which way the motion mostly goes: +x 0, -x 1, +y 2, -y 3, +z 4, -z 5.
uint64_t DirectionClass(const Vector3f& d)
{
    const float ax = std::fabs(d.x), ay = std::fabs(d.y), az = std::fabs(d.z);
    if (ax >= ay && ax >= az)
        return d.x > 0.0f ? 0 : 1;
    if (ay >= az)
        return d.y > 0.0f ? 2 : 3;
    return d.z > 0.0f ? 4 : 5;
}

int32_t CellOf(float value, float size)
{
    const float cell = std::floor(value / size);
    // Cells beyond the int32 range (or NaN) share the outermost cell.
    if (!(cell > -2147483520.0f))
        return -2147483647 - 1;
    // Stopping at 2147483646 keeps a real cell from having the coordinates that EmptyKey() hashes.
    if (!(cell < 2147483520.0f))
        return 2147483646;
    return int32_t(cell);
}
} // namespace

uint64_t CollisionCache::EmptyKey()
{
    static const uint64_t key = HashCell(2147483647, 2147483647, 2147483647);
    return key;
}

uint64_t CollisionCache::KeyOf(const Vector3f& point, const Vector3f& direction, float voxelSize)
{
    // Cells are four times as tall as they are wide. The direction class, 0 to 5, changes only the
    // low three bits of the hash.
    const uint64_t key =
        HashCell(CellOf(point.x, voxelSize), CellOf(point.y, 4.0f * voxelSize), CellOf(point.z, voxelSize)) ^
        DirectionClass(direction);
    // The empty marker is never a real key.
    return key == EmptyKey() ? key ^ 8u : key;
}

void CollisionCache::Rebuild(uint32_t bucketCount)
{
    dynamic_array<Bucket> old;
    old.swap(m_Buckets);
    m_Buckets.resize_with_value(bucketCount, Bucket{EmptyKey(), {}});
    m_Count = 0;
    const uint64_t empty = EmptyKey();
    for (const Bucket& bucket : old)
    {
        if (bucket.key == empty)
            continue;
        size_t slot = bucket.key & (bucketCount - 1);
        while (m_Buckets[slot].key != empty)
            slot = (slot + 1) & (bucketCount - 1);
        m_Buckets[slot] = bucket;
        ++m_Count;
    }
}

void CollisionCache::Insert(const Vector3f& point, const Vector3f& direction, const Entry& entry,
                            float voxelSize)
{
    if (m_Buckets.empty() || m_Count >= kMaxEntries)
    {
        m_Buckets.Clear();
        Rebuild(kInitialBuckets);
    }
    else if (2 * (m_Count + 1) >= m_Buckets.size())
    {
        // Growing at half load leaves a free bucket to end the probe loops: with 32 buckets the
        // sixteenth entry first doubles them to 64.
        Rebuild(uint32_t(m_Buckets.size() * 2));
    }
    const uint64_t key = KeyOf(point, direction, voxelSize);
    const uint64_t empty = EmptyKey();
    const size_t mask = m_Buckets.size() - 1;
    size_t slot = key & mask;
    while (m_Buckets[slot].key != empty && m_Buckets[slot].key != key)
        slot = (slot + 1) & mask;
    if (m_Buckets[slot].key == empty)
        ++m_Count;
    // An equal key is overwritten, so the newest plane for a cell wins.
    m_Buckets[slot] = Bucket{key, entry};
}

bool CollisionCache::Lookup(const Vector3f& point, const Vector3f& direction, float voxelSize,
                            Entry& entry) const
{
    if (m_Buckets.empty())
        return false;
    const uint64_t key = KeyOf(point, direction, voxelSize);
    const uint64_t empty = EmptyKey();
    const size_t mask = m_Buckets.size() - 1;
    for (size_t slot = key & mask; m_Buckets[slot].key != empty; slot = (slot + 1) & mask)
    {
        if (m_Buckets[slot].key == key)
        {
            entry = m_Buckets[slot].entry;
            return true;
        }
    }
    return false;
}
