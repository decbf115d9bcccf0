/*
 * Counts first entries into environments against two separate lists: one in the player record,
 * which is saved, and one on the runner.
 */
#include "game/data/StatTracker.h"
#include "game/data/StateRecord.h"
#include "game/gameplay/RunnerState.h"
#include "game/services/StateRegistry.h"

#include <algorithm>

namespace Game
{
void StatTracker::NoteEnvironmentEntered(int32_t environment)
{
    if (const Ref<StateRegistry> registry = StateRegistry::Instance(); !registry.IsNull())
    {
        const Ref<StateRecord> player = registry->GetPlayerRecord();
        if (!player->MarkedIds->Contains(environment))
        {
            player->MarkedIds->Add(environment);
            AddStat(23, 1.0f);
        }
    }
    // Independent of the step above: an environment new to both lists counts 23 and 24, while one
    // already marked in the record counts just 24.
    if (const Ref<PlayerCharacter> runner = PlayerCharacter::get_Instance(); !runner.IsNull())
    {
        std::vector<int32_t>& entered = runner->EnvironmentsEntered;
        if (std::find(entered.begin(), entered.end(), environment) == entered.end())
        {
            entered.push_back(environment);
            AddStat(24, 1.0f);
        }
    }
}
} // namespace Game
