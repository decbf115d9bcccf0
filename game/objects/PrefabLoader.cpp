/*
 * Keeps each handed-out instance in m_Live, keyed by instance ID, and each returned one in the
 * pool of its prefab; Spawn and Despawn move it between the two. Messages and events go out in the
 * middle of these moves and may call back into the loader, so the bookkeeping is finished before
 * they are sent. Loading by name adds a cache from resource name to prefab in front of Spawn and
 * Prewarm. The registry hooks its own two handlers into a loader when its name is new and raises
 * its own events from them.
 */
#include "game/objects/PrefabLoader.h"

#include "game/data/GameLogger.h"
#include "game/gameplay/PooledObject.h"
#include "platform/brisol/ClassStatics.h"
#include "platform/brisol/Exception.h"
#include "platform/brisol/New.h"
#include "scriptapi/Object.h"
#include "scriptapi/Resources.h"

#include <algorithm>

namespace Game
{
using OrvexEngine::GameObject;

namespace
{
// Sent by name to the scripts on an instance and its children, so a script reacts by having a
// method called exactly this.
constexpr char kSpawnedMessage[] = "OnSpawned";
constexpr char kDespawnedMessage[] = "OnDespawned";

brisol::ClassStatic<Ref<PrefabLoaderRegistry>> s_Registry;

const GameLogger& Log()
{
    static const GameLogger log("PrefabLoader");
    return log;
}

// False for a null reference and also for an object the engine has destroyed while a reference to
// it is still held, which a plain IsNull would not notice.
bool Alive(const Ref<OrvexEngine::Object>& object)
{
    return OrvexEngine::Object::op_Implicit(object);
}

// Compares identity only, without asking whether the objects are alive, so a prefab that has been
// destroyed still finds its pool and its live entries.
bool Same(const Ref<GameObject>& a, const Ref<GameObject>& b)
{
    return a.Get() == b.Get();
}

// A loaded object as a prefab: null passes, another kind of object is the
// runtime's invalid cast.
Ref<GameObject> AsGameObject(const Ref<OrvexEngine::Object>& loaded)
{
    if (loaded.IsNull())
        return nullptr;
    if (!loaded->GetClass()->IsSubclassOf(brisol::ClassOf<GameObject>()))
        brisol::Raise<brisol::InvalidCastException>("The loaded object is no game object.");
    return Ref<GameObject>::FromObject(loaded.Get());
}

void Broadcast(const Ref<GameObject>& instance, const char* message)
{
    // DontRequireReceiver makes it fine for a prefab to have no script that listens.
    instance->BroadcastMessage(brisol::NewStringFromUTF8(message), OrvexEngine::SendMessageOptions::DontRequireReceiver);
}

// Combine returns the base delegate type, hence the cast back. With one side null the result is
// the other side, so the first handler needs no special case.
Ref<PrefabInstanceHandler> Combined(const Ref<PrefabInstanceHandler>& a, const Ref<PrefabInstanceHandler>& b)
{
    return Ref<PrefabInstanceHandler>::FromObject(brisol::Delegate::Combine(a, b).Get());
}

// Gives null once the last handler is removed, which is why the raising code tests for null before
// it invokes.
Ref<PrefabInstanceHandler> Without(const Ref<PrefabInstanceHandler>& a, const Ref<PrefabInstanceHandler>& b)
{
    return Ref<PrefabInstanceHandler>::FromObject(brisol::Delegate::Remove(a, b).Get());
}
} // namespace

BRISOL_REGISTER(PrefabInstanceHandler, "Bilm", "Game")
void PrefabInstanceHandler::Bind(brisol::ClassBuilder<PrefabInstanceHandler>&) {}

BRISOL_REGISTER(PrefabLoader, "Bilm", "Game")
void PrefabLoader::Bind(brisol::ClassBuilder<PrefabLoader>& c)
{
    c.Field("InstanceCreated", &PrefabLoader::InstanceCreated);
    c.Field("InstanceDespawned", &PrefabLoader::InstanceDespawned);
    c.Method<&PrefabLoader::Start>("Start");
    c.Method<&PrefabLoader::Spawn>("Spawn");
    c.Method<&PrefabLoader::SpawnByName>("SpawnByName");
    c.Method<&PrefabLoader::Despawn>("Despawn");
    c.Method<&PrefabLoader::Preload>("Preload");
    c.Method<&PrefabLoader::Prewarm>("Prewarm");
    c.Method<&PrefabLoader::CreatePooled>("CreatePooled");
    c.Method<&PrefabLoader::CountLive>("CountLive");
    c.Method<&PrefabLoader::ForgetPrefab>("ForgetPrefab");
    c.Method<&PrefabLoader::DestroyPooled>("DestroyPooled");
    c.Method<&PrefabLoader::add_InstanceCreated>("add_InstanceCreated");
    c.Method<&PrefabLoader::remove_InstanceCreated>("remove_InstanceCreated");
    c.Method<&PrefabLoader::add_InstanceDespawned>("add_InstanceDespawned");
    c.Method<&PrefabLoader::remove_InstanceDespawned>("remove_InstanceDespawned");
}

void PrefabLoader::Start()
{
    // A second Register would find the loader's own name already taken and unhook its events from
    // the registry, so the flag lets only the first Start through.
    if (m_Registered)
        return;
    m_Registered = true;
    PrefabLoaderRegistry::get_Instance()->Register(Ref<PrefabLoader>(this));
}

PrefabLoader::Pool* PrefabLoader::FindPool(const Ref<GameObject>& prefab)
{
    for (Pool& pool : m_Pools)
    {
        if (Same(pool.prefab, prefab))
            return &pool;
    }
    return nullptr;
}

// The reference points into m_Pools and holds only until another pool is added. Use it at once and
// look it up again after any call that may run other code.
PrefabLoader::Pool& PrefabLoader::PoolOf(const Ref<GameObject>& prefab)
{
    if (Pool* found = FindPool(prefab))
        return *found;
    m_Pools.push_back({prefab, {}});
    return m_Pools.back();
}

// Searches the pools of all prefabs, because an instance that is not in m_Live has no record of
// which prefab it came from.
bool PrefabLoader::IsPooled(const Ref<GameObject>& instance)
{
    for (const Pool& pool : m_Pools)
    {
        if (std::any_of(pool.instances.begin(), pool.instances.end(),
                        [&](const Ref<GameObject>& pooled) { return Same(pooled, instance); }))
            return true;
    }
    return false;
}

Ref<GameObject> PrefabLoader::Instantiate(const Ref<GameObject>& prefab)
{
    return AsGameObject(OrvexEngine::Object::Instantiate(Ref<OrvexEngine::Object>(prefab.Get())));
}

void PrefabLoader::Raise(const Ref<PrefabInstanceHandler>& handlers, const Ref<GameObject>& instance)
{
    if (!handlers.IsNull())
        handlers->Invoke(instance);
}

// A null or destroyed prefab gives null. InstanceCreated is raised only for a newly made instance,
// while the spawned message goes to reused ones as well.
Ref<GameObject> PrefabLoader::Spawn(Ref<GameObject> prefab)
{
    if (!Alive(prefab))
        return nullptr;
    if (Pool* pool = FindPool(prefab))
    {
        // An instance other code destroyed while pooled is dropped.
        while (!pool->instances.empty())
        {
            Ref<GameObject> instance = pool->instances.back();
            pool->instances.pop_back();
            if (!Alive(instance))
                continue;
            // The instance has left the pool before it is activated, so a script that spawns from
            // here cannot get the same one. The pool pointer is not used past this point, since
            // such a script may add pools and move them in memory.
            instance->SetActiveRecursively(true);
            m_Live[instance->GetInstanceID()] = {instance, prefab};
            Broadcast(instance, kSpawnedMessage);
            return instance;
        }
    }
    const Ref<GameObject> instance = Instantiate(prefab);
    // Recorded before the message goes out: a receiver that despawns itself at once must be found
    // in m_Live, or Despawn would take it for a foreign object and destroy it.
    m_Live[instance->GetInstanceID()] = {instance, prefab};
    Broadcast(instance, kSpawnedMessage);
    Raise(InstanceCreated, instance);
    return instance;
}

// The pointer leads into m_PrefabsByName and is good only until that list changes; callers copy
// the prefab out before they go on. An entry may hold null, which differs from a null result,
// meaning the name was not tried yet.
Ref<OrvexEngine::Object>* PrefabLoader::FindName(const std::string& name)
{
    for (auto& [known, prefab] : m_PrefabsByName)
    {
        if (known == name)
            return &prefab;
    }
    return nullptr;
}

Ref<GameObject> PrefabLoader::SpawnByName(Ref<brisol::String> name)
{
    const std::string key = name.IsNull() ? std::string() : name->ToUTF8();
    if (Ref<OrvexEngine::Object>* known = FindName(key))
        return Spawn(AsGameObject(*known));
    const Ref<OrvexEngine::Object> loaded = OrvexEngine::Resources::Load(name);
    // Recorded before the cast and whatever the outcome, so a name that loaded nothing is not
    // loaded again: later calls find the null entry and Spawn returns null.
    m_PrefabsByName.emplace_back(key, loaded);
    return Spawn(AsGameObject(loaded));
}

// Sorts the instance into one of three cases: live ones go back to their pool, already pooled ones
// only cause a warning, and foreign ones are destroyed. Null or destroyed ones are ignored.
void PrefabLoader::Despawn(Ref<GameObject> instance)
{
    if (!Alive(instance))
        return;
    const auto live = m_Live.find(instance->GetInstanceID());
    if (live == m_Live.end())
    {
        // Taking a pooled instance back again would let Spawn hand it out
        // twice; only objects this loader never handed out are destroyed.
        if (IsPooled(instance))
        {
            Log().WarningFormat("{0} is already back in its pool", instance);
            return;
        }
        OrvexEngine::Object::Destroy(Ref<OrvexEngine::Object>(instance.Get()));
        return;
    }
    // Copied out first, because the erase on the next line ends the entry that holds it.
    const Ref<GameObject> prefab = live->second.prefab;
    m_Live.erase(live);
    // Pooled before the message and the event, so a handler that spawns the same prefab can
    // already reuse this instance. Both run while it is still active.
    PoolOf(prefab).instances.push_back(instance);
    Broadcast(instance, kDespawnedMessage);
    Raise(InstanceDespawned, instance);
    // A handler that spawned again may have been handed this very instance.
    if (m_Live.count(instance->GetInstanceID()) != 0)
        return;
    instance->SetActiveRecursively(false);
    // Objects with a PooledObject component wait at the scene root; the others are parked under
    // the loader's own object.
    const bool rootObject = Alive(instance->GetComponent<PooledObject>());
    instance->get_transform()->set_parent(rootObject ? nullptr : get_transform());
}

void PrefabLoader::Preload(Ref<brisol::String> name, int32_t count)
{
    const std::string key = name.IsNull() ? std::string() : name->ToUTF8();
    if (Ref<OrvexEngine::Object>* known = FindName(key))
    {
        Prewarm(AsGameObject(*known), count);
        return;
    }
    // Cast before the name is recorded, so an object of the wrong kind raises here and leaves no
    // entry behind.
    const Ref<GameObject> prefab = AsGameObject(OrvexEngine::Resources::Load(name));
    m_PrefabsByName.emplace_back(key, Ref<OrvexEngine::Object>(prefab.Get()));
    Prewarm(prefab, count);
}

// Counts live instances only, so every call adds instances again.
void PrefabLoader::Prewarm(Ref<GameObject> prefab, int32_t count)
{
    // With 2 live instances and a count of 5, the loop runs for 2, 3 and 4 and makes three pooled
    // ones. The counter has to advance by itself, as pooled instances do not enter m_Live.
    for (int32_t live = CountLive(prefab); live < count; ++live)
        CreatePooled(prefab);
}

void PrefabLoader::CreatePooled(Ref<GameObject> prefab)
{
    if (!Alive(prefab))
        return;
    // Opens the pool before instantiating, which fixes its place in the order even if scripts on
    // the clone reach the loader. The pool is looked up again below because such scripts may have
    // added pools and made an earlier reference stale.
    PoolOf(prefab);
    const Ref<GameObject> clone = Instantiate(prefab);
    clone->SetActiveRecursively(false);
    clone->get_transform()->set_parent(get_transform());
    PoolOf(prefab).instances.push_back(clone);
    Raise(InstanceCreated, clone);
}

// An instance destroyed while out is no longer live: its entry goes here.
int32_t PrefabLoader::CountLive(Ref<GameObject> prefab)
{
    // Dead entries are purged for all prefabs, not just the one asked about, so this count also
    // changes m_Live.
    std::erase_if(m_Live, [](const auto& entry) { return !Alive(entry.second.instance); });
    int32_t count = 0;
    for (const auto& [id, live] : m_Live)
        count += Same(live.prefab, prefab) ? 1 : 0;
    return count;
}

// Includes instances destroyed while pooled, since these are dropped only when Spawn comes across
// them.
int32_t PrefabLoader::CountPooled(Ref<GameObject> prefab)
{
    const Pool* pool = FindPool(prefab);
    return pool == nullptr ? 0 : static_cast<int32_t>(pool->instances.size());
}

// Pools and live instances stay as they are; only the cached name goes, so the next SpawnByName or
// Preload with it loads the resource again.
void PrefabLoader::ForgetPrefab(Ref<GameObject> prefab)
{
    const auto named = std::find_if(m_PrefabsByName.begin(), m_PrefabsByName.end(),
                                    [&](const auto& entry) { return entry.second.Get() == prefab.Get(); });
    if (named != m_PrefabsByName.end())
        m_PrefabsByName.erase(named);
}

void PrefabLoader::DestroyPooled()
{
    // Destroying may run handlers that reach this loader: walk a copy.
    std::vector<Pool> pools;
    // The swap leaves m_Pools empty, so anything pooled by handlers during the walk lands in new
    // pools that this call does not touch.
    pools.swap(m_Pools);
    for (const Pool& pool : pools)
    {
        // Counted before any instance is destroyed. With three pooled and one live, the three go
        // but the prefab's name stays cached, and the live one later returns to a new pool.
        const int32_t live = CountLive(pool.prefab);
        for (const Ref<GameObject>& instance : pool.instances)
        {
            if (!Alive(instance))
                continue;
            instance->get_transform()->set_parent(nullptr);
            OrvexEngine::Object::DestroyImmediate(Ref<OrvexEngine::Object>(instance.Get()), false);
        }
        if (live == 0)
            ForgetPrefab(pool.prefab);
    }
}

void PrefabLoader::add_InstanceCreated(Ref<PrefabInstanceHandler> handler)
{
    InstanceCreated = Combined(InstanceCreated, handler);
}

void PrefabLoader::remove_InstanceCreated(Ref<PrefabInstanceHandler> handler)
{
    InstanceCreated = Without(InstanceCreated, handler);
}

void PrefabLoader::add_InstanceDespawned(Ref<PrefabInstanceHandler> handler)
{
    InstanceDespawned = Combined(InstanceDespawned, handler);
}

void PrefabLoader::remove_InstanceDespawned(Ref<PrefabInstanceHandler> handler)
{
    InstanceDespawned = Without(InstanceDespawned, handler);
}

BRISOL_REGISTER(PrefabLoaderRegistry, "Bilm", "Game")
void PrefabLoaderRegistry::Bind(brisol::ClassBuilder<PrefabLoaderRegistry>& c)
{
    c.Field("InstanceCreated", &PrefabLoaderRegistry::InstanceCreated);
    c.Field("InstanceDespawned", &PrefabLoaderRegistry::InstanceDespawned);
    c.Method<&PrefabLoaderRegistry::get_Instance>("get_Instance");
    c.Method<&PrefabLoaderRegistry::Register>("Register");
    c.Method<&PrefabLoaderRegistry::Unregister>("Unregister");
    c.Method<&PrefabLoaderRegistry::Find>("Find");
    c.Method<&PrefabLoaderRegistry::DestroyAllPooled>("DestroyAllPooled");
    c.Method<&PrefabLoaderRegistry::OnLoaderInstanceCreated>("OnLoaderInstanceCreated");
    c.Method<&PrefabLoaderRegistry::OnLoaderInstanceDespawned>("OnLoaderInstanceDespawned");
}

// Created on first use, so loaders may register in any order without a set-up step.
Ref<PrefabLoaderRegistry> PrefabLoaderRegistry::get_Instance()
{
    if (s_Registry->IsNull())
        s_Registry = brisol::New<PrefabLoaderRegistry>();
    return *s_Registry;
}

void PrefabLoaderRegistry::Register(Ref<PrefabLoader> loader)
{
    if (loader.IsNull())
        brisol::RaiseNullReference();
    // The name is read once, here. Renaming the object later does not change the key it is found
    // under.
    const std::string key = loader->get_gameObject()->get_name()->ToUTF8();
    for (auto& [name, registered] : m_Loaders)
    {
        if (name != key)
            continue;
        // The newcomer takes the name; neither loader's events come here.
        Unhook(registered);
        registered = loader;
        return;
    }
    m_Loaders.emplace_back(key, loader);
    const Ref<PrefabLoaderRegistry> self(this);
    loader->add_InstanceCreated(
        brisol::MakeDelegate<PrefabInstanceHandler, &PrefabLoaderRegistry::OnLoaderInstanceCreated>(self));
    loader->add_InstanceDespawned(
        brisol::MakeDelegate<PrefabInstanceHandler, &PrefabLoaderRegistry::OnLoaderInstanceDespawned>(self));
}

// Works with freshly made delegates because removal goes by target and method, not by the delegate
// object that was added. A destroyed loader is left alone.
void PrefabLoaderRegistry::Unhook(const Ref<PrefabLoader>& loader)
{
    if (!Alive(loader))
        return;
    const Ref<PrefabLoaderRegistry> self(this);
    loader->remove_InstanceCreated(
        brisol::MakeDelegate<PrefabInstanceHandler, &PrefabLoaderRegistry::OnLoaderInstanceCreated>(self));
    loader->remove_InstanceDespawned(
        brisol::MakeDelegate<PrefabInstanceHandler, &PrefabLoaderRegistry::OnLoaderInstanceDespawned>(self));
}

void PrefabLoaderRegistry::Unregister(Ref<PrefabLoader> loader)
{
    if (loader.IsNull())
        brisol::RaiseNullReference();
    // The entry is matched by the object's current name, so the object must still carry the name
    // it registered with.
    UnregisterName(loader->get_gameObject()->get_name());
}

void PrefabLoaderRegistry::UnregisterName(Ref<brisol::String> name)
{
    const std::string key = name.IsNull() ? std::string() : name->ToUTF8();
    const auto found = std::find_if(m_Loaders.begin(), m_Loaders.end(),
                                    [&](const auto& entry) { return entry.first == key; });
    if (found == m_Loaders.end())
        return;
    Unhook(found->second);
    m_Loaders.erase(found);
}

Ref<PrefabLoader> PrefabLoaderRegistry::Find(Ref<brisol::String> name)
{
    const std::string key = name.IsNull() ? std::string() : name->ToUTF8();
    for (const auto& [known, loader] : m_Loaders)
    {
        if (known == key)
            return loader;
    }
    return nullptr;
}

void PrefabLoaderRegistry::DestroyAllPooled()
{
    // Walks a copy, because destroying instances may run code that registers or unregisters
    // loaders and would upset the iteration.
    const auto loaders = m_Loaders;
    for (const auto& [name, loader] : loaders)
    {
        if (Alive(loader))
            loader->DestroyPooled();
    }
}

// Hooked into the loaders by Register; passes the instance on to the registry's own listeners, who
// thus need not know the single loaders.
void PrefabLoaderRegistry::OnLoaderInstanceCreated(Ref<OrvexEngine::GameObject> instance)
{
    if (!InstanceCreated.IsNull())
        InstanceCreated->Invoke(instance);
}

void PrefabLoaderRegistry::OnLoaderInstanceDespawned(Ref<OrvexEngine::GameObject> instance)
{
    if (!InstanceDespawned.IsNull())
        InstanceDespawned->Invoke(instance);
}
} // namespace Game
