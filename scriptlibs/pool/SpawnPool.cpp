/*
 * Routes spawn and despawn requests to the PrefabPool of the right prefab and keeps its own list
 * of what is out across all of them. Awake sets the group and name, preloads the configured pools
 * and then joins PoolManager::Pools; OnDestroy undoes this. Spawn finds or makes a prefab pool,
 * while Despawn finds the holder by searching the pools' lists. Timed despawns, particle watching
 * and culling run as coroutines of this component and end with it. Deferred spawns also sit in
 * `pendingActivations` until an activation call or a despawn removes them.
 */
#include "scriptlibs/pool/SpawnPool.h"

#include "platform/brisol/ClassLibrary.h"
#include "platform/brisol/New.h"
#include "scriptapi/Material.h"
#include "scriptapi/Object.h"
#include "scriptapi/ParticleAnimator.h"
#include "scriptapi/Renderer.h"
#include "scriptapi/Time.h"
#include "scriptapi/YieldInstruction.h"
#include "scriptlibs/pool/PoolLiterals.h"
#include "scriptlibs/pool/PoolLog.h"
#include "scriptlibs/pool/PoolManager.h"
#include "scriptlibs/pool/PreRuntimePoolItem.h"

namespace ScriptLibs
{
namespace
{
using brisol::Ref;
using OrvexEngine::GameObject;
using OrvexEngine::Quaternion;
using OrvexEngine::Transform;
using OrvexEngine::Vector3;

// Tells a destroyed engine object from a living one, which a plain null test of the Ref does not.
bool Exists(const Ref<OrvexEngine::Object>& object)
{
    return OrvexEngine::Object::op_Implicit(object);
}
} // namespace

BRISOL_REGISTER(SpawnPool, "Bilm", "PoolManagement")
void SpawnPool::Bind(brisol::ClassBuilder<SpawnPool>& c)
{
    c.Field("poolName", &SpawnPool::poolName);
    c.Field("keepAcrossScenes", &SpawnPool::keepAcrossScenes);
    c.Field("logEnabled", &SpawnPool::logEnabled);
    c.Field("configuredPrefabPools", &SpawnPool::configuredPrefabPools);
    c.Field("particleWatchTimeout", &SpawnPool::particleWatchTimeout);
    c.Field("prefabLookup", &SpawnPool::prefabLookup, brisol::kFieldPrivate);
    c.Field("prefabPools", &SpawnPool::prefabPools, brisol::kFieldPrivate);
    c.Field("spawnedInstances", &SpawnPool::spawnedInstances, brisol::kFieldPrivate);
    c.Field("pendingActivations", &SpawnPool::pendingActivations, brisol::kFieldPrivate);
    c.Field("group", &SpawnPool::group, brisol::kFieldPrivate);
    c.Field("spawnedView", &SpawnPool::m_SpawnedView, brisol::kFieldPrivate);
}

BRISOL_REGISTER(PrefabLookup, "Bilm", "PoolManagement")
void PrefabLookup::Bind(brisol::ClassBuilder<PrefabLookup>& c)
{
    BindMembers(c);
}

void RegisterPoolClasses()
{
    brisol::RegisterClasses<PrefabPool, PrefabLookup, SpawnedInstanceList, SpawnPool, SpawnPoolRegistry,
                            PoolManager, PreRuntimePoolItem>();
}

// `pendingActivations` and the spawned view are left null and made on first use, so code that
// reads them has to test them first. `group` is set in Awake.
void SpawnPool::ctor()
{
    poolName = brisol::NewStringFromUTF8("");
    configuredPrefabPools = brisol::New<PrefabPoolList>();
    prefabLookup = brisol::New<PrefabLookup>();
    prefabPools = brisol::New<PrefabPoolList>();
    spawnedInstances = brisol::New<TransformList>();
}

std::string SpawnPool::Name() const
{
    return PoolLog::Text(poolName);
}

void SpawnPool::Awake()
{
    if (keepAcrossScenes)
        OrvexEngine::Object::DontDestroyOnLoad(get_gameObject());
    // Comes before the configured pools are handled, because preloading places and parents
    // instances by the owner's group.
    group = get_transform();
    // A name set beforehand is kept. Otherwise it comes from the object's own name, and it has to
    // be settled before the pool joins the registry, which goes by name.
    if (!poolName || poolName->GetLength() == 0)
        poolName = WithoutEvery(WithoutEvery(group->get_name(), kPoolNameSuffix), kCloneMarker);
    if (logEnabled)
        PoolLog::Info("SpawnPool " + Name() + ": created.");
    for (Ref<PrefabPool> configured : *configuredPrefabPools)
    {
        if (!Exists(configured->prefab))
        {
            PoolLog::Warning("SpawnPool " + Name() + ": a configured prefab pool has no prefab; skipped.");
            continue;
        }
        // Must come before CreatePrefabPool: later lookups compare `prefabObject`, and preloading
        // fills the lists this call makes.
        configured->InitFromInspector();
        CreatePrefabPool(configured);
    }
    (*PoolManager::Pools)->Add(Ref<SpawnPool>(this));
}

void SpawnPool::OnDestroy()
{
    if (logEnabled)
        PoolLog::Info("SpawnPool " + Name() + ": destroyed.");
    (*PoolManager::Pools)->Remove(Ref<SpawnPool>(this));
    // Stopped before the pools are emptied, so that no culling, delayed despawn or particle watch
    // resumes on cleared lists.
    StopAllCoroutines();
    spawnedInstances->Clear();
    for (Ref<PrefabPool> prefabPool : *prefabPools)
        prefabPool->DestroyAll();
    prefabPools->Clear();
    prefabLookup->ClearEntries();
}

// A second pool for a known prefab is neither listed nor given an owner, so its SpawnNew returns
// null. Two different prefabs of the same name both get their pools, but the name lookup keeps the
// first; the other is still found by object in Spawn and GetPrefab.
void SpawnPool::RegisterPrefabPool(const Ref<PrefabPool>& prefabPool)
{
    if (GetPrefab(prefabPool->prefab))
        return;
    prefabPool->owner = Ref<SpawnPool>(this);
    prefabPools->Add(prefabPool);
    Ref<brisol::String> prefabName = prefabPool->prefab->get_name();
    if (prefabLookup->ContainsKey(prefabName))
        PoolLog::Warning("SpawnPool " + Name() + ": a prefab named " + PoolLog::Text(prefabName) +
                         " is already registered.");
    else
        prefabLookup->AddEntry(prefabName, prefabPool->prefab);
}

// The result is a list of its own, so a caller may change it without touching the pool. Its
// instances are already waiting for reuse, not out.
Ref<TransformList> SpawnPool::CreatePrefabPool(Ref<PrefabPool> prefabPool)
{
    RegisterPrefabPool(prefabPool);
    Ref<TransformList> preloaded = brisol::New<TransformList>();
    if (prefabPool->preloadDone)
        return preloaded;
    if (logEnabled)
        PoolLog::Info("SpawnPool " + Name() + ": preloading " + std::to_string(prefabPool->preloadCount) +
                      " of " + prefabPool->PrefabName() + ".");
    preloaded->AddRange(prefabPool->PreloadInstances());
    return preloaded;
}

Ref<brisol::IEnumerator> SpawnPool::CreatePrefabPoolOverFrames(Ref<PrefabPool> prefabPool,
                                                               Ref<TransformList> output)
{
    brisol::FrameRef<PrefabPool> pool = std::move(prefabPool);
    brisol::FrameRef<TransformList> results = std::move(output);
    RegisterPrefabPool(pool);
    if (pool->preloadDone)
        co_return;
    if (logEnabled)
        PoolLog::Info("SpawnPool " + Name() + ": preloading " + std::to_string(pool->preloadCount) + " of " +
                      pool->PrefabName() + ".");
    brisol::FrameRef<TransformList> preloaded = brisol::New<TransformList>();
    // Waits for the whole inner preload. `output` therefore gets its instances in one go at the
    // end, and a caller sees nothing in it before that.
    co_yield StartCoroutine(pool->PreloadOverFrames(preloaded));
    results->AddRange(Ref<TransformList>(preloaded));
}

void SpawnPool::Add(Ref<Transform> instance, Ref<brisol::String> prefabName, bool despawn, bool parent)
{
    for (Ref<PrefabPool> prefabPool : *prefabPools)
    {
        if (!Exists(prefabPool->prefabObject))
        {
            PoolLog::Error("SpawnPool " + Name() + ": a prefab pool has no prefab object.");
            return;
        }
        // Matches by the name of the prefab object, not by identity, and the first pool with that
        // name takes the instance. The instance's own name plays no part.
        if (!brisol::StringEquals(prefabPool->prefabObject->get_name().Get(), prefabName.Get()))
            continue;
        prefabPool->AddUnpooled(instance, despawn);
        if (logEnabled)
            PoolLog::Info("SpawnPool " + Name() + ": added " + PoolLog::NameOf(instance) + ".");
        if (parent)
            instance->set_parent(group);
        // `spawnedInstances` lists only what is out, so an instance handed in as despawned stays
        // off it and is known to its prefab pool alone.
        if (!despawn)
            spawnedInstances->Add(instance);
        return;
    }
    PoolLog::Error("SpawnPool " + Name() + ": no prefab pool for a prefab named " +
                   PoolLog::Text(prefabName) + ".");
}

// Prefabs are matched by the identity of their game object, so two prefabs with the same name stay
// apart.
Ref<Transform> SpawnPool::Spawn(Ref<Transform> prefab, Vector3 position, Quaternion rotation,
                                bool deferActivation)
{
    Ref<PrefabPool> holder;
    Ref<GameObject> prefabObject = prefab->get_gameObject();
    for (Ref<PrefabPool> prefabPool : *prefabPools)
    {
        if (prefabPool->prefabObject.Get() == prefabObject.Get())
        {
            holder = prefabPool;
            break;
        }
    }
    if (!holder)
    {
        // The default `preloadCount` is 1, so for a new prefab CreatePrefabPool makes one waiting
        // instance and SpawnInstance below hands out that same one: the total is 1, not 2. That
        // instance has then had a despawn message before its first spawn message.
        holder = brisol::New<PrefabPool>(prefab);
        CreatePrefabPool(holder);
    }
    Ref<Transform> instance = holder->SpawnInstance(position, rotation, deferActivation);
    if (!instance)
        return nullptr;
    // Its spawn handler despawned it again: it waits, so it is not listed here.
    if (!holder->HasOut(instance))
        return instance;
    if (deferActivation)
    {
        if (!pendingActivations)
            pendingActivations = brisol::New<GameObjectList>();
        // Added at the end, so index 0 is the oldest pending one, which ActivateNextPending relies
        // on.
        pendingActivations->Add(instance->get_gameObject());
    }
    // A reused instance can have another parent, for example one taken in by Add with `parent`
    // false.
    if (instance->get_parent().Get() != group.Get())
        instance->set_parent(group);
    spawnedInstances->Add(instance);
    return instance;
}

Ref<Transform> SpawnPool::Spawn(Ref<Transform> prefab, bool deferActivation)
{
    return Spawn(std::move(prefab), Vector3::zero, Quaternion::identity, deferActivation);
}

Ref<OrvexEngine::ParticleEmitter> SpawnPool::SpawnParticles(Ref<OrvexEngine::ParticleEmitter> prefab,
                                                            Vector3 position, Quaternion rotation)
{
    return SpawnEmitting(prefab, position, rotation, nullptr, OrvexEngine::Color());
}

Ref<OrvexEngine::ParticleEmitter> SpawnPool::SpawnParticles(Ref<OrvexEngine::ParticleEmitter> prefab,
                                                            Vector3 position, Quaternion rotation,
                                                            Ref<brisol::String> colorPropertyName,
                                                            OrvexEngine::Color color)
{
    return SpawnEmitting(prefab, position, rotation, &colorPropertyName, color);
}

// Shared by both SpawnParticles forms. A null `colorPropertyName` means that no colour is set, and
// `color` is then ignored. Returns null when the prefab pool is at its limit.
Ref<OrvexEngine::ParticleEmitter> SpawnPool::SpawnEmitting(const Ref<OrvexEngine::ParticleEmitter>& prefab,
                                                           Vector3 position, Quaternion rotation,
                                                           const Ref<brisol::String>* colorPropertyName,
                                                           OrvexEngine::Color color)
{
    Ref<Transform> instance = Spawn(prefab->get_transform(), position, rotation, false);
    if (!instance)
        return nullptr;
    // With autodestruct on, the animator would destroy the object once its particles are gone, and
    // the pool would lose an instance it means to reuse.
    if (Ref<OrvexEngine::ParticleAnimator> animator = instance->GetComponent<OrvexEngine::ParticleAnimator>())
        animator->set_autodestruct(false);
    Ref<OrvexEngine::ParticleEmitter> emitter = instance->GetComponent<OrvexEngine::ParticleEmitter>();
    if (colorPropertyName != nullptr)
        emitter->GetComponent<OrvexEngine::Renderer>()->get_material()->SetColor(*colorPropertyName, color);
    // Needed on each spawn, because WatchParticles switched emission off when the instance was
    // last returned.
    emitter->set_emit(true);
    StartCoroutine(WatchParticles(emitter));
    return emitter;
}

Ref<brisol::IEnumerator> SpawnPool::WatchParticles(Ref<OrvexEngine::ParticleEmitter> watched)
{
    brisol::FrameRef<OrvexEngine::ParticleEmitter> emitter = std::move(watched);
    // Gives the emitter time to produce its first particles. Checked at once, the count could
    // still be 0 and the instance would be returned before it showed anything.
    co_yield nullptr;
    co_yield brisol::New<OrvexEngine::WaitForEndOfFrame>();
    float elapsed = 0.0f;
    while (emitter->get_particleCount() > 0)
    {
        elapsed += OrvexEngine::Time::get_deltaTime();
        if (elapsed > particleWatchTimeout)
            PoolLog::Warning("SpawnPool " + Name() + ": particles still alive after " +
                             std::to_string(particleWatchTimeout) + " s.");
        co_yield nullptr;
    }
    // Off before the despawn, so that the instance waits without emitting.
    emitter->set_emit(false);
    Despawn(emitter->get_transform());
    co_yield nullptr;
}

// With a hint only that prefab pool is searched, and an instance held by another pool is refused.
// Without one all pools are tried in order. A refusal is logged and gives null; looking in the
// waiting list as well only serves to tell a second despawn from a foreign object.
Ref<PrefabPool> SpawnPool::FindHolder(const Ref<Transform>& instance, const Ref<PrefabPool>& hint)
{
    const auto refuse = [&](const char* why)
    {
        PoolLog::Error("SpawnPool " + Name() + ": " + PoolLog::NameOf(instance) + why);
        return Ref<PrefabPool>();
    };
    if (hint)
    {
        if (hint->spawnedInstances->Contains(instance))
            return hint;
        return refuse(hint->despawnedInstances->Contains(instance) ? " is already despawned."
                                                                   : " was not spawned by this pool.");
    }
    for (Ref<PrefabPool> prefabPool : *prefabPools)
    {
        if (prefabPool->spawnedInstances->Contains(instance))
            return prefabPool;
        if (prefabPool->despawnedInstances->Contains(instance))
            return refuse(" is already despawned.");
    }
    return refuse(" was not spawned by this pool.");
}

void SpawnPool::Despawn(Ref<Transform> instance, Ref<PrefabPool> hint)
{
    Ref<PrefabPool> holder = FindHolder(instance, hint);
    if (!holder)
        return;
    if (!Exists(instance))
    {
        // Destroyed while out: nothing is left to message or switch off, only
        // its entries, which would otherwise count against the limit for good.
        holder->spawnedInstances->Remove(instance);
        spawnedInstances->Remove(instance);
        // A destroyed instance can no longer be asked for its game object, so all dead entries are
        // dropped instead of one match. Going from the end keeps RemoveAt from shifting entries
        // not yet visited; without a list the index starts at -1 and the loop does not run.
        for (int32_t index = pendingActivations ? pendingActivations->get_Count() - 1 : -1; index >= 0; --index)
            if (!Exists(pendingActivations->get_Item(index)))
                pendingActivations->RemoveAt(index);
        return;
    }
    // The instance has to leave the pending list here, or a later activation call would switch on
    // an object that is waiting for reuse. For a pending one, DespawnInstance is told to leave the
    // active state alone.
    const bool wasPending = pendingActivations && pendingActivations->Remove(instance->get_gameObject());
    holder->DespawnInstance(instance, !wasPending);
    // Comes after DespawnInstance on purpose. If a despawn handler spawns this same instance
    // again, it is listed twice for a moment; removing one entry leaves the one for the new spawn.
    spawnedInstances->Remove(instance);
}

void SpawnPool::DespawnAfter(Ref<Transform> instance, float seconds, Ref<PrefabPool> hint)
{
    StartCoroutine(DespawnLater(std::move(instance), seconds, std::move(hint)));
}

Ref<brisol::IEnumerator> SpawnPool::DespawnLater(Ref<Transform> despawned, float seconds,
                                                 Ref<PrefabPool> givenHint)
{
    brisol::FrameRef<Transform> instance = std::move(despawned);
    brisol::FrameRef<PrefabPool> hint = std::move(givenHint);
    co_yield brisol::New<OrvexEngine::WaitForSeconds>(seconds);
    // The holder is looked up now, not when the delay began. An instance returned in the meantime
    // and still waiting is refused with a logged error.
    Despawn(instance, hint);
}

void SpawnPool::DespawnAll()
{
    // Works on a copy, because each Despawn removes from `spawnedInstances` and its handlers may
    // add to it. What such a handler newly spawns is not in the copy and stays out.
    std::vector<Ref<Transform>> instances;
    for (Ref<Transform> instance : *spawnedInstances)
        instances.push_back(instance);
    for (const Ref<Transform>& instance : instances)
        Despawn(instance);
}

bool SpawnPool::IsSpawned(Ref<Transform> instance)
{
    return spawnedInstances->Contains(instance);
}

// Goes by the game object, so `prefab` must not be null. The result is null when no pool here
// holds that prefab.
Ref<Transform> SpawnPool::GetPrefab(Ref<Transform> prefab)
{
    Ref<GameObject> found = GetPrefab(prefab->get_gameObject());
    return found ? found->get_transform() : nullptr;
}

Ref<GameObject> SpawnPool::GetPrefab(Ref<GameObject> prefab)
{
    for (Ref<PrefabPool> prefabPool : *prefabPools)
    {
        if (!prefabPool->prefabObject)
        {
            PoolLog::Error("SpawnPool " + Name() + ": a prefab pool has no prefab object.");
            continue;
        }
        if (prefabPool->prefabObject.Get() == prefab.Get())
            return prefabPool->prefabObject;
    }
    return nullptr;
}

Ref<PrefabPool> SpawnPool::GetPrefabPool(Ref<Transform> prefab)
{
    for (Ref<PrefabPool> prefabPool : *prefabPools)
    {
        if (prefabPool->prefab.Get() == prefab.Get())
            return prefabPool;
    }
    return nullptr;
}

// Only unlists the pool: its instances are not destroyed. Those still out are from then on found
// by Despawn only when this pool is passed as the hint. The lookup entry goes by the name given,
// which has to be the one it was registered under.
bool SpawnPool::RemovePrefabPool(Ref<PrefabPool> prefabPool, Ref<brisol::String> prefabName)
{
    if (!prefabPools->Remove(prefabPool))
        return false;
    prefabLookup->RemoveEntry(prefabName);
    return true;
}

// The index must be valid, which both callers make sure of. The entry is removed before the object
// is switched on, so scripts that run on activation and call back into the pool find the list
// already up to date.
void SpawnPool::Activate(int32_t pendingIndex)
{
    Ref<GameObject> object = pendingActivations->get_Item(pendingIndex);
    pendingActivations->RemoveAt(pendingIndex);
    object->SetActiveRecursively(true);
}

bool SpawnPool::ActivateNextPending()
{
    if (!pendingActivations || pendingActivations->get_Count() == 0)
        return false;
    Activate(0);
    return true;
}

bool SpawnPool::ActivatePendingNear(Vector3 position, float squaredRadius)
{
    if (!pendingActivations)
        return false;
    for (int32_t index = 0; index < pendingActivations->get_Count(); ++index)
    {
        const Vector3 offset =
            pendingActivations->get_Item(index)->get_transform()->get_position() - position;
        // Compares squares and so needs no square root: for a radius of 5 pass 25. An offset of
        // (3, 4, 0) gives exactly 25 and does not count as inside. The first match in spawn order
        // wins, not the nearest.
        if (squaredRadius > offset.get_sqrMagnitude())
        {
            Activate(index);
            // Returning at once matters, as Activate has just shifted the entries behind this
            // index.
            return true;
        }
    }
    return false;
}

Ref<SpawnedInstanceList> SpawnPool::get_Spawned()
{
    // Made once over the list from ctor, which is filled and cleared but never replaced here, so
    // the view can be kept.
    if (!m_SpawnedView)
        m_SpawnedView = brisol::New<SpawnedInstanceList>(spawnedInstances);
    return m_SpawnedView;
}

} // namespace ScriptLibs
