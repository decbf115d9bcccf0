#include "BuilderEngine.h"

#include "Runtime/BaseClasses/ManagerTable.h"
#include "Runtime/IMGUI/IMGUIInternalCallList.h"
#include "Runtime/BaseClasses/Object.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingRuntime.h"
#include "Runtime/Player/PlayerStartup.h"
#include "Runtime/Serialize/PersistentManager.h"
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

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace
{
// The engine's assembly, then the game's, as the player loads them.
const std::vector<std::string> kScriptAssemblies = {"OrvexEngine.dll", "BilmPlugins.dll",
                                                    "Bilm.dll"};
} // namespace

void StartBuilderEngine()
{
    CreateFileSystem();
    const char* arguments[] = {"orvex-bundle"};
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
    InitPersistentManager();
    InitializeEngine();
    // Without the GUI's modules the builder still makes GUI styles: a skin's
    // and a component's style fields need their native records to take values.
    RegisterIMGUIInternalCalls();
    auto* manager = static_cast<MonoManager*>(
        Object::Produce(ClassID::MonoManager, 0, kMemBaseObject, kCreateObjectDefault));
    manager->SetAssemblyNames(kScriptAssemblies);
    manager->AwakeFromLoad(kDidLoadFromDisk);
}

void StopBuilderEngine()
{
    CleanupEngine();
    CleanupScriptingRuntime();
    DestroyFileSystem();
}

Object* ProduceContentObject(int32_t classID, int32_t instanceID)
{
    ManagerTable& table = GetManagerTable();
    Object* managers[kManagerCount];
    std::copy(std::begin(table.managers), std::end(table.managers), managers);
    Object* object = Object::Produce(classID, instanceID, kMemBaseObject, kCreateObjectDefault);
    for (int32_t index = 0; index < kManagerCount; ++index)
        SetManagerInTable(index, managers[index]);
    if (object == nullptr)
        return nullptr;
    // It belongs to a file, as a loaded object does: the engine's shutdown
    // deletes it without the scene's destroy rules.
    Object::SetIsPersistent(object, true);
    object->Reset();
    return object;
}
