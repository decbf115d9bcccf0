/*
 * Converts three nested parts of a profile between in-memory records and keyed JSON objects.
 * Reading enters through a constructor taking a JsonObject, which overwrites default values only
 * where a key is present. Writing goes through ToDictionary or its short form, and the JSON
 * methods serialize what those return. DistanceMessageRecord nests ChallengeProgressRecord
 * objects: ProfileRead::CounterOf builds them on reading, and their own ToDictionary writes them
 * back.
 */
#include "game/data/ProfileRecords.h"

#include "game/common/GameNames.h"
#include "game/data/JsonText.h"
#include "game/data/JsonValue.h"
#include "game/data/RecordFields.h"

#include <algorithm>
#include <utility>
#include <string>

namespace Game
{
namespace
{
// A row is stored as one entry per position rather than as a list. The key is the shared prefix
// followed by the zero-based index in decimal, so index 7 gives the prefix and then 7. Reader and
// writer both build their keys here, which keeps them matching.
Ref<brisol::String> StatValueKey(int32_t index)
{
    return Key((kStatValueKeyPrefix + std::to_string(index)).c_str());
}

Ref<brisol::String> Serialized(const Ref<JsonObject>& record)
{
    return JsonText::Serialize(Ref<brisol::Object>(record.Get()));
}
} // namespace

namespace ProfileRead
{
// The result tells whether the key was present, not whether a text was found: a present null sets
// the field to null and still returns true. An absent key leaves the field alone, so callers set
// their default first.
bool Text(const Ref<JsonObject>& record, const char* key, Ref<brisol::String>& field)
{
    Ref<brisol::Object> value;
    if (!TryGetEntry(record, key, value))
        return false;
    field = TextOf(value);
    return true;
}

void TextOrLegacy(const Ref<JsonObject>& record, const char* key, const char* legacyKey,
                  Ref<brisol::String>& field)
{
    // Presence alone decides. A primary key that holds null still wins, and the legacy key is not
    // consulted. With neither key present the field keeps its earlier value.
    if (!Text(record, key, field))
        Text(record, legacyKey, field);
}

void WholeNumber(const Ref<JsonObject>& record, const char* key, int32_t& field)
{
    Ref<brisol::Object> value;
    // Parsing the text form lets a boxed 42 and the text "42" give the same number. An absent key
    // keeps the field's current value.
    if (TryGetEntry(record, key, value))
        field = WholeNumberByText(value);
}

Ref<ChallengeProgressRecord> CounterOf(const Ref<brisol::Object>& element)
{
    Ref<JsonObject> record = AsJsonObject(element);
    // Raising here ends the reading of the whole counter list; a bad element is not skipped.
    if (record.IsNull())
        brisol::RaiseNullReferenceOnAccess();
    return brisol::New<ChallengeProgressRecord>(record);
}
} // namespace ProfileRead

BRISOL_REGISTER(StatRowRecord, "Bilm", "Game")
void StatRowRecord::Bind(brisol::ClassBuilder<StatRowRecord>& c)
{
    c.Field("Values", &StatRowRecord::Values);
}

void StatRowRecord::ctor()
{
    // The list is filled to its full length at once because the other two constructors replace
    // values by index, which needs each position to exist already.
    Values = brisol::New<ValueList>();
    for (int32_t index = 0; index < ValueCount; ++index)
        Values->Add(0.0f);
}

void StatRowRecord::ctor(Ref<JsonObject> record)
{
    // Runs first so that a position whose key is absent stays at zero.
    ctor();
    if (record.IsNull())
        brisol::RaiseNullReferenceOnAccess();
    for (int32_t index = 0; index < ValueCount; ++index)
    {
        Ref<brisol::Object> value;
        // The number is narrowed from double to float, so large whole numbers can lose their last
        // digits: 16777217 is stored as 16777216.
        if (record->TryGetValue(StatValueKey(index), value))
            Values->set_Item(index, static_cast<float>(JsonValue::ToDouble(value)));
    }
}

void StatRowRecord::ctor(Ref<ValueList> row)
{
    ctor();
    // A null row counts as an empty one. A row of 5 values fills positions 0 to 4 and leaves 5 to
    // 22 at zero; a row of 30 is cut after its 23rd value.
    const int32_t count = row.IsNull() ? 0 : std::min(row->get_Count(), ValueCount);
    for (int32_t index = 0; index < count; ++index)
        Values->set_Item(index, row->get_Item(index));
}

Ref<JsonObject> StatRowRecord::ToDictionary() const
{
    Ref<JsonObject> record = NewJsonObject();
    // Zeros are written too, so the output has a key for each position. This relies on Values
    // still holding at least ValueCount items; the field is public, so code that replaces the list
    // has to keep that length.
    for (int32_t index = 0; index < ValueCount; ++index)
        record->Add(StatValueKey(index), brisol::Box(Values->get_Item(index)));
    return record;
}

Ref<brisol::String> StatRowRecord::ToJson() const
{
    return Serialized(ToDictionary());
}

BRISOL_REGISTER(ChallengeProgressRecord, "Bilm", "Game")
void ChallengeProgressRecord::Bind(brisol::ClassBuilder<ChallengeProgressRecord>& c)
{
    c.Field("ChallengeId", &ChallengeProgressRecord::ChallengeId);
    c.Field("SecondValue", &ChallengeProgressRecord::SecondValue);
    c.Field("ProgressValue", &ChallengeProgressRecord::ProgressValue);
}

void ChallengeProgressRecord::ctor(Ref<JsonObject> record)
{
    if (record.IsNull())
        brisol::RaiseNullReferenceOnAccess();
    // One variable serves all three lookups. It is read only inside the branch of a successful
    // lookup, so a value left from an earlier key is not mistaken for the next one.
    Ref<brisol::Object> value;
    if (TryGetEntry(record, kCounterChallengeIdKey, value))
        ChallengeId = JsonValue::ToInt(value);
    if (TryGetEntry(record, kCounterSecondValueKey, value))
        SecondValue = JsonValue::ToInt(value);
    if (TryGetEntry(record, kCounterProgressKey, value))
        ProgressValue = JsonValue::ToInt(value);
}

// This is the base of both forms, since ToDictionary adds the progress to the object returned
// here. A key added here therefore appears in the full form as well, and in both JSON texts.
Ref<JsonObject> ChallengeProgressRecord::ToShortDictionary() const
{
    Ref<JsonObject> record = NewJsonObject();
    record->Add(Key(kCounterChallengeIdKey), BoxedInt(ChallengeId));
    record->Add(Key(kCounterSecondValueKey), BoxedInt(SecondValue));
    return record;
}

Ref<JsonObject> ChallengeProgressRecord::ToDictionary() const
{
    Ref<JsonObject> record = ToShortDictionary();
    record->Add(Key(kCounterProgressKey), BoxedInt(ProgressValue));
    return record;
}

Ref<brisol::String> ChallengeProgressRecord::ToJson() const
{
    return Serialized(ToDictionary());
}

Ref<brisol::String> ChallengeProgressRecord::ToShortJson() const
{
    return Serialized(ToShortDictionary());
}

BRISOL_REGISTER(DistanceMessageRecord, "Bilm", "Game")
void DistanceMessageRecord::Bind(brisol::ClassBuilder<DistanceMessageRecord>& c)
{
    c.Field("Id", &DistanceMessageRecord::Id);
    c.Field("PlatformPlayerId", &DistanceMessageRecord::PlatformPlayerId);
    c.Field("AlternateId", &DistanceMessageRecord::AlternateId);
    c.Field("Message", &DistanceMessageRecord::Message);
    c.Field("BestScore", &DistanceMessageRecord::BestScore);
    c.Field("BestRunTally", &DistanceMessageRecord::BestRunTally);
    c.Field("BestRunCoins", &DistanceMessageRecord::BestRunCoins);
    c.Field("BestRunGems", &DistanceMessageRecord::BestRunGems);
    c.Field("Shown", &DistanceMessageRecord::Shown);
    c.Field("Counters", &DistanceMessageRecord::Counters);
}

void DistanceMessageRecord::ctor(Ref<JsonObject> record)
{
    // The defaults are set before the null test so that an entry built from null still has texts
    // and a counter list, which ToDictionary walks without testing it for null.
    Id = Key("");
    PlatformPlayerId = Key("");
    AlternateId = Key("");
    Message = Key("");
    Counters = brisol::New<CounterList>();
    if (record.IsNull())
        return;
    ProfileRead::Text(record, kProfileIdKey, Id);
    ProfileRead::TextOrLegacy(record, kProfilePlatformIdKey, kProfileLegacyPlatformIdKey, PlatformPlayerId);
    ProfileRead::TextOrLegacy(record, kProfileAlternateIdKey, kProfileLegacyAlternateIdKey, AlternateId);
    ProfileRead::Text(record, kProfileMessageKey, Message);
    ProfileRead::WholeNumber(record, kProfileBestScoreKey, BestScore);
    ProfileRead::WholeNumber(record, kProfileBestRunTallyKey, BestRunTally);
    // Has to follow the read above, because it tests the final value. An absent key and a stored 0
    // both leave 0 and mark the entry as shown, while 1500 leaves Shown false.
    if (BestRunTally == 0)
        Shown = true;
    ProfileRead::WholeNumber(record, kProfileBestRunCoinsKey, BestRunCoins);
    ProfileRead::WholeNumber(record, kProfileBestRunGemsKey, BestRunGems);
    Ref<brisol::Object> value;
    Ref<JsonList> counters =
        TryGetEntry(record, kProfileChallengeCountersKey, value) ? AsJsonList(value) : nullptr;
    // An absent key, a value that is no list and an empty list all end here, with Counters left as
    // the empty list made above.
    if (counters.IsNull() || counters->get_Count() == 0)
        return;
    Counters->Clear();
    for (int32_t index = 0; index < counters->get_Count(); ++index)
        Counters->Add(ProfileRead::CounterOf(counters->get_Item(index)));
}

Ref<JsonObject> DistanceMessageRecord::ToDictionary() const
{
    Ref<JsonObject> record = brisol::New<JsonObject>();
    // Only the current keys are written, so an id that was read through a legacy key moves to its
    // current key the next time the entry is saved.
    const std::pair<const char*, Ref<brisol::String>> texts[] = {{kProfileIdKey, Id},
                                                                 {kProfilePlatformIdKey, PlatformPlayerId},
                                                                 {kProfileAlternateIdKey, AlternateId},
                                                                 {kProfileMessageKey, Message}};
    for (const auto& [key, text] : texts)
        record->Add(Key(key), text);
    const std::pair<const char*, int32_t> numbers[] = {{kProfileBestScoreKey, BestScore},
                                                       {kProfileBestRunTallyKey, BestRunTally},
                                                       {kProfileBestRunCoinsKey, BestRunCoins},
                                                       {kProfileBestRunGemsKey, BestRunGems}};
    for (const auto& [key, number] : numbers)
        record->Add(Key(key), BoxedInt(number));
    // Written as records, so the counters read back rather than as a type name.
    Ref<JsonList> counters = brisol::New<JsonList>();
    for (int32_t index = 0; index < Counters->get_Count(); ++index)
        counters->Add(Counters->get_Item(index)->ToDictionary());
    record->Add(Key(kProfileChallengeCountersKey), counters);
    return record;
}

Ref<brisol::String> DistanceMessageRecord::ToJson() const
{
    return Serialized(ToDictionary());
}
} // namespace Game
