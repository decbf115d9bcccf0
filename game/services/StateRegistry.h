#pragma once

// The player's progress during play and on the device: the state records
// (only the player record, id 1, is used), the playable characters and the
// tuning values of the player stats. It loads the save file when it wakes
// (main file, then its backup, then the files of an earlier version) and
// writes the whole document, digest-wrapped, to both current files on every
// save, removing the earlier version's files.

#include "game/data/CharacterDefinition.h"
#include "game/data/GameLogger.h"
#include "game/data/JsonTree.h"
#include "game/data/StateRecord.h"
#include "game/services/CharacterLook.h"
#include "platform/brisol/List.h"
#include "scriptapi/MonoBehaviour.h"

#include <cstdint>
#include <string>

namespace Game
{
class StateRegistry : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(StateRegistry, OrvexEngine::MonoBehaviour)

public:
    using RecordList = brisol::List<Ref<StateRecord>>;
    using CharacterList = brisol::List<Ref<CharacterDefinition>>;
    using IndexList = brisol::List<int32_t>;
    using LookList = brisol::List<Ref<CharacterLook>>;

    static constexpr int32_t SaveFormat = 8;
    static constexpr int32_t LegacyFormat = 7;

    void ctor();
    void Awake();
    void Start();

    Ref<StateRecord> GetPlayerRecord();
    // The record with the id; a missing one is loaded first when asked,
    // else created. Never null.
    Ref<StateRecord> GetOrCreateRecord(int32_t id, bool loadWhenMissing);
    Ref<StateRecord> FindRecord(int32_t id);
    // True when a save document was applied. It never raises: a main file
    // that raises while it is read counts as one failing its check (the
    // backup is read), a backup that raises leaves the defaults; the files
    // that raised are kept aside at the next save. A player record exists
    // afterwards.
    bool Load();
    void Save();
    bool ApplyDocument(const Ref<JsonObject>& document);
    void ResetAll();

    // After a load: a record saved by an older content version starts in
    // environment 1 again, and the promotion bundle stored for an older (or
    // the one named) version is marked for a fresh download.
    void MigrateEnvironment();
    void MigrateBundleCache();
    // The record's saved major.minor against the content version, part by
    // part as integers (1.10 is above 1.9); false when either is no version
    // or no bundle manager holds the content version.
    bool IsSavedVersionOlder();
    bool IsSavedVersionSpecific();
    bool IsSavedBuildOlder();

    std::string GetSavePathA() const;
    std::string GetSavePathB() const;
    std::string GetLegacyPathA() const;
    std::string GetLegacyPathB() const;

    // The player stats: `base` changed by every owned upgrade whose first
    // stat is `kind`, in ascending index order, and by the second effect of
    // the boosted ones.
    float GetStat(int32_t kind, float base);
    float GetStatKind0() { return GetStat(0, Tuning01); }
    float GetStatKind1() { return GetStat(1, 0); }
    float GetStatKind2() { return GetStat(2, Tuning03); }
    float GetStatKind3() { return GetStat(3, Tuning02); }
    float GetCoinValue() { return GetStat(4, 1.0f); }
    float GetDurationA() { return GetStat(21, Tuning04); }
    float GetDurationB() { return GetStat(21, Tuning05); }
    float GetDurationC() { return GetStat(21, Tuning04); }
    float GetDurationD() { return GetStat(21, Tuning20); }
    float GetReviveBonus() { return GetStat(8, 0); }
    // The game controller's base revive cost plus the stat of kind 8, at
    // least 1; 1 without a controller.
    int32_t GetReviveCost();
    // Upgrade stat 18 times the rate factor of the selected character's
    // power-up; 1 for a kind past the catalogue.
    float GetCharacterFactor();
    float GetCoinMultiplier() { return GetStat(9, 0) + 1.0f; }
    float GetStatKind11() { return GetStat(11, 10.0f); }
    float GetStatKind22() { return GetStat(22, 500.0f); }
    float GetStatKind23() { return GetStat(23, Tuning06); }
    float GetLimitA();
    float GetLimitB();
    float GetStatKind15() { return GetStat(15, Tuning21); }
    float GetStatKind15Doubled() { return GetStat(15, 0) * 2.0f; }
    float GetStatKind17() { return GetStat(17, Tuning22); }
    float GetStatKind19() { return GetStat(19, static_cast<float>(Tuning23)); }
    float GetStatKind20() { return GetStat(20, Tuning24); }
    float GetStatKind24() { return GetStat(24, 0); }
    int32_t GetTuning07() const { return Tuning07; }
    static int32_t AlwaysOne(int32_t) { return 1; }
    int32_t GetExtraMultiplier() const { return ExtraMultiplier; }
    void SetExtraMultiplier(int32_t value) { ExtraMultiplier = value; }
    // The level-up rewards of the multiplier kind below the player's level,
    // stored in LevelRewardTotal, plus the stat of kind 5 on a base of 10.
    int32_t GetLevelRewards();
    int32_t GetBaseMultiplier();
    int32_t GetTotalMultiplier();
    Ref<CharacterDefinition> GetSelectedCharacter();
    bool HasCharacterEntry(int32_t kind, int32_t number);
    // The environment manager's current environment name (asked by name),
    // "/" and the selected character's name; raises without an environment
    // manager or a registry.
    static std::string GetEnvironmentCharacterKey();
    // A finished run's results on the player record; the new-best flags tell
    // which of them beat the record's best.
    Ref<StateRecord> RecordRunEnd(int32_t score, int32_t runCoins, int32_t runGems, int32_t runTally);
    // Coins on the balance (positive ones also on the lifetime total) and,
    // with toRun, on the runner's count of the run; the runner's count then
    // raises the record's best run coins when it beats them. Returns the
    // runner's count, 0 without a runner (the balance changes all the same).
    int32_t AddCoins(int32_t amount, bool toRun);

