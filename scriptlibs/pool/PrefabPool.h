#pragma once

// PrefabPool: the instances of one prefab for one spawn pool. Instances out in
// the scene are in `spawnedInstances`; inactive ones waiting for reuse are in
// `despawnedInstances`, oldest first (reuse and culling take the oldest).
// Optional policies: preloading up to `preloadCount`, a hard limit of
// `limitCount` instances, and culling, which destroys surplus waiting
// instances `cullBatchSize` at a time, `cullDelaySeconds` apart, while more
// than `cullThreshold` exist. Timed work runs as coroutines of the owner.

#include "platform/brisol/Enumerator.h"
#include "platform/brisol/List.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/Quaternion.h"
#include "scriptapi/Transform.h"
#include "scriptapi/Vector3.h"

#include <cstdint>
#include <string>

namespace ScriptLibs
{

class SpawnPool;

using TransformList = brisol::List<brisol::Ref<OrvexEngine::Transform>>;

class PrefabPool : public brisol::Object
{
    BRISOL_CLASS(PrefabPool, brisol::Object)

public:
    // The form serialized inspector data makes; InitFromInspector completes it.
    void ctor();
    void ctor(brisol::Ref<OrvexEngine::Transform> prefab);
    void InitFromInspector();

    bool get_LogMessages();
    int32_t get_TotalCount() const { return spawnedInstances->get_Count() + despawnedInstances->get_Count(); }

    // The oldest waiting instance that still exists (dead ones are dropped), or
    // a new one; null at the limit.
    brisol::Ref<OrvexEngine::Transform> SpawnInstance(OrvexEngine::Vector3 position,
                                                      OrvexEngine::Quaternion rotation, bool deferActivation);
    brisol::Ref<OrvexEngine::Transform> SpawnNew(OrvexEngine::Vector3 position,
                                                 OrvexEngine::Quaternion rotation);
    bool DespawnInstance(brisol::Ref<OrvexEngine::Transform> instance, bool deactivate);
    void AddUnpooled(brisol::Ref<OrvexEngine::Transform> instance, bool despawn);
    // Where the instance is now: a handler of the pool's messages may have
    // moved it while the pool was still handing it out or taking it back.
    bool HasOut(const brisol::Ref<OrvexEngine::Transform>& instance);
    bool HasWaiting(const brisol::Ref<OrvexEngine::Transform>& instance);
    brisol::Ref<TransformList> PreloadInstances();
    brisol::Ref<brisol::IEnumerator> PreloadOverFrames(brisol::Ref<TransformList> output);
    brisol::Ref<brisol::IEnumerator> CullDespawned();
    void StartCullingIfNeeded();
    void DestroyDespawned();
    void DestroyAll();

    // The pool's name and the prefab's, for messages.
    std::string PoolName();
    std::string PrefabName();

    brisol::Ref<OrvexEngine::Transform> prefab;
    brisol::Ref<OrvexEngine::GameObject> prefabObject;
    int32_t preloadCount = 1;
    bool limitEnabled = false;
    int32_t limitCount = 100;
    bool cullEnabled = false;
    int32_t cullThreshold = 50;
    int32_t cullDelaySeconds = 60;
    int32_t cullBatchSize = 5;
    bool logEnabled = false;
    bool logSuppressed = false;
    brisol::Ref<SpawnPool> owner;
    bool cullingRunning = false;
    brisol::Ref<TransformList> spawnedInstances;
    brisol::Ref<TransformList> despawnedInstances;
    bool preloadDone = false;

private:
    void NameInstance(const brisol::Ref<OrvexEngine::Transform>& instance);
    void StartCulling();
    void WarnIfPreloadExceedsCulling();
};

} // namespace ScriptLibs
