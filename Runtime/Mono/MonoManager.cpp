/*
 * Loads the script assemblies and answers look-ups between scripts, script classes and native
 * classes. MonoManager::AwakeFromLoad drives the start: it opens the assemblies, builds the class
 * tables and then rebinds scripts that had no class. ScriptingManager owns the script list and the
 * map of script caches, both guarded by m_ScriptsMutex. The free look-up functions go through the
 * current MonoManager and find nothing without one. Modules add setup and release callbacks, which
 * are kept outside the manager.
 */
#include "Runtime/Mono/MonoManager.h"

#include "Runtime/BaseClasses/ClassRegistry.h"
#include "Runtime/BaseClasses/ManagerTable.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Modules/CallbackArray.h"
#include "Runtime/Mono/CommonScriptingClasses.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/MonoScriptCache.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/Serialize/PPtrRemapTransfer.h"
#include "Runtime/Serialize/SafeReadTransfer.h"
#include "Runtime/Serialize/SerializeTraitsPPtr.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/Serialize/TypeTreeGenTransfer.h"
#include "Runtime/Utilities/dynamic_array.h"

#include <algorithm>
#include <string>

namespace
{

// Kept at file level, not in the manager, so modules can register whether or not a manager exists.
CallbackArray<> s_ModuleSetupCallbacks;
CallbackArray<> s_ModuleReleaseCallbacks;

// Where a native class's script twin may live, in search order.
constexpr const char* kMirrorNamespaces[] = {"OrvexEngine", "OrvexEngine.Audio",
                                             "OrvexEngine.Experimental.Director"};

} // namespace

// ---- ScriptingManager ------------------------------------------------------

ScriptingManager::ScriptingManager(MemLabelId label, ObjectCreationMode mode) : GlobalGameManager(label, mode)
{
    // Entered in the table at construction, because the look-ups made during AwakeFromLoad reach
    // the manager through GetMonoManager.
    SetManagerInTable(kMonoManager, this);
}

ScriptingManager::~ScriptingManager()
{
    // Caches still in use outlive the map; the rest go now.
    for (auto& entry : m_ScriptCaches)
    {
        // A cache that outlives the map must not keep a pointer to this manager, so the link is
        // cut before the map's reference is dropped.
        entry.second->registeredIn = nullptr;
        entry.second->ReleaseMapReference();
    }
}

void ScriptingManager::RebindScriptsWithoutClass()
{
    // Rebinding registers caches under the same mutex, so the list is copied first.
    std::vector<PPtr<MonoScript>> scripts;
    {
        Mutex::AutoLock lock(m_ScriptsMutex);
        scripts.assign(m_Scripts.begin(), m_Scripts.end());
    }
    for (PPtr<MonoScript> entry : scripts)
    {
        MonoScript* script = entry.Dereference();
        // Scripts that already have a class are left as they are; only those whose class was not
        // found get another try.
        if (script != nullptr && script->GetClass() == nullptr)
            script->Rebuild();
    }
}

void ScriptingManager::RegisterRuntimeScript(MonoScript& script)
{
    Mutex::AutoLock lock(m_ScriptsMutex);
    m_Scripts.insert(PPtr<MonoScript>(&script));
}

// Returns the first match in list order, or null. Entries whose script no longer resolves are
// erased on the way, and erase supplies the next position. The mutex is held while `matches` runs,
// so a predicate must not call back into methods that lock it.
template <class Matches>
MonoScript* ScriptingManager::FindScript(Matches matches)
{
    Mutex::AutoLock lock(m_ScriptsMutex);
    for (auto entry = m_Scripts.begin(); entry != m_Scripts.end();)
    {
        MonoScript* script = entry->Dereference();
        if (script == nullptr)
        {
            entry = m_Scripts.erase(entry);
            continue;
        }
        if (matches(*script))
            return script;
        ++entry;
    }
    return nullptr;
}

// The namespace is not compared: of two scripts named Door in different namespaces, the first in
// list order is returned.
MonoScript* ScriptingManager::FindScriptByClassName(const std::string& className)
{
    return FindScript([&](const MonoScript& script) { return script.GetScriptClassName() == className; });
}

