#include "Runtime/Geometry/CollisionVoxelCache.h"

#include "Runtime/Utilities/MurmurHash.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace
{
constexpr uint64_t kCellHashSeed = (uint64_t(0xDEADBEEF) << 32) | 409413374u;

// Floors a cell coordinate to a 32-bit integer the way the hardware the cache
// was designed for converts: out-of-range values saturate and a NaN gives 0,
// where a plain cast would be undefined.
int32_t CellCoordinate(float scaled)
{
    const float cell = std::floor(scaled);
    if (std::isnan(cell))
        return 0;
    if (cell <= -2147483648.0f)
        return std::numeric_limits<int32_t>::min();
    if (cell >= 2147483648.0f)
        return std::numeric_limits<int32_t>::max();
    return int32_t(cell);
}

CollisionVoxelKey HashCell(int32_t x, int32_t y, int32_t z)
{
    const int32_t cell[3] = {x, y, z};
    const uint64_t hash = MurmurHash64A(cell, sizeof(cell), kCellHashSeed);
    return {uint32_t(hash), uint32_t(hash >> 32)};
}

// The table marks its empty buckets with this key, so no entry may use it.
const CollisionVoxelKey& EmptyKey()
{
    static const CollisionVoxelKey key = HashCell(2147483647, 2147483647, 2147483647);
    return key;
}
} // namespace

uint32_t GetCollisionVoxelDirectionCode(const Vector3f& direction)
{
    const float ax = std::fabs(direction.x);
    const float ay = std::fabs(direction.y);
    const float az = std::fabs(direction.z);
    if (ax >= ay && ax >= az)
        return direction.x > 0.0f ? 0 : 1;
    if (ay >= az)
        return direction.y > 0.0f ? 2 : 3;
    return direction.z > 0.0f ? 4 : 5;
}

CollisionVoxelKey MakeCollisionVoxelKey(const Vector3f& position, const Vector3f& direction, float voxelSize)
{
    CollisionVoxelKey key =
        HashCell(CellCoordinate(position.x / voxelSize), CellCoordinate(position.y / (4.0f * voxelSize)),
                 CellCoordinate(position.z / voxelSize));
    key.low ^= GetCollisionVoxelDirectionCode(direction);
    return key;
}

// No deleted key is set: entries are never erased one by one, and a deleted
// key would be a value some real cell produces (the hash of cell (0, 0, 0)
// travelling along +x is exactly the customary choice), which the table then
// refuses to store.
CollisionVoxelCache::Map CollisionVoxelCache::MakeEmptyMap()
{
    Map map(0, KeyHash(), std::equal_to<CollisionVoxelKey>(), Map::allocator_type(kMemSTL));
    map.set_empty_key(EmptyKey());
    return map;
}

CollisionVoxelCache::CollisionVoxelCache() : m_Map(MakeEmptyMap()) {}

bool CollisionVoxelCache::Insert(const Vector3f& position, const Vector3f& direction, const Plane& plane,
                                 int32_t first, int32_t second, float voxelSize)
{
    const CollisionVoxelKey key = MakeCollisionVoxelKey(position, direction, voxelSize);
    if (key == EmptyKey())
        return false;
    CollisionVoxelEntry& entry = m_Map[key];
    entry.plane = plane;
    entry.first = first;
    entry.second = second;
    return true;
}

bool CollisionVoxelCache::Lookup(const Vector3f& position, const Vector3f& direction, Plane& plane,
                                 int32_t& first, int32_t& second, float voxelSize) const
{
    const CollisionVoxelKey key = MakeCollisionVoxelKey(position, direction, voxelSize);
    if (key == EmptyKey())
        return false;
    const auto found = m_Map.find(key);
    if (found == m_Map.end())
        return false;
    plane = found->second.plane;
    first = found->second.first;
    second = found->second.second;
    return true;
}

void CollisionVoxelCache::Clear()
{
    Map empty = MakeEmptyMap();
    m_Map.swap(empty);
}
