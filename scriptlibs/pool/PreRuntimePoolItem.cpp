/*
 * Hands a scene object to its spawn pool once, at Start. The pool is looked up by name in the
 * shared registry, so it must have registered itself by then; otherwise an error is logged and the
 * object is left as it is.
 */
#include "scriptlibs/pool/PreRuntimePoolItem.h"

#include "scriptlibs/pool/PoolLog.h"
#include "scriptlibs/pool/PoolManager.h"

namespace ScriptLibs
{

BRISOL_REGISTER(PreRuntimePoolItem, "Bilm", "PoolManagement")
void PreRuntimePoolItem::Bind(brisol::ClassBuilder<PreRuntimePoolItem>& c)
{
    c.Field("poolName", &PreRuntimePoolItem::poolName);
    c.Field("prefabName", &PreRuntimePoolItem::prefabName);
    c.Field("despawnAtStart", &PreRuntimePoolItem::despawnAtStart);
    c.Field("skipReparent", &PreRuntimePoolItem::skipReparent);
}

void PreRuntimePoolItem::ctor()
{
    poolName = brisol::NewStringFromUTF8("");
}

void PreRuntimePoolItem::Start()
{
    brisol::Ref<SpawnPool> pool;
    if (!(*PoolManager::Pools)->TryGetValue(poolName, pool))
    {
        PoolLog::Error(PoolLog::NameOf(get_gameObject()) + ": no spawn pool named '" +
                       PoolLog::Text(poolName) + "'.");
        return;
    }
    // The flag is inverted: with the default skipReparent of false, the pool is passed true.
    pool->Add(get_transform(), prefabName, despawnAtStart, !skipReparent);
}

} // namespace ScriptLibs
