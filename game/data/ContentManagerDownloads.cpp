/*
 * Passes challenge requests from a ContentManager on to its ChallengeCache component and takes
 * snapshots of challenge progress. Awake has to run first: the forwarding methods reach the
 * component through Cache(), which raises a null reference as long as none has been found.
 */
#include "game/data/ChallengeCache.h"
#include "game/data/ContentManager.h"
#include "game/data/ServiceRegistry.h"

namespace Game
{
void ContentManager::Awake()
{
    DownloadCache = GetComponent<ChallengeCache>();
}

ChallengeCache& ContentManager::Cache()
{
    if (DownloadCache.IsNull())
        brisol::RaiseNullReferenceOnAccess();
    return *DownloadCache;
}

Ref<ContentManager::ChallengeList> ContentManager::GetDownloadedChallenges()
{
    return Cache().MainChallenges;
}

void ContentManager::ReportChallengeProgress(int32_t statistic, int32_t goalKind, int32_t selector, int32_t amount)
{
    Cache().ReportProgress(statistic, goalKind, selector, amount);
}

void ContentManager::SaveDownloadedChallenges()
{
    Cache().Save();
}

void ContentManager::GrantCompletedChallenges()
{
    Cache().GrantCompleted();
}

void ContentManager::ApplyServerChallenges(const Ref<JsonList>& challenges, int32_t status)
{
    Cache().ApplyServerChallenges(challenges, status);
}

void ContentManager::LoadDownloadedChallenges()
{
    Cache().Load();
}

void ContentManager::PruneDownloadedChallenges()
{
    Cache().PruneByDates();
}

void ContentManager::SnapshotDownloadedProgress()
{
    // A new map each time, so no value of an earlier snapshot lingers. It is filled in place: a
    // raise in the loop leaves the entries added so far.
    ProgressSnapshot = brisol::New<ProgressMap>();
    const Ref<ChallengeList> downloaded = ServiceRegistry::Get<ContentManager>()->GetDownloadedChallenges();
    for (int32_t index = 0; index < downloaded->get_Count(); ++index)
    {
        const Ref<ChallengeDefinition> challenge = downloaded->get_Item(index);
        if (challenge->Goals.IsNull() || challenge->Goals->get_Count() == 0)
            brisol::RaiseNullReferenceOnAccess();
        // Only the first goal is recorded: challenge 12 with goal counts 3 and 5 is stored as 12
        // with 3.
        ProgressSnapshot->Add(challenge->ChallengeId, challenge->Goals->get_Item(0)->count);
    }
}
} // namespace Game