MonoScript* ScriptingManager::FindScriptByClass(ScriptingClassPtr klass)
{
    // Without this test a null class would match the first script whose own class is missing.
    if (klass == nullptr)
        return nullptr;
    return FindScript([&](const MonoScript& script) { return script.GetClass() == klass; });
}

// Entries whose script is gone still count until a search erases them.
size_t ScriptingManager::GetScriptCount() const
{
    Mutex::AutoLock lock(m_ScriptsMutex);
    return m_Scripts.size();
}

// The pointer comes back without an added reference; a caller that keeps it has to retain it, as
// SetupScriptInstance does.
MonoScriptCache* ScriptingManager::FindScriptCache(uint32_t classKeyHash) const
{
    Mutex::AutoLock lock(m_ScriptsMutex);
    auto found = m_ScriptCaches.find(classKeyHash);
    return found == m_ScriptCaches.end() ? nullptr : found->second;
}

void ScriptingManager::RegisterScriptCache(MonoScriptCache* cache)
{
    Mutex::AutoLock lock(m_ScriptsMutex);
    // Indexing inserts a null entry for a new key, so a null here means the key was free. The
    // first cache under a key stays; a later one is not entered and its registeredIn is not
    // touched.
    MonoScriptCache*& entry = m_ScriptCaches[cache->classKeyHash];
    if (entry != nullptr)
        return;
    entry = cache;
    cache->registeredIn = this;
}

void ScriptingManager::ReleaseScriptCache(uint32_t classKeyHash)
{
    MonoScriptCache* released = nullptr;
    {
        Mutex::AutoLock lock(m_ScriptsMutex);
        auto found = m_ScriptCaches.find(classKeyHash);
        // The map itself accounts for one reference. A count of 1 means no one else uses the cache
        // and it goes; with one behaviour holding it the count is 2 and it stays.
        if (found == m_ScriptCaches.end() || found->second->refCount.load(std::memory_order_acquire) > 1)
            return;
        released = found->second;
        m_ScriptCaches.erase(found);
    }
    // The entry is already out of the map, so no search can find the cache now, and the last
    // release runs without the mutex held.
    released->registeredIn = nullptr;
    released->ReleaseMapReference();
}

// Builds both directions: native class id to script class as an array indexed by id, and script
// class back to id as a look-up table. The first falls back to base classes, the second does not.
// It needs the assemblies open, since it searches them by name.
void ScriptingManager::RebuildClassIDToScriptingClass()
{
    dynamic_array<int32_t> classIDs;
    CollectDerivedClassIDs(ClassID::Object, classIDs, false);
    int32_t highest = -1;
    for (int32_t classID : classIDs)
        highest = std::max(highest, classID);

    // Ids 4 and 114 alone would give 115 entries, with the gaps null. With no ids at all the array
    // still has one entry.
    m_ClassIDToClass.assign(static_cast<size_t>(highest + 1 > 0 ? highest + 1 : 1), nullptr);
    // In class id order, then the fixed ones: the first pair of a class wins.
    std::vector<std::pair<ScriptingClassPtr, int32_t>> classToClassID;

    // If this class is missing, an error is logged and findMirror rejects every candidate, leaving
    // the whole id array null.
    const ScriptingClassPtr engineObject =
        GetScriptingClassRequired(kEngineAssemblyName, "OrvexEngine", "Object");
    auto findMirror = [&](int32_t classID) -> ScriptingClassPtr
    {
        const char* name = ClassIDToName(classID);
        for (const char* namespaceName : kMirrorNamespaces)
        {
            ScriptingClassPtr klass = FindClassInAssemblies(namespaceName, name);
            // A script class that merely shares the native class's name is passed over unless it
            // derives from OrvexEngine.Object.
            if (klass != nullptr && engineObject != nullptr && klass->IsSubclassOf(engineObject, false))
                return klass;
        }
        return nullptr;
    };

    for (int32_t classID : classIDs)
    {
        ScriptingClassPtr own = findMirror(classID);
        ScriptingClassPtr found = own;
        // Climbs to the nearest base that has a twin. If B derives from A and only A has one, B's
        // id maps to A's twin. Object itself is still tried before the loop ends, and each base
        // chain has to reach Object for it to end.
        for (int32_t current = classID; found == nullptr && current != ClassID::Object;)
        {
            current = GetBaseClassID(current);
            found = findMirror(current);
        }
        m_ClassIDToClass[static_cast<size_t>(classID)] = found;
        // Only a class's own twin is entered here; entering the fallback too would tie one script
        // class to the ids of several native classes.
        if (own != nullptr)
            classToClassID.emplace_back(own, classID);
    }

    // These script types are not found by the native class walk, so their ids are given by hand.
    const std::pair<ScriptingClassPtr, int32_t> fixedPairs[] = {
        {FindClassInAssemblies("OrvexEngine", "Collision"), kScriptingClassIDCollision},
        {FindClassInAssemblies("OrvexEngine", "Collision2D"), kScriptingClassIDCollision2D},
        {FindClassInAssemblies("System", "Boolean"), kScriptingClassIDBoolean},
        {FindClassInAssemblies("System", "Int32"), kScriptingClassIDInt32},
        {FindClassInAssemblies("System", "Single"), kScriptingClassIDSingle},
    };
    classToClassID.insert(classToClassID.end(), std::begin(fixedPairs), std::end(fixedPairs));
    m_ClassToClassID.Build(classToClassID);
}

