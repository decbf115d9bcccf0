#pragma once

// Per-challenge totals the server's distance messages carry: for each
// challenge id, the sum of the second values of the messages' counters.

#include "game/data/ProfileRecords.h"
#include "platform/brisol/List.h"

#include <cstdint>

namespace Game
{
class ChallengeTally
{
public:
    using MessageList = brisol::List<Ref<DistanceMessageRecord>>;

    // Null or an empty list keeps the table; otherwise it is rebuilt.
    static void ApplyDistanceMessages(const Ref<MessageList>& messages);
    // 0 for an id the table lacks.
    static int32_t TotalOf(int32_t challengeId);
};
} // namespace Game
