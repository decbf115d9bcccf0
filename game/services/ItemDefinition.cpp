/*
 * Turns rows of the item table into item objects and back, prices the items and records their
 * claims. FromDictionary overwrites just the fields whose keys the row holds, so what the
 * constructor set survives for the rest; ToDictionary writes the same keys. Scaled stands behind
 * the price getters and reads the coin multiplier at each call, so a price can change between two
 * calls.
 */
#include "game/services/ItemDefinition.h"

#include "game/common/GameIds.h"
#include "game/common/GameNames.h"
#include "game/data/JsonText.h"
#include "game/data/RecordFields.h"
#include "game/data/StatTracker.h"
#include "game/services/StateRegistry.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace Game
{
BRISOL_REGISTER(ItemDefinition, "Bilm", "Game")
void ItemDefinition::Bind(brisol::ClassBuilder<ItemDefinition>& c)
{
    c.Field("TypeName", &ItemDefinition::TypeName);
    c.Field("NameKey", &ItemDefinition::NameKey);
    c.Field("SecondaryKey", &ItemDefinition::SecondaryKey);
    c.Field("DescriptionKey", &ItemDefinition::DescriptionKey);
    c.Field("IconName", &ItemDefinition::IconName);
    c.Field("Price", &ItemDefinition::Price);
    c.Field("Currency", &ItemDefinition::Currency);
    c.Field("Value", &ItemDefinition::Value);
    c.Field("ValueB", &ItemDefinition::ValueB);
    c.Field("DisplayOrder", &ItemDefinition::DisplayOrder);
    c.Field("Id", &ItemDefinition::Id);
    c.Field("SalePrice", &ItemDefinition::SalePrice);
    c.Field("DefaultDisplayOrder", &ItemDefinition::DefaultDisplayOrder);
    c.Field("Claimed", &ItemDefinition::Claimed);
}

void ItemDefinition::ctor()
{
    TypeName = Key(kDefaultItemTypeName);
    NameKey = Key("");
    SecondaryKey = Key("");
    DescriptionKey = Key("");
    IconName = Key("");
}

// The statistic follows calls, not items: Claimed is not tested first, so claiming twice adds 2.
bool ItemDefinition::Claim()
{
    StatTracker::AddStat(kItemsClaimedStat, 1.0f);
    Claimed = true;
    return true;
}

int32_t ItemDefinition::Scaled(int32_t price) const
{
    // The head starts and the multiplier aids grow dearer with the coin
    // multiplier; the others keep their price.
    const char* kind = GetClass()->GetName();
    // The kind compared is the object's class name, not its TypeName field, so a TypeName read
    // from a row does not change the pricing.
    if (std::strcmp(kind, kHeadStartItemTypeName) != 0 && std::strcmp(kind, kMultiplierItemTypeName) != 0)
        return price;
    Ref<StateRegistry> registry = StateRegistry::Instance();
    const float multiplier = registry.IsNull() ? 1.0f : registry->GetCoinMultiplier();
    const float scaled = multiplier * static_cast<float>(price);
    // A product outside the int range would wrap to a price of the other
    // sign: a dear item would pay the buyer. It stays at the end of the range
    // on its own side; a product that is no number is not for sale.
    if (std::isnan(scaled))
        return -1;
    // This bound is 2^31, exact as a float and one past the largest int, so equality is caught
    // too. The lower test is strict because -2^31 itself still fits.
    if (scaled >= 2147483648.0f)
        return std::numeric_limits<int32_t>::max();
    if (scaled < -2147483648.0f)
        return std::numeric_limits<int32_t>::min();
    // The cast drops the fraction: a price of 333 at a multiplier of 1.5 gives 499.5 and costs
    // 499.
    return static_cast<int32_t>(scaled);
}

void ItemDefinition::FromDictionary(const Ref<JsonObject>& record)
{
    if (record.IsNull())
        brisol::RaiseNullReferenceOnAccess();
    Ref<brisol::Object> value;
    // Each lookup that succeeds refills the shared value, so it must be used before the next one.
    const auto has = [&](const char* key) { return TryGetEntry(record, key, value); };
    if (has(kTypeNameKey))
        TypeName = TextOf(value);
    if (has(kNameKey))
        NameKey = TextOf(value);
    if (has(kItemSecondaryKey))
        SecondaryKey = TextOf(value);
    if (has(kDescriptionKey))
        DescriptionKey = TextOf(value);
    if (has(kIconKey))
        IconName = TextOf(value);
    if (has(kPriceKey))
        Price = ParsedInt32Of(value);
    // An absent key keeps the current currency. When this raises, the texts and the price are
    // already assigned, so a caller that catches the error holds a partly read item.
    if (has(kCurrencyKey) && !ReadMember(value, Currency))
        brisol::Raise<brisol::ArgumentException>("The item's currency names no currency");
    if (has(kValueKey))
        Value = ParsedSingleOf(value);
    if (has(kItemValueBKey))
        ValueB = ParsedSingleOf(value);
    if (has(kDisplayOrderKey))
        DisplayOrder = ParsedInt32Of(value);
    if (has(kIndexKey))
        Id = ParsedInt32Of(value);
}

Ref<JsonObject> ItemDefinition::ToDictionary() const
{
    Ref<JsonObject> record = NewJsonObject();
    // Numbers go out as text because FromDictionary parses them from text. SalePrice,
    // DefaultDisplayOrder and Claimed are not in the record, so a round trip loses them.
    const auto add = [&](const char* key, const Ref<brisol::Object>& value) { record->Add(Key(key), value); };
    add(kTypeNameKey, TypeName);
    add(kNameKey, NameKey);
    add(kItemSecondaryKey, SecondaryKey);
    add(kDescriptionKey, DescriptionKey);
    add(kIconKey, IconName);
    add(kPriceKey, DecimalText(Price));
    add(kCurrencyKey, MemberName(Currency));
    add(kValueKey, FloatText(Value));
    add(kItemValueBKey, FloatText(ValueB));
    add(kDisplayOrderKey, DecimalText(DisplayOrder));
    add(kIndexKey, DecimalText(Id));
    return record;
}

Ref<brisol::String> ItemDefinition::ToJson() const
{
    return JsonText::Serialize(Ref<brisol::Object>(ToDictionary().Get()));
}
} // namespace Game
