#include "ScriptsTool.h"

#include "Runtime/BaseClasses/EngineClassList.h"
#include "Runtime/BaseClasses/ManagerTable.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingRuntime.h"
#include "scriptapi/ScriptAPIClasses.h"

#include <vector>

namespace
{
// The engine's assembly, then the game's.
const std::vector<std::string> kScriptAssemblies = {"OrvexEngine.dll", "Assembly-CSharp-firstpass.dll",
                                                    "Assembly-CSharp.dll"};
} // namespace

void StartScriptsTool()
{
    const char* arguments[] = {"orvex-scripts"};
    InitializeScriptingRuntime("Data/Managed", "Data/Managed", 1, arguments);
    OrvexEngine::RegisterScriptAPIClasses();
    InitializeObjectTables();
    RegisterEngineClasses();
    RegisterEngineClassOf<MonoManager>();
    BuildClassDerivationMatrix();
    auto* manager = static_cast<MonoManager*>(
        ::Object::Produce(ClassID::MonoManager, 0, kMemBaseObject, kCreateObjectDefault));
    manager->SetAssemblyNames(kScriptAssemblies);
    manager->AwakeFromLoad(kDidLoadFromDisk);
}

void StopScriptsTool()
{
    DeleteObjectUnderLock(GetMonoManager());
    for (int32_t index = 0; index < kManagerCount; ++index)
        SetManagerInTable(index, nullptr);
    RunClassCleanupCallbacks();
    CleanupObjectTables();
    CleanupScriptingRuntime();
}

ScriptingClassPtr FindScriptClass(const std::string& fullName)
{
    const size_t dot = fullName.rfind('.');
    const std::string namespaceName = dot == std::string::npos ? std::string() : fullName.substr(0, dot);
    const std::string className = dot == std::string::npos ? fullName : fullName.substr(dot + 1);
    const MonoManager* manager = GetMonoManager();
    return manager == nullptr ? nullptr
                              : manager->FindClassInAssemblies(namespaceName.c_str(), className.c_str());
}
