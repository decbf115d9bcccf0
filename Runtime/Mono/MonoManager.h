#pragma once

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/ManagerTable.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Mono/ScriptClassIDTable.h"
#include "Runtime/Mono/ScriptingAPI.h"
#include "Runtime/Threads/Mutex.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

class MonoScript;
struct MonoScriptCache;

// Fixed class ids of script classes that mirror no native class.
constexpr int32_t kScriptingClassIDInt32 = 100000;
constexpr int32_t kScriptingClassIDBoolean = 100001;
constexpr int32_t kScriptingClassIDSingle = 100002;
constexpr int32_t kScriptingClassIDCollision = 100004;
constexpr int32_t kScriptingClassIDCollision2D = 100007;

constexpr const char* kCoreLibraryAssemblyName = "mscorlib.dll";
constexpr const char* kEngineAssemblyName = "OrvexEngine.dll";

// The base of MonoManager: the maps between native class ids and script
// classes. It has no class id of its own.
class ScriptingManager : public GlobalGameManager
{
public:
    ScriptingManager(MemLabelId label, ObjectCreationMode mode);
    ~ScriptingManager() override;

    // Null for a class id without a script class (or outside the table).
    ScriptingClassPtr GetScriptingClassForClassID(int32_t classID) const
    {
        if (classID < 0 || static_cast<size_t>(classID) >= m_ClassIDToClass.size())
            return nullptr;
        return m_ClassIDToClass[static_cast<size_t>(classID)];
    }
    // -1 for a class that matched no class id of its own.
    int32_t ClassIDForScriptingClass(ScriptingClassPtr klass) const { return m_ClassToClassID.Find(klass); }
    NativeClassOfScript NativeClassForScriptingClass(ScriptingClassPtr klass) const
    {
        return m_ClassToClassID.FindNativeClassCached(klass);
    }
    const ScriptClassIDTable& GetClassIDTable() const { return m_ClassToClassID; }

    virtual void RebuildClassIDToScriptingClass();

    // The script classes in the order they take part in look-ups: the core
    // library first, then the loaded assemblies.
    virtual ScriptingClassPtr FindClassInAssemblies(const char* namespaceName,
                                                    const char* className) const = 0;

    // The scripts read with the manager and those created since, by instance
    // id. Searches drop the entries whose script is gone.
    void RegisterRuntimeScript(MonoScript& script);
    // The first live script naming the class; null when none does.
    MonoScript* FindScriptByClassName(const std::string& className);
    // The first live script whose cache has the class; null for a null class.
    MonoScript* FindScriptByClass(ScriptingClassPtr klass);
    size_t GetScriptCount() const;
    // Binds again every script without a class: scripts the manager's data
    // names are read with it, before its assemblies are open.
    void RebindScriptsWithoutClass();

    // The per-class caches by class-key hash. Registering keeps the first
    // cache of a key; releasing a key whose cache only the map still holds
    // erases it and drops that last reference.
    MonoScriptCache* FindScriptCache(uint32_t classKeyHash) const;
    void RegisterScriptCache(MonoScriptCache* cache);
    void ReleaseScriptCache(uint32_t classKeyHash);

protected:
    std::set<PPtr<MonoScript>> m_Scripts;
    std::vector<ScriptingClassPtr> m_ClassIDToClass;
    ScriptClassIDTable m_ClassToClassID;

private:
    template <class Matches>
    MonoScript* FindScript(Matches matches);

    // Scripts are read (and their caches made) on the loading thread too.
    mutable Mutex m_ScriptsMutex;
    std::map<uint32_t, MonoScriptCache*> m_ScriptCaches;
};

// The global manager that loads the script assemblies and maps native classes
// to script classes.
class MonoManager : public ScriptingManager
{
    ORVEX_DECLARE_CLASS(MonoManager, ScriptingManager, ClassID::MonoManager, false)
    ORVEX_DECLARE_SERIALIZE(MonoManager)
public:
    static constexpr int kVersion = 2;

    MonoManager(MemLabelId label, ObjectCreationMode mode);
    ~MonoManager() override;

    void AwakeFromLoad(AwakeFromLoadMode mode) override;

    // The engine's assembly first, then the game's.
    void SetAssemblyNames(std::vector<std::string> names) { m_AssemblyNames = std::move(names); }
    const std::vector<std::string>& GetAssemblyNames() const { return m_AssemblyNames; }
    // Null where the name is empty or the assembly did not open.
    ScriptingImagePtr GetAssemblyImage(int32_t index) const;
    // -1 when the image is not one of the loaded assemblies.
    int32_t GetAssemblyIndexOfImage(ScriptingImagePtr image) const;

    ScriptingClassPtr FindClassInAssemblies(const char* namespaceName, const char* className) const override;

private:
    void LoadScriptAssemblies();

    std::vector<std::string> m_AssemblyNames;
    std::vector<ScriptingImagePtr> m_Images;
};

// The manager of slot 5; null before the global managers are loaded.
inline MonoManager* GetMonoManager()
{
    return static_cast<MonoManager*>(GetManagerTable().managers[kMonoManager]);
}

// Look-ups by name. The assembly name is reported, not searched: classes are
// found in the core library, then in the loaded assemblies in order.
ScriptingClassPtr FindScriptingClassByName(const char* assemblyName, const char* namespaceName,
                                           const char* className);
ScriptingClassPtr GetScriptingClassOptional(const char* assemblyName, const char* namespaceName,
                                            const char* className);
// Logs "Unable to find type [assembly]Namespace.Class" when missing.
ScriptingClassPtr GetScriptingClassRequired(const char* assemblyName, const char* namespaceName,
                                            const char* className);
// The method by name with any parameter count, in the class and then its bases.
ScriptingMethodPtr GetScriptingMethodOptional(const char* assemblyName, const char* namespaceName,
                                              const char* className, const char* methodName);
// Logs "Unable to find method Method in [assembly]Namespace.Class" when missing.
ScriptingMethodPtr GetScriptingMethodRequired(const char* assemblyName, const char* namespaceName,
                                              const char* className, const char* methodName);

// Modules' lazily built class records: the setup function runs again at each
// MonoManager awake (rebuilding the record); the release list is kept, run only
// when the callbacks are cleared, which releases every record with its builder.
using ScriptingModuleCallback = void (*)();
void RegisterScriptingModuleCallbacks(ScriptingModuleCallback setup, ScriptingModuleCallback release);
void RunScriptingModuleSetupCallbacks();
void ClearScriptingModuleCallbacks();
