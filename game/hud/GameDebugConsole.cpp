#include "game/hud/GameDebugConsole.h"

#include "game/hud/GameDebugCommands.h"
#include "platform/brisol/Boxing.h"

namespace Game
{
namespace
{
using brisol::Ref;

// The commands are written over UTF-8 lines; the table hands them the
// console's line converted (invalid sequences become U+FFFD).
template <bool (*Run)(const std::string&)>
bool OnUtf8(Ref<brisol::String> line)
{
    return Run(line ? line->ToUTF8() : std::string());
}

using namespace DebugCommands;
constexpr DebugConsole::Command kCommands[] = {
    {u"restart", &OnUtf8<Restart>},
    {u"reload", &OnUtf8<Reload>},
    {u"env0", &OnUtf8<Env0>},
    {u"env1", &OnUtf8<Env1>},
    {u"env2", &OnUtf8<Env2>},
    {u"env3", &OnUtf8<Env3>},
    {u"env4", &OnUtf8<Env4>},
    {u"rich", &OnUtf8<Rich>},
    {u"poor", &OnUtf8<Poor>},
    {u"resetsave", &OnUtf8<ResetSave>},
    {u"jump", &OnUtf8<Jump>},
    {u"language", &OnUtf8<Language>},
    {u"bundle", &OnUtf8<Bundle>},
    {u"hudoff", &OnUtf8<HudOff>},
    {u"crash", &OnUtf8<Crash>},
    {u"throw", &OnUtf8<Throw>},
    {u"platforma", &OnUtf8<PlatformA>},
    {u"platformb", &OnUtf8<PlatformB>},
    {u"platformc", &OnUtf8<PlatformC>},
    {u"userid", &OnUtf8<UserId>},
    {u"login", &OnUtf8<Login>},
    {u"allobjectives", &OnUtf8<AllObjectives>},
    {u"noobjectives", &OnUtf8<NoObjectives>},
    {u"finishmissions", &OnUtf8<FinishMissions>},
    {u"finishmission", &OnUtf8<FinishMission>},
    {u"charge", &OnUtf8<Charge>},
    {u"msg0", &OnUtf8<Msg0>},
    {u"msg0b", &OnUtf8<Msg0b>},
    {u"msg1", &OnUtf8<Msg1>},
    {u"token", &OnUtf8<Token>},
    {u"tuning", &OnUtf8<Tuning>},
    {u"limits", &OnUtf8<Limits>},
    {u"objectivesa", &OnUtf8<ObjectivesA>},
    {u"objectivesb", &OnUtf8<ObjectivesB>},
    {u"objectivesc", &OnUtf8<ObjectivesC>},
    {u"score", &OnUtf8<Score>},
    {u"coins", &OnUtf8<Coins>},
    {u"distance", &OnUtf8<Distance>},
    {u"resetachievements", &OnUtf8<ResetAchievements>},
    {u"ids", &OnUtf8<Ids>},
    {u"echo", &OnUtf8<Echo>},
    {u"pushtoken", &OnUtf8<PushToken>},
    {u"platformd", &OnUtf8<PlatformD>},
    {u"platforme", &OnUtf8<PlatformE>},
};
} // namespace

BRISOL_REGISTER(GameDebugConsole, "Bilm", "Game")
void GameDebugConsole::Bind(brisol::ClassBuilder<GameDebugConsole>& c)
{
    c.StaticConstructor(&GameDebugConsole::StaticConstructor);
    c.Method<&GameDebugConsole::get_Instance>("get_Instance");
    c.Method<&GameDebugConsole::DrawMenu>("DrawMenu");
    c.Method<static_cast<void (*)(Ref<brisol::String>)>(&GameDebugConsole::SetText)>("SetText");
}

void GameDebugConsole::StaticConstructor()
{
    SetInstance(brisol::New<GameDebugConsole>());
}

void GameDebugConsole::Initialize()
{
    StaticClass()->EnsureStaticInitialized();
}

Ref<GameDebugConsole> GameDebugConsole::get_Instance()
{
    const Ref<DebugConsole> console = GetInstance();
    if (console.IsNull())
        return nullptr;
    if (!console->GetClass()->IsSubclassOf(StaticClass()))
        brisol::RaiseInvalidCast(console->GetClass(), StaticClass());
    return Ref<GameDebugConsole>(static_cast<GameDebugConsole*>(console.Get()));
}

DebugConsole::CommandTable GameDebugConsole::OwnCommands() const
{
    return kCommands;
}

void GameDebugConsole::SetText(Ref<brisol::String> text)
{
    set_consoleText(text ? text : brisol::NewString(u""));
}

void GameDebugConsole::SetText(const std::string& text)
{
    set_consoleText(brisol::NewStringFromUTF8(text.data(), text.size()));
}
} // namespace Game
