// The player's start-up over the demo bundle with one of its files replaced
// by arbitrary bytes: the first input byte picks globalgamemanagers, level0
// or sharedassets0.assets, the rest is that file; the other files are the
// demo bundle, built once a process from the demo content. The engine starts, loads its first scene,
// runs a few frames and is taken down again. It may refuse the data or come
// up with an empty scene; it must never crash.
#include "FuzzSupport.h"

#include "Runtime/Mono/ScriptingRuntime.h"
#include "Runtime/Player/EngineInternalCalls.h"
#include "Runtime/Player/PlayerLoop.h"
#include "Runtime/Player/PlayerStartup.h"
#include "game/common/GameClasses.h"
#include "game/demo/MessageLogger.h"
#include "scriptapi/ScriptAPIClasses.h"
#include "scriptlibs/SysFont/SysFontText.h"
#include "scriptlibs/compression/StringCompressor.h"
#include "scriptlibs/pkrestkit/PKRestKit.h"
#include "scriptlibs/pluginjson/PluginJsonValue.h"
#include "scriptlibs/pool/SpawnPool.h"
#include "tests/support/ContentBundle.h"
#include "tween/TweenLibrary.h"
#include "toolkit/ToolkitClasses.h"

#include <cstdlib>
#include <fstream>

namespace
{
constexpr const char* kFuzzedFiles[] = {"globalgamemanagers", "level0", "sharedassets0.assets"};

// The demo content's data folder, empty when it does not build.
const std::string& DemoData()
{
    static const TemporaryFolder built;
    static const std::string data = []
    {
        const TestContent content(TestContent::Start::kDemo);
        const std::string folder = built / "Data";
        return content.Build(folder).status == 0 ? folder : std::string();
    }();
    return data;
}

void StartScripting(const std::string& home)
{
    static const bool started = [&home]
    {
        const std::string managed = home + "/Data/Managed";
        const char* arguments[] = {"fuzz_demo_bundle"};
        InitializeScriptingRuntime(managed.c_str(), managed.c_str(), 1, arguments);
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
        RegisterEngineInternalCalls();
        return true;
    }();
    (void)started;
}
} // namespace

int fuzz::TestOneInput(const uint8_t* data, size_t size)
{
    const std::string& home = fuzz::SetUpProcess(true);
    StartScripting(home);
    fuzz::InputBytes input(data, size);
    const char* fuzzed = kFuzzedFiles[input.TakeByte() % std::size(kFuzzedFiles)];
    const std::filesystem::path dataFolder = std::filesystem::path(home) / "Data";
    std::filesystem::remove_all(dataFolder);
    // Without the demo data nothing is exercised: the run fails loudly.
    if (DemoData().empty())
        std::abort();
    std::filesystem::copy(DemoData(), dataFolder, std::filesystem::copy_options::recursive);
    {
        std::ofstream file(dataFolder / fuzzed, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(input.Rest()),
                   static_cast<std::streamsize>(input.RestSize()));
    }
    if (PlayerInitEngineNoGraphics(dataFolder.string(), home) && PlayerInitEngineGraphics())
    {
        LoadFirstScene();
        for (int frame = 0; frame < 3; ++frame)
            PlayerLoop(true, false);
    }
    CleanupEngine();
    return 0;
}
