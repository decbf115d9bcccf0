/*
 * Sums amounts per id into one map shared by the whole process: Rebuild refills it and Get reads
 * it. A null or empty collection leaves the earlier totals standing.
 */
#include "game/objects/AmountTable.h"

#include <algorithm>
#include <cstdint>
#include <map>

namespace Game
{
namespace
{
std::map<int32_t, int32_t>& Totals()
{
    static std::map<int32_t, int32_t> totals;
    return totals;
}
} // namespace

GameLogger& AmountTable::Logger()
{
    static GameLogger logger("AmountTable");
    return logger;
}

void AmountTable::Rebuild(const std::vector<AmountEntry>* entries)
{
    if (entries == nullptr || entries->empty())
        return;
    std::map<int32_t, int32_t>& totals = Totals();
    totals.clear();
    for (const AmountEntry& entry : *entries)
    {
        if (!entry.Pairs)
            continue;
        for (const AmountPair& pair : *entry.Pairs)
        {
            // The entries come from outside: a total stops at the int range.
            int32_t& total = totals[pair.Id];
            // Added in 64 bits so the sum cannot overflow before it is clamped: 2000000000 plus
            // 500000000 is held at 2147483647, and the next pair counts on from there.
            total = static_cast<int32_t>(std::clamp<int64_t>(int64_t{total} + pair.Amount, INT32_MIN, INT32_MAX));
        }
    }
}

int32_t AmountTable::Get(int32_t id)
{
    const auto found = Totals().find(id);
    return found == Totals().end() ? 0 : found->second;
}

} // namespace Game
