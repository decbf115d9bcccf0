#include "platform/brisol/Object.h"

#include "platform/brisol/Class.h"
#include "platform/brisol/Finalizers.h"
#include "platform/brisol/New.h"

#include "Runtime/Allocator/Memory.h"
#include "Runtime/Threads/Mutex.h"

#include <cstring>

namespace brisol
{

namespace
{

struct TrackedList
{
    Mutex mutex;
    Object* first = nullptr;
    size_t count = 0;
};

TrackedList& Tracked()
{
    static TrackedList* list = new TrackedList();
    return *list;
}

} // namespace

void TrackedObjects::Lock()
{
    Tracked().mutex.Lock();
}

void TrackedObjects::Unlock()
{
    Tracked().mutex.Unlock();
}

Object* TrackedObjects::First()
{
    return Tracked().first;
}

size_t TrackedObjects::Count()
{
    TrackedList& list = Tracked();
    Mutex::AutoLock lock(list.mutex);
    return list.count;
}

void TrackedObjects::Link(Object* object)
{
    TrackedList& list = Tracked();
    Mutex::AutoLock lock(list.mutex);
    object->m_TrackedNext = list.first;
    if (list.first != nullptr)
        list.first->m_TrackedPrevious = object;
    list.first = object;
    ++list.count;
}

void TrackedObjects::Unlink(Object* object)
{
    TrackedList& list = Tracked();
    Mutex::AutoLock lock(list.mutex);
    if (object->m_TrackedPrevious != nullptr)
        object->m_TrackedPrevious->m_TrackedNext = object->m_TrackedNext;
    else
        list.first = object->m_TrackedNext;
    if (object->m_TrackedNext != nullptr)
        object->m_TrackedNext->m_TrackedPrevious = object->m_TrackedPrevious;
    object->m_TrackedPrevious = nullptr;
    object->m_TrackedNext = nullptr;
    --list.count;
}

Object* ObjectAllocator::Allocate(const Class* klass)
{
    if (klass == nullptr || klass->GetCreateFunction() == nullptr)
        return nullptr;
    return Allocate(klass, klass->GetInstanceSize(), klass->GetCreateFunction());
}

Object* ObjectAllocator::Allocate(const Class* klass, size_t size, CreateFunction create)
{
    void* memory = AllocateWithLabel(size, klass->GetInstanceAlignment(), kMemMono, kAllocateOptionMayFail,
                                     "", __LINE__);
    if (memory == nullptr)
        return nullptr;
    // Fields a class's C++ constructor leaves alone still read as zero.
    std::memset(memory, 0, size);
    Object* object = create(memory);
    object->m_Class = klass;
    // Objects the owning thread makes are counted biased to it; the rest
    // keep the shared word alone.
    if (detail::t_OwnsBiasedCounts)
    {
        object->m_BiasedCount.store(0, std::memory_order_relaxed);
        object->m_SharedCount.store(0, std::memory_order_relaxed);
    }
    if (klass->IsTraced())
    {
        object->m_Flags.fetch_or(Object::kFlagTracked, std::memory_order_relaxed);
        TrackedObjects::Link(object);
    }
    // A class that declares a finalizer has it run, as scripts expect,
    // without its constructor having to ask.
    if (klass->HasFinalizer())
        RegisterForFinalize(object);
    return object;
}

namespace
{

// Objects whose last reference went while this thread was already freeing
// one. A destructor releases what the object holds, so freeing a long chain
// would otherwise nest one destructor per link and overflow the stack: the
// outermost free drains this list instead, linked through the objects' own
// (by then unused) tracking words.
struct PendingDestruction
{
    bool draining = false;
    Object* first = nullptr;
};

thread_local PendingDestruction t_Pending;

void Free(Object* object) noexcept
{
    object->~Object();
    FreeWithLabelNoThrow(object, kMemMono);
}

} // namespace

void Object::DestroyObject(Object* object) noexcept
{
    if ((object->m_Flags.load(std::memory_order_relaxed) & kFlagTracked) != 0)
        TrackedObjects::Unlink(object);
    PendingDestruction& pending = t_Pending;
    if (pending.draining)
    {
        object->m_TrackedNext = pending.first;
        pending.first = object;
        return;
    }
    pending.draining = true;
    Free(object);
    while (Object* next = pending.first)
    {
        pending.first = next->m_TrackedNext;
        next->m_TrackedNext = nullptr;
        Free(next);
    }
    pending.draining = false;
}

Ref<Object> NewObject(const Class* klass)
{
    if (klass == nullptr || klass->IsAbstract() || klass->IsInterface())
        return nullptr;
    return Ref<Object>(ObjectAllocator::Allocate(klass));
}

} // namespace brisol
