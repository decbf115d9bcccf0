/*
 * Commands that act on the current run, the scene and the runner. They reach the game through its
 * singletons and mostly expect them to exist, so they belong in a loaded game scene. Scene changes
 * go through the console's reporting loader, and changes to environment choice travel as a
 * configuration override written before the load. Numeric arguments that cannot be read count as
 * 0.
 */
#include "game/common/DebugCommandNames.h"
#include "game/common/DebugConsoleNames.h"
#include "game/common/EnvironmentNames.h"
#include "game/data/GameConfig.h"
#include "game/data/ServiceRegistry.h"
#include "game/gameplay/EnvironmentDefinition.h"
#include "game/gameplay/EnvironmentManager.h"
#include "game/gameplay/EnvironmentSwitcher.h"
#include "game/gameplay/RunController.h"
#include "game/gameplay/RunTuning.h"
#include "game/gameplay/RunnerState.h"
#include "game/hud/DebugConsoleLine.h"
#include "game/hud/GameDebugCommands.h"
#include "game/hud/GameDebugConsole.h"
#include "game/objects/RunMessagePopup.h"
#include "game/screens/RunHud.h"
#include "game/screens/UIManager.h"
#include "game/services/NamedObjectCache.h"
#include "scriptapi/Behaviour.h"
#include "scriptlibs/pool/PoolManager.h"

