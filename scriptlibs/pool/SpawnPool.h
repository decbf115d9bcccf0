#pragma once

// SpawnPool: a script component whose transform is the group under which all
// its instances live. It holds one PrefabPool per prefab, registers itself by
// name in PoolManager::Pools while it exists, hands instances out and takes
// them back, and can defer switching spawned instances on until a per-frame
// call (the oldest pending one, or the first near a position).

#include "platform/brisol/Enumerator.h"
#include "platform/brisol/List.h"
#include "scriptapi/Color.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/MonoBehaviour.h"
#include "scriptapi/ParticleEmitter.h"
#include "scriptapi/Transform.h"
#include "scriptlibs/pool/PrefabLookup.h"
#include "scriptlibs/pool/PrefabPool.h"
#include "scriptlibs/pool/SpawnedInstanceList.h"

namespace ScriptLibs
{

using PrefabPoolList = brisol::List<brisol::Ref<PrefabPool>>;
using GameObjectList = brisol::List<brisol::Ref<OrvexEngine::GameObject>>;

class SpawnPool : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(SpawnPool, OrvexEngine::MonoBehaviour)

public:
    void ctor();
    void Awake();
    void OnDestroy();

    // Registers the prefab pool when its prefab has none here yet, then
    // preloads it; the instances this call preloaded.
    brisol::Ref<TransformList> CreatePrefabPool(brisol::Ref<PrefabPool> prefabPool);
    // The same, preloading one instance every two frames into `output`.
    brisol::Ref<brisol::IEnumerator> CreatePrefabPoolOverFrames(brisol::Ref<PrefabPool> prefabPool,
                                                                brisol::Ref<TransformList> output);
    // Takes an object already in the scene into the prefab pool of that prefab
    // name.
    void Add(brisol::Ref<OrvexEngine::Transform> instance, brisol::Ref<brisol::String> prefabName,
             bool despawn, bool parent);

    // An instance of the prefab (a default prefab pool is made for a prefab
    // never seen), or null at the prefab pool's limit.
    brisol::Ref<OrvexEngine::Transform> Spawn(brisol::Ref<OrvexEngine::Transform> prefab,
                                              OrvexEngine::Vector3 position, OrvexEngine::Quaternion rotation,
                                              bool deferActivation);
    brisol::Ref<OrvexEngine::Transform> Spawn(brisol::Ref<OrvexEngine::Transform> prefab,
                                              bool deferActivation);
    // An emitter instance emitting, despawned once its particles are gone.
    brisol::Ref<OrvexEngine::ParticleEmitter> SpawnParticles(brisol::Ref<OrvexEngine::ParticleEmitter> prefab,
                                                             OrvexEngine::Vector3 position,
                                                             OrvexEngine::Quaternion rotation);
    // The same, with the named colour of the emitter's renderer's material set.
    brisol::Ref<OrvexEngine::ParticleEmitter> SpawnParticles(brisol::Ref<OrvexEngine::ParticleEmitter> prefab,
                                                             OrvexEngine::Vector3 position,
                                                             OrvexEngine::Quaternion rotation,
                                                             brisol::Ref<brisol::String> colorPropertyName,
                                                             OrvexEngine::Color color);

    void Despawn(brisol::Ref<OrvexEngine::Transform> instance, brisol::Ref<PrefabPool> hint = nullptr);
    void DespawnAfter(brisol::Ref<OrvexEngine::Transform> instance, float seconds,
                      brisol::Ref<PrefabPool> hint = nullptr);
    void DespawnAll();
    bool IsSpawned(brisol::Ref<OrvexEngine::Transform> instance);

    brisol::Ref<OrvexEngine::Transform> GetPrefab(brisol::Ref<OrvexEngine::Transform> prefab);
    brisol::Ref<OrvexEngine::GameObject> GetPrefab(brisol::Ref<OrvexEngine::GameObject> prefab);
    brisol::Ref<PrefabPool> GetPrefabPool(brisol::Ref<OrvexEngine::Transform> prefab);
    bool RemovePrefabPool(brisol::Ref<PrefabPool> prefabPool, brisol::Ref<brisol::String> prefabName);

    bool ActivateNextPending();
    // Switches on the first pending instance strictly inside the radius.
    bool ActivatePendingNear(OrvexEngine::Vector3 position, float squaredRadius);

    // Read-only views of the spawned instances and of the prefab lookup.
    brisol::Ref<SpawnedInstanceList> get_Spawned();
    brisol::Ref<PrefabLookup> get_Prefabs() { return prefabLookup; }
    brisol::Ref<OrvexEngine::Transform> get_group() { return group; }
    void set_group(brisol::Ref<OrvexEngine::Transform> value) { group = std::move(value); }

    brisol::Ref<brisol::String> poolName;
    bool keepAcrossScenes = false;
    bool logEnabled = false;
    brisol::Ref<PrefabPoolList> configuredPrefabPools;
    float particleWatchTimeout = 60.0f;
    brisol::Ref<PrefabLookup> prefabLookup;
    brisol::Ref<PrefabPoolList> prefabPools;
    brisol::Ref<TransformList> spawnedInstances;
    brisol::Ref<GameObjectList> pendingActivations;
    brisol::Ref<OrvexEngine::Transform> group;

private:
    void RegisterPrefabPool(const brisol::Ref<PrefabPool>& prefabPool);
    brisol::Ref<PrefabPool> FindHolder(const brisol::Ref<OrvexEngine::Transform>& instance,
                                       const brisol::Ref<PrefabPool>& hint);
    brisol::Ref<brisol::IEnumerator> DespawnLater(brisol::Ref<OrvexEngine::Transform> instance, float seconds,
                                                  brisol::Ref<PrefabPool> hint);
    brisol::Ref<OrvexEngine::ParticleEmitter>
    SpawnEmitting(const brisol::Ref<OrvexEngine::ParticleEmitter>& prefab, OrvexEngine::Vector3 position,
                  OrvexEngine::Quaternion rotation, const brisol::Ref<brisol::String>* colorPropertyName,
                  OrvexEngine::Color color);
    brisol::Ref<brisol::IEnumerator> WatchParticles(brisol::Ref<OrvexEngine::ParticleEmitter> emitter);
    void Activate(int32_t pendingIndex);
    std::string Name() const;

    brisol::Ref<SpawnedInstanceList> m_SpawnedView;
};

void RegisterPoolClasses();

} // namespace ScriptLibs
