#pragma once

// PooledAttachmentPoint: a point on a track piece where pooled content is
// placed by name. The instance comes from the track pool, hangs at the
// point's origin and carries a PooledInstanceMarker that sends it back to
// its pool later.

#include "platform/brisol/Dictionary.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/MonoBehaviour.h"
#include "scriptlibs/pool/PrefabPool.h"
#include "scriptlibs/pool/SpawnPool.h"

namespace Game
{
class PooledInstanceMarker : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(PooledInstanceMarker, OrvexEngine::MonoBehaviour)

public:
    // Back under its pool and into it; nothing without a pool.
    void ReturnToPool();

    brisol::Ref<ScriptLibs::SpawnPool> pool;
    brisol::Ref<ScriptLibs::PrefabPool> prefabPool;
};

class PooledAttachmentPoint : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(PooledAttachmentPoint, OrvexEngine::MonoBehaviour)

public:
    using RegistryMap = brisol::Dictionary<brisol::Ref<brisol::String>, brisol::Ref<ScriptLibs::PrefabPool>>;

    // Content name to prefab pool, filled by the track's pool set-up.
    static brisol::Ref<RegistryMap> get_Registry();
    static void set_Registry(brisol::Ref<RegistryMap> registry);

    // Releases what hangs here, then places the content of that name; null
    // for a name the registry does not know or without the track pool.
    brisol::Ref<OrvexEngine::GameObject> Attach(brisol::Ref<brisol::String> contentName);
    // Every marked child goes back to its pool; unmarked ones stay.
    void ReleaseChildren();
};
} // namespace Game
