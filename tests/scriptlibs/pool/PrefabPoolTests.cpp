/*
 * Checks how a SpawnPool fills and reuses a PrefabPool: preloading, placing, the limit, and
 * instances destroyed without the pool being told. An instance moves between the waiting and the
 * spawned list of its PrefabPool, and get_TotalCount covers both. Spawn takes a waiting instance
 * first and makes a new one only when none is left and the limit allows it. The tests keep
 * references to destroyed instances, which still compare by pointer and can still be handed to the
 * pool.
 */
#include "tests/scriptlibs/pool/PoolFixture.h"

namespace PoolTests
{
namespace
{
using PrefabPoolTest = PoolFixture;

TEST_F(PrefabPoolTest, ACodeMadeDefaultPoolPreloadsOneInactiveWaitingInstance)
{
    Ref<SpawnPool> pool = NewPool("Bullets");
    Ref<PrefabPool> prefabPool = brisol::New<PrefabPool>(NewPrefab("Bullet"));
    // Registering is what preloads, so settings have to be in place before this call. The list it
    // returns holds the preloaded instances, one by default.
    Ref<ScriptLibs::TransformList> preloaded = pool->CreatePrefabPool(prefabPool);
    ASSERT_EQ(preloaded->get_Count(), 1);
    Ref<Transform> instance = preloaded->get_Item(0);
    EXPECT_FALSE(instance->get_gameObject()->get_activeSelf());
    EXPECT_EQ(prefabPool->despawnedInstances->get_Count(), 1);
    EXPECT_EQ(prefabPool->despawnedInstances->get_Item(0).Get(), instance.Get());
    EXPECT_EQ(prefabPool->spawnedInstances->get_Count(), 0);
    // Preloading sends the despawn message to an instance that never had a spawn message, so a
    // handler can't count on the two coming in pairs.
    EXPECT_EQ(Counter(instance).despawned, 1);
    EXPECT_EQ(Counter(instance).spawned, 0);
    EXPECT_EQ(instance->get_parent().Get(), pool->get_transform().Get());
    EXPECT_EQ(Name(instance), "Bullet(Clone)001");
}

// A new instance takes the group's place for the zero vector; a reused one
// goes exactly where it is asked, the world origin.
TEST_F(PrefabPoolTest, ZeroVectorSpawnsLandAtTheGroupWhenNewAndAtTheOriginWhenReused)
{
    // Away from the origin, so that the group's place and the zero vector can be told apart.
    const Vector3 groupPosition(4.0f, 5.0f, 6.0f);
    Ref<SpawnPool> pool = NewPool("Bullets", groupPosition);
    Ref<Transform> prefab = NewPrefab("Bullet");
    Register(pool, prefab, [](PrefabPool& settings) { settings.preloadCount = 0; });
    // A spawn without a position asks for the zero vector.
    Ref<Transform> created = pool->Spawn(prefab, false);
    EXPECT_TRUE(created->get_position() == groupPosition);
    pool->Despawn(created);
    Ref<Transform> reused = pool->Spawn(prefab, false);
    EXPECT_EQ(reused.Get(), created.Get());
    EXPECT_TRUE(reused->get_position() == Vector3::zero);
}

TEST_F(PrefabPoolTest, ANeverSeenPrefabGetsADefaultPoolAndItsPreloadedInstanceBackActive)
{
    Ref<SpawnPool> pool = NewPool("Bullets");
    Ref<Transform> prefab = NewPrefab("Bullet");
    const Vector3 where(1.0f, 2.0f, 3.0f);
    Ref<Transform> instance = pool->Spawn(prefab, where, Quaternion::identity, false);
    Ref<PrefabPool> prefabPool = pool->GetPrefabPool(prefab);
    ASSERT_TRUE(prefabPool);
    // Still 1: the default pool preloads one instance, and the spawn takes that one instead of
    // making a second.
    EXPECT_EQ(prefabPool->get_TotalCount(), 1);
    ASSERT_EQ(prefabPool->spawnedInstances->get_Count(), 1);
    EXPECT_EQ(prefabPool->spawnedInstances->get_Item(0).Get(), instance.Get());
    EXPECT_TRUE(instance->get_gameObject()->get_activeSelf());
    EXPECT_TRUE(instance->get_position() == where);
    EXPECT_EQ(Counter(instance).spawned, 1);
    EXPECT_TRUE(pool->IsSpawned(instance));
}

TEST_F(PrefabPoolTest, AtTheLimitSpawnsGiveNullUntilADespawnAllowsReuse)
{
    Ref<SpawnPool> pool = NewPool("Bullets");
    Ref<Transform> prefab = NewPrefab("Bullet");
    Ref<PrefabPool> prefabPool = Register(pool, prefab,
                                          [](PrefabPool& settings)
                                          {
                                              settings.preloadCount = 0;
                                              settings.limitEnabled = true;
                                              settings.limitCount = 2;
                                          });
    Ref<Transform> first = pool->Spawn(prefab, false);
    ASSERT_TRUE(pool->Spawn(prefab, false));
    // Two are out and a third would pass the limit, so the spawn gives null. The child count below
    // shows that no extra instance was made and left under the pool.
    EXPECT_FALSE(pool->Spawn(prefab, false));
    EXPECT_EQ(prefabPool->get_TotalCount(), 2);
    EXPECT_EQ(pool->get_transform()->get_childCount(), 2);
    pool->Despawn(first);
    // Reuse doesn't raise the total, so it is allowed even with the total at the limit.
    EXPECT_EQ(pool->Spawn(prefab, false).Get(), first.Get());
    EXPECT_EQ(prefabPool->get_TotalCount(), 2);
}

// An instance destroyed while out (with the object it was placed under, say)
// leaves the pool at its despawn: no message to a dead object, no entry
// counted against the limit, and a despawn of everything still despawns
// the rest.
TEST_F(PrefabPoolTest, AnInstanceDestroyedWhileOutLeavesThePoolAtItsDespawn)
{
    Ref<SpawnPool> pool = NewPool("Bullets");
    Ref<Transform> prefab = NewPrefab("Bullet");
    Ref<PrefabPool> prefabPool = Register(pool, prefab,
                                          [](PrefabPool& settings)
                                          {
                                              settings.preloadCount = 0;
                                              settings.limitEnabled = true;
                                              settings.limitCount = 2;
                                          });
    Ref<Transform> destroyed = pool->Spawn(prefab, false);
    Ref<Transform> survivor = pool->Spawn(prefab, false);
    // Goes past the pool, which still lists the instance as spawned until the despawn below.
    OrvexEngine::Object::DestroyImmediate(destroyed->get_gameObject());

    pool->DespawnAll();
    EXPECT_EQ(pool->spawnedInstances->get_Count(), 0);
    EXPECT_FALSE(survivor->get_gameObject()->get_activeSelf());
    EXPECT_EQ(prefabPool->get_TotalCount(), 1);
    // The first spawn reuses the survivor and the second makes a new instance, which brings the
    // total from 1 to the limit of 2. Had the dead entry stayed, the second would give null.
    EXPECT_TRUE(pool->Spawn(prefab, false));
    EXPECT_TRUE(pool->Spawn(prefab, false)) << "the dead entry no longer counts against the limit";

    pool->DespawnAll();
    // Deferred, so the instance is also pending, and its despawn has to end that as well.
    Ref<Transform> pending = pool->Spawn(prefab, Vector3::zero, Quaternion::identity, true);
    OrvexEngine::Object::DestroyImmediate(pending->get_gameObject());
    pool->Despawn(pending);
    EXPECT_FALSE(pool->ActivateNextPending()) << "nor does it wait to be switched on";
}

TEST_F(PrefabPoolTest, PreloadingPastTheLimitMakesWhatTheLimitAllowsAndLogsOneError)
{
    Ref<SpawnPool> pool = NewPool("Bullets");
    // Empties the log, so the count below covers only what the preload reports.
    m_Log.Take();
    Ref<PrefabPool> prefabPool = Register(pool, NewPrefab("Bullet"),
                                          [](PrefabPool& settings)
                                          {
                                              settings.preloadCount = 3;
                                              settings.limitEnabled = true;
                                              settings.limitCount = 2;
                                          });
    // Three are asked for and the limit is 2, so preloading ends with two waiting.
    EXPECT_EQ(prefabPool->despawnedInstances->get_Count(), 2);
    EXPECT_EQ(Of(m_Log.Take(), kLogTypeError).size(), 1u);
}

// A waiting instance destroyed elsewhere is dropped: the next one is reused
// and the counts, and so the limit, stay true.
TEST_F(PrefabPoolTest, ADestroyedWaitingInstanceIsSkipped)
{
    Ref<SpawnPool> pool = NewPool("Bullets");
    Ref<Transform> prefab = NewPrefab("Bullet");
    Ref<PrefabPool> prefabPool = Register(pool, prefab,
                                          [](PrefabPool& settings)
                                          {
                                              settings.preloadCount = 2;
                                              settings.limitEnabled = true;
                                              settings.limitCount = 2;
                                          });
    // The front of the waiting list is what the next spawn would take, so destroying it puts the
    // dead entry right in its way.
    Ref<Transform> destroyed = prefabPool->despawnedInstances->get_Item(0);
    Ref<Transform> survivor = prefabPool->despawnedInstances->get_Item(1);
    OrvexEngine::Object::DestroyImmediate(destroyed->get_gameObject());

    EXPECT_EQ(pool->Spawn(prefab, false).Get(), survivor.Get());
    // Only the survivor is counted now, which leaves room for the next spawn to make a new
    // instance instead of giving null.
    EXPECT_EQ(prefabPool->get_TotalCount(), 1);
    EXPECT_EQ(pool->get_Spawned()->get_Count(), 1);
    Ref<Transform> replacement = pool->Spawn(prefab, false);
    ASSERT_TRUE(replacement);
    EXPECT_NE(replacement.Get(), survivor.Get());
    EXPECT_EQ(prefabPool->get_TotalCount(), 2);
}

} // namespace
} // namespace PoolTests
