/*
 * Builds the player record from defaults, loads a saved JSON object over them and turns the record
 * back into such an object. Both constructors create the lists and apply the defaults before
 * anything is read, so a key missing from the save leaves a usable value. The defaults in turn
 * need the upgrade and item definitions, which give the position-indexed lists their length. Read
 * and ToDictionary are counterparts over the same key names, so a field added to one needs its
 * line in the other. StatRowOf supplies the statistic rows to Read and to the statistics tracker.
 */
#include "game/data/StateRecord.h"

#include "game/common/SaveNames.h"
#include "game/data/BundleVersion.h"
#include "game/data/ChallengeKinds.h"
#include "game/data/ContentManager.h"
#include "game/data/JsonValue.h"
#include "game/data/PowerUpCatalog.h"
#include "game/data/RecordFields.h"
#include "game/services/EntryCatalog.h"
#include "game/services/ItemCatalog.h"
#include "game/services/UpgradeDefinition.h"
#include "platform/brisol/NumberParse.h"

#include <cmath>
#include <string>
#include <unordered_set>

namespace Game
{
namespace
{
// Covers every statistic name, not just the persistent ones, so that Read can tell a known name it
// does not keep from an unknown one.
constexpr int32_t kStatIndexCount = 70;

// With an argument the list starts with that many zeros, ready to be set by position: 3 gives 0,
// 0, 0. Without one it is empty.
Ref<StateRecord::IntList> NewList(int32_t zeros = 0)
{
    Ref<StateRecord::IntList> list = brisol::New<StateRecord::IntList>();
    for (int32_t index = 0; index < zeros; ++index)
        list->Add(0);
    return list;
}

// Copies the numbers into a new JSON list, so later changes to the record do not reach a
// dictionary already built.
Ref<brisol::Object> ListForm(const Ref<StateRecord::IntList>& list)
{
    Ref<JsonList> items = NewJsonList();
    for (int32_t index = 0; index < list->get_Count(); ++index)
        items->Add(BoxedInt(list->get_Item(index)));
    return items;
}

// A list entry of the save: wrong kinds raise as every record does.
Ref<JsonList> ListOf(const Ref<brisol::Object>& value)
{
    Ref<JsonList> items = AsJsonList(value);
    // A null value ends up here as well; it has no class of its own to name, so the exception
    // names Object.
    if (items.IsNull())
        brisol::RaiseInvalidCast(value.IsNull() ? brisol::ClassOf<brisol::Object>() : value->GetClass(),
                                 brisol::ClassOf<JsonList>());
    return items;
}

Ref<JsonObject> ObjectOf(const Ref<brisol::Object>& value)
{
    Ref<JsonObject> members = AsJsonObject(value);
    if (members.IsNull())
        brisol::RaiseInvalidCast(value.IsNull() ? brisol::ClassOf<brisol::Object>() : value->GetClass(),
                                 brisol::ClassOf<JsonObject>());
    return members;
}

// Items by position into the list the current definitions sized; items the
// definitions no longer cover are dropped (the rest of the record still
// loads) with one warning.
void ReadByPosition(const Ref<brisol::Object>& value, const Ref<StateRecord::IntList>& target, const char* what)
{
    Ref<JsonList> items = ListOf(value);
    // With 5 saved items and 3 defined, the first 3 are read and the warning tells of 2 left out.
    // With 2 saved and 3 defined, the third keeps the 0 it was created with.
    const int32_t kept = std::min(items->get_Count(), target->get_Count());
    for (int32_t index = 0; index < kept; ++index)
        target->set_Item(index, JsonValue::ToInt(items->get_Item(index)));
    if (items->get_Count() > kept)
        StateRecord::Logger().WarningFormat("Saved {0} hold {1} entries beyond the {2} defined; they are left out",
                                            Key(what), brisol::Box(items->get_Count() - kept),
                                            brisol::Box(target->get_Count()));
}

// The saved ids after those the set starts with, each once, in the order
// first met; a hash set keeps a long (or hand-edited) save linear.
Ref<StateRecord::IntList> ReadSet(const Ref<brisol::Object>& value, Ref<StateRecord::IntList> set)
{
    // Appends to the list passed in and returns it. Starting from 0 and reading 3, 0, 3, 5 gives
    // 0, 3, 5.
    Ref<JsonList> items = ListOf(value);
    std::unordered_set<int32_t> held;
    for (int32_t index = 0; index < set->get_Count(); ++index)
        held.insert(set->get_Item(index));
    for (int32_t index = 0; index < items->get_Count(); ++index)
    {
        const int32_t id = JsonValue::ToInt(items->get_Item(index));
        if (held.insert(id).second)
            set->Add(id);
    }
    return set;
}

// Object member names are text in JSON, so the numeric keys that ToDictionary writes with
// std::to_string are turned back here, such as -1 for the overall statistics row.
int32_t DecimalName(const Ref<brisol::String>& name)
{
    return brisol::ParseInt32(name.Get());
}

// Statistics are saved under their enumeration names and not their numbers, so a changed order
// does not move a total to another statistic. A renamed one, however, no longer matches its saved
// total.
std::string StatName(int32_t index)
{
    return brisol::EnumToText(brisol::ClassOf<StatIndex>(), index);
}

// The statistic a member name names, -1 for none.
int32_t StatIndexNamed(const std::string& name)
{
    for (int32_t index = 0; index < kStatIndexCount; ++index)
    {
        if (StatName(index) == name)
            return index;
    }
    return -1;
}

std::vector<int32_t> RunningVersion()
{
    const std::string text = GetBundleVersion();
    std::optional<std::vector<int32_t>> parts = VersionParts(text);
    // Fewer than three parts raise, because ToDictionary reads the first three without a further
    // check. Parts beyond the third are ignored there.
    if (!parts || parts->size() < 3)
        brisol::Raise<brisol::FormatException>(("The bundle version has no three numbers: '" + text + "'").c_str());
    return *parts;
}

// The highest id and not the number of definitions, because ids are used as positions and may have
// gaps. Ids 0, 1 and 4 give 4, hence a list of 5; without definitions the result is -1 and the
// list is empty.
int32_t HighestUpgradeIndex()
{
    int32_t highest = -1;
    const Ref<UpgradeDefinition::DefinitionList>& definitions = UpgradeDefinition::Definitions();
    for (int32_t index = 0; index < definitions->get_Count(); ++index)
        highest = std::max(highest, definitions->get_Item(index)->Id);
    return highest;
}
} // namespace

// Just some of the fields are bound here. Saving does not depend on it: Read and ToDictionary name
// their fields themselves, so binding a new field does not make it persist.
BRISOL_REGISTER(StateRecord, "Bilm", "Game")
void StateRecord::Bind(brisol::ClassBuilder<StateRecord>& c)
{
    c.Field("Id", &StateRecord::Id);
    c.Field("Coins", &StateRecord::Coins);
    c.Field("Gems", &StateRecord::Gems);
    c.Field("UpgradeLevels", &StateRecord::UpgradeLevels);
    c.Field("OwnedPowerUps", &StateRecord::OwnedPowerUps);
    c.Field("ChallengeSlots", &StateRecord::ChallengeSlots);
    c.Field("PowerUpStacks", &StateRecord::PowerUpStacks);
}

GameLogger& StateRecord::Logger()
{
    static GameLogger logger("StateRecord");
    return logger;
}

// These three lists are not touched by ApplyDefaults, so applying the defaults again on an
// existing record would keep their contents.
void StateRecord::CreateLists()
{
    ClaimedRewards = NewList();
    MarkedIds = NewList();
    ChallengeSlots = brisol::New<SlotList>();
}

void StateRecord::ctor(int32_t id)
{
    CreateLists();
    ApplyDefaults();
    Id = id;
}

void StateRecord::ctor(Ref<JsonObject> record)
{
    // The lists and defaults come before the null check and before Read, which fills the
    // position-indexed lists in place and therefore needs them to exist at full length.
    CreateLists();
    ApplyDefaults();
    if (record.IsNull())
        brisol::RaiseNullReferenceOnAccess();
    Read(record);
}

void StateRecord::ApplyDefaults()
{
    BestScore = BestRunCoins = BestRunGems = BestRunTally = 0;
    RunsCompleted = LifetimeCoins = LifetimeRunGems = LifetimeRunTally = 0;
    Coins = 1500;
    Gems = 0;
    SelectedCharacter = 0;
    RunFlag = true;
    RemoteFlag = false;
    RunsStarted = 0;
    RandomSeed = 1;
    RemoteNumber = 0;
    // The catalogues are loaded once, when still empty, and must be there before the two sized
    // lists below are created; otherwise those would come out too short to hold the saved entries.
    if (UpgradeDefinition::Count() == 0)
        UpgradeDefinition::Load();
    BoostedUpgrades = NewList();
    UnlockedUpgrades = NewList();
    CompletedObjectives = NewList();
    AchievedRewards = NewList();
    ObjectiveProgress = brisol::New<ProgressMap>();
    OwnedPowerUps = NewList();
    OwnedPowerUps->Add(2);
    BoostedPowerUps = NewList();
    BoostedPowerUps->Add(0);
    if (PowerUpCatalog::PowerUps()->get_Count() == 0)
        PowerUpCatalog::Load();
    if (ItemCatalog::Items()->get_Count() == 0)
        ItemCatalog::Load();
    if (EntryCatalog::Entries().IsNull())
        EntryCatalog::Load();
    // One more than the highest index, so that the highest index is itself a valid position.
    ConsumableCounts = NewList(ItemCatalog::HighestIndex() + 1);
    UpgradeLevels = NewList(HighestUpgradeIndex() + 1);
    PowerUpStacks = brisol::New<StackList>();
    CurrentEnvironment = 1;
}

// Creates the table and the row on first use, with all persistent statistics at 0. The row
// returned is the one in the table, so a caller's change to it is a change to the record.
Ref<StateRecord::StatRow> StateRecord::StatRowOf(int32_t environment)
{
    if (StatTable.IsNull())
        StatTable = brisol::New<StatTableMap>();
    Ref<StatRow> row;
    if (!StatTable->TryGetValue(environment, row))
    {
        row = brisol::New<StatRow>();
        for (int32_t index = 0; index < PersistentStatCount; ++index)
            row->Add(0.0f);
        StatTable->Add(environment, row);
    }
    return row;
}

void StateRecord::Read(const Ref<JsonObject>& record)
{
    Ref<brisol::Object> value;
    // Leaves the entry found in the shared variable value, so each use of value must directly
    // follow its own successful call.
    const auto has = [&](const char* key) { return TryGetEntry(record, key, value); };
    const auto readInt = [&](const char* key, int32_t& field) {
        if (has(key))
            field = JsonValue::ToInt(value);
    };
    // Without a format version of at least 1 nothing else is read and the record keeps its
    // defaults. There is no upper limit: a higher version is read by the same keys.
    if (!has(kRecordVersionKey) || JsonValue::ToInt(value) < 1)
        return;
    readInt(kRecordIdKey, Id);
    readInt(kRecordBestScoreKey, BestScore);
    readInt(kRecordBestRunCoinsKey, BestRunCoins);
    readInt(kRecordBestRunGemsKey, BestRunGems);
    readInt(kRecordBestRunTallyKey, BestRunTally);
    readInt(kRecordRunsCompletedKey, RunsCompleted);
    readInt(kRecordLifetimeRunTallyKey, LifetimeRunTally);
    readInt(kRecordLifetimeCoinsKey, LifetimeCoins);
    readInt(kRecordLifetimeRunGemsKey, LifetimeRunGems);
    // A save without a coin entry thus gives the starting amount, even if the field held something
    // else before.
    Coins = 1500;
    readInt(kRecordCoinsKey, Coins);
    readInt(kRecordGemsKey, Gems);
    readInt(kRecordSelectedCharacterKey, SelectedCharacter);
    readInt(kRecordRemoteNumberKey, RemoteNumber);
    readInt(kRecordRandomSeedKey, RandomSeed);
    if (has(kRecordRunFlagKey))
        RunFlag = BooleanOf(value);
    if (has(kRecordRemoteFlagKey))
        RemoteFlag = BooleanOf(value);
    readInt(kRecordHintsSeenKey, HintsSeen);
    readInt(kRecordEnvironmentKey, CurrentEnvironment);
    // The version that wrote the save. It is kept for comparison only in memory, as ToDictionary
    // writes the running version instead.
    readInt(kRecordVersionMajorKey, SavedVersionMajor);
    readInt(kRecordVersionMinorKey, SavedVersionMinor);
    readInt(kRecordVersionBuildKey, SavedVersionBuild);
    readInt(kRecordBoardRankAKey, BoardRankA);
    readInt(kRecordBoardRankBKey, BoardRankB);
    // Read into the list already sized by the definitions, whereas the id sets below are replaced
    // by new lists.
    if (has(kRecordUpgradeLevelsKey))
        ReadByPosition(value, UpgradeLevels, "upgrade levels");
    if (has(kRecordBoostedUpgradesKey))
        BoostedUpgrades = ReadSet(value, NewList());
    if (has(kRecordUnlockedUpgradesKey))
        UnlockedUpgrades = ReadSet(value, NewList());
    if (has(kRecordCompletedObjectivesKey))
        CompletedObjectives = ReadSet(value, NewList());
    if (has(kRecordAchievedRewardsKey))
        AchievedRewards = ReadSet(value, NewList());
    if (has(kRecordClaimedRewardsKey))
        ClaimedRewards = ReadSet(value, NewList());
    if (has(kRecordMarkedIdsKey))
        MarkedIds = ReadSet(value, NewList());
    if (has(kRecordStatisticsKey))
    {
        // The table starts over, so rows the save does not hold disappear instead of mixing with
        // older ones.
        StatTable = brisol::New<StatTableMap>();
        Ref<JsonObject> rows = ObjectOf(value);
        for (const auto& row : *rows)
        {
            // The row starts with zeros, so a statistic missing from the saved row reads 0.
            Ref<StatRow> stats = StatRowOf(DecimalName(row.Key));
            for (const auto& stat : *ObjectOf(row.Value))
            {
                const int32_t index = StatIndexNamed(brisol::StringToUTF8(stat.Key.Get()));
                // Three cases: an unknown name is logged and left out, a persistent one is stored,
                // and a known one beyond the persistent range is passed over without a warning.
                if (index < 0)
                    Logger().WarningFormat("A saved statistic has no known name: '{0}'; it is left out", stat.Key);
                else if (index < PersistentStatCount)
                    stats->set_Item(index, static_cast<float>(JsonValue::ToDouble(stat.Value)));
            }
        }
    }
    if (has(kRecordChallengeSlotsKey))
    {
        // A saved objective the objective list no longer holds keeps its
        // position as an empty slot, which is filled anew; so does one with
        // no goal to track, or one an earlier slot already holds.
        ChallengeSlots = brisol::New<SlotList>();
        // Searches the slots read so far, so the first of two equal ids wins.
        const auto heldBefore = [this](int32_t id)
        {
            for (int32_t index = 0; index < ChallengeSlots->get_Count(); ++index)
            {
                const Ref<ChallengeDefinition> held = ChallengeSlots->get_Item(index);
                if (!held.IsNull() && held->ChallengeId == id)
                    return true;
            }
            return false;
        };
        Ref<JsonList> slots = ListOf(value);
        for (int32_t index = 0; index < slots->get_Count(); ++index)
        {
            Ref<brisol::Object> slot = slots->get_Item(index);
            if (slot.IsNull())
            {
                ChallengeSlots->Add(nullptr);
                continue;
            }
            const Ref<JsonObject> saved = AsJsonObject(slot);
            if (saved.IsNull())
                continue;
            Ref<ChallengeDefinition> objective = brisol::New<ChallengeDefinition>(saved);
            // With valid saved ids 12, 7, 12 the result is 12, 7 and an empty slot; the positions
            // of the others do not shift.
            if (objective->ChallengeId <= 0 || ContentManager::FindObjective(objective->ChallengeId).IsNull() ||
                objective->Goals->get_Count() == 0 || heldBefore(objective->ChallengeId))
                objective = nullptr;
            ChallengeSlots->Add(objective);
        }
    }
    if (has(kRecordObjectiveProgressKey))
    {
        ObjectiveProgress = brisol::New<ProgressMap>();
        // Assigned rather than added, so if two names read as the same number the later entry
        // replaces the earlier one.
        for (const auto& entry : *ObjectOf(value))
            ObjectiveProgress->set_Item(DecimalName(entry.Key), ClampedInt32(JsonValue::ToDouble(entry.Value)));
    }
    if (has(kRecordOwnedPowerUpsKey))
    {
        Ref<IntList> owned = NewList();
        owned->Add(1);
        OwnedPowerUps = ReadSet(value, owned);
    }
    if (has(kRecordBoostedPowerUpsKey))
    {
        // Entered before the saved ids, so 0 is in the set whether or not the save lists it, and
        // never twice.
        Ref<IntList> boosted = NewList();
        boosted->Add(0);
        BoostedPowerUps = ReadSet(value, boosted);
    }
    if (has(kRecordConsumableCountsKey))
        ReadByPosition(value, ConsumableCounts, "consumable counts");
    if (has(kRecordPowerUpStacksKey))
    {
        PowerUpStacks = brisol::New<StackList>();
        Ref<JsonList> stacks = ListOf(value);
        for (int32_t index = 0; index < stacks->get_Count(); ++index)
        {
            Ref<PowerUpBoost> stack = brisol::New<PowerUpBoost>();
            stack->ctor(AsJsonObject(stacks->get_Item(index)));
            PowerUpStacks->Add(stack);
        }
    }
    readInt(kRecordTokensKey, TokenCount);
}

Ref<JsonObject> StateRecord::ToDictionary()
{
    // Fetched before anything is built, so an unusable bundle version raises at once and no
    // partial dictionary comes about.
    const std::vector<int32_t> version = RunningVersion();
    Ref<JsonObject> record = NewJsonObject();
    const auto put = [&](const char* key, Ref<brisol::Object> value) { record->Add(Key(key), value); };
    put(kRecordVersionKey, BoxedInt(FormatVersion));
    put(kRecordIdKey, BoxedInt(Id));
    put(kRecordBestScoreKey, BoxedInt(BestScore));
    put(kRecordBestRunCoinsKey, BoxedInt(BestRunCoins));
    put(kRecordBestRunGemsKey, BoxedInt(BestRunGems));
    put(kRecordBestRunTallyKey, BoxedInt(BestRunTally));
    put(kRecordRunsCompletedKey, BoxedInt(RunsCompleted));
    put(kRecordLifetimeCoinsKey, BoxedInt(LifetimeCoins));
    put(kRecordLifetimeRunGemsKey, BoxedInt(LifetimeRunGems));
    put(kRecordLifetimeRunTallyKey, BoxedInt(LifetimeRunTally));
    put(kRecordCoinsKey, BoxedInt(Coins));
    put(kRecordGemsKey, BoxedInt(Gems));
    put(kRecordSelectedCharacterKey, BoxedInt(SelectedCharacter));
    put(kRecordRunFlagKey, BoxedBoolean(RunFlag));
    put(kRecordRemoteFlagKey, BoxedBoolean(RemoteFlag));
    put(kRecordHintsSeenKey, BoxedInt(HintsSeen));
    put(kRecordUpgradeLevelsKey, ListForm(UpgradeLevels));
    put(kRecordBoostedUpgradesKey, ListForm(BoostedUpgrades));
    put(kRecordUnlockedUpgradesKey, ListForm(UnlockedUpgrades));
    put(kRecordCompletedObjectivesKey, ListForm(CompletedObjectives));
    put(kRecordAchievedRewardsKey, ListForm(AchievedRewards));
    put(kRecordClaimedRewardsKey, ListForm(ClaimedRewards));
    put(kRecordMarkedIdsKey, ListForm(MarkedIds));
    put(kRecordOwnedPowerUpsKey, ListForm(OwnedPowerUps));
    put(kRecordBoostedPowerUpsKey, ListForm(BoostedPowerUps));
    put(kRecordConsumableCountsKey, ListForm(ConsumableCounts));
    put(kRecordRandomSeedKey, BoxedInt(RandomSeed));
    put(kRecordRemoteNumberKey, BoxedInt(RemoteNumber));
    put(kRecordTokensKey, BoxedInt(TokenCount));
    Ref<JsonObject> progress = NewJsonObject();
    for (const auto& entry : *ObjectiveProgress)
        progress->Add(Key(std::to_string(entry.Key).c_str()), BoxedInt(entry.Value));
    put(kRecordObjectiveProgressKey, progress);
    put(kRecordBoardRankAKey, BoxedInt(BoardRankA));
    put(kRecordBoardRankBKey, BoxedInt(BoardRankB));
    put(kRecordEnvironmentKey, BoxedInt(CurrentEnvironment));
    put(kRecordVersionMajorKey, BoxedInt(version[0]));
    put(kRecordVersionMinorKey, BoxedInt(version[1]));
    put(kRecordVersionBuildKey, BoxedInt(version[2]));
    Ref<JsonObject> statistics = NewJsonObject();
    // Without a table an empty object is written, and reading that back gives a table without
    // rows.
    if (!StatTable.IsNull())
    {
        for (const auto& row : *StatTable)
        {
            Ref<JsonObject> stats = NewJsonObject();
            // The value is boxed as the float it is, with its fraction; truncation happens when
            // the tracker reads it, so small additions keep summing up across saves.
            for (int32_t index = 0; index < PersistentStatCount; ++index)
                stats->Add(Key(StatName(index).c_str()), brisol::Box(row.Value->get_Item(index)));
            statistics->Add(Key(std::to_string(row.Key).c_str()), stats);
        }
    }
    put(kRecordStatisticsKey, statistics);
    Ref<JsonList> stacks = NewJsonList();
    for (int32_t index = 0; index < PowerUpStacks->get_Count(); ++index)
        stacks->Add(PowerUpStacks->get_Item(index)->ToDictionary());
    put(kRecordPowerUpStacksKey, stacks);
    Ref<JsonList> slots = NewJsonList();
    for (int32_t index = 0; index < ChallengeSlots->get_Count(); ++index)
    {
        Ref<ChallengeDefinition> slot = ChallengeSlots->get_Item(index);
        // An empty slot is written as null and not left out, so that Read puts the following slots
        // back at the same positions.
        slots->Add(slot.IsNull() ? Ref<brisol::Object>() : Ref<brisol::Object>(slot->ToDictionary()));
    }
    put(kRecordChallengeSlotsKey, slots);
    return record;
}
} // namespace Game