// ---- MonoManager -----------------------------------------------------------

MonoManager::MonoManager(MemLabelId label, ObjectCreationMode mode) : ScriptingManager(label, mode) {}

MonoManager::~MonoManager()
{
    // Undoes the installation in AwakeFromLoad, so that later log messages do not run the script
    // stack trace step.
    SetLogPreprocessCallback(nullptr);
}

// The order matters: each later step looks classes up in the images that LoadScriptAssemblies
// opens. Rebinding comes last, when the common classes and the id tables are ready for it.
void MonoManager::AwakeFromLoad(AwakeFromLoadMode mode)
{
    ScriptingManager::AwakeFromLoad(mode);
    LoadScriptAssemblies();

    if (ScriptingMethodPtr registerCatcher = GetScriptingMethodOptional(
            kEngineAssemblyName, "OrvexEngine", "UnhandledExceptionHandler", "RegisterUECatcher"))
    {
        ScriptingExceptionRef exception;
        ScriptingInvokeMethod(registerCatcher, nullptr, nullptr, &exception);
        // An exception from the registration is handled and loading goes on; the id 0 stands in
        // because no behaviour is involved.
        if (!exception.IsNull())
            HandleEngineCalledScriptException(exception.Get(), 0);
    }

    FillCommonScriptingClasses(*this);

    RebuildClassIDToScriptingClass();
    SetLogPreprocessCallback(&PreprocessLogStackTrace);
    RebindScriptsWithoutClass();
}

void MonoManager::LoadScriptAssemblies()
{
    // One slot per name, so that an assembly index fits both lists. For the names "A", "" and "B",
    // slot 1 stays null and B keeps index 2.
    m_Images.assign(m_AssemblyNames.size(), nullptr);
    for (size_t index = 0; index < m_AssemblyNames.size(); ++index)
    {
        if (!m_AssemblyNames[index].empty())
            m_Images[index] = ScriptingAssemblyOpen(m_AssemblyNames[index].c_str());
    }
}

ScriptingImagePtr MonoManager::GetAssemblyImage(int32_t index) const
{
    // Also covers the time before the assemblies are loaded, when the list is empty and any index
    // gives null.
    if (index < 0 || static_cast<size_t>(index) >= m_Images.size())
        return nullptr;
    return m_Images[static_cast<size_t>(index)];
}

int32_t MonoManager::GetAssemblyIndexOfImage(ScriptingImagePtr image) const
{
    // Blank assembly names leave null slots, which a search for null would otherwise report as a
    // real index.
    if (image == nullptr)
        return -1;
    auto found = std::find(m_Images.begin(), m_Images.end(), image);
    return found == m_Images.end() ? -1 : static_cast<int32_t>(found - m_Images.begin());
}

// The core library comes first, then the assemblies in index order, and the first hit wins. A
// class of the same full name in a later assembly is never reached.
ScriptingClassPtr MonoManager::FindClassInAssemblies(const char* namespaceName, const char* className) const
{
    if (ScriptingClassPtr klass =
            ScriptingClassFromName(ScriptingGetCoreLibraryImage(), namespaceName, className))
        return klass;
    for (ScriptingImagePtr image : m_Images)
    {
        if (ScriptingClassPtr klass = ScriptingClassFromName(image, namespaceName, className))
            return klass;
    }
    return nullptr;
}

