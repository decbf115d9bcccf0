/*
 * Rebuilds one shared table of totals from each list of messages, so the totals describe the last
 * non-empty list and do not build up over calls.
 */
#include "game/gameplay/ChallengeTally.h"

#include "platform/brisol/ClassStatics.h"

#include <map>

namespace Game
{
namespace
{
brisol::ClassStatic<std::map<int32_t, int32_t>> s_Totals(+[]() { return std::map<int32_t, int32_t>(); });
} // namespace

void ChallengeTally::ApplyDistanceMessages(const Ref<MessageList>& messages)
{
    if (messages.IsNull() || messages->get_Count() == 0)
        return;
    std::map<int32_t, int32_t>& totals = *s_Totals;
    totals.clear();
    for (int32_t index = 0; index < messages->get_Count(); ++index)
    {
        const Ref<DistanceMessageRecord> message = messages->get_Item(index);
        if (message.IsNull() || message->Counters.IsNull())
            continue;
        for (int32_t c = 0; c < message->Counters->get_Count(); ++c)
        {
            const Ref<ChallengeProgressRecord> counter = message->Counters->get_Item(c);
            // An id not seen yet starts at 0, and its counters add up across messages: 3 and 4
            // give 7.
            totals[counter->ChallengeId] += counter->SecondValue;
        }
    }
}

int32_t ChallengeTally::TotalOf(int32_t challengeId)
{
    // Looks up with find, since indexing would insert the missing id.
    const auto found = s_Totals->find(challengeId);
    return found == s_Totals->end() ? 0 : found->second;
}
} // namespace Game
