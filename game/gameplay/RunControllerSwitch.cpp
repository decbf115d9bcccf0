// The switch a spent key asks for: the runner carries the environment it is
// bound for and the run distance to reach it by; the controller arms the
// environment switcher as that mark comes within the current environment's
// lead distance, while the switcher has nothing else under way.

#include "game/gameplay/EnvironmentManager.h"
#include "game/gameplay/EnvironmentSwitcher.h"
#include "game/gameplay/RunController.h"
#include "game/gameplay/RunnerState.h"
#include "game/track/TrackGenerator.h"

namespace Game
{
void GameController::ArmKeySwitch()
{
    PlayerCharacter* runner = runnerLink.Runner();
    if (runner == nullptr || !runner->HasDistanceMultiplier)
        return;
    const brisol::Ref<EnvironmentSwitcher> switcher = EnvironmentSwitcher::Instance();
    const brisol::Ref<EnvironmentManager> manager = EnvironmentManager::Instance();
    if (switcher.IsNull() || manager.IsNull() || manager->current.IsNull())
        return;
    if (!EnvironmentSwitcher::IsIdle() || switcher->get_SwitchPending())
        return;
    // The multiplier outlasts the switch it asked for: once the runner is
    // where the key sent it, arming again would switch it into the same
    // environment over and over.
    const int32_t target = runner->NextEnvironmentIndex;
    if (target < 0 || target == TrackGenerator::GetCurrentEnvironment())
        return;
    if (distance > runner->NextEnvironmentDistance - manager->current->GetLookAheadMargin())
        switcher->ArmSwitch(target);
}
} // namespace Game
