/*
 * Keeps finalizable objects alive with one counted reference until nothing else holds them, then
 * runs their Finalize methods on the main thread. That reference moves with the object: from the
 * registered list to the queue, either through QueueIfRegistered or the sweep in
 * RunPendingFinalizers, and then to a local Ref that drops it after the call. One mutex guards the
 * list, its index and the queue, and it is not held while a finalizer runs or a reference is
 * released.
 */
#include "platform/brisol/Finalizers.h"

#include "platform/brisol/Invoke.h"
#include "platform/brisol/ReferenceCounts.h"

#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Threads/Mutex.h"
#include "Runtime/Threads/Thread.h"

#include <deque>
#include <list>
#include <string>
#include <unordered_map>

namespace brisol
{

namespace
{

struct FinalizationState
{
    Mutex mutex;
    // Each entry holds one reference. Kept in registration order, so that
    // finalizers run in a reproducible order; the index makes Dispose's
    // SuppressFinalize cheap however many objects wait.
    std::list<Object*> registered;
    std::unordered_map<const Object*, std::list<Object*>::iterator> index;
    std::deque<Object*> queued;
};

FinalizationState& State()
{
    // Allocated once and never deleted, so objects released during static destruction at exit
    // still find a live mutex and registry.
    static FinalizationState* state = new FinalizationState();
    return *state;
}

const Method* FindFinalizer(const Class* klass)
{
    return FindMethod(klass, "Finalize", 0, kMethodSearchInstanceOnly);
}

// The caller must hold the mutex. On true the registry's reference is not released but passes to
// the caller, who has to release it or queue it.
bool RemoveRegistered(FinalizationState& state, const Object* object)
{
    auto found = state.index.find(object);
    if (found == state.index.end())
        return false;
    state.registered.erase(found->second);
    state.index.erase(found);
    return true;
}

void LogFinalizerException(const Exception* exception)
{
    std::string text = exception->GetClass()->GetFullName();
    const std::string message = exception->GetMessageUTF8();
    if (!message.empty())
        text += ": " + message;
    const std::string stack = exception->GetStackTraceUTF8();
    if (!stack.empty())
        text += "\n" + stack;
    ReportLogMessage(text.c_str(), 0, "", 0, kLogModeScriptException);
}

bool IsMainThread()
{
    return pthread_equal(GetCurrentThreadID(), GetMainThreadID()) != 0;
}

} // namespace

bool RegisterForFinalize(Object* object)
{
    if (object == nullptr || FindFinalizer(object->GetClass()) == nullptr)
        return false;
    FinalizationState& state = State();
    Mutex::AutoLock lock(state.mutex);
    // An object has at most one entry, and so one reference; a second Retain here would keep its
    // count above 1 and it would never be swept.
    if (state.index.count(object) != 0)
        return true;
    object->Retain();
    state.index.emplace(object, state.registered.insert(state.registered.end(), object));
    return true;
}

void SuppressFinalize(Object* object)
{
    if (object == nullptr)
        return;
    FinalizationState& state = State();
    {
        Mutex::AutoLock lock(state.mutex);
        if (!RemoveRegistered(state, object))
            return;
    }
    // Outside the lock: this may be the last reference.
    object->Release();
}

bool IsRegisteredForFinalize(const Object* object)
{
    FinalizationState& state = State();
    Mutex::AutoLock lock(state.mutex);
    return state.index.count(object) != 0;
}

void TraceFinalizationRegistry(Tracer& tracer)
{
    FinalizationState& state = State();
    Mutex::AutoLock lock(state.mutex);
    for (Object* object : state.registered)
        tracer.Visit(object);
}

bool QueueIfRegistered(Object* object)
{
    FinalizationState& state = State();
    Mutex::AutoLock lock(state.mutex);
    if (!RemoveRegistered(state, object))
        return false;
    // No Retain or Release: the reference the registry held now belongs to the queue.
    state.queued.push_back(object);
    return true;
}

size_t RunPendingFinalizers()
{
    if (!IsMainThread())
        return 0;
    // A safe point of the counts' owner: what other threads let go of is
    // freed first.
    MergeQueuedReferenceCounts();
    FinalizationState& state = State();
    {
        // Only the registry holds these: nothing can reach them again.
        Mutex::AutoLock lock(state.mutex);
        for (auto entry = state.registered.begin(); entry != state.registered.end();)
        {
            Object* object = *entry;
            // A count of 1 is the registry's own reference. If A holds B and both are registered,
            // B has a count of 2 and stays; once A has been finalized and freed, B is down to 1
            // and a later call picks it up.
            if (object->GetRefCount() > 1)
            {
                ++entry;
                continue;
            }
            state.queued.push_back(object);
            state.index.erase(object);
            entry = state.registered.erase(entry);
        }
    }
    size_t run = 0;
    for (;;)
    {
        // Declared outside the locked block, so the last reference is dropped at the end of the
        // round with the mutex free. Finalizers may therefore register or suppress objects, and
        // whatever gets queued meanwhile is still run by this loop.
        Ref<Object> object;
        {
            Mutex::AutoLock lock(state.mutex);
            if (state.queued.empty())
                break;
            // Adopt takes over the queue's reference without adding one.
            object = Ref<Object>::Adopt(state.queued.front());
            state.queued.pop_front();
        }
        Ref<Exception> exception;
        Invoke(FindFinalizer(object->GetClass()), object.Get(), nullptr, &exception);
        if (!exception.IsNull())
            LogFinalizerException(exception.Get());
        ++run;
    }
    return run;
}

size_t GetPendingFinalizerCount()
{
    FinalizationState& state = State();
    Mutex::AutoLock lock(state.mutex);
    size_t pending = state.queued.size();
    // Applies the sweep's test without moving anything, so it is a snapshot for the current
    // counts.
    for (const Object* object : state.registered)
        pending += object->GetRefCount() == 1 ? 1 : 0;
    return pending;
}

} // namespace brisol
