/*
 * Brings up enough of the engine to look at script classes without running the game, and takes it
 * down again. StartScriptsTool comes first: the searches go through the MonoManager it produces,
 * and StopScriptsTool deletes that manager. The list of assembly names ties the two halves
 * together, as it is given to the manager at the start and its indices are used later to fetch the
 * images.
 */
#include "ScriptsTool.h"

#include "Runtime/BaseClasses/EngineClassList.h"
#include "Runtime/BaseClasses/ManagerTable.h"
#include "Runtime/Mono/CoreScriptingClasses.h"
#include "Runtime/Mono/MonoClassList.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingRuntime.h"
#include "Runtime/VirtualFileSystem/FileSystem.h"
#include "game/common/GameClasses.h"
#include "game/demo/MessageLogger.h"
#include "scriptapi/ScriptAPIClasses.h"
#include "scriptlibs/SysFont/SysFontText.h"
#include "scriptlibs/compression/StringCompressor.h"
#include "scriptlibs/pkrestkit/PKRestKit.h"
#include "scriptlibs/pluginjson/PluginJsonValue.h"
#include "scriptlibs/pool/SpawnPool.h"
#include "tween/TweenLibrary.h"
#include "toolkit/ToolkitClasses.h"

#include <vector>

namespace
{
// The engine's assembly, then the game's.
const std::vector<std::string> kScriptAssemblies = {"OrvexEngine.dll", "BilmPlugins.dll",
                                                    "Bilm.dll"};
} // namespace

// The order matters: the file system and runtime come first, then the script class registrations,
// the object tables and the engine's classes, and only then the manager, which is itself an engine
// object.
void StartScriptsTool()
{
    CreateFileSystem();
    const char* arguments[] = {"orvex-scripts"};
    InitializeScriptingRuntime("Data/Managed", "Data/Managed", 1, arguments);
    OrvexEngine::RegisterScriptAPIClasses();
    SysFont::RegisterSysFontClasses();
    Toolkit::RegisterToolkitClasses();
    Game::RegisterDemoClasses();
    Game::RegisterGameClasses();
    Tween::RegisterTweenClasses();
    ScriptLibs::RegisterPoolClasses();
    ScriptLibs::RegisterPKRestKitClasses();
    ScriptLibs::RegisterPluginJsonClasses();
    ScriptLibs::RegisterCompressionClasses();
    InitializeObjectTables();
    RegisterEngineClasses();
    RegisterMonoClasses();
    BuildClassDerivationMatrix();
    auto* manager = static_cast<MonoManager*>(
        ::Object::Produce(ClassID::MonoManager, 0, kMemBaseObject, kCreateObjectDefault));
    // The names must be set before AwakeFromLoad. FindScriptClasses counts on image N being the
    // Nth name of this list.
    manager->SetAssemblyNames(kScriptAssemblies);
    manager->AwakeFromLoad(kDidLoadFromDisk);
}

// Undoes the start in roughly the reverse order. The manager goes while the tables and the runtime
// still exist, and the slots are then cleared so that none keeps a pointer to it.
void StopScriptsTool()
{
    DeleteObjectUnderLock(GetMonoManager());
    for (int32_t index = 0; index < kManagerCount; ++index)
        SetManagerInTable(index, nullptr);
    RunClassCleanupCallbacks();
    CleanupObjectTables();
    CleanupScriptingRuntime();
    DestroyFileSystem();
}

// Splits at the last dot: "A.B.C" is class C in namespace A.B, and a name without a dot has an
// empty namespace. Null when there is no manager.
ScriptingClassPtr FindScriptClass(const std::string& fullName)
{
    const size_t dot = fullName.rfind('.');
    const std::string namespaceName = dot == std::string::npos ? std::string() : fullName.substr(0, dot);
    const std::string className = dot == std::string::npos ? fullName : fullName.substr(dot + 1);
    const MonoManager* manager = GetMonoManager();
    return manager == nullptr ? nullptr
                              : manager->FindClassInAssemblies(namespaceName.c_str(), className.c_str());
}

// Classes come in assembly order, then in the order of each image. Unlike FindScriptClass, this
// needs the manager to exist.
std::vector<ScriptingClassPtr> FindScriptClasses()
{
    std::vector<ScriptingClassPtr> classes;
    const MonoManager* manager = GetMonoManager();
    CoreScriptingClassesReader core = GetCoreScriptingClasses();
    for (int32_t index = 0; index < static_cast<int32_t>(kScriptAssemblies.size()); ++index)
    {
        for (ScriptingClassPtr klass : brisol::GetImageClasses(manager->GetAssemblyImage(index)))
        {
            // The base classes themselves are left out; only what derives from them counts. A base
            // class that was not found matches nothing.
            const bool behaviour = core->monoBehaviour != nullptr && klass != core->monoBehaviour &&
                                   ScriptingClassIsSubclassOf(klass, core->monoBehaviour, false);
            const bool asset = core->scriptableObject != nullptr && klass != core->scriptableObject &&
                               ScriptingClassIsSubclassOf(klass, core->scriptableObject, false);
            if (behaviour || asset)
                classes.push_back(klass);
        }
    }
    return classes;
}
