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
// Their member names, as goals and the player record's persistent rows write them.
inline constexpr std::array<const char*, 70> kStatisticNames = {
    "Stat0",  "Stat1",  "Stat2",  "Stat3",  "Stat4",  "Stat5",  "Stat6",  "Stat7",  "Stat8",  "Stat9",
    "Stat10", "Stat11", "Stat12", "Stat13", "Stat14", "Stat15", "Stat16", "Stat17", "Stat18", "Stat19",
    "Stat20", "Stat21", "Stat22", "Stat23", "Stat24", "Stat25", "Stat26", "Stat27", "Stat28", "Stat29",
    "Stat30", "Stat31", "Stat32", "Stat33", "Stat34", "Stat35", "Stat36", "Stat37", "Stat38", "Stat39",
    "Stat40", "Stat41", "Stat42", "Stat43", "Stat44", "Stat45", "Stat46", "Stat47", "Stat48", "Stat49",
    "Stat50", "Stat51", "Stat52", "Stat53", "Stat54", "Stat55", "Stat56", "Stat57", "Stat58", "Stat59",
    "Stat60", "Stat61", "Stat62", "Stat63", "Stat64", "Stat65", "Stat66", "Stat67", "Stat68", "Stat69"};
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

// The currencies of a price: coins, and gems for every other member; shop
// entries sold by the platform's store name the third.
inline constexpr std::array<const char*, 3> kCurrencyNames = {"Coins", "Gems", "Store"};

// Challenge goals: how a goal counts (one run, over runs, the persistent
// statistic) and its third selector; challenges' categories, the player
// levels they are offered from (1 to 7) and the kinds of their rewards.
inline constexpr std::array<const char*, 3> kGoalKindNames = {"SingleRun", "Cumulative", "Persistent"};
inline constexpr std::array<const char*, 14> kGoalSubjectNames = {
    "Subject0", "Subject1", "Subject2", "Subject3",  "Subject4",  "Subject5",  "Subject6",
    "Subject7", "Subject8", "Subject9", "Subject10", "Subject11", "Subject12", "Subject13"};
inline constexpr std::array<const char*, 8> kChallengeCategoryNames = {
    "Category0", "Category1", "Category2", "Category3", "Category4", "Category5", "Category6", "Category7"};
inline constexpr IdRange kChallengeLevels{1, 7};
inline constexpr std::array<const char*, 7> kChallengeLevelNames = {"Level1", "Level2", "Level3", "Level4",
                                                                    "Level5", "Level6", "Level7"};
inline constexpr std::array<const char*, 3> kRewardKindNames = {"Coins", "Gems", "Multiplier"};

// What a downloaded offer line targets (member 3 targets nothing), and the
// categories of offer lines.
inline constexpr std::array<const char*, 5> kOfferKindNames = {"Upgrade", "Item", "PowerUp", "Unused",
                                                               "Character"};
inline constexpr std::array<const char*, 4> kOfferCategoryNames = {"Standard", "Sale", "New", "Popular"};
// What a shop entry grants: coins, gems.
inline constexpr std::array<const char*, 2> kGrantKindNames = {"Coins", "Gems"};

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

// The environments the scenes define (numbered from 1); none yet, so only
// the statistic row 0 exists.
inline constexpr int32_t kEnvironmentCount = 0;
// Statistics the shop goods count when they are used in a run.
inline constexpr int32_t kPowerUpsUsedStat = 30;
inline constexpr int32_t kUntimedPowerUpsUsedStat = 63;
inline constexpr int32_t kItemsClaimedStat = 64;
inline constexpr int32_t kShortHeadStartsStat = 13;
inline constexpr int32_t kLongHeadStartsStat = 14;
inline constexpr int32_t kMultiplierItemsStat = 17;
inline constexpr int32_t kRunLoopItemsStat = 15;
inline constexpr int32_t kPickupSettingItemsStat = 16;
// The run message popup that tells of completed challenges.
inline constexpr int32_t kChallengeMessagePopupId = 1;
// A head start of at most this distance counts as a short one.
inline constexpr float kShortHeadStartLimit = 1000.0f;
} // namespace Game
