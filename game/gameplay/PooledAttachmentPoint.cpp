/*
 * Looks a content name up in a shared registry, spawns its prefab from the track pool and hangs
 * the instance under this point. A marker on the instance remembers the spawn pool and prefab
 * pool, so ReleaseChildren can later send it back without knowing its name. Attach releases first,
 * so a point holds at most one marked instance that it placed itself.
 */
#include "game/gameplay/PooledAttachmentPoint.h"

#include "game/gameplay/PooledObject.h"
#include "game/track/TrackPiece.h"
#include "platform/brisol/ClassStatics.h"
#include "platform/brisol/New.h"
#include "scriptapi/Quaternion.h"
#include "scriptapi/Transform.h"

#include <vector>

namespace Game
{
namespace
{
brisol::ClassStatic<brisol::Ref<PooledAttachmentPoint::RegistryMap>> s_Registry(
    +[]() { return brisol::New<PooledAttachmentPoint::RegistryMap>(); });
} // namespace

BRISOL_REGISTER(PooledInstanceMarker, "Bilm", "Game")
void PooledInstanceMarker::Bind(brisol::ClassBuilder<PooledInstanceMarker>&) {}

void PooledInstanceMarker::ReturnToPool()
{
    if (pool.IsNull())
        return;
    // Moved under the pool first, so the waiting instance is no longer a child of the attachment
    // point and a later ReleaseChildren there does not find it.
    get_transform()->set_parent(pool->get_transform());
    pool->Despawn(get_transform(), prefabPool);
}

BRISOL_REGISTER(PooledAttachmentPoint, "Bilm", "Game")
void PooledAttachmentPoint::Bind(brisol::ClassBuilder<PooledAttachmentPoint>& c)
{
    c.Method<&PooledAttachmentPoint::Attach>("Attach");
    c.Method<&PooledAttachmentPoint::ReleaseChildren>("ReleaseChildren");
}

brisol::Ref<PooledAttachmentPoint::RegistryMap> PooledAttachmentPoint::get_Registry()
{
    return *s_Registry;
}

void PooledAttachmentPoint::set_Registry(brisol::Ref<RegistryMap> registry)
{
    // A null registry is replaced by an empty one, because Attach calls TryGetValue on it without
    // a null check.
    s_Registry = registry.IsNull() ? brisol::New<RegistryMap>() : registry;
}

void PooledAttachmentPoint::ReleaseChildren()
{
    // Returning a child moves it away from here: collect first, then return.
    const brisol::Ref<OrvexEngine::Transform> own = get_transform();
    std::vector<brisol::Ref<PooledInstanceMarker>> marked;
    for (int32_t i = 0; i < own->get_childCount(); ++i)
    {
        if (brisol::Ref<PooledInstanceMarker> marker = own->GetChild(i)->GetComponent<PooledInstanceMarker>(); !marker.IsNull())
            marked.push_back(marker);
    }
    for (const brisol::Ref<PooledInstanceMarker>& marker : marked)
        marker->ReturnToPool();
}

brisol::Ref<OrvexEngine::GameObject> PooledAttachmentPoint::Attach(brisol::Ref<brisol::String> contentName)
{
    // Runs before the name is checked, so a null or unknown name still empties the point.
    ReleaseChildren();
    brisol::Ref<ScriptLibs::PrefabPool> prefabPool;
    if (contentName.IsNull() || !get_Registry()->TryGetValue(contentName, prefabPool) || prefabPool.IsNull())
        return nullptr;
    const brisol::Ref<ScriptLibs::SpawnPool> pool = FindSpawnPool(TrackPiece::kTrackPoolName);
    if (pool.IsNull())
        return nullptr;
    const brisol::Ref<OrvexEngine::Transform> instance =
        pool->Spawn(prefabPool->prefab, OrvexEngine::Vector3::zero, OrvexEngine::Quaternion::identity, false);
    if (instance.IsNull())
        return nullptr;
    // An instance used before still carries its marker; it is reused and only its two pools are
    // written again.
    brisol::Ref<PooledInstanceMarker> marker = instance->GetComponent<PooledInstanceMarker>();
    if (marker.IsNull())
        marker = instance->get_gameObject()->AddComponent<PooledInstanceMarker>();
    marker->pool = pool;
    marker->prefabPool = prefabPool;
    get_gameObject()->SetActive(true);
    // Parenting keeps the world position, so the local position is zeroed afterwards; in the other
    // order the instance would stay where it was spawned.
    instance->set_parent(get_transform());
    instance->set_localPosition(OrvexEngine::Vector3::zero);
    return instance->get_gameObject();
}
} // namespace Game
