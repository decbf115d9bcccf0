#pragma once

// LevelRewardTable: the reward of finishing each player level, read from
// the level table's rows (row n pays for going from level n to n + 1). A
// kind is 0 coins, 1 gems, 2 nothing, 3 to 7 one consumable item each.

#include "platform/brisol/String.h"

#include <cstdint>

namespace Game
{
class LevelRewardTable
{
public:
    static constexpr int32_t kCoins = 0;
    static constexpr int32_t kGems = 1;
    static constexpr int32_t kNothing = 2;
    static constexpr int32_t kFirstItem = 3;
    static constexpr int32_t kLastItem = 7;

    // 0 for a level the table has no row for.
    static int32_t GetKind(int32_t level);
    static int32_t GetAmount(int32_t level);
    // The reward kind's icon for kinds 0 to 2; the empty name otherwise.
    static brisol::Ref<brisol::String> GetIcon(int32_t level);
    // The popup's sentence: the reward's words with its amount, and the
    // level reached.
    static brisol::Ref<brisol::String> Describe(int32_t level);
    // The power-up panel's item slot a kind 3 to 7 pays into; -1 otherwise.
    static int32_t ItemSlotOf(int32_t kind);
};
} // namespace Game
