#include "game/objects/AmountTable.h"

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
            totals[pair.Id] += pair.Amount;
    }
}

int32_t AmountTable::Get(int32_t id)
{
    const auto found = Totals().find(id);
    return found == Totals().end() ? 0 : found->second;
}

} // namespace Game