namespace Game::DebugCommands
{
namespace
{
using brisol::Ref;

constexpr int32_t kChargeAmount = 1000;
constexpr int32_t kDebugScore = 975000;
constexpr float kLimitValue = 20.0f;

// The override is set before the scene is requested, so the new scene can read it. The message
// also goes first, because a refused load writes its error over it. The index picks the message
// without a bounds check, so it must have an entry in kEnvironmentChosen; the callers pass 0 to 4.
bool ChooseEnvironment(int32_t index)
{
    GameConfig::SetInt(kEnvironmentOverrideKey, index, DebugConsoleNames::kConsoleLayer);
    GameDebugConsole::SetText(DebugText::kEnvironmentChosen[static_cast<size_t>(index)]);
    GameDebugConsole::LoadSceneReporting(kDebugGameSceneName);
    return true;
}

// The popup gets the complete command line, with the command's name still at its front.
bool ShowRunMessage(int32_t popup, bool large, const Ref<brisol::String>& line)
{
    RunMessagePopup::Find(popup)->Show(line, large);
    return true;
}

// The five pickup chances the tuning modes set, by mode.
float* ModeChance(RunTuning& tuning, size_t mode)
{
    // The order here pairs each chance with the mode name at the same position in
    // kDebugTuningModes: mode 1 is CoinBagChance. A mode beyond 4 would read past the array, so a
    // new mode name needs a new entry here too.
    float* const chances[] = {&tuning.BoostChance, &tuning.CoinBagChance, &tuning.GuardChance,
                              &tuning.MagnetChance, &tuning.ScoreBonusChance};
    return chances[mode];
}
} // namespace

bool Restart(Ref<brisol::String>)
{
    const Ref<GameController> controller = GameController::get_Instance();
    // Preparation has to precede the start; the command runs both at once, whatever state the
    // current run is in.
    controller->PrepareRun();
    controller->StartRun();
    return true;
}

// The scene's loader changes scenes at its own point in the frame, so the
// console host drawing this command is not destroyed inside its GUI pass.
bool Reload(Ref<brisol::String>)
{
    // Pools and cached objects are dropped before the load is requested, so the reloaded scene
    // does not start from the old ones.
    ScriptLibs::PoolManager::DestroyAllPools();
    NamedObjectCache::Reset();
    // The message goes first, so a refused scene's error replaces it.
    GameDebugConsole::SetText(DebugText::kReloaded);
    GameDebugConsole::LoadSceneReporting(kDebugReloadSceneName);
    return true;
}

bool Env0(Ref<brisol::String>)
{
    return ChooseEnvironment(0);
}
bool Env1(Ref<brisol::String>)
{
    return ChooseEnvironment(1);
}
bool Env2(Ref<brisol::String>)
{
    return ChooseEnvironment(2);
}
bool Env3(Ref<brisol::String>)
{
    return ChooseEnvironment(3);
}
bool Env4(Ref<brisol::String>)
{
    return ChooseEnvironment(4);
}

// Each obstacle is tested in turn and has its own message: no name, a run in progress, an unknown
// environment, and the one already current. The jump is made only when all four tests pass.
bool Jump(Ref<brisol::String> line)
{
    const DebugConsoleLine words(line.Get());
    if (words.Count() < 2)
    {
        GameDebugConsole::SetText(DebugText::kJumpUsage);
        return false;
    }
    const Ref<GameController> controller = GameController::get_Instance();
    // A jump is allowed before a run starts and after it is over, but not in between.
    if (controller->get_IsRunStarted() && !controller->get_IsRunOver())
    {
        GameDebugConsole::SetText(DebugText::kJumpDuringRun);
        return false;
    }
    const Ref<EnvironmentManager> environments = EnvironmentManager::Instance();
    Ref<EnvironmentDefinition> target;
    const Ref<brisol::String> name = words.Word(1);
    // An entry can exist and still hold null, so both cases count as unknown and target is usable
    // afterwards.
    if (!environments->definitionsByName->TryGetValue(name, target) || target.IsNull())
    {
        GameDebugConsole::SetText(DebugText::kJumpUnknownPrefix +
                                  DebugConsoleLine::Utf8(words.Word(1).Get()) +
                                  DebugText::kJumpUnknownSuffix);
        return false;
    }
    // The current environment or its name may be unset; the jump then goes ahead, as there is
    // nothing to compare with.
    if (environments->current && environments->current->name &&
        environments->current->name->Equals(name.Get()))
    {
        GameDebugConsole::SetText(DebugText::kJumpToCurrent);
        return false;
    }
    // A distance word is accepted and left unused: the jump's boost is fixed.
    PlayerCharacter::get_Instance()->JumpToEnvironment(target->index);
    GameDebugConsole::SetText(DebugText::kJumping);
    return true;
}

bool LoadTimes(Ref<brisol::String>)
{
    const Ref<brisol::String> report = EnvironmentSwitcher::Instance()->TimingsReport();
    GameDebugConsole::SetText(DebugText::kLoadTimesCaption + DebugConsoleLine::Utf8(report.Get()));
    return true;
}

bool Charge(Ref<brisol::String>)
{
    PlayerCharacter::get_Instance()->ChargePowerMeter(static_cast<float>(kChargeAmount));
    GameDebugConsole::SetText(DebugText::kCharged);
    return true;
}

bool Score(Ref<brisol::String>)
{
    PlayerCharacter::get_Instance()->AddScore(kDebugScore, true);
    return true;
}

bool Coins(Ref<brisol::String> line)
{
    const DebugConsoleLine words(line.Get());
    if (words.Count() < 2)
        return false;
    // An unreadable word counts as 0 and a minus sign is accepted, so "coins -50" passes -50 on.
    const int32_t count = DebugConsoleLine::ParseInt(words.Word(1).Get()).value_or(0);
    PlayerCharacter::get_Instance()->AddCoins(count);
    // The run keeps its own pickup count beside the player's coins; both get the same amount so
    // that they stay in step.
    GameController::get_Instance()->pickupCounts[0] += count;
    return true;
}

bool Distance(Ref<brisol::String> line)
{
    const DebugConsoleLine words(line.Get());
    if (words.Count() < 2)
        return false;
    GameController::get_Instance()->AddDistance(DebugConsoleLine::ParseInt(words.Word(1).Get()).value_or(0));
    return true;
}

// All the chances are set to 0 before the argument is even looked at, so a plain "tuning" switches
// them off and returns false. A known mode then raises its own chance to 1, leaving it the only
// one above 0; an unknown mode leaves all of them at 0.
bool Tuning(Ref<brisol::String> line)
{
    const Ref<RunTuning> tuning = RunTuning::get_instance();
    for (size_t mode = 0; mode < kDebugTuningModes.size(); ++mode)
        *ModeChance(*tuning, mode) = 0.0f;
    const DebugConsoleLine words(line.Get());
    if (words.Count() < 2)
        return false;
    for (size_t mode = 0; mode < kDebugTuningModes.size(); ++mode)
    {
        if (DebugConsoleLine::Utf8(words.Word(1).Get()) == kDebugTuningModes[mode])
        {
            *ModeChance(*tuning, mode) = 1.0f;
            return true;
        }
    }
    GameDebugConsole::SetText(DebugText::kUnknownTuningMode);
    return true;
}

bool Limits(Ref<brisol::String>)
{
    const Ref<RunTuning> tuning = RunTuning::get_instance();
    // The three gaps share one value and are overwritten without keeping the old ones, so this
    // command cannot be undone from here.
    tuning->BonusGap = kLimitValue;
    tuning->GemGap = kLimitValue;
    tuning->TokenGap = kLimitValue;
    return true;
}

bool HudOff(Ref<brisol::String>)
{
    for (const char* serviceName : kDebugHudOffServices)
    {
        Ref<brisol::Object> service;
        ServiceRegistry::TheServices()->TryGetValue(ServiceRegistry::KeyOf(serviceName), service);
        // Services are stored as plain objects, and the class check is what makes the static_cast
        // below valid. A service that is missing or is not a Behaviour is skipped, and the rest
        // are still handled.
        if (!service.IsNull() && service->GetClass()->IsSubclassOf(OrvexEngine::Behaviour::StaticClass()))
        {
            const Ref<OrvexEngine::Behaviour> behaviour(static_cast<OrvexEngine::Behaviour*>(service.Get()));
            if (behaviour)
                behaviour->set_enabled(false);
        }
    }
    // The HUD may not exist, for example outside a run, so both steps tolerate null and the
    // command still succeeds.
    if (const Ref<UIManager> manager = *UIManager::Instance)
    {
        if (const Ref<RunHud> hud = manager->get_RunHud())
            hud->ClearDebugText();
    }
    return true;
}

bool Msg0(Ref<brisol::String> line)
{
    // The three message commands differ only in popup number and size: msg0 and msg0b share popup
    // 0, small and large, and msg1 uses popup 1.
    return ShowRunMessage(0, false, line);
}
bool Msg0b(Ref<brisol::String> line)
{
    return ShowRunMessage(0, true, line);
}
bool Msg1(Ref<brisol::String> line)
{
    return ShowRunMessage(1, false, line);
}
} // namespace Game::DebugCommands