template <class TransferFunction>
void MonoManager::Transfer(TransferFunction& transfer)
{
    // The fields are transferred in a fixed order after the base's own. The opened images are not
    // among them; AwakeFromLoad makes them again from the names.
    transfer.SetVersion(kVersion);
    Super::Transfer(transfer);
    transfer.Transfer(m_Scripts, "m_Scripts");
    transfer.Transfer(m_AssemblyNames, "m_AssemblyNames");
}

ORVEX_IMPLEMENT_SERIALIZE(MonoManager)

// ---- Look-ups by name ------------------------------------------------------

ScriptingClassPtr FindScriptingClassByName(const char*, const char* namespaceName, const char* className)
{
    const MonoManager* manager = GetMonoManager();
    // The assembly name is left unused: all assemblies are searched, and the name matters only for
    // the error texts of the Required look-ups.
    if (manager == nullptr || namespaceName == nullptr || className == nullptr)
        return nullptr;
    return manager->FindClassInAssemblies(namespaceName, className);
}

ScriptingClassPtr GetScriptingClassOptional(const char* assemblyName, const char* namespaceName,
                                            const char* className)
{
    return FindScriptingClassByName(assemblyName, namespaceName, className);
}

// Required means that a miss is logged as an error; null is still returned, so callers have to
// test it.
ScriptingClassPtr GetScriptingClassRequired(const char* assemblyName, const char* namespaceName,
                                            const char* className)
{
    ScriptingClassPtr klass = FindScriptingClassByName(assemblyName, namespaceName, className);
    if (klass == nullptr)
    {
        const std::string message = std::string("Unable to find type [") +
                                    (assemblyName ? assemblyName : "") + "]" +
                                    (namespaceName ? namespaceName : "") + "." + (className ? className : "");
        ReportLogMessage(message.c_str(), 0, "", 42, kLogModeError);
    }
    return klass;
}

ScriptingMethodPtr GetScriptingMethodOptional(const char* assemblyName, const char* namespaceName,
                                              const char* className, const char* methodName)
{
    ScriptingClassPtr klass = FindScriptingClassByName(assemblyName, namespaceName, className);
    if (klass == nullptr)
        return nullptr;
    return brisol::FindMethod(klass, methodName, -1, 0);
}

// One message covers both a missing class and a missing method, since the optional look-up answers
// null for either.
ScriptingMethodPtr GetScriptingMethodRequired(const char* assemblyName, const char* namespaceName,
                                              const char* className, const char* methodName)
{
    ScriptingMethodPtr method =
        GetScriptingMethodOptional(assemblyName, namespaceName, className, methodName);
    if (method == nullptr)
    {
        const std::string message = std::string("Unable to find method ") + (methodName ? methodName : "") +
                                    " in [" + (assemblyName ? assemblyName : "") + "]" +
                                    (namespaceName ? namespaceName : "") + "." + (className ? className : "");
        ReportLogMessage(message.c_str(), 0, "", 28, kLogModeError);
    }
    return method;
}

// ---- Module callbacks ------------------------------------------------------

void RegisterScriptingModuleCallbacks(ScriptingModuleCallback setup, ScriptingModuleCallback release)
{
    // Either callback may be null, so a module can register just a setup or just a release.
    if (setup != nullptr)
        s_ModuleSetupCallbacks.Register(setup);
    if (release != nullptr)
        s_ModuleReleaseCallbacks.Register(release);
}

void RunScriptingModuleSetupCallbacks()
{
    s_ModuleSetupCallbacks.Invoke();
}

void ClearScriptingModuleCallbacks()
{
    // The records go with their builders: one left published would be read
    // by the next runtime, which then never builds its own (its first use
    // builds and registers again only when none is published), and would name
    // classes of a runtime that is gone.
    s_ModuleReleaseCallbacks.Invoke();
    // Emptied only after the release callbacks have run. The next runtime then starts with empty
    // lists, and a module that registers again is not called twice.
    s_ModuleSetupCallbacks = CallbackArray<>();
    s_ModuleReleaseCallbacks = CallbackArray<>();
}
