#pragma once

#include "Runtime/Geometry/Plane.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Utilities/LabelledAllocator.h"

#include <sparsehash/dense_hash_map>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>

// Key of a coarse cell of space and a main direction of travel.
struct CollisionVoxelKey
{
    uint32_t low = 0;
    uint32_t high = 0;

    friend bool operator==(const CollisionVoxelKey&, const CollisionVoxelKey&) = default;
};

// Cells are (v, 4v, v): four times as tall as they are wide. The cell
// coordinates are hashed, then the low word carries the direction code.
CollisionVoxelKey MakeCollisionVoxelKey(const Vector3f& position, const Vector3f& direction, float voxelSize);

// The dominant axis of a direction and its sign: 0/1 for +x/-x, 2/3 for
// +y/-y, 4/5 for +z/-z. Ties go to x, then y; the zero vector gives 1.
uint32_t GetCollisionVoxelDirectionCode(const Vector3f& direction);

struct CollisionVoxelEntry
{
    Plane plane;
    int32_t first = 0;
    int32_t second = 0;
};

// Remembers the result of a collision query per cell and direction of travel,
// so that particles following the same path reuse it instead of casting a new
// ray. What the plane and the two values mean is the caller's business.
class CollisionVoxelCache
{
public:
    CollisionVoxelCache();

    // Adds the entry, or overwrites the one already stored for this cell and
    // direction. False only for the one key the table reserves for its empty
    // buckets (a cell at the very edge of the representable range).
    bool Insert(const Vector3f& position, const Vector3f& direction, const Plane& plane, int32_t first,
                int32_t second, float voxelSize);

    // On a hit copies the entry out and answers true; on a miss the outputs
    // are left alone.
    bool Lookup(const Vector3f& position, const Vector3f& direction, Plane& plane, int32_t& first,
                int32_t& second, float voxelSize) const;

    // Back to an empty table of 32 buckets.
    void Clear();

    size_t GetEntryCount() const { return m_Map.size(); }
    size_t GetBucketCount() const { return m_Map.bucket_count(); }

private:
    struct KeyHash
    {
        size_t operator()(const CollisionVoxelKey& key) const { return key.high; }
    };

    using Map =
        google::dense_hash_map<CollisionVoxelKey, CollisionVoxelEntry, KeyHash,
                               std::equal_to<CollisionVoxelKey>,
                               LabelledAllocator<std::pair<const CollisionVoxelKey, CollisionVoxelEntry>>>;

    static Map MakeEmptyMap();

    Map m_Map;
};
