/*
 * Walks the object graph from chosen roots and hands the objects that match a class filter to a
 * callback in batches. A LivenessState made by LivenessBegin carries the walk: Visit marks an
 * object and queues it, Drain traces queued objects back into Visit, and Flush delivers a batch.
 * Several LivenessFrom calls may share one state, and what an earlier one reached is not walked or
 * reported again. LivenessEnd must come last, since it delivers the final partial batch and
 * deletes the state.
 */
#include "platform/brisol/Liveness.h"

#include "platform/brisol/ClassStatics.h"
#include "platform/brisol/Finalizers.h"
#include "platform/brisol/GCHandle.h"
#include "platform/brisol/ReferenceCounts.h"
#include "platform/brisol/ScriptWorkGate.h"

#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace brisol
{

// The containers hold plain pointers and take no reference, so the objects must outlive the walk.
struct LivenessState final : Tracer
{
    const Class* filter = nullptr;
    size_t batchSize = 0;
    LivenessCallback callback = nullptr;
    void* userData = nullptr;
    std::unordered_set<Object*> visited;
    std::vector<Object*> pending;
    std::vector<Object*> batch;

    void Visit(Object* object) override
    {
        // Marking before queuing ends cycles: with A and B pointing at each other, the second
        // visit to A stops here.
        if (!visited.insert(object).second)
            return;
        pending.push_back(object);
        // The filter decides what is reported, not what is followed; an object that does not match
        // is already queued, because a matching one may be reachable only through it.
        if (filter == nullptr || object->GetClass()->IsSubclassOf(filter))
        {
            batch.push_back(object);
            // Equality is enough because the batch grows by one and is emptied on reaching the
            // size. With size 2 and five matches, the callback gets 2, 2 and, from LivenessEnd, 1.
            if (batch.size() == batchSize)
                Flush();
        }
    }

    void Drain()
    {
        // An explicit stack keeps a long chain of objects from deepening the call stack.
        while (!pending.empty())
        {
            Object* object = pending.back();
            // Popped before tracing, because TraceReferences calls Visit, which pushes onto this
            // same vector.
            pending.pop_back();
            TraceReferences(object, *this);
        }
    }

    void Flush()
    {
        if (batch.empty())
            return;
        // The array belongs to the batch and is reused afterwards, so the callback must copy any
        // pointers it wants to keep.
        callback(batch.data(), static_cast<int>(batch.size()), userData);
        batch.clear();
    }
};

LivenessState* LivenessBegin(const Class* filter, int batchSize, LivenessCallback callback, void* userData)
{
    // Rejecting sizes below 1 also keeps a negative value from turning into a huge size_t below.
    if (callback == nullptr || batchSize < 1)
        return nullptr;
    LivenessState* state = new LivenessState();
    state->filter = filter;
    state->batchSize = static_cast<size_t>(batchSize);
    state->callback = callback;
    state->userData = userData;
    return state;
}

void LivenessFromRoot(Object* root, LivenessState* state)
{
    if (state == nullptr || root == nullptr)
        return;
    state->Visit(root);
    state->Drain();
}

void LivenessFromStatics(LivenessState* state)
{
    if (state == nullptr)
        return;
    TraceClassStatics(*state);
    state->Drain();
}

namespace
{
// Counts every reference it is shown without following it or removing repeats: a holder with two
// fields on the same object adds 2, just as it accounts for two of that object's references.
class CountInsideReferences final : public Tracer
{
public:
    void Visit(Object* referenced) override { ++counts[referenced]; }
    std::unordered_map<Object*, int64_t> counts;
};
} // namespace

void LivenessFromOutsideHolders(LivenessState* state, Object* const* alsoConsider, size_t count)
{
    if (state == nullptr)
        return;
    // An object whose last reference another thread dropped still waits for
    // the owner's merge: freed first, it holds nothing from outside.
    MergeQueuedReferenceCounts();
    // The counts and fields it reads hold still only while no other thread
    // is in script work; the unused-asset collection that walks has parked
    // the loading thread, so at most an attachment slot's short work is waited for.
    ExcludeScriptWork();
    std::vector<Object*> objects;
    TrackedObjects::ForEach(
        [&objects](Object* object)
        {
            // Objects with no count left are neither traced as holders nor compared below.
            if (object->GetRefCount() > 0)
                objects.push_back(object);
        });
    CountInsideReferences inside;
    for (Object* object : objects)
        TraceReferences(object, inside);
    // References from handles and the finalization registry are tallied as inside ones, so they
    // cancel out in the comparison and do not make an object a root by themselves.
    TraceGCHandleTargets(inside);
    TraceFinalizationRegistry(inside);
    for (size_t index = 0; index < count; ++index)
    {
        // Objects of traced classes are skipped here because the tracked list is where those come
        // from. The additions follow the tracing loop, as they have no references to count.
        if (alsoConsider[index] != nullptr && !alsoConsider[index]->GetClass()->IsTraced())
            objects.push_back(alsoConsider[index]);
    }
    for (Object* object : objects)
    {
        const auto found = inside.counts.find(object);
        // A count of 3 with 2 references found inside leaves one outside holder, so the object is
        // a root; 2 against 2 is not, though the walk may still reach it from another root. An
        // object missing from the map had none found inside.
        if (object->GetRefCount() > (found != inside.counts.end() ? found->second : 0))
            state->Visit(object);
    }
    // Draining reads object fields too, so it has to finish before script work is let back in.
    // Full batches reach the callback during this time.
    state->Drain();
    EndScriptWorkExclusion();
}

void LivenessEnd(LivenessState* state)
{
    if (state == nullptr)
        return;
    state->Flush();
    delete state;
}

} // namespace brisol
