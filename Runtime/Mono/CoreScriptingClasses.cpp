#include "Runtime/Mono/CoreScriptingClasses.h"

#include "Runtime/Allocator/Memory.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Threads/Mutex.h"

#include <atomic>
#include <new>
#include <utility>
#include <vector>

namespace
{

std::atomic<CoreScriptingClasses*> s_Published{nullptr};
// Readers of any record, old or current. A replaced record is freed only when
// this is zero after the replacement was published: a reader that arrives
// later can only see the new record.
std::atomic<int> s_ActiveReaders{0};
// Replaced records not freed yet; guarded by BuildMutex.
std::vector<CoreScriptingClasses*> s_Retired;
// The record this thread is filling. Only the building thread sees it before
// it is complete: a look-up inside the build that logs a missing entry may
// read the record again, while other threads keep reading the previous one.
thread_local CoreScriptingClasses* t_Building = nullptr;

// Recursive: a build's look-ups may reach GetCoreScriptingClasses again.
Mutex& BuildMutex()
{
    static Mutex* mutex = new Mutex();
    return *mutex;
}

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
    m_Record = t_Building != nullptr ? t_Building : s_Published.load(std::memory_order_seq_cst);
}

CoreScriptingClassesReader::~CoreScriptingClassesReader()
{
    s_ActiveReaders.fetch_sub(1, std::memory_order_seq_cst);
}

CoreScriptingClassesReader GetCoreScriptingClasses()
{
    if (t_Building == nullptr && s_Published.load(std::memory_order_acquire) == nullptr)
    {
        // Threads arriving together build once and register the builder once.
        Mutex::AutoLock lock(BuildMutex());
        if (s_Published.load(std::memory_order_acquire) == nullptr)
        {
            BuildCoreScriptingClasses();
            RegisterScriptingModuleCallbacks(&BuildCoreScriptingClasses, &ReleaseCoreScriptingClasses);
        }
    }
    return CoreScriptingClassesReader();
}

void BuildCoreScriptingClasses()
{
    Mutex::AutoLock lock(BuildMutex());
    CoreScriptingClasses* record = NewRecord();
    CoreScriptingClasses* outer = std::exchange(t_Building, record);
    FillRecord(*record);
    t_Building = outer;
    RetireAndCollect(s_Published.exchange(record, std::memory_order_seq_cst));
}

void ReleaseCoreScriptingClasses()
{
    Mutex::AutoLock lock(BuildMutex());
    RetireAndCollect(s_Published.exchange(nullptr, std::memory_order_seq_cst));
}

int GetRetiredCoreScriptingClassesCount()
{
    Mutex::AutoLock lock(BuildMutex());
    return static_cast<int>(s_Retired.size());
}
