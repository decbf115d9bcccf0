#pragma once

// PreRuntimePoolItem: takes an object already placed in the scene into the
// named spawn pool's prefab pool of that prefab name when the scene starts,
// waiting (inactive) or spawned, under the pool's group unless told not to.

#include "scriptapi/MonoBehaviour.h"

namespace ScriptLibs
{

class PreRuntimePoolItem : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(PreRuntimePoolItem, OrvexEngine::MonoBehaviour)

public:
    void ctor();
    void Start();

    brisol::Ref<brisol::String> poolName;
    brisol::Ref<brisol::String> prefabName;
    bool despawnAtStart = true;
    bool skipReparent = false;
};

} // namespace ScriptLibs
