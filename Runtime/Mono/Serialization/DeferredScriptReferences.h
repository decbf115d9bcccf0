#pragma once

// A reference field read before the behaviour it names has its script
// instance (a loader reads a file's objects in local-id order, and a clone's
// objects are copied one by one) cannot be set then: the behaviour only makes
// its instance when its own data, which names its script, is read. The read
// leaves such slots null and notes them here; the reading behaviour fills
// them when it wakes, which comes after every object of the load or the clone
// has been read.

#include "Runtime/Mono/ScriptingAPI.h"

#include <cstdint>
#include <unordered_map>

class DeferredScriptReferences
{
public:
    // Notes the slot for `instanceID`, replacing what was noted for it.
    // `keepAlive` holds the memory the slot lies in.
    void Defer(char* slot, int32_t instanceID, ScriptingClassPtr fieldClass, brisol::Object* keepAlive);
    // The slot was set since: nothing is filled into it later.
    void Forget(char* slot) { m_Slots.erase(slot); }
    // The reference read into `from` was copied to `to`, which `keepAlive`
    // holds: what is noted for `from` is filled into `to` instead.
    void Move(char* from, char* to, brisol::Object* keepAlive);
    bool IsEmpty() const { return m_Slots.empty(); }
    // Sets every slot still null to the script object of the behaviour it
    // names, now that the behaviour has been read; slots whose behaviour has
    // no instance even now (a missing script) or one of another class stay
    // null. Empties the table.
    void Resolve();

private:
    struct Entry
    {
        int32_t instanceID = 0;
        ScriptingClassPtr fieldClass = nullptr;
        ScriptingObjectRef keepAlive;
    };
    std::unordered_map<char*, Entry> m_Slots;
};

// While it lives, the reference reads on this thread note the slots they
// cannot set yet into `target`; `root` is the instance whose fields are read.
class ScopedScriptReferenceDeferral
{
public:
    ScopedScriptReferenceDeferral(DeferredScriptReferences& target, brisol::Object* root);
    ~ScopedScriptReferenceDeferral();
    ScopedScriptReferenceDeferral(const ScopedScriptReferenceDeferral&) = delete;
    ScopedScriptReferenceDeferral& operator=(const ScopedScriptReferenceDeferral&) = delete;

private:
    DeferredScriptReferences* m_PreviousTarget;
    brisol::Object* m_PreviousRoot;
    brisol::Object* m_PreviousContainer;
};

// While it lives, a structure's fields read on this thread lie in
// `container` (the object or array holding the structure in place).
class ScopedScriptReferenceContainer
{
public:
    explicit ScopedScriptReferenceContainer(brisol::Object* container);
    ~ScopedScriptReferenceContainer();
    ScopedScriptReferenceContainer(const ScopedScriptReferenceContainer&) = delete;
    ScopedScriptReferenceContainer& operator=(const ScopedScriptReferenceContainer&) = delete;

private:
    brisol::Object* m_Previous;
};

// The table of the read under way on this thread and the instance it reads;
// null outside one.
DeferredScriptReferences* CurrentScriptReferenceDeferral();
brisol::Object* CurrentScriptReferenceRoot();
// The innermost counted object the fields being read lie in; null when they
// lie in the instance itself.
brisol::Object* CurrentScriptReferenceContainer();
