/*
 * Checks that the cache of shadow maps finds records by light and gives every texture it holds
 * back to the temporary pool exactly once. Textures are acquired from the pool, wrapped in a
 * record and inserted; the pool's in-use and free counts then show who holds them. The captured
 * log must stay empty, as the pool's complaints would appear there.
 */
#include "Runtime/BaseClasses/Object.h"
#include "Runtime/Camera/TemporaryRenderTexturePool.h"
#include "Runtime/Lighting/ShadowMapCache.h"
#include "Runtime/Textures/RenderTexture.h"
#include "tests/Runtime/Lighting/LightingTestFixture.h"
#include "tests/support/LogCapture.h"

#include <gmock/gmock.h>

using ::testing::IsEmpty;

namespace
{
class ShadowMapCacheTest : public LightingTest
{
protected:
    void SetUp() override
    {
        caps->hasRenderTextures = true;
        caps->maxRenderTextureSize = 1024;
        LightingTest::SetUp();
        CreateTemporaryRenderTexturePool();
    }
    // The pool is emptied and destroyed before the base fixture goes, the reverse of the order in
    // SetUp.
    void TearDown() override
    {
        Pool().Cleanup();
        DestroyTemporaryRenderTexturePool();
        LightingTest::TearDown();
    }

    static TemporaryRenderTexturePool& Pool() { return *GetTemporaryRenderTexturePool(); }
    // The texture counts as in use until it is released, and here that is left to the cache.
    static RenderTexture* Acquire(int size) { return Pool().GetTempBuffer(size, size, 1, 0, 0, 0, 1); }
    static ShadowMapRecord RecordOf(RenderTexture* map, int cascades)
    {
        ShadowMapRecord record;
        record.texture = map;
        record.cascadeCount = cascades;
        // The distance goes at the index equal to the cascade count, so a record with 4 cascades
        // uses entry 4, the fifth.
        record.splitDistances[cascades] = 40.0f;
        return record;
    }

    ScopedGraphicsCaps caps;
    LogCapture log;
};

TEST_F(ShadowMapCacheTest, LightsFindTheirOwnCopiesUntilClearedAndTheMapsGoBackToThePool)
{
    RenderTexture* first = Acquire(64);
    RenderTexture* second = Acquire(128);
    ShadowMapRecord record = RecordOf(first, 2);
    {
        // The inner scope ends the cache's life before the last count is taken, which shows that
        // its destructor returns what it holds.
        ShadowMapCache cache;
        cache.Insert(10, record);
        cache.Insert(20, RecordOf(second, 4));
        record.cascadeCount = 3; // the cache keeps its own copy

        ASSERT_NE(cache.Find(10), nullptr);
        EXPECT_EQ(cache.Find(10)->texture, first);
        EXPECT_EQ(cache.Find(10)->cascadeCount, 2);
        EXPECT_EQ(cache.Find(20)->splitDistances[4], 40.0f);
        EXPECT_EQ(cache.Find(30), nullptr);
        EXPECT_EQ(Pool().GetInUseCount(), 2u);

        cache.Clear();
        EXPECT_TRUE(cache.IsEmpty());
        EXPECT_EQ(cache.Find(10), nullptr);
        EXPECT_EQ(Pool().GetInUseCount(), 0u);
        EXPECT_EQ(Pool().GetFreeCount(), 2u);

        // Held again when the cache goes away with its camera.
        cache.Insert(10, RecordOf(Acquire(64), 1));
        EXPECT_EQ(Pool().GetInUseCount(), 1u);
    }
    EXPECT_EQ(Pool().GetInUseCount(), 0u);
    EXPECT_THAT(log.TakeMessages(), IsEmpty());
}

TEST_F(ShadowMapCacheTest, EveryHeldMapGoesBackOnceWhateverHappenedToItMeanwhile)
{
    ShadowMapCache cache;
    RenderTexture* shared = Acquire(64);
    RenderTexture* replaced = Acquire(32);
    RenderTexture* destroyed = Acquire(16);
    cache.Insert(1, RecordOf(shared, 1));
    cache.Insert(2, RecordOf(shared, 1));
    cache.Insert(3, RecordOf(replaced, 1));
    // The new texture is acquired before Insert runs, while the old one is still in use, so the
    // pool cannot hand out the same one. Four are then in use, and replacing the record returns
    // one, leaving 3.
    cache.Insert(3, RecordOf(Acquire(32), 1)); // the first map of light 3 goes back now
    EXPECT_EQ(Pool().GetInUseCount(), 3u);
    cache.Insert(4, RecordOf(destroyed, 1));
    // A record without a texture is accepted and has nothing to give back.
    cache.Insert(5, RecordOf(nullptr, 1));
    // The texture is destroyed while the cache still holds its record. Clear returns the shared
    // map once, for two lights, and the current map of light 3, so the count falls from 3 to 1.
    DestroyObjectByInstanceID(destroyed->GetInstanceID());

    cache.Clear();
    // No complaint of a texture given back twice or one the pool never gave.
    EXPECT_THAT(log.TakeMessages(), IsEmpty());
    EXPECT_EQ(Pool().GetInUseCount(), 1u); // the destroyed one, which the pool still counts
    EXPECT_TRUE(cache.IsEmpty());
}
} // namespace
