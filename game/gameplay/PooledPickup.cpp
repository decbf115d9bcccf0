#include "game/gameplay/PooledPickup.h"

#include "scriptapi/Object.h"
#include "scriptapi/Renderer.h"

#include <string>

namespace Game
{
using brisol::Ref;
using OrvexEngine::Transform;

BRISOL_REGISTER(PooledPickup, "Bilm", "Game")
void PooledPickup::Bind(brisol::ClassBuilder<PooledPickup>& c)
{
    c.Field("Kind", &PooledPickup::Kind);
    c.Field("Visible", &PooledPickup::Visible);
    c.Field("Active", &PooledPickup::Active);
    c.Method<&PooledPickup::SetVisible>("SetVisible");
    c.Method<&PooledPickup::SetModelLocalPosition>("SetModelLocalPosition");
    c.Method<&PooledPickup::SetActiveState>("SetActiveState");
}

Ref<PooledPickup> PooledPickup::Spawn(int32_t kind)
{
    Ref<ScriptLibs::SpawnPool> pool = FindSpawnPool(kPickupPoolName);
    Ref<Transform> prefab;
    const std::string name = kPrefabPrefix + std::to_string(kind);
    if (pool.IsNull() || !pool->get_Prefabs()->TryGetValue(brisol::NewStringFromUTF8(name.c_str()), prefab))
        return nullptr;
    Ref<Transform> instance = pool->Spawn(prefab, false);
    if (!OrvexEngine::Object::op_Implicit(instance))
        return nullptr;
    Ref<PooledPickup> pickup = instance->GetComponent<PooledPickup>();
    if (pickup.IsNull())
        return nullptr;
    pickup->Pool = pool;
    pickup->PrefabPool = pool->GetPrefabPool(prefab);
    pickup->Kind = kind;
    pickup->Active = false;
    return pickup;
}

void PooledPickup::SetVisible(bool visible)
{
    Visible = visible;
    Ref<brisol::List<Ref<OrvexEngine::Renderer>>> renderers =
        brisol::New<brisol::List<Ref<OrvexEngine::Renderer>>>();
    get_transform()->GetComponentsInChildren<OrvexEngine::Renderer>(true, renderers);
    for (int32_t i = 0; i < renderers->get_Count(); ++i)
        renderers->get_Item(i)->set_enabled(visible);
}

void PooledPickup::SetModelLocalPosition(OrvexEngine::Vector3 position)
{
    Ref<Transform> own = get_transform();
    if (own->get_childCount() > 0)
        own->GetChild(0)->set_localPosition(position);
}

void PooledPickup::SetActiveState(bool active)
{
    Active = active;
}

void PooledPickup::Despawn()
{
    Active = false;
    PooledObject::Despawn();
}

} // namespace Game
