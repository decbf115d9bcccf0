#include "Runtime/Mono/CoreScriptingClasses.h"

#include "Runtime/Allocator/Memory.h"
#include "Runtime/Mono/MonoManager.h"

#include <atomic>
#include <new>
#include <vector>

namespace
{

std::atomic<CoreScriptingClasses*> s_Published{nullptr};
// Readers of any record, old or current. A replaced record is freed only when
// this is zero after the replacement was published: a reader that arrives
// later can only see the new record.
std::atomic<int> s_ActiveReaders{0};
// Replaced records not freed yet; touched only by the main thread's builds.
std::vector<CoreScriptingClasses*> s_Retired;

CoreScriptingClasses* NewRecord()
{
    void* memory = ORVEX_MALLOC(kMemScriptManager, sizeof(CoreScriptingClasses));
    return new (memory) CoreScriptingClasses();
}

void FreeRecord(CoreScriptingClasses* record)
{
    record->~CoreScriptingClasses();
    ORVEX_FREE(kMemScriptManager, record);
}

void RetireAndCollect(CoreScriptingClasses* replaced)
{
    if (replaced != nullptr)
        s_Retired.push_back(replaced);
    if (s_ActiveReaders.load(std::memory_order_seq_cst) != 0)
        return;
    for (CoreScriptingClasses* record : s_Retired)
        FreeRecord(record);
    s_Retired.clear();
}

void FillRecord(CoreScriptingClasses& record)
{
#define ORVEX_LOOKUP_CORE_CLASS(field, namespaceName, className, lookup)                                     \
    record.field = GetScriptingClass##lookup(kEngineAssemblyName, namespaceName, className);
#define ORVEX_LOOKUP_CORE_METHOD(field, namespaceName, className, methodName, lookup)                        \
    record.field = GetScriptingMethod##lookup(kEngineAssemblyName, namespaceName, className, methodName);
    ORVEX_CORE_SCRIPTING_CLASSES(ORVEX_LOOKUP_CORE_CLASS, ORVEX_LOOKUP_CORE_METHOD)
#undef ORVEX_LOOKUP_CORE_CLASS
#undef ORVEX_LOOKUP_CORE_METHOD
}

} // namespace

CoreScriptingClassesReader::CoreScriptingClassesReader()
{
    s_ActiveReaders.fetch_add(1, std::memory_order_seq_cst);
    m_Record = s_Published.load(std::memory_order_seq_cst);
}

CoreScriptingClassesReader::~CoreScriptingClassesReader()
{
    s_ActiveReaders.fetch_sub(1, std::memory_order_seq_cst);
}

CoreScriptingClassesReader GetCoreScriptingClasses()
{
    if (s_Published.load(std::memory_order_acquire) == nullptr)
    {
        BuildCoreScriptingClasses();
        RegisterScriptingModuleCallbacks(&BuildCoreScriptingClasses, &ReleaseCoreScriptingClasses);
    }
    return CoreScriptingClassesReader();
}

void BuildCoreScriptingClasses()
{
    // Published before the first look-up: a reader reached from inside a
    // look-up (the log of a missing entry) sees the entries found so far
    // instead of starting a second build.
    CoreScriptingClasses* record = NewRecord();
    RetireAndCollect(s_Published.exchange(record, std::memory_order_seq_cst));
    FillRecord(*record);
}

void ReleaseCoreScriptingClasses()
{
    RetireAndCollect(s_Published.exchange(nullptr, std::memory_order_seq_cst));
}

int GetRetiredCoreScriptingClassesCount()
{
    return static_cast<int>(s_Retired.size());
}
