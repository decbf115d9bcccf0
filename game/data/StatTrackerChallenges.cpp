#include "game/data/ChallengeCache.h"
#include "game/data/ContentManager.h"
#include "game/data/ServiceRegistry.h"
#include "game/data/StatTracker.h"
#include "game/data/StateRecord.h"
#include "game/services/StateRegistry.h"

namespace Game
{
namespace
{
int32_t GoalIndex(const Ref<ChallengeDefinition>& challenge)
{
    if (challenge->Goals.IsNull() || challenge->Goals->get_Count() == 0)
        brisol::RaiseNullReferenceOnAccess();
    return static_cast<int32_t>(challenge->Goals->get_Item(0)->kind);
}

bool Reached(const Ref<ChallengeDefinition>& challenge, int32_t serverProgress)
{
    const Ref<ObjectiveDefinition> goal = challenge->Goals->get_Item(0);
    return goal->count + serverProgress >= goal->targetId;
}

void AddOnce(const Ref<brisol::List<int32_t>>& list, int32_t id)
{
    if (!list->Contains(id))
        list->Add(id);
}

void CheckAchievements(int32_t index, const Ref<StateRecord>& record)
{
    const Ref<ContentManager::ChallengeList> watching = ContentManager::AchievementsWatching(index);
    if (watching.IsNull())
        return;
    for (int32_t position = 0; position < watching->get_Count();)
    {
        const Ref<ChallengeDefinition> challenge = watching->get_Item(position);
        if (GoalIndex(challenge) != index)
        {
            ContentManager::Logger().Warning("Achievement under another statistic: " +
                                             challenge->Name->ToUTF8());
            ++position;
            continue;
        }
        if (record->AchievedRewards->Contains(challenge->ChallengeId))
        {
            ++position;
            continue;
        }
        record->UpdateChallengeProgress(challenge, false);
        if (!Reached(challenge, 0))
        {
            ++position;
            continue;
        }
        record->AchievedRewards->Add(challenge->ChallengeId);
        watching->RemoveAt(position);
        AddOnce(record->ClaimedRewards, challenge->ChallengeId);
    }
}

void CheckDownloaded(int32_t index, const Ref<StateRecord>& record, ChallengeCache& cache)
{
    const Ref<ChallengeCache::ChallengeList>& main = cache.MainChallenges;
    for (int32_t position = 0; position < main->get_Count(); ++position)
    {
        const Ref<ChallengeDefinition> challenge = main->get_Item(position);
        if (GoalIndex(challenge) != index || cache.GrantedMainIds->Contains(challenge->ChallengeId))
            continue;
        record->UpdateChallengeProgress(challenge, true);
        if (!Reached(challenge, 0))
            continue;
        cache.GrantedMainIds->Add(challenge->ChallengeId);
        AddOnce(record->ClaimedRewards, challenge->ChallengeId);
    }
    const Ref<ChallengeCache::ChallengeList>& events = cache.EventChallenges;
    for (int32_t position = 0; position < events->get_Count(); ++position)
    {
        const Ref<ChallengeDefinition> challenge = events->get_Item(position);
        if (GoalIndex(challenge) != index)
            continue;
        record->UpdateChallengeProgress(challenge, true);
        if (cache.CompletedEventIds->Contains(challenge->ChallengeId) ||
            !Reached(challenge, challenge->Goals->get_Item(0)->savedValue))
            continue;
        cache.CompletedEventIds->Add(challenge->ChallengeId);
        AddOnce(record->ClaimedRewards, challenge->ChallengeId);
    }
}
} // namespace

// Without a player record nothing can progress; without a download cache
// only the shipped achievements do.
void StatTracker::CheckChallenges(int32_t index)
{
    const Ref<StateRegistry> registry = StateRegistry::Instance();
    if (registry.IsNull())
        return;
    const Ref<StateRecord> record = registry->GetPlayerRecord();
    CheckAchievements(index, record);
    if (const Ref<ContentManager> content = ServiceRegistry::Find<ContentManager>();
        !content.IsNull() && !content->DownloadCache.IsNull())
        CheckDownloaded(index, record, *content->DownloadCache);
}
} // namespace Game
