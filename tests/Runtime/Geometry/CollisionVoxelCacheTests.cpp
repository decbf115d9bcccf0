/*
 * Pins down how the collision cache turns a position, a direction and a voxel size into a key, and
 * how its table stores, grows and clears entries under those keys. The first tests check the key
 * in steps: direction code, cell, then the hash that joins them. The later ones go through Insert
 * and Lookup, so a failure in both groups points to the key. A lookup finds an entry when the
 * voxel size gives the same cell and the direction has the same code as at insertion.
 */
#include "Runtime/Geometry/CollisionVoxelCache.h"

#include "Runtime/Utilities/MurmurHash.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
const Vector3f kRight(1.0f, 0.0f, 0.0f);
const Vector3f kLeft(-1.0f, 0.0f, 0.0f);

// Starts out filled with markers, so a test can tell values written by a lookup from values left
// alone on a miss.
struct Found
{
    bool hit = false;
    Plane plane{9.0f, 9.0f, 9.0f, 9.0f};
    int32_t first = -7;
    int32_t second = -7;
};

// Uses a fresh result for each lookup so nothing carries over from an earlier hit. The voxel size
// must match the one used for the insert, since it decides the cell.
Found LookupIn(const CollisionVoxelCache& cache, const Vector3f& position, const Vector3f& direction,
               float voxelSize = 1.0f)
{
    Found found;
    found.hit = cache.Lookup(position, direction, found.plane, found.first, found.second, voxelSize);
    return found;
}

