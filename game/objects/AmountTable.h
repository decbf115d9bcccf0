#pragma once

// AmountTable: per-id amount totals summed over the configured entries of
// the remote configuration, rebuilt whenever a configuration arrives.

#include "game/data/GameLogger.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace Game
{

struct AmountPair
{
    int32_t Id = 0;
    int32_t Amount = 0;
};

struct AmountEntry
{
    // Absent when the entry carries no pair list.
    std::optional<std::vector<AmountPair>> Pairs;
};

class AmountTable
{
public:
    // Nothing for an absent or empty collection; otherwise the table is
    // cleared and every pair adds its amount to its id's total.
    static void Rebuild(const std::vector<AmountEntry>* entries);
    // The id's total; 0 for an id not in the table.
    static int32_t Get(int32_t id);
    static GameLogger& Logger();
};

} // namespace Game
