/*
 * Exercises the registry through which pools are found by name, using real pools in a scripted
 * scene. A pool enters under its name without the suffixes, and a name already taken refuses a
 * newcomer. Changes happen only through the life of the pools, since the view itself raises on its
 * mutators. Destruction is deferred to the end of a frame, so tests that destroy something run a
 * frame before looking at the outcome.
 */
#include "tests/scriptapi/RaisedScriptException.h"
#include "tests/scriptlibs/pool/PoolFixture.h"

#include <gmock/gmock.h>

namespace PoolTests
{
namespace
{
using testing::HasSubstr;

class RegistryTest : public PoolFixture
{
protected:
    static ScriptLibs::SpawnPoolRegistry& Pools() { return **PoolManager::Pools; }
};

TEST_F(RegistryTest, CreateStripsTheSuffixWithAWarningAndNamesTheObjectWithIt)
{
    // Draws off whatever was logged before, so that the one warning counted below comes from
    // Create.
    m_Log.Take();
    Ref<SpawnPool> pool = Pools().Create(Text("EnemiesPool"));
    ASSERT_TRUE(pool);
    EXPECT_EQ(Name(pool->get_gameObject()), "EnemiesPool");
    EXPECT_EQ(Of(m_Log.Take(), kLogTypeWarning).size(), 1u);
    // The key is the short form "Enemies", while the object keeps the full "EnemiesPool".
    ASSERT_TRUE(Pools().ContainsKey(Text("Enemies")));
    EXPECT_EQ(Pools().get_Item(Text("Enemies")).Get(), pool.Get());
    EXPECT_EQ(Pools().get_Count(), 1);
}

TEST_F(RegistryTest, CreateOfARegisteredNameGivesNullAndCreatesNothing)
{
    ASSERT_TRUE(Pools().Create(Text("Enemies")));
    // Counted after the first Create, so the baseline already includes the registered pool.
    const int32_t before = PoolComponentCount();
    EXPECT_FALSE(Pools().Create(Text("Enemies")));
    // Without its suffix this is "Enemies" again, so the clash is found on the stripped key and
    // not on the text passed in.
    EXPECT_FALSE(Pools().Create(Text("EnemiesPool")));
    EXPECT_EQ(PoolComponentCount(), before);
}

// The second pool of a name is refused but works through its reference;
// destroying it leaves the first one registered.
TEST_F(RegistryTest, ASecondPoolOfATakenNameIsRefusedButUsable)
{
    Ref<SpawnPool> first = NewPool("Bullets");
    m_Log.Take();
    Ref<SpawnPool> second = NewPool("Bullets");
    EXPECT_EQ(Of(m_Log.Take(), kLogTypeError).size(), 1u);
    EXPECT_EQ(Pools().get_Item(Text("Bullets")).Get(), first.Get());

    Ref<Transform> instance = second->Spawn(NewPrefab(), false);
    ASSERT_TRUE(instance);
    EXPECT_TRUE(second->IsSpawned(instance));

    // The pool being destroyed shares its name with the registered one; a removal that went by
    // name alone would take the first pool out here.
    OrvexEngine::Object::Destroy(second->get_gameObject());
    Frame(kFrame);
    ASSERT_TRUE(Pools().ContainsKey(Text("Bullets")));
    EXPECT_EQ(Pools().get_Item(Text("Bullets")).Get(), first.Get());
}

TEST_F(RegistryTest, AMissingKeyRaisesWithTheKnownNames)
{
    NewPool("Bullets");
    // Both "(Clone)" and "Pool" are dropped from the key, which is why the message lists
    // "Enemies".
    NewPool("EnemiesPool(Clone)");
    const RaisedScriptException raised = CatchRaised([] { Pools().get_Item(Text("Pickups")); });
    EXPECT_EQ(raised.exceptionClass, brisol::ClassOf<brisol::KeyNotFoundException>());
    EXPECT_THAT(raised.message, HasSubstr("Pickups"));
    EXPECT_THAT(raised.message, HasSubstr("Bullets, Enemies"));
}

TEST_F(RegistryTest, ViewsRefuseEveryMutator)
{
    Ref<SpawnPool> pool = NewPool("Bullets");
    Ref<Transform> prefab = NewPrefab();
    Ref<Transform> instance = pool->Spawn(prefab, false);
    ScriptLibs::PrefabLookup& prefabs = *pool->get_Prefabs();
    ScriptLibs::SpawnedInstanceList& spawned = *pool->get_Spawned();
    // The arguments are valid ones, an existing key or index 0 of a one-element list, so a raise
    // can only mean that the view refuses the call.
    const std::function<void()> mutators[] = {
        [&] { Pools().Add(Text("Other"), pool); },
        [&] { Pools().Remove(Text("Bullets")); },
        [&] { Pools().Clear(); },
        [&] { Pools().set_Item(Text("Bullets"), pool); },
        [&] { prefabs.Add(Text("Cube"), prefab); },
        [&] { prefabs.Remove(Text("Cube")); },
        [&] { prefabs.Clear(); },
        [&] { spawned.Add(instance); },
        [&] { spawned.Remove(instance); },
        [&] { spawned.RemoveAt(0); },
        [&] { spawned.Insert(0, instance); },
        [&] { spawned.Clear(); },
        [&] { spawned.set_Item(0, instance); },
    };
    for (const std::function<void()>& mutate : mutators)
        EXPECT_EQ(CatchRaised(mutate).exceptionClass, brisol::ClassOf<brisol::NotImplementedException>());
    EXPECT_TRUE(Pools().get_IsReadOnly());
    EXPECT_EQ(Pools().get_Count(), 1);
    // The refused calls must also have left the contents as they were.
    EXPECT_EQ(prefabs.get_Item(Text("Cube")).Get(), prefab.Get());
    ASSERT_EQ(spawned.get_Count(), 1);
    EXPECT_EQ(spawned.get_Item(0).Get(), instance.Get());
}

// The pools leave the registry in their destruction, after the frame: the
// walk over the registry is over by then.
TEST_F(RegistryTest, DestroyAllPoolsEmptiesTheRegistryAndDestroysEveryInstance)
{
    Ref<SpawnPool> bullets = NewPool("Bullets");
    Ref<SpawnPool> enemies = NewPool("Enemies");
    Ref<GameObject> bulletsObject = bullets->get_gameObject();
    Ref<Transform> out = bullets->Spawn(NewPrefab("Bullet"), false);
    // One instance stays out and the other goes back to waiting, so both kinds have to be
    // destroyed with their pools.
    Ref<Transform> waiting = enemies->Spawn(NewPrefab("Enemy"), false);
    enemies->Despawn(waiting);
    PoolManager::DestroyAllPools();
    // Both pools are still registered until the frame ends.
    EXPECT_EQ(Pools().get_Count(), 2);
    Frame(kFrame);
    EXPECT_EQ(Pools().get_Count(), 0);
    EXPECT_FALSE(Exists(out));
    EXPECT_FALSE(Exists(waiting));
    // Only the pool component goes; the object that carried it stays in the scene.
    EXPECT_TRUE(Exists(bulletsObject));
    EXPECT_FALSE(Exists(bullets));
}

} // namespace
} // namespace PoolTests
