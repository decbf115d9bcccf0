#include "Runtime/Mono/Serialization/DeferredScriptReferences.h"

#include "Runtime/BaseClasses/Object.h"
#include "Runtime/Mono/ScriptingObjectBridge.h"
#include "Runtime/Mono/Serialization/ScriptFieldContainers.h"

namespace
{
// A read runs on one thread from start to end, so each thread has its own.
thread_local DeferredScriptReferences* t_Target = nullptr;
thread_local brisol::Object* t_Root = nullptr;
thread_local brisol::Object* t_Container = nullptr;

::Object* FindLiveObjectLocked(int32_t instanceID)
{
    LockObjectMutex();
    ::Object* object = FindLiveObject(instanceID);
    UnlockObjectMutex();
    return object;
}
} // namespace

void DeferredScriptReferences::Defer(char* slot, int32_t instanceID, ScriptingClassPtr fieldClass,
                                     brisol::Object* keepAlive)
{
    Entry& entry = m_Slots[slot];
    entry.instanceID = instanceID;
    entry.fieldClass = fieldClass;
    entry.keepAlive = ScriptingObjectRef(keepAlive);
}

void DeferredScriptReferences::Move(char* from, char* to, brisol::Object* keepAlive)
{
    const auto found = m_Slots.find(from);
    if (found == m_Slots.end())
        return;
    Entry entry = std::move(found->second);
    m_Slots.erase(found);
    entry.keepAlive = ScriptingObjectRef(keepAlive);
    m_Slots[to] = std::move(entry);
}

void DeferredScriptReferences::Resolve()
{
    // Taken out first: filling may run nothing, but the table must be empty
    // whatever a lookup does.
    std::unordered_map<char*, Entry> slots;
    slots.swap(m_Slots);
    for (auto& [slot, entry] : slots)
    {
        brisol::Ref<brisol::Object>& reference = ScriptReferenceSlot(slot);
        // Set by the script in between: its value stands.
        if (!reference.IsNull())
            continue;
        ScriptingObjectRef scriptObject = ScriptingWrapperFor(FindLiveObjectLocked(entry.instanceID));
        if (!scriptObject.IsNull() && ScriptingObjectIsInstanceOf(scriptObject.Get(), entry.fieldClass))
            reference = scriptObject;
    }
}

ScopedScriptReferenceDeferral::ScopedScriptReferenceDeferral(DeferredScriptReferences& target,
                                                             brisol::Object* root)
    : m_PreviousTarget(t_Target), m_PreviousRoot(t_Root), m_PreviousContainer(t_Container)
{
    t_Target = &target;
    t_Root = root;
    // The root's fields lie in the root, whatever read runs around this one.
    t_Container = nullptr;
}

ScopedScriptReferenceDeferral::~ScopedScriptReferenceDeferral()
{
    t_Target = m_PreviousTarget;
    t_Root = m_PreviousRoot;
    t_Container = m_PreviousContainer;
}

ScopedScriptReferenceContainer::ScopedScriptReferenceContainer(brisol::Object* container)
    : m_Previous(t_Container)
{
    t_Container = container;
}

ScopedScriptReferenceContainer::~ScopedScriptReferenceContainer()
{
    t_Container = m_Previous;
}

DeferredScriptReferences* CurrentScriptReferenceDeferral()
{
    return t_Target;
}

brisol::Object* CurrentScriptReferenceRoot()
{
    return t_Root;
}

brisol::Object* CurrentScriptReferenceContainer()
{
    return t_Container;
}
