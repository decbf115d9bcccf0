/*
 * Ties the command functions to the console. The class's static constructor creates a game console
 * and puts it in the base console's instance slot, and the base class then obtains the extra
 * commands through the virtual OwnCommands. Commands answer through SetText, which replaces the
 * shared console text, so the last call wins.
 */
#include "game/hud/GameDebugConsole.h"

#include "game/hud/GameDebugCommands.h"
#include "platform/brisol/Boxing.h"

namespace Game
{
namespace
{
using brisol::Ref;

using namespace DebugCommands;
// Names are in lower case here, matching the lowered form in which DebugConsoleLine gives a
// command's name. A new command needs its declaration in GameDebugCommands.h and a row in this
// table.
constexpr DebugConsole::Command kCommands[] = {
    {u"loadtimes", &LoadTimes},
    {u"restart", &Restart},
    {u"reload", &Reload},
    {u"env0", &Env0},
    {u"env1", &Env1},
    {u"env2", &Env2},
    {u"env3", &Env3},
    {u"env4", &Env4},
    {u"rich", &Rich},
    {u"poor", &Poor},
    {u"resetsave", &ResetSave},
    {u"jump", &Jump},
    {u"language", &Language},
    {u"bundle", &Bundle},
    {u"hudoff", &HudOff},
    {u"crash", &Crash},
    {u"throw", &Throw},
    {u"platforma", &PlatformA},
    {u"platformb", &PlatformB},
    {u"platformc", &PlatformC},
    {u"userid", &UserId},
    {u"login", &Login},
    {u"allobjectives", &AllObjectives},
    {u"noobjectives", &NoObjectives},
    {u"finishmissions", &FinishMissions},
    {u"finishmission", &FinishMission},
    {u"charge", &Charge},
    {u"msg0", &Msg0},
    {u"msg0b", &Msg0b},
    {u"msg1", &Msg1},
    {u"token", &Token},
    {u"tuning", &Tuning},
    {u"limits", &Limits},
    {u"objectivesa", &ObjectivesA},
    {u"objectivesb", &ObjectivesB},
    {u"objectivesc", &ObjectivesC},
    {u"score", &Score},
    {u"coins", &Coins},
    {u"distance", &Distance},
    {u"resetachievements", &ResetAchievements},
    {u"ids", &Ids},
    {u"echo", &Echo},
    {u"pushtoken", &PushToken},
    {u"platformd", &PlatformD},
    {u"platforme", &PlatformE},
};
} // namespace

BRISOL_REGISTER(GameDebugConsole, "Bilm", "Game")
void GameDebugConsole::Bind(brisol::ClassBuilder<GameDebugConsole>& c)
{
    c.StaticConstructor(&GameDebugConsole::StaticConstructor);
    c.Method<&GameDebugConsole::get_Instance>("get_Instance");
    c.Method<&GameDebugConsole::DrawMenu>("DrawMenu");
    // SetText is overloaded, so the cast picks the version taking a runtime string.
    c.Method<static_cast<void (*)(Ref<brisol::String>)>(&GameDebugConsole::SetText)>("SetText");
    c.Method<&GameDebugConsole::OnSceneLoadMessage>("OnSceneLoadMessage");
}

void GameDebugConsole::StaticConstructor()
{
    SetInstance(brisol::New<GameDebugConsole>());
}

void GameDebugConsole::Initialize()
{
    // Goes through the runtime's static initialisation instead of calling the constructor
    // directly, so repeated calls do not create a second console.
    StaticClass()->EnsureStaticInitialized();
}

Ref<GameDebugConsole> GameDebugConsole::get_Instance()
{
    const Ref<DebugConsole> console = GetInstance();
    if (console.IsNull())
        return nullptr;
    // The class is checked before the static_cast, which by itself would accept a plain console
    // unnoticed. An empty slot is no error and gives null.
    if (!console->GetClass()->IsSubclassOf(StaticClass()))
        brisol::RaiseInvalidCast(console->GetClass(), StaticClass());
    return Ref<GameDebugConsole>(static_cast<GameDebugConsole*>(console.Get()));
}

DebugConsole::CommandTable GameDebugConsole::OwnCommands() const
{
    // The table has static storage, so it outlives every console that hands it out.
    return kCommands;
}

void GameDebugConsole::SetText(Ref<brisol::String> text)
{
    // A null text becomes an empty string, so passing null clears the console.
    set_consoleText(text ? text : brisol::NewString(u""));
}

void GameDebugConsole::SetText(const std::string& text)
{
    set_consoleText(brisol::NewStringFromUTF8(text.data(), text.size()));
}
} // namespace Game
