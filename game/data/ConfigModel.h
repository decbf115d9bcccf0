#pragma once

// The server's player profile document in memory: identity texts, balances,
// level, upgrades, owned goods, challenge state, statistic rows per
// environment, challenge progress records and distance messages. Read from
// the parsed document in one fixed key order and written back for upload;
// it performs no engine call and no input or output of its own.

#include "game/data/GameLogger.h"
#include "game/data/ProfileRecords.h"

#include <cstdint>

namespace Game
{
class ConfigModel : public brisol::Object
{
    BRISOL_CLASS(ConfigModel, brisol::Object)

public:
    using IntList = brisol::List<int32_t>;
    using TextList = brisol::List<Ref<brisol::String>>;
    using StatTableMap = brisol::Dictionary<int32_t, Ref<StatRowRecord>>;
    using ProgressMap = brisol::Dictionary<int32_t, float>;
    using CounterList = brisol::List<Ref<ChallengeProgressRecord>>;
    using MessageList = brisol::List<Ref<DistanceMessageRecord>>;
    using MarkMap = brisol::Dictionary<Ref<brisol::String>, int32_t>;

    // Null gives the defaults. What raises while reading (InvalidCast,
    // Format, NullReference, a duplicate key) ends the construction.
    void ctor(Ref<JsonObject> document);
    Ref<JsonObject> ToDictionary() const;
    Ref<brisol::String> ToJson() const;
    // A text already marked raises.
    void AddNameMark(const Ref<brisol::String>& name, int32_t value) { NameMarks->Add(name, value); }
    // The model's logger; the model itself writes nothing to it.
    static GameLogger& Logger();

    Ref<brisol::String> Id;
    Ref<brisol::String> PlatformPlayerId;
    Ref<brisol::String> AlternateId;
    Ref<brisol::String> Label;
    Ref<brisol::String> Message;
    // Read, never written back.
    int32_t ServerValue = 0;
    int32_t LifetimeRunTally = 0;
    int32_t LifetimeCoins = 0;
    int32_t LifetimeRunGems = 0;
    int32_t BestScore = 0;
    int32_t BestRunTally = 0;
    int32_t BestRunCoins = 0;
    int32_t BestRunGems = 0;
    int32_t Level = 1;
    int32_t Coins = 0;
    int32_t Gems = 0;
    int32_t HintsSeen = 0;
    Ref<IntList> UpgradeLevels;
    Ref<IntList> BoostedUpgrades;
    Ref<IntList> UnlockedUpgrades;
    Ref<IntList> CompletedObjectives;
    Ref<IntList> AchievedRewards;
    Ref<IntList> RecordListC;
    Ref<IntList> OwnedPowerUps;
    Ref<IntList> BoostedPowerUps;
    Ref<IntList> ConsumableCounts;
    int32_t PrefsNumberA = 0;
    int32_t PrefsNumberB = 0;
    int32_t PrefsNumberC = 0;
    Ref<IntList> CachedContentIds;
    Ref<StatTableMap> StatTable;
    Ref<ProgressMap> ObjectiveProgress;
    int32_t RemoteNumber = 0;
    int32_t RunsCompleted = 0;
    bool RemoteFlag = false;
    Ref<IntList> ClaimedRewards;
    Ref<IntList> CharacterIds;
    Ref<TextList> Names;
    Ref<CounterList> ChallengeCounters;
    Ref<MessageList> DistanceMessages;
    // Ids of distance messages already shown, built while reading them.
    Ref<MarkMap> NameMarks;

private:
    void ReadStatTable(const Ref<JsonObject>& document);
    void ReadObjectiveProgress(const Ref<JsonObject>& document);
    void ReadDistanceMessages(const Ref<JsonObject>& document);
};
} // namespace Game
