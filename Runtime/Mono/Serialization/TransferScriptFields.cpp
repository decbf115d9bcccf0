/*
 * Runs a script class's field plan over one instance for six kinds of transfer. Each overload
 * picks the plan key of its kind and hands over to RunPlanOf, which asks the plan cache first and
 * builds a temporary plan when the cache gives none. The type-tree and safe-read overloads also
 * prepare their transfer, and must do so before the plan runs, because the plan's steps work on
 * that transfer.
 */
#include "Runtime/Mono/Serialization/TransferScriptFields.h"

#include "Runtime/Mono/MonoScriptCache.h"
#include "Runtime/Mono/Serialization/ScriptFieldPlanBuilder.h"
#include "Runtime/Serialize/PPtrRemapTransfer.h"
#include "Runtime/Serialize/SafeReadTransfer.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/Serialize/TypeTreeGenTransfer.h"

namespace
{

// A class's MonoScriptCache frees the plans it holds through this.
const bool s_PlanCacheDestroyerInstalled =
    (SetScriptFieldPlanCacheDestroyer(&DestroyScriptFieldPlanCache), true);

template <class Transfer>
void RunPlan(const ScriptFieldPlan& plan, Transfer& transfer, brisol::Object* instance,
             ScriptingClassPtr klass)
{
    // The caller holds the instance for the call.
    RunScriptFieldPlan(plan, transfer, ScriptInstanceRef{true, reinterpret_cast<char*>(instance), klass});
}

// Without a cached plan: one built for this call.
template <class Transfer>
void RunTemporaryPlan(Transfer& transfer, brisol::Object* instance, ScriptingClassPtr klass,
                      ScriptFieldPlanKey key)
{
    // Lives on the stack until RunPlan returns, so the steps stay valid for the whole run and are
    // gone afterwards.
    ScriptFieldPlan temporary;
    {
        // The inner braces end this reader before the plan runs, so it is held only while the plan
        // is built. The walk keeps a plain pointer to what it reads, so the reader has to be
        // declared first and outlive the walk.
        CoreScriptingClassesReader core = GetCoreScriptingClasses();
        ScriptFieldWalk walk;
        // The walk starts with both classes equal to the instance's own class.
        walk.walked = klass;
        walk.planned = klass;
        walk.core = &*core;
        walk.key = key;
        BuildScriptFieldPlan(walk, temporary, false);
    }
    RunPlan(temporary, transfer, instance, klass);
}

template <class Transfer>
void RunPlanOf(Transfer& transfer, brisol::Object* instance, ScriptingClassPtr klass,
               ScriptFieldPlanCacheWord* cacheWord, ScriptFieldPlanKey key)
{
    // With no instance or no class nothing is transferred, and neither the cache nor the builder
    // is asked.
    if (instance == nullptr || klass == nullptr)
        return;
    // A null plan is a normal answer here and only costs a build for this call; the same key is
    // used on both paths.
    if (const ScriptFieldPlan* plan = GetScriptFieldPlan(cacheWord, klass, key))
        RunPlan(*plan, transfer, instance, klass);
    else
        RunTemporaryPlan(transfer, instance, klass, key);
}

} // namespace

void TransferScriptFields(StreamWriteTransfer& transfer, brisol::Object* instance, ScriptingClassPtr klass,
                          ScriptFieldPlanCacheWord* cacheWord)
{
    RunPlanOf(transfer, instance, klass, cacheWord, {kScriptFieldStreamWrite, 0});
}

void TransferScriptFields(StreamReadTransfer& transfer, brisol::Object* instance, ScriptingClassPtr klass,
                          ScriptFieldPlanCacheWord* cacheWord)
{
    RunPlanOf(transfer, instance, klass, cacheWord, {kScriptFieldStreamRead, 0});
}

void TransferScriptFields(SwappedStreamReadTransfer& transfer, brisol::Object* instance,
                          ScriptingClassPtr klass, ScriptFieldPlanCacheWord* cacheWord)
{
    RunPlanOf(transfer, instance, klass, cacheWord, {kScriptFieldSwappedRead, 0});
}

void TransferScriptFields(PPtrRemapTransfer& transfer, brisol::Object* instance, ScriptingClassPtr klass,
                          ScriptFieldPlanCacheWord* cacheWord)
{
    RunPlanOf(transfer, instance, klass, cacheWord, {kScriptFieldRemap, 1});
}

void TransferScriptFields(TypeTreeGenTransfer& transfer, brisol::Object* instance, ScriptingClassPtr klass,
                          ScriptFieldPlanCacheWord* cacheWord)
{
    // RunPlanOf makes the same test, but too late for this line, which already needs the class to
    // get the instance size.
    if (instance != nullptr && klass != nullptr)
        transfer.SetScriptObject(instance, ScriptingClassGetInstanceSize(klass));
    RunPlanOf(transfer, instance, klass, cacheWord, {kScriptFieldTypeTree, 0});
}

void TransferScriptFields(SafeReadTransfer& transfer, brisol::Object* instance, ScriptingClassPtr klass,
                          ScriptFieldPlanCacheWord* cacheWord)
{
    // Tested here as well because the class name is read before RunPlanOf has its own chance to
    // return.
    if (instance != nullptr && klass != nullptr)
        transfer.SetCurrentTypeName(ScriptingClassGetName(klass));
    RunPlanOf(transfer, instance, klass, cacheWord, {kScriptFieldSafeRead, 0});
}
