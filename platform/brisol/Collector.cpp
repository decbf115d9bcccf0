#include "platform/brisol/Collector.h"

#include "platform/brisol/Array.h"
#include "platform/brisol/Event.h"
#include "platform/brisol/Finalizers.h"
#include "platform/brisol/ReferenceCounts.h"
#include "platform/brisol/ScriptWorkGate.h"

#include "Runtime/Threads/Mutex.h"

#include <atomic>
#include <climits>
#include <vector>

namespace brisol
{

namespace
{

// Scratch value of an object a root reaches; otherwise the scratch word
// counts the object's outside holders.
constexpr int32_t kReachable = INT32_MIN;

// Collected objects are exactly those of traced classes: the allocator tracks
// every one of them and no other.
bool IsCollected(const Object* object)
{
    return object->GetClass() != nullptr && object->GetClass()->IsTraced();
}

class SubtractInternalReferences final : public Tracer
{
public:
    void Visit(Object* referenced) override
    {
        if (IsCollected(referenced))
            --referenced->CollectorScratch();
    }
};

class MarkReachable final : public Tracer
{
public:
    explicit MarkReachable(std::vector<Object*>& pending) : m_Pending(pending) {}
    void Visit(Object* referenced) override
    {
        if (!IsCollected(referenced) || referenced->CollectorScratch() == kReachable)
            return;
        referenced->CollectorScratch() = kReachable;
        m_Pending.push_back(referenced);
    }

private:
    std::vector<Object*>& m_Pending;
};

void MarkFrom(std::vector<Object*>& pending)
{
    MarkReachable mark(pending);
    while (!pending.empty())
    {
        Object* object = pending.back();
        pending.pop_back();
        TraceReferences(object, mark);
    }
}

void ReleaseSlot(Object** slot)
{
    Object* previous = *slot;
    *slot = nullptr;
    if (previous != nullptr)
        previous->Release();
}

class ReleaseSlots final : public ReferenceSlotVisitor
{
public:
    void Slot(Object** slot) override { ReleaseSlot(slot); }
};

// Drops every reference the object holds, so that the garbage it belongs to
// falls apart through ordinary releases.
void ClearReferencesOf(Object* object)
{
    ReleaseSlots release;
    VisitReferenceSlots(object->GetClass(), reinterpret_cast<char*>(object), release);
    const Class* objectClass = object->GetClass();
    if (objectClass->IsArray())
    {
        Array* array = static_cast<Array*>(object);
        if (objectClass->GetElementClass()->IsValueType())
            array->VisitValueElementSlots(release);
        else
        {
            Object** elements = reinterpret_cast<Object**>(array->GetData());
            for (size_t index = 0; index < array->GetLength(); ++index)
                ReleaseSlot(elements + index);
        }
    }
    if (ClearableReferences* clearable = dynamic_cast<ClearableReferences*>(object))
        clearable->ClearReferences();
}

Mutex& CollectionMutex()
{
    static Mutex* mutex = new Mutex();
    return *mutex;
}

// A collection asked for while another thread was in script work.
std::atomic<bool> g_CollectionPutOff{false};

size_t CollectExcludingScriptWork()
{
    std::vector<Object*> garbage;
    {
        // Instance events replace their handler lists on any thread under the
        // events' lock, freeing the old list there: the candidates are taken
        // and walked under it too, so none of them goes while they are.
        Mutex::AutoLock eventsLock(detail::InstanceEventMutex());
        std::vector<Object*> candidates;
        TrackedObjects::ForEach(
            [&candidates](Object* object)
            {
                if (object->GetRefCount() > 0)
                    candidates.push_back(object);
            });

        for (Object* object : candidates)
            object->CollectorScratch() = object->GetRefCount();
        SubtractInternalReferences subtract;
        for (Object* object : candidates)
            TraceReferences(object, subtract);
        TraceFinalizationRegistry(subtract);

        std::vector<Object*> pending;
        for (Object* object : candidates)
        {
            if (object->CollectorScratch() > 0)
            {
                object->CollectorScratch() = kReachable;
                pending.push_back(object);
            }
        }
        MarkFrom(pending);

        // Unreachable objects awaiting finalization survive until their finalizer
        // has run, and so does everything they reach.
        for (Object* object : candidates)
        {
            if (object->CollectorScratch() != kReachable && QueueIfRegistered(object))
            {
                object->CollectorScratch() = kReachable;
                pending.push_back(object);
            }
        }
        MarkFrom(pending);
        for (Object* object : candidates)
        {
            if (object->CollectorScratch() != kReachable)
                garbage.push_back(object);
        }
    }

    // Our own reference keeps every garbage object valid while the others
    // drop theirs; the last release frees it.
    for (Object* object : garbage)
        object->Retain();
    for (Object* object : garbage)
        ClearReferencesOf(object);
    for (Object* object : garbage)
        object->Release();
    return garbage.size();
}

} // namespace

size_t CollectGarbage()
{
    // What other threads let go of is freed first, so it is no candidate.
    MergeQueuedReferenceCounts();
    Mutex::AutoLock lock(CollectionMutex());
    if (!TryExcludeScriptWork())
    {
        g_CollectionPutOff.store(true, std::memory_order_relaxed);
        return 0;
    }
    g_CollectionPutOff.store(false, std::memory_order_relaxed);
    const size_t freed = CollectExcludingScriptWork();
    EndScriptWorkExclusion();
    return freed;
}

size_t CollectPutOffGarbage()
{
    if (!g_CollectionPutOff.load(std::memory_order_relaxed))
        return 0;
    return CollectGarbage();
}

bool IsCollectionPutOff()
{
    return g_CollectionPutOff.load(std::memory_order_relaxed);
}

} // namespace brisol
