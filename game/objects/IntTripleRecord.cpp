/*
 * Converts between a JSON dictionary and three integers, looking up each key separately so that a
 * missing one leaves its field at 0.
 */
#include "game/objects/IntTripleRecord.h"

#include "game/common/GameNames.h"
#include "game/data/JsonText.h"
#include "game/data/JsonValue.h"
#include "game/data/RecordFields.h"

namespace Game
{
namespace
{
// The first and the older second key are shared with other records.
constexpr const char* kIdKey = kIndexKey;
constexpr char kAmountKey[] = "amount";
// Consulted only when the current key is absent; if a record holds both, the current one wins.
constexpr const char* kLegacyAmountKey = kValueKey;
constexpr char kBonusKey[] = "bonus";
} // namespace

BRISOL_REGISTER(IntTripleRecord, "Bilm", "Game")
void IntTripleRecord::Bind(brisol::ClassBuilder<IntTripleRecord>& c)
{
    c.Field("First", &IntTripleRecord::First);
    c.Field("Second", &IntTripleRecord::Second);
    c.Field("Third", &IntTripleRecord::Third);
}

void IntTripleRecord::ctor(Ref<JsonObject> record)
{
    if (record.IsNull())
        brisol::RaiseNullReferenceOnAccess();
    // Shared by all lookups: each conversion must directly follow the lookup that filled it.
    Ref<brisol::Object> value;
    const auto has = [&](const char* key) { return TryGetEntry(record, key, value); };
    if (has(kIdKey))
        First = WholeNumberByText(value);
    if (has(kAmountKey))
        Second = WholeNumberByText(value);
    else if (has(kLegacyAmountKey))
        Second = JsonValue::ToInt(value);
    if (has(kBonusKey))
        Third = WholeNumberByText(value);
}

// Reading {amount: 5, bonus: 2} and writing it back yields amount 5 without a bonus, so a reloaded
// copy has Third at 0.
Ref<JsonObject> IntTripleRecord::ToDictionary() const
{
    Ref<JsonObject> record = NewJsonObject();
    record->Add(Key(kIdKey), BoxedInt(First));
    record->Add(Key(kAmountKey), BoxedInt(Second));
    return record;
}

Ref<brisol::String> IntTripleRecord::ToJson() const
{
    return JsonText::Serialize(ToDictionary());
}
} // namespace Game
