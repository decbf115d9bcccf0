#include "game/data/ChallengeCache.h"
#include "game/data/ContentManager.h"
#include "game/data/SaveDataStore.h"
#include "game/data/ServiceRegistry.h"
#include "game/data/StatTracker.h"
#include "game/data/StateRecord.h"
#include "game/services/StateRegistry.h"
#include "platform/foundation/InfoDictionary.h"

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

// Completion kinds of the save data store's marks.
constexpr int32_t kDownloadedMark = 1;
constexpr int32_t kAchievementMark = 2;
constexpr int32_t kEventMark = 8;

void Mark(int32_t id, int32_t kind)
{
    if (const Ref<SaveDataStore> store = ServiceRegistry::Find<SaveDataStore>(); !store.IsNull())
        store->AddMark(id, kind);
}

void NoteAchievement(const Ref<ChallengeDefinition>& challenge)
{
    if (challenge->AchievementPoints <= 0)
        return;
    const std::string identifier =
        foundation::GetInfoString(foundation::GetMainBundleInfo(), "CFBundleIdentifier", "") + "." +
        (challenge->Name.IsNull() ? std::string() : challenge->Name->ToUTF8());
    StatTracker::AchievementIds().push_back(identifier);
    ContentManager::Logger().Info("Achievement " + identifier);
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
        Mark(challenge->ChallengeId, kAchievementMark);
        AddOnce(record->ClaimedRewards, challenge->ChallengeId);
        NoteAchievement(challenge);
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
        Mark(challenge->ChallengeId, kDownloadedMark);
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
        Mark(challenge->ChallengeId, kEventMark);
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
