#include "tests/scriptlibs/pool/PoolFixture.h"

namespace PoolTests
{

// Answers the pool messages by calling the pool again, as game scripts may:
// a spawn handler that despawns its own instance, a despawn handler that
// spawns the same prefab at once.
class PoolReentrantHandler : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(PoolReentrantHandler, OrvexEngine::MonoBehaviour)

public:
    void OnSpawned()
    {
        if (s_DespawnOnSpawn)
            s_Pool->Despawn(get_transform());
    }
    void OnDespawned()
    {
        if (!s_SpawnOnDespawn)
            return;
        s_SpawnOnDespawn = false;
        s_Respawned = s_Pool->Spawn(Ref<Transform>(s_Prefab), false);
    }

    static inline SpawnPool* s_Pool = nullptr;
    static inline Transform* s_Prefab = nullptr;
    static inline bool s_DespawnOnSpawn = false;
    static inline bool s_SpawnOnDespawn = false;
    static inline Ref<Transform> s_Respawned;
};

BRISOL_REGISTER(PoolReentrantHandler, "Bilm", "PoolTests")
void PoolReentrantHandler::Bind(brisol::ClassBuilder<PoolReentrantHandler>& c)
{
    c.Method<&PoolReentrantHandler::OnSpawned>("OnSpawned");
    c.Method<&PoolReentrantHandler::OnDespawned>("OnDespawned");
}

namespace
{
class PoolReentranceTest : public PoolFixture
{
protected:
    void SetUp() override
    {
        PoolFixture::SetUp();
        brisol::RegisterClasses<PoolReentrantHandler>();
        pool = NewPool("Effects");
        prefab = NewPrefab("Spark");
        prefab->get_gameObject()->AddComponent<PoolReentrantHandler>();
        prefabPool = Register(pool, prefab, [](PrefabPool& settings) { settings.preloadCount = 0; });
        PoolReentrantHandler::s_Pool = pool.Get();
        PoolReentrantHandler::s_Prefab = prefab.Get();
    }

    void TearDown() override
    {
        PoolReentrantHandler::s_Pool = nullptr;
        PoolReentrantHandler::s_Prefab = nullptr;
        PoolReentrantHandler::s_DespawnOnSpawn = false;
        PoolReentrantHandler::s_SpawnOnDespawn = false;
        PoolReentrantHandler::s_Respawned = nullptr;
        PoolFixture::TearDown();
    }

    Ref<SpawnPool> pool;
    Ref<Transform> prefab;
    Ref<PrefabPool> prefabPool;
};

// The instance is in exactly one place: despawned by its own handler, it
// must not also be listed as spawned, or the next despawn of the pool
// refuses it and a later reuse lists it twice.
TEST_F(PoolReentranceTest, AnInstanceItsSpawnHandlerDespawnsIsNotListedAsSpawned)
{
    PoolReentrantHandler::s_DespawnOnSpawn = true;
    Ref<Transform> instance = pool->Spawn(prefab, false);
    PoolReentrantHandler::s_DespawnOnSpawn = false;
    ASSERT_TRUE(instance);
    EXPECT_FALSE(pool->IsSpawned(instance));
    EXPECT_EQ(pool->spawnedInstances->get_Count(), 0);
    EXPECT_TRUE(prefabPool->despawnedInstances->Contains(instance));
    EXPECT_FALSE(instance->get_gameObject()->get_activeSelf());

    m_Log.Take();
    pool->DespawnAll();
    EXPECT_TRUE(Of(m_Log.Take(), kLogTypeError).empty());
    EXPECT_EQ(pool->Spawn(prefab, false).Get(), instance.Get());
    EXPECT_EQ(pool->spawnedInstances->get_Count(), 1);
}

// Handed out again by a despawn handler, the instance stays switched on.
TEST_F(PoolReentranceTest, AnInstanceADespawnHandlerSpawnsAgainStaysActiveAndSpawned)
{
    Ref<Transform> instance = pool->Spawn(prefab, false);
    PoolReentrantHandler::s_SpawnOnDespawn = true;
    pool->Despawn(instance);
    ASSERT_EQ(PoolReentrantHandler::s_Respawned.Get(), instance.Get());
    EXPECT_TRUE(instance->get_gameObject()->get_activeSelf());
    EXPECT_TRUE(pool->IsSpawned(instance));
    EXPECT_EQ(pool->spawnedInstances->get_Count(), 1);
    EXPECT_EQ(prefabPool->spawnedInstances->get_Count(), 1);
    EXPECT_EQ(prefabPool->despawnedInstances->get_Count(), 0);
}

} // namespace
} // namespace PoolTests
