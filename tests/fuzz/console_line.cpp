// Arbitrary bytes as one developer console line, run as the console's run
// button runs it. The first byte picks the console: even, the plain console
// and its own commands; odd, the game's console, whose table joins the
// game's commands (runs, scenes, money, missions, raised errors). The rest
// is the line, read as UTF-16 code units, so lone surrogates and any
// control character reach the parser. A line only ever ends as console
// text: a crash, a read outside the line or a script exception escaping
// Execute is a fault.
#include "FuzzSupport.h"

#include "Runtime/IMGUI/IMGUIInternalCallList.h"
#include "Runtime/Lighting/LightingClassList.h"
#include "Runtime/Lighting/LightingInternalCallList.h"
#include "Runtime/Mono/ScriptingRuntime.h"
#include "Runtime/Player/EngineInternalCalls.h"
#include "Runtime/Player/PlayerStartup.h"
#include "game/common/GameClasses.h"
#include "game/hud/DebugConsole.h"
#include "game/hud/GameDebugConsole.h"
#include "platform/brisol/GC.h"
#include "platform/brisol/String.h"
#include "scriptapi/ScriptAPIClasses.h"
#include "scriptapi/Time.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace
{
bool StartEngine(const std::string& home)
{
    static const bool started = [&home]
    {
        const std::filesystem::path dataFolder = std::filesystem::path(home) / "Data";
        std::filesystem::copy(ORVEX_DEMO_DATA, dataFolder, std::filesystem::copy_options::recursive);
        RegisterLightingClasses();
        OrvexEngine::RegisterScriptAPIClasses();
        Game::RegisterGameClasses();
        const std::string managed = (dataFolder / "Managed").string();
        const char* arguments[] = {"fuzz_console_line", "-batchmode"};
        if (!InitializeScriptingRuntime(managed.c_str(), managed.c_str(), 2, arguments))
            return false;
        RegisterEngineInternalCalls();
        RegisterIMGUIInternalCalls();
        RegisterLightingInternalCalls();
        return PlayerInitEngineNoGraphics(dataFolder.string(), home);
    }();
    return started;
}
} // namespace

int fuzz::TestOneInput(const uint8_t* data, size_t size)
{
    const std::string& home = fuzz::SetUpProcess(true);
    if (!StartEngine(home))
        std::abort();
    fuzz::InputBytes input(data, size);
    const bool gameConsole = (input.TakeByte() & 1) != 0;
    if (gameConsole)
        Game::GameDebugConsole::Initialize();
    Game::DebugConsole::SetInstance(gameConsole ? brisol::Ref<Game::DebugConsole>(brisol::New<Game::GameDebugConsole>())
                                                : brisol::New<Game::DebugConsole>());
    std::u16string line(input.RestSize() / 2, u'\0');
    for (char16_t& unit : line)
        unit = static_cast<char16_t>((input.TakeByte() << 8) | input.TakeByte());
    try
    {
        Game::DebugConsole::Execute(brisol::NewString(line));
    }
    catch (...)
    {
        std::abort();
    }
    if (Game::DebugConsole::get_consoleText().IsNull())
        std::abort();
    // The next input starts from a running clock and the line's objects freed.
    OrvexEngine::Time::set_timeScale(1.0f);
    brisol::GC::Collect();
    return 0;
}
