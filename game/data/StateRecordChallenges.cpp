/*
 * Derives challenge progress from the tracked statistics and keeps the baselines that let a
 * cumulative goal carry on from an earlier total. UpdateChallengeProgress adds the current
 * statistic to the baseline in ScratchProgress and stores the result in the challenge's first
 * goal. SnapshotChallengeBaselines turns that stored progress into the next baseline. A snapshot
 * taken while the statistic still holds an amount already counted would make the next update count
 * it twice.
 */
#include "game/data/ChallengeCache.h"
#include "game/data/ContentManager.h"
#include "game/data/ServiceRegistry.h"
#include "game/data/StatTracker.h"
#include "game/data/StateRecord.h"

#include <algorithm>

namespace Game
{
namespace
{
// Raises for a missing or empty goal list, so callers need no test of their own before reading the
// goal.
Ref<ObjectiveDefinition> FirstGoal(const Ref<ChallengeDefinition>& challenge)
{
    if (challenge->Goals.IsNull() || challenge->Goals->get_Count() == 0)
        brisol::RaiseNullReferenceOnAccess();
    return challenge->Goals->get_Item(0);
}

template <typename Visit>
void EachChallenge(const Ref<ContentManager::ChallengeList>& list, Visit&& visit)
{
    if (list.IsNull())
        return;
    for (int32_t index = 0; index < list->get_Count(); ++index)
    {
        if (const Ref<ChallengeDefinition> challenge = list->get_Item(index); !challenge.IsNull())
            visit(challenge);
    }
}
} // namespace

int32_t StateRecord::GetScratchProgress(int32_t key)
{
    int32_t value = 0;
    if (!ScratchProgress->TryGetValue(key, value))
        ScratchProgress->Add(key, 0);
    return value;
}

void StateRecord::SnapshotChallengeBaselines()
{
    const auto snapshot = [this](const Ref<ChallengeDefinition>& challenge)
    {
        const Ref<ObjectiveDefinition> goal = FirstGoal(challenge);
        if (goal->flag != GoalKind::Cumulative)
            return;
        // The result is dropped: the call makes sure the key is present before set_Item writes the
        // baseline.
        GetScratchProgress(challenge->ChallengeId);
        ScratchProgress->set_Item(challenge->ChallengeId, goal->count);
    };
    EachChallenge(ContentManager::Achievements(), snapshot);
    // The downloaded lists count only where the scene holds their cache.
    if (const Ref<ContentManager> content = ServiceRegistry::Find<ContentManager>();
        !content.IsNull() && !content->DownloadCache.IsNull())
    {
        EachChallenge(content->DownloadCache->MainChallenges, snapshot);
        EachChallenge(content->DownloadCache->EventChallenges, snapshot);
    }
    EachChallenge(ChallengeSlots, snapshot);
}

Ref<ChallengeDefinition> StateRecord::TrackAchievement(int32_t index)
{
    const Ref<ContentManager::ChallengeList>& achievements = ContentManager::Achievements();
    if (achievements.IsNull() || index < 0 || index >= achievements->get_Count())
        return nullptr;
    const Ref<ChallengeDefinition> achievement = achievements->get_Item(index);
    if (!achievement.IsNull())
        UpdateChallengeProgress(achievement, false);
    return achievement;
}

void StateRecord::UpdateAchievementProgress()
{
    // Copies the counts as they are stored, without asking the statistics. TrackAchievement is
    // what brings an achievement's count up to date first.
    EachChallenge(ContentManager::Achievements(), [this](const Ref<ChallengeDefinition>& achievement)
                  { ObjectiveProgress->set_Item(achievement->ChallengeId, FirstGoal(achievement)->count); });
}

void StateRecord::UpdateChallengeProgress(const Ref<ChallengeDefinition>& challenge, bool downloaded)
{
    const Ref<ObjectiveDefinition> goal = FirstGoal(challenge);
    const auto statistic = static_cast<int32_t>(goal->kind);
    int32_t value = 0;
    // An unlisted goal kind returns without touching the stored count.
    switch (goal->flag)
    {
    case GoalKind::Persistent:
        value = downloaded ? StatTracker::GetStat(statistic, challenge->EnvironmentKey)
                           : StatTracker::GetRecordStat(statistic, challenge->EnvironmentKey);
        break;
    case GoalKind::Cumulative:
        // With a baseline of 40, a statistic of 25 and a target of 60 the value is 65, which the
        // last line cuts to 60. A challenge without a baseline starts from 0, so the statistic
        // counts alone.
        value = StatTracker::GetStat(statistic, challenge->EnvironmentKey) +
                GetScratchProgress(challenge->ChallengeId);
        break;
    case GoalKind::SingleRun:
        value = StatTracker::GetStat(statistic, challenge->EnvironmentKey);
        break;
    default:
        return;
    }
    // A target below the progress keeps the progress.
    goal->count = std::max(goal->count, std::min(value, goal->targetId));
}
} // namespace Game
