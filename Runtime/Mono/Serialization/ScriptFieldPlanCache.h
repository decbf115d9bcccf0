#pragma once

// The plans of one script class, built together on the first transfer that
// needs one and published once: a published cache never changes, so any
// thread reads it without a lock.

#include "Runtime/Mono/Serialization/ScriptFieldPlan.h"

#include <atomic>
#include <cstdint>

struct ScriptFieldPlanCache
{
    static constexpr int kSlotCount = 9;
    struct Slot
    {
        ScriptFieldPlanKey key;
        ScriptFieldPlan plan;
    };

    int32_t count = 0;
    Slot slots[kSlotCount];
};

// The word a class's MonoScriptCache holds: null until the first transfer.
using ScriptFieldPlanCacheWord = std::atomic<ScriptFieldPlanCache*>;

// The five cached plans, in the order stream read, stream write, type tree,
// reference remap, safe read. `reported`: whether the depth-limit message
// was already reported for this class; the result says whether it is now.
ScriptFieldPlanCache* BuildScriptFieldPlanCache(ScriptingClassPtr klass, bool& reported);
void DestroyScriptFieldPlanCache(ScriptFieldPlanCache* cache);
// The plan of the first slot whose key equals `key` in both bytes, or null.
inline const ScriptFieldPlan* FindScriptFieldPlan(const ScriptFieldPlanCache& cache, ScriptFieldPlanKey key)
{
    for (int32_t index = 0; index < cache.count; ++index)
    {
        if (cache.slots[index].key == key)
            return &cache.slots[index].plan;
    }
    return nullptr;
}

// Builds the class's cache and publishes it unless another thread did first
// (both may build; one block survives); answers the published cache.
ScriptFieldPlanCache* PublishScriptFieldPlanCache(ScriptFieldPlanCacheWord& word, ScriptingClassPtr klass);

// The cached plan of the key, building and publishing the class's cache
// first when the word is still null. Null without a word, and for keys that
// are never cached. Inline: every transfer of a script instance asks.
inline const ScriptFieldPlan* GetScriptFieldPlan(ScriptFieldPlanCacheWord* word, ScriptingClassPtr klass,
                                                 ScriptFieldPlanKey key)
{
    if (word == nullptr)
        return nullptr;
    ScriptFieldPlanCache* cache = word->load(std::memory_order_acquire);
    if (cache == nullptr)
        cache = PublishScriptFieldPlanCache(*word, klass);
    return FindScriptFieldPlan(*cache, key);
}

// Functions told of every cache build: (class, cache, depth limit reported).
using ScriptFieldPlanCacheListener = void (*)(ScriptingClassPtr klass, const ScriptFieldPlanCache& cache,
                                              bool reported);
void AddScriptFieldPlanCacheListener(ScriptFieldPlanCacheListener listener);
void RemoveScriptFieldPlanCacheListener(ScriptFieldPlanCacheListener listener);
