#pragma once

// The player's persistent progress: balances, best results and totals,
// owned and boosted upgrades and power-ups, objective and reward lists,
// statistics per environment and the challenge slots. Built with defaults
// for a new player or from its dictionary in the save file, and written
// back to that form on every save.

#include "game/data/ChallengeDefinition.h"
#include "game/data/GameLogger.h"
#include "game/data/JsonTree.h"
#include "game/services/PowerUpBoost.h"
#include "platform/brisol/Dictionary.h"
#include "platform/brisol/List.h"

#include <cstdint>

namespace Game
{
class UpgradeDefinition;

class StateRecord : public brisol::Object
{
    BRISOL_CLASS(StateRecord, brisol::Object)

public:
    using IntList = brisol::List<int32_t>;
    using StatRow = brisol::List<float>;
    using StatTableMap = brisol::Dictionary<int32_t, Ref<StatRow>>;
    using ProgressMap = brisol::Dictionary<int32_t, int32_t>;
    using SlotList = brisol::List<Ref<ChallengeDefinition>>;
    using StackList = brisol::List<Ref<PowerUpBoost>>;

    static constexpr int32_t FormatVersion = 1;
    static constexpr int32_t PersistentStatCount = 25;
    static constexpr int32_t SlotCount = 3;

    void ctor(int32_t id);
    // Defaults, then every key of a dictionary of format 1 or later (Id 0
    // otherwise). A wrongly typed flag or an unparsable member name raises;
    // list entries beyond the current definitions and unknown statistic
    // names are left out with a warning.
    void ctor(Ref<JsonObject> record);
    // The save form; raises when the bundle version has no three numbers.
    Ref<JsonObject> ToDictionary();
    // The new-player values; the lists the defaults leave alone stay.
    void ApplyDefaults();

    // The row of an environment (-1: all), created when missing.
    Ref<StatRow> StatRowOf(int32_t environment);

    // Levels and upgrades.
    int32_t GetLevel() const;
    // The run-time baseline under the key, 0 added when there is none.
    int32_t GetScratchProgress(int32_t key);
    // Every cumulative challenge's current progress becomes its baseline.
    void SnapshotChallengeBaselines();
    // The first goal's progress from the statistics, never falling and
    // never past its target.
    void UpdateChallengeProgress(const Ref<ChallengeDefinition>& challenge, bool downloaded);
    float GetLevelProgress() const;

    // The three objective slots. A complete objective's id joins
    // CompletedObjectives and its slot is filled anew, as is an empty or
    // missing slot; nothing without an objective list.
    void UpdateChallengeSlots();
    // An objective for the player level that no other slot holds, chosen at
    // random, stored at the slot (appended past the list's end); null, also
    // stored, when none is left.
    Ref<ChallengeDefinition> FillChallengeSlot(int32_t slot);
    Ref<ChallengeDefinition> GetChallengeSlot(int32_t slot) const;
    // The missions panel's record operations (StateRecordMissions.cpp): a
    // new mission drawn for the slot as FillChallengeSlot draws it; the
    // slot's progress brought up to date from the statistics; the progress
    // the statistics give it now, stored nowhere (0 for an empty slot); a
    // level reward's items added to a count (a count the list lacks starts
    // at 0; a negative index changes and saves nothing).
    Ref<ChallengeDefinition> AssignMission(int32_t slot);
    void RefreshMissionAt(int32_t slot);
    int32_t PreviewMissionProgress(int32_t slot) const;
    void AddToCounter(int32_t index, int32_t amount);
    bool IsChallengeComplete(int32_t slot) const;
    // The achievement at that index with its progress brought up to date;
    // null past the list.
    Ref<ChallengeDefinition> TrackAchievement(int32_t index);
    // Each achievement's first-goal progress into ObjectiveProgress.
    void UpdateAchievementProgress();
    int32_t LevelForCount(int32_t count) const;
    Ref<IntList> GetOwnedUpgradeIndices() const;
    bool OwnsUpgrade(int32_t index) const;
    int32_t GetUpgradeLevel(int32_t index) const;
    bool IsUpgradeMaxed(int32_t index) const;
    bool IsUpgradeBoosted(int32_t index) const;
    static int32_t GetUpgradePrice(const Ref<UpgradeDefinition>& definition);
    bool CanAffordUpgrade(int32_t index, Ref<UpgradeDefinition> definition) const;
    // Pays, raises the level by one and saves; nothing for a maxed upgrade.
    void BuyUpgrade(int32_t index, Ref<UpgradeDefinition> definition);
    // A negative mode or one other than 1 needs no level.
    bool IsUpgradeAvailable(int32_t index, int32_t mode, Ref<UpgradeDefinition> definition) const;
    bool CanBoostUpgrade(int32_t index, Ref<UpgradeDefinition> definition) const;
    // The second effect for one gem until the next run starts; not saved.
    void BoostUpgrade(int32_t index, Ref<UpgradeDefinition> definition);
    void ResetBoostedUpgrades();
    bool OwnsPowerUp(int32_t kind) const;
    bool IsPowerUpBoosted(int32_t kind) const;
    bool CanBoostPowerUp(int32_t kind) const;
    void BoostPowerUp(int32_t kind);
    int32_t GetConsumableCount(int32_t index) const;
    bool UseConsumable(int32_t index);
    // At least the item catalogue's most one may hold; false for a negative index.
    bool IsConsumableMaxed(int32_t index) const;
    // The item exists, is for sale and its currency's balance reaches its
    // effective price.
    bool CanBuyConsumable(int32_t index) const;
    // One more of the item, paid at its effective price; saves.
    void BuyConsumable(int32_t index);
    void UseOneOfEachConsumable();
    // Adds to the count of the item (a negative index or one past the
    // catalogue's items is ignored) and saves the registry.
    void AddConsumableCount(int32_t index, int32_t amount);
    // The localised name of the item, empty for an item the catalogue lacks.
    static Ref<brisol::String> GetItemName(int32_t index);
    static bool IsCharacterUnlocked(int32_t index);
    bool CanBuyCharacter(int32_t index) const;
    void BuyCharacter(int32_t index);
    // A shop entry paid in the store: its amount of gems or coins; saves.
    void AddCatalogueReward(int32_t index);
    bool UseToken();
    int32_t GetTokenCount() const { return TokenCount; }
    // A token picked up on the track: one more held and one more collected
    // since launch; saved with the record's next save.
    void IncrementPickupCounters();
    // The three coin tiers scaled by the coin multiplier.
    int32_t GetTierPrice(int32_t tier) const;
    bool CanAffordTier(bool second) const;

