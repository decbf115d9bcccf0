/*
 * Builds the plans of a class for the cached keys into one block, tells the registered listeners,
 * and publishes the block through an atomic word. Threads may build in parallel; the
 * compare-exchange picks one block and a losing thread destroys its own. The listener list is
 * shared too, and has its own mutex.
 */
#include "Runtime/Mono/Serialization/ScriptFieldPlanCache.h"

#include "Runtime/Allocator/Memory.h"
#include "Runtime/Mono/CoreScriptingClasses.h"
#include "Runtime/Mono/Serialization/ScriptFieldPlanBuilder.h"
#include "Runtime/Threads/Mutex.h"

#include <algorithm>
#include <new>
#include <vector>

namespace
{

// The order is the slot order. A key not listed, such as the swapped read, gets no plan from the
// cache, and the list can't grow past kSlotCount.
constexpr ScriptFieldPlanKey kCachedKeys[] = {
    {kScriptFieldStreamRead, 0}, {kScriptFieldStreamWrite, 0}, {kScriptFieldTypeTree, 0},
    {kScriptFieldRemap, 1},      {kScriptFieldSafeRead, 0},
};

struct Listeners
{
    Mutex mutex;
    std::vector<ScriptFieldPlanCacheListener> functions;
};

Listeners& GetListeners()
{
    static Listeners* listeners = new Listeners();
    return *listeners;
}

void NotifyListeners(ScriptingClassPtr klass, const ScriptFieldPlanCache& cache, bool reported)
{
    Listeners& listeners = GetListeners();
    std::vector<ScriptFieldPlanCacheListener> functions;
    {
        // The functions are copied under the lock and called without it, so a listener may add or
        // remove listeners while it runs.
        Mutex::AutoLock lock(listeners.mutex);
        functions = listeners.functions;
    }
    for (ScriptFieldPlanCacheListener listener : functions)
        listener(klass, cache, reported);
}

} // namespace

ScriptFieldPlanCache* BuildScriptFieldPlanCache(ScriptingClassPtr klass, bool& reported)
{
    void* memory = ORVEX_MALLOC_ALIGNED(kMemMono, sizeof(ScriptFieldPlanCache), 16);
    auto* cache = new (memory) ScriptFieldPlanCache();
    CoreScriptingClassesReader core = GetCoreScriptingClasses();
    for (ScriptFieldPlanKey key : kCachedKeys)
    {
        ScriptFieldPlan plan;
        plan.depthLimitReported = reported;
        ScriptFieldWalk walk;
        walk.walked = klass;
        walk.planned = klass;
        // Points into `core`, so the reader has to live until the last plan is built.
        walk.core = &*core;
        walk.key = key;
        BuildScriptFieldPlan(walk, plan, false);
        ScriptFieldPlanCache::Slot& slot = cache->slots[cache->count++];
        slot.key = key;
        slot.plan.steps = std::move(plan.steps);
        reported = reported || plan.depthLimitReported;
    }
    // Runs before the block is published, so listeners also hear of a block that loses the race
    // and is destroyed; they must not keep the reference.
    NotifyListeners(klass, *cache, reported);
    return cache;
}

void DestroyScriptFieldPlanCache(ScriptFieldPlanCache* cache)
{
    if (cache == nullptr)
        return;
    cache->~ScriptFieldPlanCache();
    ORVEX_FREE(kMemMono, cache);
}

ScriptFieldPlanCache* PublishScriptFieldPlanCache(ScriptFieldPlanCacheWord& word, ScriptingClassPtr klass)
{
    ScriptFieldPlanCache* cache = word.load(std::memory_order_acquire);
    while (cache == nullptr)
    {
        bool reported = false;
        ScriptFieldPlanCache* built = BuildScriptFieldPlanCache(klass, reported);
        ScriptFieldPlanCache* expected = nullptr;
        // A strong exchange fails only if the word is no longer null, and then leaves the winner's
        // block in `expected`, so the loop body runs at most once.
        if (word.compare_exchange_strong(expected, built, std::memory_order_seq_cst))
            cache = built;
        else
        {
            // Another thread published first: its block is the class's.
            DestroyScriptFieldPlanCache(built);
            cache = expected;
        }
    }
    return cache;
}

void AddScriptFieldPlanCacheListener(ScriptFieldPlanCacheListener listener)
{
    Listeners& listeners = GetListeners();
    Mutex::AutoLock lock(listeners.mutex);
    listeners.functions.push_back(listener);
}

void RemoveScriptFieldPlanCacheListener(ScriptFieldPlanCacheListener listener)
{
    Listeners& listeners = GetListeners();
    Mutex::AutoLock lock(listeners.mutex);
    listeners.functions.erase(std::remove(listeners.functions.begin(), listeners.functions.end(), listener),
                              listeners.functions.end());
}
