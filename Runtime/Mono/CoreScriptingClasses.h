#pragma once

// The classes and methods of the engine's own script assembly that the engine
// calls (event entry points, coroutine support, serialization attributes,
// stack-trace helpers, yield instructions, script base classes): looked up by
// name once per MonoManager awake, then read by field. Entries not found are
// null; readers test them.

#include "Runtime/Mono/CoreScriptingClassesList.h"
#include "Runtime/Mono/ScriptingAPI.h"

struct CoreScriptingClasses
{
#define ORVEX_CORE_CLASS_FIELD(field, namespaceName, className, lookup) ScriptingClassPtr field = nullptr;
#define ORVEX_CORE_METHOD_FIELD(field, namespaceName, className, methodName, lookup)                         \
    ScriptingMethodPtr field = nullptr;
    ORVEX_CORE_SCRIPTING_CLASSES(ORVEX_CORE_CLASS_FIELD, ORVEX_CORE_METHOD_FIELD)
#undef ORVEX_CORE_CLASS_FIELD
#undef ORVEX_CORE_METHOD_FIELD
};

// A reader's hold on the published record. A rebuild replaces the record, but
// one that a reader still holds is freed only at a later awake, once no
// reader holds any record. Hold it for a read, not across frames.
class CoreScriptingClassesReader
{
public:
    CoreScriptingClassesReader();
    ~CoreScriptingClassesReader();
    CoreScriptingClassesReader(const CoreScriptingClassesReader&) = delete;
    CoreScriptingClassesReader& operator=(const CoreScriptingClassesReader&) = delete;

    const CoreScriptingClasses* operator->() const { return m_Record; }
    const CoreScriptingClasses& operator*() const { return *m_Record; }

private:
    const CoreScriptingClasses* m_Record;
};

// The record, built on the first call (which also registers its builder with
// the module callbacks, so every later MonoManager awake rebuilds it). A call
// made by the building thread while the record is being built gets the partly
// filled record; other threads get the complete record published before it,
// or wait for the first one.
CoreScriptingClassesReader GetCoreScriptingClasses();

// Fills a new record in order, publishes it, and frees the records earlier
// builds replaced once no reader holds one.
void BuildCoreScriptingClasses();
// Unpublishes and frees the record (registered as the module release function).
void ReleaseCoreScriptingClasses();

// Records replaced by a rebuild and still waiting for their readers to finish.
int GetRetiredCoreScriptingClassesCount();