    static Ref<StateRegistry> Instance();
    // Makes this registry the one `Instance` answers (a console reset picks
    // the scene's).
    void BecomeInstance();
    static bool IsReady();
    static GameLogger& Logger();

    Ref<brisol::String> LegacyFileNameA;
    Ref<brisol::String> LegacyFileNameB;
    Ref<RecordList> Records;
    Ref<IndexList> CharacterOrder;
    Ref<CharacterList> Characters;
    // The characters' appearances, by a character's appearance number.
    Ref<LookList> CharacterLooks;
    bool NewBestScore = false;
    bool NewBestRunCoins = false;
    bool NewBestRunGems = false;
    bool NewBestRunTally = false;
    bool DocumentFlag = false;
    float Tuning01 = 18.0f;
    float Tuning02 = 3.0f;
    float Tuning03 = 250.0f;
    float Tuning04 = 10.0f;
    float Tuning05 = 15.0f;
    float Tuning06 = 100.0f;
    int32_t Tuning07 = 2000;
    float Tuning08 = 7.5f;
    float Tuning09 = 15.0f;
    float Tuning10 = 1.0f;
    float Tuning11 = 1.0f;
    float Tuning12 = 30.0f;
    float Tuning13 = 10.0f;
    float Tuning14 = 1.5f;
    float Tuning15 = 0.75f;
    float Tuning16 = 30.0f;
    float Tuning17 = 10.0f;
    float Tuning18 = 1.5f;
    float Tuning19 = 0.75f;
    float Tuning20 = 10.0f;
    float Tuning21 = 0.1f;
    float Tuning22 = 1.0f;
    int32_t Tuning23 = 25;
    float Tuning24 = 1.0f;
    float Tuning25 = 0.1f;
    float Tuning26 = 300.0f;
    float Tuning27 = 500.0f;
    float Tuning28 = 1000.0f;
    int32_t BonusMultiplier = 0;
    int32_t LevelRewardTotal = 0;
    int32_t ExtraMultiplier = 0;
    // Main-zone track length after the transition section before the track
    // starts the environment transition (next-piece selection).
    float TransitionZoneGap = 0.0f;
    // Track length between the coins of a line, on ordinary pieces and on
    // the special zone's, and the base chance of a prop arrangement's bonus
    // pickup (the track's pickup placement).
    static constexpr float kDefaultRingSpacing = 4.0f;
    static constexpr float kDefaultRingSpacingSpecial = 8.0f;
    static constexpr float kDefaultBonusBaseChance = 0.1f;
    float RingSpacing = kDefaultRingSpacing;
    float RingSpacingSpecial = kDefaultRingSpacingSpecial;
    float BonusBaseChance = kDefaultBonusBaseChance;

private:
    Ref<JsonObject> BuildDocument();
    void KeepStoredFilesAside();
    // Whether the file's document was applied; raise what its reading raises.
    bool ApplyMainFile(const std::string& path, bool legacy);
    bool ApplyBackupFile(const std::string& path, bool legacy);
    void ResetToDefaults();
    // The objective and achievement lists, each loaded when it is empty.
    void LoadChallengeListsWhenEmpty();

    // Set from the start of a load until the next save when a stored file
    // raised while it was read (or the load did not finish), so the stored
    // files are copied aside before a save overwrites them.
    bool m_KeepFilesAside = false;
};
} // namespace Game
