#pragma once

// PrefabLookup: a spawn pool's read-only view from prefab name to prefab
// transform; only the spawn pool changes it.

#include "scriptapi/Transform.h"
#include "scriptlibs/pool/NamedView.h"

namespace ScriptLibs
{

class SpawnPool;

class PrefabLookup : public NamedView<OrvexEngine::Transform>
{
    BRISOL_CLASS(PrefabLookup, brisol::Object)

private:
    friend class SpawnPool;
};

} // namespace ScriptLibs