    // Power-up stacks, found by their two keys; a new one copies the
    // template with a count of 1, an existing one counts up to the
    // template's count.
    Ref<PowerUpBoost> FindPowerUpStack(int32_t keyA, int32_t keyB) const;
    bool AddPowerUpStack(int32_t keyA, int32_t keyB, const Ref<PowerUpBoost>& stackTemplate);
    void RemovePowerUpStack(int32_t keyA, int32_t keyB);
    float GetPowerUpStackFraction(int32_t keyA, int32_t keyB, const Ref<PowerUpBoost>& stackTemplate) const;

    static GameLogger& Logger();

    int32_t Id = 0;
    int32_t BestScore = 0;
    int32_t BestRunCoins = 0;
    int32_t BestRunGems = 0;
    int32_t BestRunTally = 0;
    int32_t RunsCompleted = 0;
    int32_t LifetimeCoins = 0;
    int32_t LifetimeRunGems = 0;
    int32_t LifetimeRunTally = 0;
    int32_t Coins = 1500;
    int32_t Gems = 0;
    int32_t SelectedCharacter = 0;
    bool RunFlag = true;
    bool RemoteFlag = false;
    int32_t HintsSeen = 0;
    int32_t BoardRankA = -1;
    int32_t BoardRankB = -1;
    Ref<IntList> UpgradeLevels;
    Ref<IntList> BoostedUpgrades;
    Ref<IntList> UnlockedUpgrades;
    Ref<IntList> CompletedObjectives;
    Ref<IntList> AchievedRewards;
    Ref<IntList> ClaimedRewards;
    Ref<IntList> MarkedIds;
    Ref<SlotList> ChallengeSlots;
    Ref<IntList> OwnedPowerUps;
    Ref<IntList> BoostedPowerUps;
    Ref<IntList> ConsumableCounts;
    int32_t CurrentEnvironment = 1;
    int32_t SavedVersionMajor = -1;
    int32_t SavedVersionMinor = -1;
    int32_t SavedVersionBuild = 0;
    Ref<ProgressMap> ObjectiveProgress;
    Ref<StatTableMap> StatTable;
    Ref<StackList> PowerUpStacks;
    int32_t RandomSeed = 1;
    int32_t RemoteNumber = 0;
    int32_t TokenCount = 0;
    // Runtime-only, not saved: tokens collected since launch.
    int32_t UnsavedValue = 0;
    int32_t RunsStarted = 0;
    int32_t EntriesPerLevel = 3;
    // Not saved.
    Ref<ProgressMap> ScratchProgress = brisol::New<ProgressMap>();
    // Not saved: the keys of the objectives completed in the current run.
    Ref<brisol::List<Ref<brisol::String>>> RunObjectiveKeys = brisol::New<brisol::List<Ref<brisol::String>>>();

private:
    void CreateLists();
    void Read(const Ref<JsonObject>& record);
};
} // namespace Game
