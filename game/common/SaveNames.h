#pragma once

// Texts of the save file: its file names, the save document's members and
// the player record's members. Writer and reader share each one.

namespace Game
{
// The two current files under the persistent data path: main and backup.
inline constexpr char kSaveFileA[] = "progress.json";
inline constexpr char kSaveFileB[] = "progress-backup.json";
// Where the last stored files go before a save replaces them, after a load
// that did not end cleanly.
inline constexpr char kSaveAsideSuffix[] = ".aside";

// The save document.
inline constexpr char kSaveFormatKey[] = "format";
inline constexpr char kSaveRecordsKey[] = "records";
inline constexpr char kSaveCharactersKey[] = "characters";
inline constexpr char kSaveConsumablesTextKey[] = "consumablesText";
inline constexpr char kSaveDocumentFlagKey[] = "flag";

// The player record.
inline constexpr char kRecordVersionKey[] = "version";
inline constexpr char kRecordIdKey[] = "id";
inline constexpr char kRecordBestScoreKey[] = "bestScore";
inline constexpr char kRecordBestRunCoinsKey[] = "bestRunCoins";
inline constexpr char kRecordBestRunGemsKey[] = "bestRunGems";
inline constexpr char kRecordBestRunTallyKey[] = "bestRunTally";
inline constexpr char kRecordRunsCompletedKey[] = "runsCompleted";
inline constexpr char kRecordLifetimeCoinsKey[] = "lifetimeCoins";
inline constexpr char kRecordLifetimeRunGemsKey[] = "lifetimeRunGems";
inline constexpr char kRecordLifetimeRunTallyKey[] = "lifetimeRunTally";
inline constexpr char kRecordCoinsKey[] = "coins";
inline constexpr char kRecordGemsKey[] = "gems";
inline constexpr char kRecordSelectedCharacterKey[] = "selectedCharacter";
inline constexpr char kRecordRunFlagKey[] = "runFlag";
inline constexpr char kRecordRemoteFlagKey[] = "remoteFlag";
inline constexpr char kRecordHintsSeenKey[] = "hintsSeen";
inline constexpr char kRecordUpgradeLevelsKey[] = "upgradeLevels";
inline constexpr char kRecordBoostedUpgradesKey[] = "boostedUpgrades";
inline constexpr char kRecordUnlockedUpgradesKey[] = "unlockedUpgrades";
inline constexpr char kRecordCompletedObjectivesKey[] = "completedObjectives";
inline constexpr char kRecordAchievedRewardsKey[] = "achievedRewards";
inline constexpr char kRecordClaimedRewardsKey[] = "claimedRewards";
inline constexpr char kRecordMarkedIdsKey[] = "markedIds";
inline constexpr char kRecordOwnedPowerUpsKey[] = "ownedPowerUps";
inline constexpr char kRecordBoostedPowerUpsKey[] = "boostedPowerUps";
inline constexpr char kRecordConsumableCountsKey[] = "consumableCounts";
inline constexpr char kRecordRandomSeedKey[] = "randomSeed";
inline constexpr char kRecordRemoteNumberKey[] = "remoteNumber";
inline constexpr char kRecordTokensKey[] = "tokens";
inline constexpr char kRecordObjectiveProgressKey[] = "objectiveProgress";
inline constexpr char kRecordBoardRankAKey[] = "boardRankA";
inline constexpr char kRecordBoardRankBKey[] = "boardRankB";
inline constexpr char kRecordEnvironmentKey[] = "environment";
inline constexpr char kRecordVersionMajorKey[] = "versionMajor";
inline constexpr char kRecordVersionMinorKey[] = "versionMinor";
inline constexpr char kRecordVersionBuildKey[] = "versionBuild";
inline constexpr char kRecordStatisticsKey[] = "statistics";
inline constexpr char kRecordPowerUpStacksKey[] = "powerUpStacks";
inline constexpr char kRecordChallengeSlotsKey[] = "challengeSlots";

// The saved-version migrations: the version a record that never saved one
// counts as, and the one upgrade (running version, saved version) after
// which the stored promotion bundle is replaced.
inline constexpr char kDefaultSavedVersion[] = "1.0";
inline constexpr char kPromoRefreshRunningVersion[] = "1.1.0";
inline constexpr char kPromoRefreshSavedVersion[] = "1.0.0";
} // namespace Game
