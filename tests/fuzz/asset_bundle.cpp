// An asset bundle made of arbitrary bytes, loaded into an engine started
// once on the demo bundle the build made: archive header, directory and
// entry paths, the bundle object and the assets its container names. The
// bundle may be refused with one of the load's codes; when it loads, every
// entry is loaded by name and the bundle is unloaded with its objects. It
// must never crash, and no file may be written outside the process folder.
#include "FuzzSupport.h"

#include "Runtime/AssetBundles/AssetBundle.h"
#include "Runtime/AssetBundles/AssetBundleLoadAssetOperation.h"
#include "Runtime/AssetBundles/AssetBundleLoadFromFile.h"
#include "Runtime/AssetBundles/UnloadAssetBundle.h"
#include "Runtime/Mono/CoreScriptingClasses.h"
#include "Runtime/Mono/ScriptingRuntime.h"
#include "Runtime/Player/EngineInternalCalls.h"
#include "Runtime/Player/PlayerStartup.h"
#include "game/demo/MessageLogger.h"
#include "scriptapi/ScriptAPIClasses.h"

#include <fstream>
#include <string>
#include <vector>

namespace
{
bool StartEngine(const std::string& home)
{
    static const bool started = [&home]
    {
        const std::filesystem::path dataFolder = std::filesystem::path(home) / "Data";
        std::filesystem::copy(ORVEX_DEMO_DATA, dataFolder, std::filesystem::copy_options::recursive);
        OrvexEngine::RegisterScriptAPIClasses();
        Game::RegisterDemoClasses();
        const std::string managed = (dataFolder / "Managed").string();
        const char* arguments[] = {"fuzz_asset_bundle", "-batchmode"};
        if (!InitializeScriptingRuntime(managed.c_str(), managed.c_str(), 2, arguments))
            return false;
        RegisterEngineInternalCalls();
        return PlayerInitEngineNoGraphics(dataFolder.string(), home) && PlayerInitEngineGraphics();
    }();
    return started;
}
} // namespace

int fuzz::TestOneInput(const uint8_t* data, size_t size)
{
    const std::string& home = fuzz::SetUpProcess(true);
    if (!StartEngine(home))
        return 0;
    // A fresh file per input: reads of the last bundle still in flight keep
    // its (unlinked) file mapped, and rewriting it in place would pull the
    // bytes from under them.
    static int inputCount = 0;
    const std::string previous = home + "/fuzzed-" + std::to_string(inputCount) + ".bundle";
    std::filesystem::remove(previous);
    const std::string path = home + "/fuzzed-" + std::to_string(++inputCount) + ".bundle";
    {
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    AssetBundle* bundle = LoadAssetBundleFromFile(path, 0, 0);
    if (bundle == nullptr)
        return 0;
    std::vector<std::string> names;
    for (const auto& entry : bundle->GetContainer())
        names.push_back(entry.first);
    for (const std::string& name : names)
        LoadAssetFromBundle(*bundle, name, GetCoreScriptingClasses()->object);
    UnloadAssetBundle(*bundle, true);
    return 0;
}
