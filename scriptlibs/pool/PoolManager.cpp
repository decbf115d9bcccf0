/*
 * Keeps the registry of spawn pools and creates or destroys pools by name. Create and Destroy work
 * on game objects and leave the map alone; entries change only when a pool calls Add or Remove for
 * itself.
 */
#include "scriptlibs/pool/PoolManager.h"

#include "platform/brisol/StringFunctions.h"
#include "scriptapi/Object.h"
#include "scriptlibs/pool/PoolLiterals.h"
#include "scriptlibs/pool/PoolLog.h"

namespace ScriptLibs
{

BRISOL_REGISTER(SpawnPoolRegistry, "Bilm", "PoolManagement")
void SpawnPoolRegistry::Bind(brisol::ClassBuilder<SpawnPoolRegistry>& c)
{
    BindMembers(c);
}

BRISOL_REGISTER(PoolManager, "Bilm", "PoolManagement")
void PoolManager::Bind(brisol::ClassBuilder<PoolManager>&) {}

brisol::Ref<brisol::String> WithoutEvery(const brisol::Ref<brisol::String>& text, const char* part)
{
    return brisol::Replace(text.Get(), brisol::NewStringFromUTF8(part).Get(),
                           brisol::NewStringFromUTF8("").Get());
}

brisol::Ref<SpawnPool> SpawnPoolRegistry::Create(brisol::Ref<brisol::String> poolName)
{
    // For "EnemyPool" the name becomes "Enemy", a warning is logged, and the object below is again
    // called "EnemyPool". The suffix is removed wherever it stands in the name.
    brisol::Ref<brisol::String> name = WithoutEvery(poolName, kPoolNameSuffix);
    if (!brisol::StringEquals(name.Get(), poolName.Get()))
        PoolLog::Warning("SpawnPoolRegistry.Create: '" + PoolLog::Text(poolName) + "' becomes '" +
                         PoolLog::Text(name) + "'; the pool name suffix is added to the object's name.");
    if (ContainsKey(name))
    {
        PoolLog::Info("SpawnPoolRegistry.Create: a pool named '" + PoolLog::Text(name) + "' already exists.");
        return nullptr;
    }
    const std::string objectName = PoolLog::Text(name) + kPoolNameSuffix;
    brisol::Ref<OrvexEngine::GameObject> object =
        brisol::New<OrvexEngine::GameObject>(brisol::NewStringFromUTF8(objectName.c_str()));
    return object->AddComponent<SpawnPool>();
}

bool SpawnPoolRegistry::Destroy(brisol::Ref<brisol::String> poolName)
{
    brisol::Ref<SpawnPool> pool;
    if (!TryGetValue(poolName, pool))
    {
        PoolLog::Error("SpawnPoolRegistry.Destroy: no pool named '" + PoolLog::Text(poolName) + "'.");
        return false;
    }
    // The entry is not removed here; the pool takes it out itself when it is destroyed.
    OrvexEngine::Object::Destroy(pool->get_gameObject());
    return true;
}

void SpawnPoolRegistry::Add(brisol::Ref<SpawnPool> pool)
{
    // The first pool keeps the name; a second one stays out of the map.
    if (ContainsKey(pool->poolName))
    {
        PoolLog::Error("SpawnPoolRegistry: a pool named '" + PoolLog::Text(pool->poolName) +
                       "' is already registered; this one is not.");
        return;
    }
    AddEntry(pool->poolName, pool);
}

bool SpawnPoolRegistry::Remove(brisol::Ref<SpawnPool> pool)
{
    brisol::Ref<SpawnPool> registered;
    // The identity test protects the first pool's entry: a second pool refused by Add under the
    // same name would otherwise remove it when destroyed. The lookup uses the current poolName, so
    // that must not change while the pool is registered.
    if (!TryGetValue(pool->poolName, registered) || registered.Get() != pool.Get())
    {
        PoolLog::Error("SpawnPoolRegistry: no pool named '" + PoolLog::Text(pool->poolName) +
                       "' is registered as this one.");
        return false;
    }
    return RemoveEntry(pool->poolName);
}

void PoolManager::DestroyAllPools()
{
    // The walk goes over a copy that holds its own references, so pools leaving the registry
    // cannot disturb it.
    for (const auto& [name, pool] : (*Pools)->Snapshot())
        OrvexEngine::Object::Destroy(pool);
}

} // namespace ScriptLibs
