/*
 * Carries challenge progress from the remote configuration model onto the cached main challenges,
 * matching the two lists by ChallengeId.
 */
#include "game/data/ChallengeCache.h"
#include "game/data/RemoteInitManager.h"

namespace Game
{
void ChallengeCache::CopyServerProgress(const Ref<ChallengeList>& challenges, const Ref<CounterList>& counters)
{
    // The inner loop has no break, so challenges sharing an id all take the value. If two counters
    // carry the same id, the later one wins.
    for (int32_t c = 0; c < counters->get_Count(); ++c)
    {
        const Ref<ChallengeProgressRecord> counter = counters->get_Item(c);
        for (int32_t index = 0; index < challenges->get_Count(); ++index)
        {
            const Ref<ChallengeDefinition> challenge = challenges->get_Item(index);
            if (challenge->ChallengeId != counter->ChallengeId)
                continue;
            // Checked after the id matches, so a challenge without goals raises only when a
            // counter names it.
            if (challenge->Goals.IsNull() || challenge->Goals->get_Count() == 0)
                brisol::RaiseNullReferenceOnAccess();
            challenge->Goals->get_Item(0)->savedValue = counter->ProgressValue;
        }
    }
}

void ChallengeCache::ApplyServerCounters()
{
    const Ref<RemoteInitManager> remote = RemoteInitManager::get_Instance();
    if (remote.IsNull())
        brisol::RaiseNullReferenceOnAccess();
    const Ref<ConfigModel> model = remote->get_Model();
    // With no model or no counters, the saved values stay as they are.
    if (model.IsNull() || model->ChallengeCounters.IsNull() || model->ChallengeCounters->get_Count() == 0)
        return;
    CopyServerProgress(MainChallenges, model->ChallengeCounters);
}
} // namespace Game
