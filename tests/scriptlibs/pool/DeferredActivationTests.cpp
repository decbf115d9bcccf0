/*
 * Spawns instances with the deferred flag and checks when they are switched on, in what order, and
 * what a despawn does to those still pending. ActivateNextPending and ActivatePendingNear draw on
 * the same pending instances and return false when none qualifies. The prefab pool is not
 * registered in SetUp, because the tests need different preload counts.
 */
#include "tests/scriptlibs/pool/PoolFixture.h"

namespace PoolTests
{
namespace
{
class DeferredActivationTest : public PoolFixture
{
protected:
    void SetUp() override
    {
        PoolFixture::SetUp();
        pool = NewPool("Pickups");
        prefab = NewPrefab("Coin");
    }

    // Spawns with deferred activation; reused instances stay inactive.
    std::vector<Ref<Transform>> SpawnDeferred(const std::vector<Vector3>& positions)
    {
        // Preloads one instance for each position, so every spawn below reuses one. With fewer,
        // the remaining spawns would make new instances, which are active from the start.
        Register(pool, prefab,
                 [&](PrefabPool& settings)
                 { settings.preloadCount = static_cast<int32_t>(positions.size()); });
        std::vector<Ref<Transform>> instances;
        for (const Vector3& position : positions)
            instances.push_back(pool->Spawn(prefab, position, Quaternion::identity, true));
        return instances;
    }

    static bool Active(const Ref<Transform>& instance)
    {
        return instance->get_gameObject()->get_activeSelf();
    }

    Ref<SpawnPool> pool;
    Ref<Transform> prefab;
};

TEST_F(DeferredActivationTest, ActivateNextPendingSwitchesOnTheOldestPendingInstancePerCall)
{
    const std::vector<Ref<Transform>> instances =
        SpawnDeferred({Vector3::zero, Vector3::zero, Vector3::zero});
    for (const Ref<Transform>& instance : instances)
    {
        EXPECT_FALSE(Active(instance));
        EXPECT_EQ(Counter(instance).spawned, 0);
    }
    EXPECT_TRUE(pool->ActivateNextPending());
    EXPECT_TRUE(Active(instances[0]));
    EXPECT_FALSE(Active(instances[1]));
    EXPECT_TRUE(pool->ActivateNextPending());
    EXPECT_TRUE(Active(instances[1]));
    EXPECT_FALSE(Active(instances[2]));
    EXPECT_TRUE(pool->ActivateNextPending());
    // All three are on by now, so nothing is pending and the call says so.
    EXPECT_FALSE(pool->ActivateNextPending());
    // Activation later sends no spawn message either.
    EXPECT_EQ(Counter(instances[0]).spawned, 0);
}

TEST_F(DeferredActivationTest, ActivatePendingNearNeedsADistanceStrictlyInsideTheRadius)
{
    const std::vector<Ref<Transform>> instances =
        SpawnDeferred({Vector3(3.0f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, 1.0f)});
    const Vector3 player(0.0f, 0.0f, -1.0f);
    // The second argument works as a squared distance. From the player at z = -1 to the instance
    // at z = 1 is 2, squared 4, so 4.0 is not enough and 4.01 is. The other instance is at 3 * 3 +
    // 1 * 1 = 10 and stays off, although it was spawned first.
    EXPECT_FALSE(pool->ActivatePendingNear(player, 4.0f));
    EXPECT_TRUE(pool->ActivatePendingNear(player, 4.01f));
    EXPECT_TRUE(Active(instances[1]));
    EXPECT_FALSE(Active(instances[0]));
    // From the origin the remaining instance is 3 away, squared 9, so 9.0 just misses it and 9.5
    // takes it in.
    EXPECT_FALSE(pool->ActivatePendingNear(Vector3::zero, 9.0f));
    EXPECT_TRUE(pool->ActivatePendingNear(Vector3::zero, 9.5f));
    EXPECT_TRUE(Active(instances[0]));
}

// A new instance spawned deferred is as active as the prefab; despawned while
// pending, it leaves the pending list and is not switched off, never having
// had the spawn message.
TEST_F(DeferredActivationTest, ADespawnedPendingInstanceLeavesWithoutDeactivation)
{
    Register(pool, prefab, [](PrefabPool& settings) { settings.preloadCount = 0; });
    Ref<Transform> instance = pool->Spawn(prefab, true);
    ASSERT_TRUE(Active(instance));
    pool->Despawn(instance);
    EXPECT_TRUE(Active(instance));
    EXPECT_EQ(Counter(instance).spawned, 0);
    EXPECT_EQ(Counter(instance).despawned, 1);
    EXPECT_FALSE(pool->ActivateNextPending());
    EXPECT_FALSE(pool->IsSpawned(instance));
}

TEST_F(DeferredActivationTest, DespawnAllEmptiesTheSpawnedInstancesPendingOnesIncluded)
{
    const std::vector<Ref<Transform>> pending = SpawnDeferred({Vector3::zero, Vector3::zero});
    // Both preloaded instances are out, so this one is made new.
    Ref<Transform> active = pool->Spawn(prefab, false);
    ASSERT_EQ(pool->get_Spawned()->get_Count(), 3);
    pool->DespawnAll();
    EXPECT_EQ(pool->get_Spawned()->get_Count(), 0);
    EXPECT_FALSE(pool->ActivateNextPending());
    EXPECT_FALSE(Active(active));
    EXPECT_EQ(pool->GetPrefabPool(prefab)->despawnedInstances->get_Count(), 3);
}

TEST_F(DeferredActivationTest, ASecondDespawnLogsAnErrorAndChangesNothing)
{
    Ref<Transform> instance = pool->Spawn(prefab, false);
    pool->Despawn(instance);
    // Drops the earlier log entries, so the count below covers the second despawn only.
    m_Log.Take();
    pool->Despawn(instance);
    EXPECT_EQ(Of(m_Log.Take(), kLogTypeError).size(), 1u);
    EXPECT_EQ(pool->GetPrefabPool(prefab)->despawnedInstances->get_Count(), 1);
    // One message comes from the preload of the default pool and one from the first Despawn; the
    // second Despawn adds none.
    EXPECT_EQ(Counter(instance).despawned, 2);
}

} // namespace
} // namespace PoolTests
