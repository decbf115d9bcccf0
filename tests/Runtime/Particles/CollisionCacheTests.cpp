/*
 * Checks a cache of collision hits keyed by a voxel cell and the main direction of motion,
 * including replacement within a cell and what remains once the cache has been filled.
 */
#include "Runtime/Particles/Modules/CollisionCache.h"

#include <gtest/gtest.h>

namespace
{
CollisionCache::Entry EntryFor(int32_t body)
{
    // The body id is repeated in the other fields, so a found entry shows which insertion it came
    // from.
    return CollisionCache::Entry{{Vector3f(0, 1, 0), float(-body)}, body, body};
}

TEST(CollisionCacheTest, EntriesAreFoundByCellAndDirectionOfMotion)
{
    CollisionCache cache;
    CollisionCache::Entry found{};
    EXPECT_FALSE(cache.Lookup(Vector3f(0, 0, 0), Vector3f(0, -1, 0), 0.5f, found));
    // With voxels of 0.5 the cell spans 0 to 0.5 in x and z and 0 to 2 in y. A height of 1.9 is
    // still inside, while x = 0.6 is not.
    cache.Insert(Vector3f(0.1f, 0.1f, 0.1f), Vector3f(0, -1, 0), EntryFor(7), 0.5f);
    ASSERT_TRUE(cache.Lookup(Vector3f(0.4f, 1.9f, 0.4f), Vector3f(0.1f, -3, 0), 0.5f, found))
        << "the same cell (four voxels tall) and mostly downwards";
    EXPECT_EQ(found.bodyInstanceID, 7);
    EXPECT_FALSE(cache.Lookup(Vector3f(0.1f, 0.1f, 0.1f), Vector3f(0, 1, 0), 0.5f, found)) << "moving up";
    EXPECT_FALSE(cache.Lookup(Vector3f(0.6f, 0.1f, 0.1f), Vector3f(0, -1, 0), 0.5f, found))
        << "the next cell";

    cache.Insert(Vector3f(0.2f, 0.2f, 0.2f), Vector3f(0, -1, 0), EntryFor(9), 0.5f);
    ASSERT_TRUE(cache.Lookup(Vector3f(0.1f, 0.1f, 0.1f), Vector3f(0, -1, 0), 0.5f, found));
    EXPECT_EQ(found.bodyInstanceID, 9) << "a later hit in the cell replaces the entry";
    EXPECT_EQ(cache.GetEntryCount(), 1u);
}

TEST(CollisionCacheTest, AFullCacheStartsOverInsteadOfGrowingWithoutEnd)
{
    CollisionCache cache;
    // Ten more than fit. With voxels of 1, each whole x is a cell of its own, so no insertion
    // replaces another.
    const uint32_t cells = CollisionCache::kMaxEntries + 10;
    for (uint32_t i = 0; i < cells; ++i)
        cache.Insert(Vector3f(float(i), 0, 0), Vector3f(1, 0, 0), EntryFor(int32_t(i)), 1.0f);
    EXPECT_LT(cache.GetEntryCount(), CollisionCache::kMaxEntries);
    CollisionCache::Entry found{};
    EXPECT_TRUE(cache.Lookup(Vector3f(float(cells - 1), 0, 0), Vector3f(1, 0, 0), 1.0f, found));
    EXPECT_FALSE(cache.Lookup(Vector3f(0, 0, 0), Vector3f(1, 0, 0), 1.0f, found))
        << "the oldest entries went";
}
} // namespace
