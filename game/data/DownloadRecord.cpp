/*
 * Converts a shop offer line between parsed JSON and typed fields. The constructor sets defaults,
 * then overwrites those whose keys are present, accepting legacy keys for the id and the category.
 * ToDictionary writes the current keys only, so a line read from legacy keys comes out in the
 * current form, and ToJson serializes that dictionary.
 */
#include "game/data/DownloadRecord.h"

#include "game/common/GameNames.h"
#include "game/data/JsonText.h"
#include "game/data/JsonValue.h"
#include "game/data/RecordFields.h"
#include "platform/brisol/Boxing.h"
#include "platform/brisol/Format.h"

namespace Game
{
BRISOL_REGISTER(DownloadRecord, "Bilm", "Game")
void DownloadRecord::Bind(brisol::ClassBuilder<DownloadRecord>& c)
{
    c.Field("Id", &DownloadRecord::Id);
    c.Field("NumberA", &DownloadRecord::NumberA);
    c.Field("NumberB", &DownloadRecord::NumberB);
    c.Field("Currency", &DownloadRecord::Currency);
    c.Field("Category", &DownloadRecord::Category);
    c.Field("Label", &DownloadRecord::Label);
    c.Field("Kind", &DownloadRecord::Kind);
}

void DownloadRecord::ctor(Ref<JsonObject> record)
{
    Id = 0;
    NumberA = 0;
    NumberB = 0;
    Currency = CurrencyKind::Coins;
    Category = OfferCategory::Standard;
    Label = Key("");
    Kind = OfferKind::Item;
    if (record.IsNull())
        return;
    Ref<brisol::Object> value;
    // Each lookup leaves its result in the one shared value, so it must be used before the next
    // lookup.
    const auto has = [&](const char* key) { return TryGetEntry(record, key, value); };
    // The legacy key is tried only when the current one is absent; the short circuit keeps value
    // on the entry that was found.
    if (has(kIndexKey) || has(kLegacyOfferIdKey))
        Id = JsonValue::ToInt(value);
    if (has(kOfferOrderKey))
        NumberA = JsonValue::ToInt(value);
    if (has(kOfferPercentKey))
        NumberB = JsonValue::ToInt(value);
    if (has(kCurrencyKey))
        ReadMember(value, Currency);
    if (has(kOfferLabelKey))
    {
        if (value.IsNull())
            brisol::RaiseNullReferenceOnAccess();
        Label = Key(brisol::ObjectToText(value.Get()).c_str());
    }
    if (has(kCategoryKey))
        ReadMember(value, Category);
    else if (has(kLegacyOfferCategoryKey))
    {
        // The legacy form is a number. Only 0 to 3 are accepted; 4 or -1 leaves the category at
        // Standard.
        const int32_t number = JsonValue::ToInt(value);
        if (number >= 0 && number <= 3)
            Category = static_cast<OfferCategory>(number);
    }
    if (has(kKindKey))
    {
        if (value.IsNull())
            brisol::RaiseNullReferenceOnAccess();
        Kind = brisol::ParseEnum<OfferKind>(brisol::ObjectToText(value.Get()));
    }
}

Ref<JsonObject> DownloadRecord::ToDictionary() const
{
    Ref<JsonObject> record = NewJsonObject();
    record->Add(Key(kIndexKey), BoxedInt(Id));
    record->Add(Key(kOfferOrderKey), BoxedInt(NumberA));
    record->Add(Key(kOfferPercentKey), BoxedInt(NumberB));
    // The enumerations are boxed as themselves rather than as integers, which is what lets the
    // writer emit member names.
    record->Add(Key(kCurrencyKey), brisol::Box(Currency));
    record->Add(Key(kCategoryKey), brisol::Box(Category));
    record->Add(Key(kOfferLabelKey), Label);
    record->Add(Key(kKindKey), brisol::Box(Kind));
    return record;
}

Ref<brisol::String> DownloadRecord::ToJson() const
{
    return JsonText::Serialize(Ref<brisol::Object>(ToDictionary().Get()));
}
} // namespace Game
