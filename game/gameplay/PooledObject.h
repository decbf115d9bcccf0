#pragma once

// PooledObject: a component on an object taken from a spawn pool. It records
// the pool it came from and the prefab pool that takes it back, and carries
// the models it shows: prefabs of the model pool, spawned under the object
// and sent back when the object changes model or returns to its pool.

#include "platform/brisol/Dictionary.h"
#include "platform/brisol/List.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/MonoBehaviour.h"
#include "scriptapi/Transform.h"
#include "scriptlibs/pool/PrefabPool.h"
#include "scriptlibs/pool/SpawnPool.h"

namespace Game
{

class PooledObject : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(PooledObject, OrvexEngine::MonoBehaviour)

public:
    // The pool whose prefab lookup holds every model by name.
    static constexpr const char* kModelPoolName = "Models";

    void ctor();

    using ModelPoolMap = brisol::Dictionary<brisol::Ref<brisol::String>, brisol::Ref<ScriptLibs::PrefabPool>>;
    // The model pool's prefab pools by the resolved name of their model, as
    // the models were preloaded; an entry stays until an environment switch
    // destroys its model.
    static brisol::Ref<ModelPoolMap> ModelPools();

    // Spawns the model of that resolved name from the model pool under this
    // object and switches the object on; null when the pool or the model is
    // missing (the object is still switched on).
    brisol::Ref<OrvexEngine::GameObject> LoadModel(brisol::Ref<brisol::String> name);
    // Sends every model this object shows back to the model pool.
    void DespawnModels();
    // Sends this object back to the pool it came from.
    void Despawn();

    brisol::Ref<ScriptLibs::SpawnPool> Pool;
    brisol::Ref<ScriptLibs::PrefabPool> PrefabPool;
    brisol::Ref<ScriptLibs::TransformList> Models;
};

// The registered spawn pool of that name, or null.
brisol::Ref<ScriptLibs::SpawnPool> FindSpawnPool(const char* name);

} // namespace Game
