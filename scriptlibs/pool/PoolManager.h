#pragma once

// The process-wide registry of spawn pools by name (PoolManager::Pools), a
// read-only view that only the pools change: each adds itself when it wakes
// and removes itself when it is destroyed.

#include "platform/brisol/ClassStatics.h"
#include "scriptlibs/pool/NamedView.h"
#include "scriptlibs/pool/SpawnPool.h"

namespace ScriptLibs
{

class SpawnPoolRegistry : public NamedView<SpawnPool>
{
    BRISOL_CLASS(SpawnPoolRegistry, brisol::Object)

public:
    using NamedView::Add;
    using NamedView::Remove;

    // A new pool object named poolName + kPoolNameSuffix with its SpawnPool,
    // registered under poolName (a trailing suffix is stripped with a
    // warning); null, creating nothing, when the name is taken.
    brisol::Ref<SpawnPool> Create(brisol::Ref<brisol::String> poolName);
    // Destroys the named pool's game object; false when no pool has the name.
    bool Destroy(brisol::Ref<brisol::String> poolName);

    // For the pools themselves. A taken name is refused with an error; a
    // pool leaves only the entry that is its own.
    void Add(brisol::Ref<SpawnPool> pool);
    bool Remove(brisol::Ref<SpawnPool> pool);
};

class PoolManager : public brisol::Object
{
    BRISOL_CLASS(PoolManager, brisol::Object)

public:
    static inline brisol::ClassStatic<brisol::Ref<SpawnPoolRegistry>> Pools{
        [] { return brisol::New<SpawnPoolRegistry>(); }};

    // Destroys every registered SpawnPool component (their game objects stay);
    // each leaves the registry when the engine destroys it after the frame.
    static void DestroyAllPools();
};

// Text with every occurrence of `part` removed.
brisol::Ref<brisol::String> WithoutEvery(const brisol::Ref<brisol::String>& text, const char* part);

} // namespace ScriptLibs
