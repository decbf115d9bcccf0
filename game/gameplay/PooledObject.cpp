#include "game/gameplay/PooledObject.h"
#include "game/objects/PieceVariantSet.h"

#include "platform/brisol/ClassStatics.h"
#include "platform/brisol/New.h"
#include "scriptapi/Object.h"
#include "scriptapi/Quaternion.h"
#include "scriptlibs/pool/PoolManager.h"

namespace Game
{
using brisol::Ref;
using OrvexEngine::Transform;

namespace
{
brisol::ClassStatic<Ref<PooledObject::ModelPoolMap>> s_ModelPools(+[]() {
    return brisol::New<PooledObject::ModelPoolMap>();
});
} // namespace

BRISOL_REGISTER(PooledObject, "Bilm", "Game")
void PooledObject::Bind(brisol::ClassBuilder<PooledObject>& c)
{
    c.Field("Pool", &PooledObject::Pool);
    c.Field("PrefabPool", &PooledObject::PrefabPool);
    c.Field("Models", &PooledObject::Models);
    c.Method<&PooledObject::LoadModel>("LoadModel");
    c.Method<&PooledObject::DespawnModels>("DespawnModels");
    c.Method<&PooledObject::Despawn>("Despawn");
}

void PooledObject::ctor()
{
    Models = brisol::New<ScriptLibs::TransformList>();
}

Ref<ScriptLibs::SpawnPool> FindSpawnPool(const char* name)
{
    Ref<ScriptLibs::SpawnPool> pool;
    if (!(*ScriptLibs::PoolManager::Pools)->TryGetValue(brisol::NewStringFromUTF8(name), pool))
        return nullptr;
    return pool;
}

Ref<PooledObject::ModelPoolMap> PooledObject::ModelPools()
{
    return *s_ModelPools;
}

Ref<OrvexEngine::GameObject> PooledObject::LoadModel(Ref<brisol::String> name)
{
    get_gameObject()->SetActive(true);
    Ref<ScriptLibs::SpawnPool> models = FindSpawnPool(kModelPoolName);
    Ref<ScriptLibs::PrefabPool> prefabPool;
    if (models.IsNull() || name.IsNull() || !(*s_ModelPools)->TryGetValue(name, prefabPool) ||
        !OrvexEngine::Object::op_Implicit(prefabPool->prefab))
        return nullptr;
    Ref<Transform> model = models->Spawn(prefabPool->prefab, false);
    if (!OrvexEngine::Object::op_Implicit(model))
        return nullptr;
    Ref<Transform> own = get_transform();
    model->set_parent(own);
    model->set_localPosition(OrvexEngine::Vector3{});
    model->set_localRotation(OrvexEngine::Quaternion::identity);
    Models->Add(model);
    return model->get_gameObject();
}

void PooledObject::DespawnModels()
{
    Ref<ScriptLibs::SpawnPool> models = FindSpawnPool(kModelPoolName);
    for (int32_t i = 0; i < Models->get_Count(); ++i)
    {
        Ref<Transform> model = Models->get_Item(i);
        if (!models.IsNull() && OrvexEngine::Object::op_Implicit(model))
        {
            // A model goes back to its pool without the props its variant
            // sets placed, so its next use starts bare.
            PieceVariantSet::TeardownUnder(model->get_gameObject());
            models->Despawn(model);
            // Left under this object, the waiting model would come back to
            // life with it: a pool switches a reused object's whole hierarchy
            // on, and the stale model would stand in the world, its triggers
            // live, while the model pool still counts it as free.
            if (OrvexEngine::Object::op_Implicit(model) && model->get_parent().Get() == get_transform().Get())
                model->set_parent(models->get_group());
        }
    }
    Models->Clear();
}

void PooledObject::Despawn()
{
    if (OrvexEngine::Object::op_Implicit(Pool))
        Pool->Despawn(get_transform(), PrefabPool);
}

} // namespace Game
