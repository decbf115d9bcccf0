// bilm: the process entry.
#include "Classes/AudioOutputSelection.h"
#include "Classes/UI/CrashBacktrace.h"
#include "Classes/UI/ShellMain.h"
#include "Runtime/GI/Enlighten/EnlightenModule.h"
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

#include <cstdlib>
#include <string>

int main(int argc, char** argv)
{
    InstallCrashBacktrace();
    // The script libraries' classes are found by name from the runtime's
    // start on, before anything native has touched them.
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
    // The audio kit starts with the engine: its output is chosen first.
    ShellOptions options;
    std::string error;
    if (ParseShellOptions(argc, argv, options, &error))
    {
        SetAudioOutputChoice(ChooseAudioOutput(options, std::getenv("DISPLAY") != nullptr));
        // A stepped run's frames show the same realtime GI every time.
        SetRealtimeGIWaitsForSolves(options.stepped);
    }
    return ShellMain(argc, argv);
}