TEST(CollisionVoxelCache, DirectionCodeTable)
{
    struct Case
    {
        Vector3f direction;
        uint32_t code;
    };
    // The code is twice the index of the axis with the largest magnitude, plus one if that
    // component is not positive. For (0.1, 0.2, -0.3) z wins and is negative, so 2 * 2 + 1 = 5.
    // Ties go to the earlier axis, and the zero vector therefore falls to x, is not positive, and
    // gives 1.
    const Case cases[] = {
        {{1, 0, 0}, 0},  {{-1, 0, 0}, 1},          {{0, 1, 0}, 2},           {{0, -1, 0}, 3}, {{0, 0, 1}, 4},
        {{0, 0, -1}, 5}, {{1, 1, 0}, 0},           {{-1, 1, 1}, 1},          {{0, 1, 1}, 2},  {{0, -1, 1}, 3},
        {{0, 0, 0}, 1},  {{0.1f, 0.2f, -0.3f}, 5}, {{-0.5f, 0.7f, 0.2f}, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetCollisionVoxelDirectionCode(c.direction), c.code)
            << c.direction.x << " " << c.direction.y << " " << c.direction.z;
}

TEST(CollisionVoxelCache, KeyIsTheCellHashWithTheDirectionInTheLowWord)
{
    // The position (-0.5, 9, 0.25) at size 1 gives floor(-0.5) = -1, floor(9 / 4) = 2 and
    // floor(0.25) = 0.
    const int32_t cell[3] = {-1, 2, 0};
    // Hashes the three cell integers as 12 raw bytes. Their order, their width and the seed all
    // shape the key, so changing one of them changes every key.
    const uint64_t hash = MurmurHash64A(cell, sizeof(cell), 0xDEADBEEF186726FEull);
    const CollisionVoxelKey key = MakeCollisionVoxelKey({-0.5f, 9.0f, 0.25f}, {0, 0, -1}, 1.0f);
    // The direction code, 5 for -z, is mixed into the low word after hashing. Two directions in
    // one cell thus always get different keys.
    EXPECT_EQ(key.low, uint32_t(hash) ^ 5u);
    EXPECT_EQ(key.high, uint32_t(hash >> 32));
}

TEST(CollisionVoxelCache, CellsAreFlooredAndFourTimesAsTall)
{
    struct Case
    {
        Vector3f a;
        Vector3f b;
        float voxelSize;
        bool sameCell;
    };
    // Cells are one voxel size wide in x and z but four in y. At size 1, y = 3.99 is in cell 0 and
    // y = 4 in cell 1; at size 2 a cell is 8 tall, so 7.9 and 0.1 share one. Rounding towards zero
    // instead of down would put -0.5 and 0.5 in the same cell.
    const Case cases[] = {
        {{0.2f, 3.9f, 0.7f}, {0.9f, 0.1f, 0.1f}, 1.0f, true},
        {{-0.5f, 0, 0}, {-0.9f, 0, 0}, 1.0f, true}, // both in cell -1
        {{-0.5f, 0, 0}, {0.5f, 0, 0}, 1.0f, false},
        {{0, 3.99f, 0}, {0, 4.0f, 0}, 1.0f, false},
        {{0, -0.1f, 0}, {0, -3.9f, 0}, 1.0f, true},
        {{0, 0, 1.9f}, {0, 0, 2.1f}, 1.0f, false},
        {{1.9f, 7.9f, 1.9f}, {0.1f, 0.1f, 0.1f}, 2.0f, true},
        {{2.1f, 0, 0}, {0.1f, 0, 0}, 2.0f, false},
    };
    for (const Case& c : cases)
    {
        // Both keys use the same direction, so a difference can come from the cells alone.
        const bool same = MakeCollisionVoxelKey(c.a, kRight, c.voxelSize) ==
                          MakeCollisionVoxelKey(c.b, kRight, c.voxelSize);
        EXPECT_EQ(same, c.sameCell) << c.a.x << "," << c.a.y << "," << c.a.z << " vs " << c.b.x << ","
                                    << c.b.y << "," << c.b.z;
    }
}

// Cell (0, 0, 0) travelling along +x is a key like any other: the cache can
// store and find it.
TEST(CollisionVoxelCache, SharesAnEntryPerCellAndDirection)
{
    CollisionVoxelCache cache;
    ASSERT_TRUE(cache.Insert({0.2f, 3.9f, 0.7f}, kRight, Plane(0, 1, 0, -2), 3, 4, 1.0f));

    // Another point of the same cell, and a slanted direction whose largest component is still +x,
    // so the key is the same.
    const Found same = LookupIn(cache, {0.9f, 0.1f, 0.1f}, {0.8f, 0.5f, -0.5f});
    ASSERT_TRUE(same.hit);
    EXPECT_EQ(same.plane.normal, Vector3f(0, 1, 0));
    EXPECT_EQ(same.plane.distance, -2.0f);
    EXPECT_EQ(same.first, 3);
    EXPECT_EQ(same.second, 4);

    const Found opposite = LookupIn(cache, {0.9f, 0.1f, 0.1f}, kLeft);
    EXPECT_FALSE(opposite.hit);
    EXPECT_EQ(opposite.first, -7); // outputs untouched on a miss
    EXPECT_EQ(opposite.plane.distance, 9.0f);
}

TEST(CollisionVoxelCache, InsertingTheSameKeyOverwrites)
{
    CollisionVoxelCache cache;
    cache.Insert({5, 5, 5}, kLeft, Plane(1, 0, 0, 1), 1, 2, 1.0f);
    // Both positions fall in cell (5, 1, 5), since 5 / 4 and 6 / 4 both floor to 1.
    cache.Insert({5.5f, 6, 5.5f}, kLeft, Plane(0, 0, 1, 3), 5, 6, 1.0f);
    EXPECT_EQ(cache.GetEntryCount(), 1u);
    const Found found = LookupIn(cache, {5, 5, 5}, kLeft);
    ASSERT_TRUE(found.hit);
    EXPECT_EQ(found.plane.normal, Vector3f(0, 0, 1));
    EXPECT_EQ(found.first, 5);
    EXPECT_EQ(found.second, 6);
}

TEST(CollisionVoxelCache, GrowsPastHalfFullAndKeepsEveryEntry)
{
    CollisionVoxelCache cache;
    EXPECT_EQ(cache.GetBucketCount(), 32u);
    // Sixteen entries fill exactly half of the 32 buckets and do not trigger growth; the
    // seventeenth does, and doubles the table.
    for (int i = 0; i < 16; ++i)
        cache.Insert({float(i), 0, 0}, kRight, Plane(), i, -i, 1.0f);
    EXPECT_EQ(cache.GetBucketCount(), 32u);
    cache.Insert({16, 0, 0}, kRight, Plane(), 16, -16, 1.0f);
    EXPECT_EQ(cache.GetBucketCount(), 64u);

    // Lays the entries out 40 to a row, with rows 4 apart to match the cell height at size 1.
    // Entry 85 goes to x = 5, y = 8, which is cell (5, 2, 0), so no two entries share a key.
    for (int i = 17; i < 2000; ++i)
        cache.Insert({float(i % 40), float(i / 40 * 4), 0}, kRight, Plane(), i, -i, 1.0f);
    EXPECT_EQ(cache.GetEntryCount(), 2000u);
    for (int i = 0; i < 2000; ++i)
    {
        const Vector3f position =
            i < 17 ? Vector3f(float(i), 0, 0) : Vector3f(float(i % 40), float(i / 40 * 4), 0);
        // Entries must survive each regrowth with their own values, not merely be found.
        const Found found = LookupIn(cache, position, kRight);
        ASSERT_TRUE(found.hit) << i;
        EXPECT_EQ(found.first, i);
    }
}

TEST(CollisionVoxelCache, ClearForgetsEverythingAndShrinks)
{
    CollisionVoxelCache cache;
    // A hundred entries push the table well past its first 32 buckets, so the shrink can be seen.
    for (int i = 0; i < 100; ++i)
        cache.Insert({float(i), 0, 0}, kRight, Plane(), i, i, 1.0f);
    cache.Clear();
    EXPECT_EQ(cache.GetEntryCount(), 0u);
    EXPECT_EQ(cache.GetBucketCount(), 32u);
    for (int i = 0; i < 100; ++i)
        EXPECT_FALSE(LookupIn(cache, {float(i), 0, 0}, kRight).hit) << i;

    // A cleared table must still accept entries.
    cache.Insert({1, 0, 0}, kRight, Plane(), 8, 9, 1.0f);
    EXPECT_TRUE(LookupIn(cache, {1, 0, 0}, kRight).hit);
}

// Positions far outside the integer range or not a number come from runaway
// particles; they must neither crash nor collide with the table's empty marker.
TEST(CollisionVoxelCache, ExtremePositionsAreSafe)
{
    const float huge = 1e30f;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    CollisionVoxelCache cache;

    // The saturated corner cell travelling along +x is the empty marker itself.
    EXPECT_FALSE(cache.Insert({huge, huge, huge}, kRight, Plane(), 1, 1, 1.0f));
    // The refused insert must also read as a miss, or an empty bucket would be taken for a stored
    // entry.
    EXPECT_FALSE(LookupIn(cache, {huge, huge, huge}, kRight).hit);
    EXPECT_EQ(cache.GetEntryCount(), 0u);

    // The same saturated cell with another direction code no longer equals the empty marker, so it
    // can be stored.
    EXPECT_TRUE(cache.Insert({huge, huge, huge}, kLeft, Plane(), 2, 2, 1.0f));
    EXPECT_TRUE(cache.Insert({-huge, 0, 0}, kLeft, Plane(), 3, 3, 1.0f));
    EXPECT_TRUE(cache.Insert({nan, nan, nan}, kRight, Plane(), 4, 4, 1.0f));
    EXPECT_EQ(LookupIn(cache, {huge, huge, huge}, kLeft).first, 2);
    EXPECT_EQ(LookupIn(cache, {-huge, 0, 0}, kLeft).first, 3);
    // A NaN never equals itself, but the lookup compares keys made from integer cells, so the
    // entry is found again. The distinct values 2, 3 and 4 show that the three extreme keys stay
    // apart.
    EXPECT_EQ(LookupIn(cache, {nan, nan, nan}, kRight).first, 4);
}
} // namespace
