/*
 * Holds a player's profile and configuration, built from a parsed JSON document and written back
 * as a dictionary or JSON text. The constructor first gives texts, lists and maps empty values,
 * then reads the document key by key, with small helpers for integer lists and separate methods
 * for the keyed tables and distance messages. Distance messages are read last and work together
 * with NameMarks, which decides which of them count as shown. ToDictionary covers most, but not
 * all, of what the constructor reads.
 */
#include "game/data/ConfigModel.h"

#include "game/common/GameNames.h"
#include "game/data/JsonText.h"
#include "game/data/JsonValue.h"
#include "game/data/RecordFields.h"
#include "platform/brisol/Format.h"
#include "platform/brisol/NumberParse.h"

#include <string>

namespace Game
{
namespace
{
using IntList = ConfigModel::IntList;

// A present list replaces the field's elements, each by its text form; a
// value that is no list keeps them, or raises where the list is required.
void ReadIntList(const Ref<JsonObject>& document, const char* key, const Ref<IntList>& field,
                 bool required = false)
{
    Ref<brisol::Object> value;
    if (!TryGetEntry(document, key, value))
        return;
    Ref<JsonList> list = AsJsonList(value);
    if (list.IsNull())
    {
        if (required)
            brisol::RaiseNullReferenceOnAccess();
        return;
    }
    // The list object stays the same and only its elements change, so the field must already hold
    // a list when this is called.
    field->Clear();
    for (int32_t index = 0; index < list->get_Count(); ++index)
        field->Add(WholeNumberByText(list->get_Item(index)));
}

// Decides a flag by its text form, so a boxed boolean and a text value take the same path.
bool TruthOf(const Ref<brisol::Object>& value)
{
    if (value.IsNull())
        brisol::RaiseNullReferenceOnAccess();
    std::string text = brisol::ObjectToText(value.Get());
    const size_t first = text.find_first_not_of(" \t\r\n");
    const size_t last = text.find_last_not_of(" \t\r\n");
    // Strips blanks at both ends before parsing. For a text of one space, the word true and a line
    // feed, first is 1 and last is 4, so four characters are kept. A text of blanks alone becomes
    // empty, because substr must not be given npos as a start.
    text = first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
    return brisol::ParseBoolean(brisol::NewStringFromUTF8(text.c_str()).Get());
}

// Dictionary keys are text, while the maps here are keyed by integers. This reads a key back to
// the number that ToDictionary wrote with to_string.
int32_t WholeKey(const Ref<brisol::String>& key)
{
    return WholeNumberByText(Ref<brisol::Object>(key.Get()));
}

Ref<brisol::Object> ListOf(const Ref<IntList>& list)
{
    Ref<JsonList> written = NewJsonList();
    for (int32_t index = 0; index < list->get_Count(); ++index)
        written->Add(BoxedInt(list->get_Item(index)));
    return written;
}

// An empty list is stored as null under its key; the key itself is still written.
Ref<brisol::Object> ListOrNull(const Ref<IntList>& list)
{
    return list->get_Count() == 0 ? nullptr : ListOf(list);
}

// Null does not count as empty, so a null text is still written, as a null value, while a text of
// length 0 is left out.
bool IsEmptyText(const Ref<brisol::String>& text)
{
    return !text.IsNull() && text->GetLength() == 0;
}
} // namespace

BRISOL_REGISTER(ConfigModel, "Bilm", "Game")
void ConfigModel::Bind(brisol::ClassBuilder<ConfigModel>& c)
{
    c.Field("Id", &ConfigModel::Id);
    c.Field("PlatformPlayerId", &ConfigModel::PlatformPlayerId);
    c.Field("AlternateId", &ConfigModel::AlternateId);
    c.Field("Label", &ConfigModel::Label);
    c.Field("Message", &ConfigModel::Message);
    c.Field("UpgradeLevels", &ConfigModel::UpgradeLevels);
    c.Field("BoostedUpgrades", &ConfigModel::BoostedUpgrades);
    c.Field("UnlockedUpgrades", &ConfigModel::UnlockedUpgrades);
    c.Field("CompletedObjectives", &ConfigModel::CompletedObjectives);
    c.Field("AchievedRewards", &ConfigModel::AchievedRewards);
    c.Field("RecordListC", &ConfigModel::RecordListC);
    c.Field("OwnedPowerUps", &ConfigModel::OwnedPowerUps);
    c.Field("BoostedPowerUps", &ConfigModel::BoostedPowerUps);
    c.Field("ConsumableCounts", &ConfigModel::ConsumableCounts);
    c.Field("CachedContentIds", &ConfigModel::CachedContentIds);
    c.Field("StatTable", &ConfigModel::StatTable);
    c.Field("ObjectiveProgress", &ConfigModel::ObjectiveProgress);
    c.Field("ClaimedRewards", &ConfigModel::ClaimedRewards);
    c.Field("CharacterIds", &ConfigModel::CharacterIds);
    c.Field("Names", &ConfigModel::Names);
    c.Field("ChallengeCounters", &ConfigModel::ChallengeCounters);
    c.Field("DistanceMessages", &ConfigModel::DistanceMessages);
    c.Field("NameMarks", &ConfigModel::NameMarks);
}

GameLogger& ConfigModel::Logger()
{
    // Created on the first call and shared by all later callers.
    static GameLogger logger("ConfigModel");
    return logger;
}

void ConfigModel::ctor(Ref<JsonObject> document)
{
    // Defaults come before the check for a missing document, so a model built from null still has
    // usable texts, lists and maps. ToDictionary relies on this, since it asks most of the lists
    // and maps for their count without testing for null.
    for (const auto name : {&Id, &PlatformPlayerId, &AlternateId, &Label, &Message})
        *name = Key("");
    // Each field receives a list of its own; one shared list would mix the values of unrelated
    // fields.
    for (const auto list : {&UpgradeLevels, &BoostedUpgrades, &UnlockedUpgrades, &CompletedObjectives,
                            &AchievedRewards, &RecordListC, &OwnedPowerUps, &BoostedPowerUps,
                            &ConsumableCounts, &CachedContentIds, &ClaimedRewards, &CharacterIds})
        *list = brisol::New<IntList>();
    StatTable = brisol::New<StatTableMap>();
    ObjectiveProgress = brisol::New<ProgressMap>();
    Names = brisol::New<TextList>();
    ChallengeCounters = brisol::New<CounterList>();
    DistanceMessages = brisol::New<MessageList>();
    NameMarks = brisol::New<MarkMap>();
    if (document.IsNull())
        return;

    ProfileRead::Text(document, kProfileIdKey, Id);
    ProfileRead::TextOrLegacy(document, kProfilePlatformIdKey, kProfileLegacyPlatformIdKey, PlatformPlayerId);
    ProfileRead::TextOrLegacy(document, kProfileAlternateIdKey, kProfileLegacyAlternateIdKey, AlternateId);
    ProfileRead::Text(document, kProfileLabelKey, Label);
    ProfileRead::Text(document, kProfileMessageKey, Message);
    // Pairs each key with the address of its field, so the loop below can write straight into the
    // model. A new plain number needs a row here and an entry in ToDictionary if it is to be
    // stored.
    const std::pair<const char*, int32_t*> numbers[] = {{kProfileServerValueKey, &ServerValue},
                                                        {kProfileLifetimeRunTallyKey, &LifetimeRunTally},
                                                        {kProfileLifetimeCoinsKey, &LifetimeCoins},
                                                        {kProfileLifetimeRunGemsKey, &LifetimeRunGems},
                                                        {kProfileBestScoreKey, &BestScore},
                                                        {kProfileBestRunTallyKey, &BestRunTally},
                                                        {kProfileBestRunCoinsKey, &BestRunCoins},
                                                        {kProfileBestRunGemsKey, &BestRunGems},
                                                        {kProfileCoinsKey, &Coins},
                                                        {kProfileGemsKey, &Gems},
                                                        {kProfileHintsSeenKey, &HintsSeen},
                                                        {kProfileRunsCompletedKey, &RunsCompleted}};
    for (const auto& [key, field] : numbers)
        ProfileRead::WholeNumber(document, key, *field);
    Ref<brisol::Object> value;
    if (TryGetEntry(document, kProfileRemoteFlagKey, value))
        RemoteFlag = TruthOf(value);
    ReadStatTable(document);
    ReadObjectiveProgress(document);
    ReadIntList(document, kProfileUpgradeLevelsKey, UpgradeLevels);
    ReadIntList(document, kProfileBoostedUpgradesKey, BoostedUpgrades);
    ReadIntList(document, kProfileCachedContentIdsKey, CachedContentIds);
    ReadIntList(document, kProfileUnlockedUpgradesKey, UnlockedUpgrades);
    ReadIntList(document, kProfileBoostedPowerUpsKey, BoostedPowerUps);
    ReadIntList(document, kProfileOwnedPowerUpsKey, OwnedPowerUps);
    ProfileRead::WholeNumber(document, kProfileRemoteNumberKey, RemoteNumber);
    ReadIntList(document, kProfileConsumableCountsKey, ConsumableCounts);
    ProfileRead::WholeNumber(document, kProfileLevelKey, Level);
    ReadIntList(document, kProfileCompletedObjectivesKey, CompletedObjectives);
    // This is the one list read as required: a value under its key that is no list raises instead
    // of being skipped.
    ReadIntList(document, kProfileAchievedRewardsKey, AchievedRewards, true);
    if (TryGetEntry(document, kProfileChallengeCountersKey, value))
    {
        // A value that is no list is passed over here, unlike the names further down.
        if (Ref<JsonList> counters = AsJsonList(value))
        {
            ChallengeCounters->Clear();
            for (int32_t index = 0; index < counters->get_Count(); ++index)
                ChallengeCounters->Add(ProfileRead::CounterOf(counters->get_Item(index)));
        }
    }
    ReadIntList(document, kProfileClaimedRewardsKey, ClaimedRewards);
    ReadIntList(document, kProfileRecordListCKey, RecordListC);
    ReadIntList(document, kProfileCharacterIdsKey, CharacterIds);
    if (TryGetEntry(document, kProfileNamesKey, value))
    {
        // Cleared before the type is checked. A present value has to be a list, otherwise reading
        // ends with an exception.
        Names->Clear();
        Ref<JsonList> names = AsJsonList(value);
        if (names.IsNull())
            brisol::RaiseNullReferenceOnAccess();
        for (int32_t index = 0; index < names->get_Count(); ++index)
            Names->Add(TextOf(names->get_Item(index)));
    }
    ProfileRead::WholeNumber(document, kProfilePrefsNumberAKey, PrefsNumberA);
    ProfileRead::WholeNumber(document, kProfilePrefsNumberBKey, PrefsNumberB);
    ProfileRead::WholeNumber(document, kProfilePrefsNumberCKey, PrefsNumberC);
    // Needs DistanceMessages and NameMarks to exist already, as it changes both.
    ReadDistanceMessages(document);
}

void ConfigModel::ReadStatTable(const Ref<JsonObject>& document)
{
    Ref<brisol::Object> value;
    if (!TryGetEntry(document, kProfileStatTableKey, value))
        return;
    // The table is emptied as soon as the key is found, so a value that is no dictionary leaves it
    // empty and does not keep the old rows.
    StatTable->Clear();
    Ref<JsonObject> rows = AsJsonObject(value);
    if (rows.IsNull())
        return;
    for (auto entry : *rows)
    {
        const int32_t environment = WholeKey(entry.Key);
        // If two key texts read as the same number, the first one met is kept. The later row is
        // skipped before its type is checked.
        if (StatTable->ContainsKey(environment))
            continue;
        Ref<JsonObject> row = AsJsonObject(entry.Value);
        // A row that is no dictionary ends the reading, while a wrong type for the whole table is
        // tolerated.
        if (row.IsNull())
            brisol::RaiseNullReferenceOnAccess();
        StatTable->Add(environment, brisol::New<StatRowRecord>(row));
    }
}

void ConfigModel::ReadObjectiveProgress(const Ref<JsonObject>& document)
{
    Ref<brisol::Object> value;
    if (!TryGetEntry(document, kProfileObjectiveProgressKey, value))
        return;
    // A new map replaces the old one, so a reference taken to the earlier map does not see the
    // values read here.
    ObjectiveProgress = brisol::New<ProgressMap>();
    Ref<JsonObject> progress = AsJsonObject(value);
    if (progress.IsNull())
        return;
    // Progress is read as a double and narrowed to float, the type the map holds.
    for (auto entry : *progress)
        ObjectiveProgress->Add(WholeKey(entry.Key), static_cast<float>(JsonValue::ToDouble(entry.Value)));
}

void ConfigModel::ReadDistanceMessages(const Ref<JsonObject>& document)
{
    Ref<brisol::Object> value;
    // The result of the lookup needs no test: without the key there is no list, and the check
    // below returns with the messages unchanged.
    TryGetEntry(document, kProfileDistanceMessagesKey, value);
    Ref<JsonList> messages = AsJsonList(value);
    if (messages.IsNull())
        return;
    DistanceMessages->Clear();
    for (int32_t index = 0; index < messages->get_Count(); ++index)
    {
        Ref<DistanceMessageRecord> message =
            brisol::New<DistanceMessageRecord>(AsJsonObject(messages->get_Item(index)));
        int32_t marked = 0;
        // A mark lower than the message's tally is out of date and is dropped: a mark of 50 goes
        // when the message brings 80, while a mark of 80 stays.
        if (NameMarks->TryGetValue(message->Id, marked) && marked < message->BestRunTally)
            NameMarks->Remove(message->Id);
        // Must follow the removal above. A message with a tally of 0 always ends up marked, and
        // therefore shown.
        if (message->BestRunTally == 0 && !NameMarks->ContainsKey(message->Id))
            NameMarks->Add(message->Id, 0);
        DistanceMessages->Add(message);
        // Tests the marks after both changes. Suppose two messages share an id, with tallies 0 and
        // then 5: the first adds a mark of 0 and is shown, the second removes that mark because 0
        // is below 5 and is not marked as shown.
        if (NameMarks->ContainsKey(message->Id))
            message->Shown = true;
    }
}

// Builds a new record on each call. ServerValue, DistanceMessages and NameMarks are not written,
// so a model rebuilt from the record has their defaults.
Ref<JsonObject> ConfigModel::ToDictionary() const
{
    Ref<JsonObject> record = NewJsonObject();
    const auto add = [&](const char* key, const Ref<brisol::Object>& value) { record->Add(Key(key), value); };
    add(kProfileIdKey, Id);
    // Both of these ids go out under their legacy keys, which the constructor also accepts.
    if (!IsEmptyText(PlatformPlayerId))
        add(kProfileLegacyPlatformIdKey, PlatformPlayerId);
    if (!IsEmptyText(AlternateId))
        add(kProfileLegacyAlternateIdKey, AlternateId);
    add(kProfileLabelKey, Label);
    if (!IsEmptyText(Message))
        add(kProfileMessageKey, Message);
    const std::pair<const char*, int32_t> numbers[] = {{kProfileLifetimeRunTallyKey, LifetimeRunTally},
                                                       {kProfileLifetimeCoinsKey, LifetimeCoins},
                                                       {kProfileLifetimeRunGemsKey, LifetimeRunGems},
                                                       {kProfileBestScoreKey, BestScore},
                                                       {kProfileBestRunTallyKey, BestRunTally},
                                                       {kProfileBestRunCoinsKey, BestRunCoins},
                                                       {kProfileBestRunGemsKey, BestRunGems},
                                                       {kProfileCoinsKey, Coins},
                                                       {kProfileGemsKey, Gems},
                                                       {kProfileHintsSeenKey, HintsSeen},
                                                       {kProfileLevelKey, Level}};
    for (const auto& [key, number] : numbers)
        add(key, BoxedInt(number));
    add(kProfileRemoteFlagKey, BoxedBoolean(RemoteFlag));
    add(kProfileRunsCompletedKey, BoxedInt(RunsCompleted));
    // Lists follow three conventions in this method: these become null when empty, ClaimedRewards
    // and RecordListC are written even when empty, and others, such as CharacterIds, are omitted
    // when empty. Moving a list from one group to another changes the stored form.
    add(kProfileUpgradeLevelsKey, ListOrNull(UpgradeLevels));
    add(kProfileBoostedUpgradesKey, ListOrNull(BoostedUpgrades));
    add(kProfileUnlockedUpgradesKey, ListOrNull(UnlockedUpgrades));
    add(kProfileOwnedPowerUpsKey, ListOrNull(OwnedPowerUps));
    add(kProfileBoostedPowerUpsKey, ListOrNull(BoostedPowerUps));
    add(kProfileRemoteNumberKey, BoxedInt(RemoteNumber));
    add(kProfileConsumableCountsKey, ListOrNull(ConsumableCounts));
    add(kProfileCompletedObjectivesKey, ListOrNull(CompletedObjectives));
    add(kProfileAchievedRewardsKey, ListOrNull(AchievedRewards));
    if (StatTable->get_Count() > 0)
    {
        Ref<JsonObject> rows = NewJsonObject();
        for (auto entry : *StatTable)
        {
            // Rows that are null are skipped, so the stored table can have fewer entries than the
            // map. If all are null, an empty dictionary is written.
            if (!entry.Value.IsNull())
                rows->Add(Key(std::to_string(entry.Key).c_str()), entry.Value->ToDictionary());
        }
        add(kProfileStatTableKey, rows);
    }
    // Keys become decimal text, so objective 12 is stored under the text 12 and WholeKey turns it
    // back into the number.
    if (ObjectiveProgress->get_Count() > 0)
    {
        Ref<JsonObject> progress = NewJsonObject();
        for (auto entry : *ObjectiveProgress)
            progress->Add(Key(std::to_string(entry.Key).c_str()), brisol::Box(entry.Value));
        add(kProfileObjectiveProgressKey, progress);
    }
    if (!ClaimedRewards.IsNull())
        add(kProfileClaimedRewardsKey, ListOf(ClaimedRewards));
    if (!RecordListC.IsNull())
        add(kProfileRecordListCKey, ListOf(RecordListC));
    if (CharacterIds->get_Count() > 0)
        add(kProfileCharacterIdsKey, ListOf(CharacterIds));
    if (Names->get_Count() > 0)
    {
        Ref<JsonList> names = NewJsonList();
        for (int32_t index = 0; index < Names->get_Count(); ++index)
            names->Add(Names->get_Item(index));
        add(kProfileNamesKey, names);
    }
    if (CachedContentIds->get_Count() > 0)
        add(kProfileCachedContentIdsKey, ListOf(CachedContentIds));
    Ref<JsonList> counters = NewJsonList();
    // Counters are stored in their short form, and the list is written even when there are none.
    for (int32_t index = 0; index < ChallengeCounters->get_Count(); ++index)
        counters->Add(ChallengeCounters->get_Item(index)->ToShortDictionary());
    add(kProfileChallengeCountersKey, counters);
    add(kProfilePrefsNumberAKey, BoxedInt(PrefsNumberA));
    add(kProfilePrefsNumberBKey, BoxedInt(PrefsNumberB));
    add(kProfilePrefsNumberCKey, BoxedInt(PrefsNumberC));
    return record;
}

Ref<brisol::String> ConfigModel::ToJson() const
{
    return JsonText::Serialize(Ref<brisol::Object>(ToDictionary().Get()));
}
} // namespace Game
