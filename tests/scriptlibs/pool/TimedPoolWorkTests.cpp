/*
 * Covers the pool work that needs frames or game time to pass: preloading by coroutine, delayed
 * despawning, and placed scene objects that join a pool at start. Each test sets the work going,
 * steps the scene with Frame or Run, and then reads the pool's lists.
 */
#include "scriptlibs/pool/PreRuntimePoolItem.h"
#include "tests/scriptlibs/pool/PoolFixture.h"

namespace PoolTests
{
namespace
{
using TimedPoolWorkTest = PoolFixture;

// One instance every two frames, each handed to the output list after the
// frame that follows its creation.
TEST_F(TimedPoolWorkTest, PreloadingOverFramesMakesOneInstanceEveryTwoFrames)
{
    Ref<SpawnPool> pool = NewPool("Bullets");
    Ref<Transform> prefab = NewPrefab("Bullet");
    Ref<PrefabPool> prefabPool = brisol::New<PrefabPool>(prefab);
    prefabPool->preloadCount = 3;
    Ref<ScriptLibs::TransformList> output = brisol::New<ScriptLibs::TransformList>();
    pool->StartCoroutine(pool->CreatePrefabPoolOverFrames(prefabPool, output));
    // Starting the coroutine runs it up to its first wait, so one instance exists before a frame
    // has passed.
    EXPECT_EQ(prefabPool->get_TotalCount(), 1);
    std::vector<int32_t> made;
    for (int frame = 0; frame < 7; ++frame)
    {
        Frame(kFrame);
        made.push_back(prefabPool->get_TotalCount());
    }
    // The second instance appears in frame 2 and the third in frame 4; the last three frames show
    // that it stops at the preload count of 3.
    EXPECT_EQ(made, (std::vector<int32_t>{1, 2, 2, 3, 3, 3, 3}));
    EXPECT_EQ(output->get_Count(), 3);
    EXPECT_EQ(pool->GetPrefabPool(prefab).Get(), prefabPool.Get());
}

TEST_F(TimedPoolWorkTest, DespawnAfterWaitsTheGameTimeGiven)
{
    Ref<SpawnPool> pool = NewPool("Bullets");
    Ref<Transform> instance = pool->Spawn(NewPrefab("Bullet"), false);
    pool->DespawnAfter(instance, 1.0f);
    // 0.75 s is short of the 1 s delay; the further 0.5 s brings the total to 1.25 s and passes
    // it.
    Run(0.75);
    EXPECT_TRUE(pool->IsSpawned(instance));
    Run(0.5);
    EXPECT_FALSE(pool->IsSpawned(instance));
    EXPECT_FALSE(instance->get_gameObject()->get_activeSelf());
}

// A placed object joins the named pool's prefab pool of its prefab's name
// when the scene starts, waiting and under the group by default.
TEST_F(TimedPoolWorkTest, APreRuntimeItemJoinsItsPoolAtStart)
{
    Ref<SpawnPool> pool = NewPool("Bullets");
    Ref<Transform> prefab = NewPrefab("Bullet");
    // With nothing preloaded, the placed object is the only instance that can be waiting below.
    Ref<PrefabPool> prefabPool =
        Register(pool, prefab, [](PrefabPool& settings) { settings.preloadCount = 0; });
    Ref<GameObject> placed = brisol::New<GameObject>(Text("Placed"));
    Ref<ScriptLibs::PreRuntimePoolItem> item = placed->AddComponent<ScriptLibs::PreRuntimePoolItem>();
    item->poolName = Text("Bullets");
    item->prefabName = Text("Bullet");
    Frame(kFrame);
    ASSERT_EQ(prefabPool->despawnedInstances->get_Count(), 1);
    EXPECT_EQ(prefabPool->despawnedInstances->get_Item(0).Get(), placed->get_transform().Get());
    EXPECT_FALSE(placed->get_activeSelf());
    EXPECT_EQ(placed->get_transform()->get_parent().Get(), pool->get_transform().Get());
    // The object is renamed on joining, with a three-digit number added to its own name.
    EXPECT_EQ(Name(placed), "Placed001");
    // A spawn hands out the waiting object instead of making a new one.
    EXPECT_EQ(pool->Spawn(prefab, false).Get(), placed->get_transform().Get());
}

} // namespace
} // namespace PoolTests
