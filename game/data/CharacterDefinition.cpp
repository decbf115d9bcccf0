/*
 * Creates character definitions with default values, fills them from saved or table records, and
 * writes them back as dictionaries. Reading depends on a format entry: a record without one, or
 * with a format below 1, changes nothing. The record constructor takes the whole definition, while
 * ApplySavedState takes just the player's part. Both slot lists are created once by the
 * constructor and afterwards refilled in place.
 */
#include "game/data/CharacterDefinition.h"

#include "game/common/GameNames.h"
#include "game/data/JsonValue.h"
#include "game/data/RecordFields.h"

namespace Game
{
namespace
{
// Whether the record carries a format of 1 or later.
bool HasCurrentFormat(const Ref<JsonObject>& record)
{
    Ref<brisol::Object> format;
    return TryGetEntry(record, kFormatKey, format) && JsonValue::ToInt(format) >= 1;
}

// Every element of a stored list, each of which must be an integer.
void ReadSlots(const Ref<brisol::Object>& value, CharacterDefinition::Slots& slots)
{
    // Cleared before the value is examined, so the list is already empty when a bad value raises.
    slots.Clear();
    // ToDictionary puts the slot lists into its record directly, so a record that was never turned
    // into text holds an integer list here, not a JsonList. Its elements need no conversion.
    if (!value.IsNull() && value->GetClass() == brisol::ClassOf<CharacterDefinition::Slots>())
    {
        auto* stored = static_cast<CharacterDefinition::Slots*>(value.Get());
        for (int32_t index = 0; index < stored->get_Count(); ++index)
            slots.Add(stored->get_Item(index));
        return;
    }
    Ref<JsonList> list = AsJsonList(value);
    if (list.IsNull())
    {
        // Null and a value of the wrong type raise different errors.
        if (value.IsNull())
            brisol::RaiseNullReferenceOnAccess();
        brisol::RaiseInvalidCast(value->GetClass(), brisol::ClassOf<JsonList>());
    }
    // The stored list decides the length; it is not held to the four or three slots of the
    // defaults.
    for (int32_t index = 0; index < list->get_Count(); ++index)
        slots.Add(static_cast<int32_t>(Int64Of(list->get_Item(index))));
}
} // namespace

BRISOL_REGISTER(CharacterDefinition, "Bilm", "Game")
void CharacterDefinition::Bind(brisol::ClassBuilder<CharacterDefinition>& c)
{
    c.Field("nameKey", &CharacterDefinition::nameKey);
    c.Field("id", &CharacterDefinition::id);
    c.Field("primarySlots", &CharacterDefinition::primarySlots);
    c.Field("unlocked", &CharacterDefinition::unlocked);
    c.Field("price", &CharacterDefinition::price);
    c.Field("currency", &CharacterDefinition::currency);
    c.Field("value32", &CharacterDefinition::value32);
    c.Field("secondarySlots", &CharacterDefinition::secondarySlots);
    c.Field("powerUpKind", &CharacterDefinition::powerUpKind);
    c.Field("iconName", &CharacterDefinition::iconName);
    c.Field("scale", &CharacterDefinition::scale);
    c.Field("assetFolder", &CharacterDefinition::assetFolder);
    c.Field("salePrice", &CharacterDefinition::salePrice);
    c.Field("sortOrder", &CharacterDefinition::sortOrder);
    c.Field("defaultSortOrder", &CharacterDefinition::defaultSortOrder);
}

void CharacterDefinition::ctor(int32_t characterId)
{
    iconName = Key("");
    scale = 1.0f;
    assetFolder = Key("");
    primarySlots = brisol::New<Slots>(4);
    secondarySlots = brisol::New<Slots>(3);
    salePrice = 0;
    sortOrder = 0;
    defaultSortOrder = 0;
    id = characterId;
    // Reset has to follow the creation of both lists, since ResetSlots clears them. It leaves the
    // id, icon, scale, sale price and display orders alone.
    Reset();
}

void CharacterDefinition::ctor(Ref<JsonObject> record)
{
    // Runs the other constructor first, so the lists and defaults exist whatever the record holds.
    // A record of an older format then yields a default character with id 0.
    ctor(0);
    if (record.IsNull())
        brisol::RaiseNullReferenceOnAccess();
    if (!HasCurrentFormat(record))
        return;
    Ref<brisol::Object> value;
    const auto has = [&](const char* key) { return TryGetEntry(record, key, value); };
    if (has(kNameKey))
        nameKey = TextOf(value);
    if (has(kIndexKey))
        id = JsonValue::ToInt(value);
    if (has(kPrimarySlotsKey))
        ReadSlots(value, *primarySlots);
    if (has(kUnlockedKey))
        unlocked = BooleanOf(value);
    if (has(kPriceKey))
        price = JsonValue::ToInt(value);
    if (has(kCharacterNumberKey))
        value32 = JsonValue::ToInt(value);
    if (has(kSecondarySlotsKey))
        ReadSlots(value, *secondarySlots);
    if (has(kPowerUpKindKey))
        powerUpKind = JsonValue::ToInt(value);
    currency = CurrencyKind::Coins;
    if (has(kCurrencyKey))
        ReadMember(value, currency);
}

// Restores the stored values to those of a new character; the price, for example, returns to 1200.
// The id is kept.
void CharacterDefinition::Reset()
{
    nameKey = Key(kDefaultCharacterNameKey);
    unlocked = false;
    price = 1200;
    currency = CurrencyKind::Coins;
    value32 = 0;
    ResetSlots();
}

void CharacterDefinition::ResetSlots()
{
    // Without the clearing, a second reset would leave eight primary slots instead of four.
    primarySlots->Clear();
    for (int32_t slot : {0, -1, -1, -1})
        primarySlots->Add(slot);
    secondarySlots->Clear();
    for (int32_t slot : {-1, -1, -1})
        secondarySlots->Add(slot);
    powerUpKind = 2;
}

// Differs from the record constructor in leaving name, price, currency and slots untouched even
// when the record holds them. A missing key keeps the present value.
void CharacterDefinition::ApplySavedState(const Ref<JsonObject>& record)
{
    if (!HasCurrentFormat(record))
        return;
    Ref<brisol::Object> value;
    if (TryGetEntry(record, kUnlockedKey, value))
        unlocked = BooleanOf(value);
    if (TryGetEntry(record, kPowerUpKindKey, value))
        powerUpKind = JsonValue::ToInt(value);
}

Ref<JsonObject> CharacterDefinition::ToDictionary() const
{
    Ref<JsonObject> record = NewJsonObject();
    // The readers check this entry before anything else. Without it, a record would be ignored and
    // the character would load with defaults.
    record->Add(Key(kFormatKey), BoxedInt(formatVersion));
    record->Add(Key(kNameKey), nameKey);
    record->Add(Key(kIndexKey), BoxedInt(id));
    record->Add(Key(kPrimarySlotsKey), primarySlots);
    record->Add(Key(kUnlockedKey), BoxedBoolean(unlocked));
    record->Add(Key(kPriceKey), BoxedInt(price));
    // Stored by member name, so renaming a currency member affects saved records.
    record->Add(Key(kCurrencyKey), MemberName(currency));
    record->Add(Key(kCharacterNumberKey), BoxedInt(value32));
    record->Add(Key(kSecondarySlotsKey), secondarySlots);
    record->Add(Key(kPowerUpKindKey), BoxedInt(powerUpKind));
    return record;
}
} // namespace Game
