/*
 * Runs the script methods listed by the build before and after a scene's objects awake.
 * InitializeClass hooks two static handlers into the scene load callbacks; they filter by load
 * mode, find the current manager and call Run, which picks two index lists. RunMethods then
 * resolves an index through the method, class and name tables to a script method and invokes it.
 * Nothing is resolved ahead of time, so a bad entry costs only its own call.
 */
#include "Runtime/Misc/RuntimeInitializeOnLoadManager.h"

#include "Runtime/Modules/GlobalCallbacks.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Serialize/PPtrRemapTransfer.h"
#include "Runtime/Serialize/SafeReadTransfer.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/Serialize/TypeTreeGenTransfer.h"

ORVEX_IMPLEMENT_SERIALIZE(RuntimeInitializeOnLoadManager)

namespace
{
// The scene-load modes that run the methods; the others (a plain additive
// load, say) leave them alone.
bool RunsInitializeOnLoadMethods(int32_t loadMode)
{
    return loadMode == 2 || loadMode == 4;
}

// Stored indices come from outside data: one that does not name an element
// is skipped rather than read.
template <class T>
const T* ElementAt(const std::vector<T>& elements, int32_t index)
{
    // The sign test comes first, because a negative index cast to size_t would be a huge number.
    // The pointer refers into the vector and lasts only while the vector is unchanged.
    return index >= 0 && static_cast<size_t>(index) < elements.size() ? &elements[static_cast<size_t>(index)]
                                                                      : nullptr;
}

void RunOnManager(int32_t loadMode, bool beforeSceneAwake)
{
    if (!RunsInitializeOnLoadMethods(loadMode))
        return;
    // The manager is looked up at each call and not remembered by the handlers, so a replaced
    // manager is picked up. Without one, nothing runs.
    if (const RuntimeInitializeOnLoadManager* manager = GetRuntimeInitializeOnLoadManager())
        manager->Run(beforeSceneAwake);
}
} // namespace

void RuntimeInitializeOnLoadManager::InitializeClass()
{
    GetGlobalCallbacks().beforeSceneAwake.Register(&RunBeforeSceneAwake);
    GetGlobalCallbacks().afterSceneAwake.Register(&RunAfterSceneAwake);
}

// Must name the same functions as InitializeClass, since the lists identify an entry by its
// function.
void RuntimeInitializeOnLoadManager::CleanupClass()
{
    GetGlobalCallbacks().beforeSceneAwake.Unregister(&RunBeforeSceneAwake);
    GetGlobalCallbacks().afterSceneAwake.Unregister(&RunAfterSceneAwake);
}

// Static, so that it can be registered as a plain function; of the arguments only the load mode
// matters.
void RuntimeInitializeOnLoadManager::RunBeforeSceneAwake(int32_t, AwakeFromLoadQueue&, int32_t loadMode)
{
    RunOnManager(loadMode, true);
}

void RuntimeInitializeOnLoadManager::RunAfterSceneAwake(int32_t, AwakeFromLoadQueue&, int32_t loadMode)
{
    RunOnManager(loadMode, false);
}

void RuntimeInitializeOnLoadManager::Run(bool beforeSceneAwake) const
{
    // Copies: a method may load the global managers anew or otherwise change
    // the lists while they are walked.
    if (beforeSceneAwake)
    {
        RunMethods(m_BeforeOrvexMethodExecutionOrders);
        RunMethods(m_BeforeMethodExecutionOrders);
    }
    else
    {
        RunMethods(m_AfterOrvexMethodExecutionOrders);
        RunMethods(m_AfterMethodExecutionOrders);
    }
}

// The by-value parameter is the copy that Run relies on; taking a reference would walk the live
// list. Calls follow the order of the indices, and m_OrderNumber is not consulted.
void RuntimeInitializeOnLoadManager::RunMethods(std::vector<int32_t> methodIndices) const
{
    for (int32_t methodIndex : methodIndices)
    {
        const ClassMethodInfo* method = ElementAt(m_ClassMethodInfos, methodIndex);
        // The index leads to a method record, whose m_ClassIndex leads to the class record. A
        // method index outside its table leaves both pointers null, so the one test below covers
        // both cases.
        const ClassInfo* classInfo =
            method != nullptr ? ElementAt(m_ClassInfos, method->m_ClassIndex) : nullptr;
        if (classInfo == nullptr)
            continue;
        // Many classes can share an assembly or namespace name, so the class record stores indices
        // to them and only its own name as text.
        const EngineString* assemblyName = ElementAt(m_AssemblyNames, classInfo->m_AssemblyNameIndex);
        const EngineString* namespaceName = ElementAt(m_NamespaceNames, classInfo->m_NamespaceIndex);
        if (assemblyName == nullptr || namespaceName == nullptr)
            continue;
        ScriptingClassPtr klass = FindScriptingClassByName(assemblyName->c_str(), namespaceName->c_str(),
                                                           classInfo->m_ClassName.c_str());
        // The class may be gone from the scripts although the build data still lists it.
        if (klass == nullptr)
            continue;
        ScriptingInvocation invocation(klass, method->m_MethodName.c_str());
        // The call has neither target nor arguments: a method that needs
        // either cannot be called and is skipped.
        ScriptingMethodPtr found = invocation.GetMethod();
        if (found != nullptr && ScriptingMethodIsStatic(found) &&
            ScriptingMethodGetParameterCount(found) == 0)
            invocation.Invoke(nullptr);
    }
}

RuntimeInitializeOnLoadManager* GetRuntimeInitializeOnLoadManager()
{
    // The cast is unchecked, so the slot must hold this manager type or null.
    return static_cast<RuntimeInitializeOnLoadManager*>(GetManagerByIndex(kRuntimeInitializeOnLoadManager));
}
