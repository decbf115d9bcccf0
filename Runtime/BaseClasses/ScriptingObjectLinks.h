#pragma once

#include <cstdint>

// How a native object reaches its script-side twin. The scripting bridge
// installs its implementation at start-up; without one no twin can be linked.
class ScriptingObjectLinks
{
public:
    virtual ~ScriptingObjectLinks() = default;

    // A strong collector handle that keeps the twin alive; never 0.
    virtual uint32_t CreateStrongHandle(void* scriptObject) = 0;
    virtual void FreeHandle(uint32_t handle) = 0;
    // The twin's own copy of the instance id becomes 0 (its object is gone).
    virtual void ClearInstanceID(void* scriptObject) = 0;
    // The twin no longer points at a native object.
    virtual void ClearNativeObject(void* scriptObject) = 0;
};

ScriptingObjectLinks* GetScriptingObjectLinks();
void SetScriptingObjectLinks(ScriptingObjectLinks* links);
