#pragma once

// The numbers the game and its tools share: ranges of ids and kinds that rows
// of the game's tables name.

#include <array>
#include <cstdint>

namespace Game
{
struct IdRange
{
    int32_t first;
    int32_t last;
    bool Contains(int64_t id) const { return id >= first && id <= last; }
};

// Track pieces: 0-288; 289 is "no piece".
inline constexpr IdRange kPieceIds{0, 288};
inline constexpr int32_t kNoPiece = 289;
// Pickup kinds: -1 (none) to 10.
inline constexpr IdRange kPickupKinds{-1, 10};
inline constexpr IdRange kSoundIds{0, 59};
// Statistics 0-69, of which 0-24 persist in the player record.
inline constexpr IdRange kStatistics{0, 69};
inline constexpr IdRange kPersistentStatistics{0, 24};
// Upgrade stat kinds; 26 is "none".
inline constexpr IdRange kUpgradeStats{0, 26};
inline constexpr int32_t kNoUpgradeStat = 26;
// Their member names, as the definitions' dictionary forms write them.
inline constexpr std::array<const char*, 27> kUpgradeStatNames = {
    "Kind0",  "Kind1",  "Kind2",  "Kind3",  "Kind4",  "Kind5",  "Kind6",  "Kind7",  "Kind8",
    "Kind9",  "Kind10", "Kind11", "Kind12", "Kind13", "Kind14", "Kind15", "Kind16", "Kind17",
    "Kind18", "Kind19", "Kind20", "Kind21", "Kind22", "Kind23", "Kind24", "Kind25", "None"};
// How an amount combines with a stat value: adds base times amount, replaces,
// adds, replaces with the first effect's value of the current level.
inline constexpr IdRange kEffectModes{0, 3};
// Their member names, as table rows and value trees write them.
inline constexpr std::array<const char*, 4> kEffectModeNames = {"AddBaseTimesAmount", "Replace", "Add",
                                                                "ReplaceWithLevelValue"};

// The currencies of a price: coins, and gems for every other member.
inline constexpr std::array<const char*, 2> kCurrencyNames = {"Coins", "Gems"};

// Table columns the table tool checks, by the numbers above.
inline constexpr char kRowIdColumn[] = "id";
inline constexpr char kPieceColumn[] = "piece";
inline constexpr char kPickupColumn[] = "pickup";
inline constexpr char kSoundColumn[] = "sound";
inline constexpr char kStatisticColumn[] = "statistic";
inline constexpr char kUpgradeStatColumn[] = "upgradeStat";
inline constexpr char kEffectModeColumn[] = "effectMode";
// A column naming a resource path (without extension) that content must hold.
inline constexpr char kResourceColumn[] = "resource";
} // namespace Game
