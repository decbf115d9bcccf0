#pragma once

// The enumerations of the upgrade table: which stat an upgrade's effect
// changes, how its amount combines with the stat, and the currency of a price.

#include "platform/brisol/Registration.h"

#include <cstdint>

namespace Game
{
// The stat computation asks by number; 26 matches no upgrade.
enum class UpgradeStat : int32_t
{
    Kind0 = 0,
    Kind1,
    Kind2,
    Kind3,
    Kind4,
    Kind5,
    Kind6,
    Kind7,
    Kind8,
    Kind9,
    Kind10,
    Kind11,
    Kind12,
    Kind13,
    Kind14,
    Kind15,
    Kind16,
    Kind17,
    Kind18,
    Kind19,
    Kind20,
    Kind21,
    Kind22,
    Kind23,
    Kind24,
    Kind25,
    None = 26,
};

// 0 adds base times amount, 1 replaces, 2 adds, 3 (second effects only)
// replaces with the first effect's amount at the current level.
enum class EffectMode : int32_t
{
    AddBaseTimesAmount = 0,
    Replace = 1,
    Add = 2,
    ReplaceWithLevelValue = 3,
};

// Member 0 pays with the record's coins, any other with its gems; shop
// entries bought in the platform's store are of member 2.
enum class CurrencyKind : int32_t
{
    Coins = 0,
    Gems = 1,
    Store = 2,
};

inline bool PaysWithCoins(CurrencyKind currency)
{
    return currency == CurrencyKind::Coins;
}
} // namespace Game

BRISOL_ENUM(Game::UpgradeStat)
BRISOL_ENUM(Game::EffectMode)
BRISOL_ENUM(Game::CurrencyKind)
