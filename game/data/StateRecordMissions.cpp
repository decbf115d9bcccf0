// The player record's side of the missions panel: drawing a slot's mission,
// bringing its progress up to date or only reading it, and the counts a
// level reward adds to.

#include "game/data/StatTracker.h"
#include "game/data/StateRecord.h"

#include <algorithm>

namespace Game
{
namespace
{
// At least the lower bound, then at most the upper one: a target below the
// stored progress keeps the progress.
int32_t Clamped(int32_t value, int32_t lower, int32_t upper)
{
    return value < lower ? lower : std::min(value, upper);
}
} // namespace

Ref<ChallengeDefinition> StateRecord::AssignMission(int32_t slot)
{
    return FillChallengeSlot(slot);
}

void StateRecord::RefreshMissionAt(int32_t slot)
{
    if (const Ref<ChallengeDefinition> mission = GetChallengeSlot(slot); !mission.IsNull())
        UpdateChallengeProgress(mission, false);
}

int32_t StateRecord::PreviewMissionProgress(int32_t slot) const
{
    const Ref<ChallengeDefinition> mission = GetChallengeSlot(slot);
    if (mission.IsNull() || mission->Goals.IsNull() || mission->Goals->get_Count() == 0)
        return 0;
    const Ref<ObjectiveDefinition> goal = mission->Goals->get_Item(0);
    if (goal.IsNull())
        return 0;
    const auto statistic = static_cast<int32_t>(goal->kind);
    const int32_t stored = goal->count;
    const int32_t target = goal->targetId;
    switch (goal->flag)
    {
    case GoalKind::Persistent:
        return Clamped(StatTracker::GetRecordStat(statistic, mission->EnvironmentKey), stored, target);
    case GoalKind::Cumulative:
    {
        const int64_t total =
            static_cast<int64_t>(StatTracker::GetStat(statistic, mission->EnvironmentKey)) + stored;
        return Clamped(static_cast<int32_t>(std::min<int64_t>(total, target)), stored, target);
    }
    case GoalKind::SingleRun:
        return Clamped(StatTracker::GetStat(statistic, mission->EnvironmentKey), 0, target);
    default:
        return 0;
    }
}

void StateRecord::AddToCounter(int32_t index, int32_t amount)
{
    AddConsumableCount(index, amount);
}
} // namespace Game
