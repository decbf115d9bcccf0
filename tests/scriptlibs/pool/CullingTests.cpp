/*
 * Spawns from a prefab pool that culls, steps the player through the cull delay and checks what is
 * left. The shared settings are a threshold of 2, one second between passes and two instances at
 * most per pass. A despawn starts the culling when the total is above the threshold, and the
 * passes run as frames go by, so a test has to step frames before it looks.
 */
#include "tests/scriptlibs/pool/PoolFixture.h"

namespace PoolTests
{
namespace
{
class CullingTest : public PoolFixture
{
protected:
    void SetUp() override
    {
        PoolFixture::SetUp();
        pool = NewPool("Bullets");
        prefab = NewPrefab("Bullet");
        prefabPool = Register(pool, prefab,
                              [](PrefabPool& settings)
                              {
                                  // Nothing is preloaded, so the first spawns make new instances,
                                  // numbered from 001 in spawn order.
                                  settings.preloadCount = 0;
                                  settings.cullEnabled = true;
                                  // Compared with the total, instances in use included, though
                                  // only waiting ones are destroyed.
                                  settings.cullThreshold = 2;
                                  settings.cullDelaySeconds = 1;
                                  settings.cullBatchSize = 2;
                              });
    }

    std::vector<Ref<Transform>> SpawnSome(int count)
    {
        std::vector<Ref<Transform>> instances;
        for (int index = 0; index < count; ++index)
            instances.push_back(pool->Spawn(prefab, false));
        return instances;
    }

    std::vector<std::string> WaitingNames()
    {
        std::vector<std::string> names;
        for (Ref<Transform> instance : *prefabPool->despawnedInstances)
            names.push_back(Name(instance));
        return names;
    }

    Ref<SpawnPool> pool;
    Ref<Transform> prefab;
    Ref<PrefabPool> prefabPool;
};

// One coroutine culls: two at most per pass, the oldest first, down to the
// threshold, and it ends at the next check. Each wait ends in the first frame
// at or past its time, so the checks below keep a frame's margin.
TEST_F(CullingTest, PassesDestroyTheOldestWaitingInstancesDownToTheThreshold)
{
    const std::vector<Ref<Transform>> instances = SpawnSome(5);
    for (const Ref<Transform>& instance : instances)
        pool->Despawn(instance);
    EXPECT_TRUE(prefabPool->cullingRunning);
    // The first pass comes about one second in and takes 001 and 002, leaving three. The second
    // takes only 003, as the total is then 2, and the check after it ends the coroutine.
    Run(1.5);
    EXPECT_EQ(prefabPool->get_TotalCount(), 3);
    EXPECT_EQ(WaitingNames(),
              (std::vector<std::string>{"Bullet(Clone)003", "Bullet(Clone)004", "Bullet(Clone)005"}));
    EXPECT_FALSE(Exists(instances[0]));
    EXPECT_FALSE(Exists(instances[1]));
    Run(1.25);
    EXPECT_EQ(prefabPool->get_TotalCount(), 2);
    EXPECT_EQ(WaitingNames(), (std::vector<std::string>{"Bullet(Clone)004", "Bullet(Clone)005"}));
    EXPECT_TRUE(prefabPool->cullingRunning);
    Run(1.25);
    EXPECT_FALSE(prefabPool->cullingRunning);
    EXPECT_EQ(prefabPool->get_TotalCount(), 2);
}

TEST_F(CullingTest, APassWithNothingWaitingDestroysNothingAndChecksAgainADelayLater)
{
    const std::vector<Ref<Transform>> instances = SpawnSome(4);
    pool->Despawn(instances[0]);
    ASSERT_TRUE(prefabPool->cullingRunning);
    // Takes back the one waiting instance, so the first pass finds four in use, above the
    // threshold, and none it may destroy.
    ASSERT_EQ(pool->Spawn(prefab, false).Get(), instances[0].Get());
    Run(1.5);
    EXPECT_EQ(prefabPool->get_TotalCount(), 4);
    EXPECT_TRUE(prefabPool->cullingRunning);
    pool->Despawn(instances[1]);
    pool->Despawn(instances[2]);
    Run(1.25);
    EXPECT_EQ(prefabPool->get_TotalCount(), 2);
    EXPECT_FALSE(Exists(instances[1]));
    EXPECT_FALSE(Exists(instances[2]));
}

TEST_F(CullingTest, DestroyingTheSpawnPoolStopsCulling)
{
    const std::vector<Ref<Transform>> instances = SpawnSome(5);
    for (const Ref<Transform>& instance : instances)
        pool->Despawn(instance);
    OrvexEngine::Object::Destroy(pool);
    Run(3.0);
    // Culling alone would stop at two instances, so finding none shows that the end of the pool
    // took them all.
    for (const Ref<Transform>& instance : instances)
        EXPECT_FALSE(Exists(instance));
    EXPECT_EQ(prefabPool->get_TotalCount(), 0);
}

} // namespace
} // namespace PoolTests
