/*
 * Turns a power-up into a keyed record and back, and applies its effect to a number while it runs.
 * FromDictionary and ToDictionary share one set of keys, and boosts are copied by sending them
 * through the same dictionary form. Activate and Deactivate switch the active flag, with Activate
 * adding to the statistics and Deactivate giving a stack back to the player record. ApplyStacks
 * and ApplyBoost look up that record through the state registry by this power-up's Kind, then
 * combine the amounts by one shared rule.
 */
#include "game/services/PowerUp.h"

#include "game/common/GameIds.h"
#include "game/common/GameNames.h"
#include "game/data/JsonText.h"
#include "game/data/JsonValue.h"
#include "game/data/RecordFields.h"
#include "game/data/StatTracker.h"
#include "game/services/StateRegistry.h"
#include "platform/brisol/Boxing.h"

namespace Game
{
namespace
{
// An Int64's low 32 bits, an Int32, a Double truncated, into `price`; any
// other box leaves it; null raises NullReference.
void ReadPrice(const Ref<brisol::Object>& value, int32_t& price)
{
    if (value.IsNull())
        brisol::RaiseNullReferenceOnAccess();
    // Whole numbers go through the shared conversion; a double drops its fraction, so 4.9 becomes
    // 4.
    if (brisol::Unbox<int64_t>(value.Get()) != nullptr || brisol::Unbox<int32_t>(value.Get()) != nullptr)
        price = JsonValue::ToInt(value);
    else if (const double* number = brisol::Unbox<double>(value.Get()))
        price = static_cast<int32_t>(*number);
}

// With value 10 and amount 0.5, AddBaseTimesAmount gives 15, Replace gives 0.5 and Add gives 10.5.
// A mode outside these three leaves the value as it was.
double Combined(EffectMode mode, double value, double amount)
{
    switch (mode)
    {
    case EffectMode::AddBaseTimesAmount:
        return value + value * amount;
    case EffectMode::Replace:
        // The amount is rounded to float precision here, so a replaced value can differ slightly
        // from the stored double.
        return static_cast<float>(amount);
    case EffectMode::Add:
        return value + amount;
    default:
        return value;
    }
}

// A missing registry and a registry without a player record both raise, so callers use the result
// without a null check.
Ref<StateRecord> PlayerRecord()
{
    Ref<StateRegistry> registry = StateRegistry::Instance();
    Ref<StateRecord> player = registry.IsNull() ? nullptr : registry->GetPlayerRecord();
    if (player.IsNull())
        brisol::RaiseNullReferenceOnAccess();
    return player;
}
} // namespace

BRISOL_REGISTER(PowerUp, "Bilm", "Game")
void PowerUp::Bind(brisol::ClassBuilder<PowerUp>& c)
{
    c.Field("Boost", &PowerUp::Boost);
    c.Field("Value", &PowerUp::Value);
    c.Field("NameKey", &PowerUp::NameKey);
    c.Field("DescriptionKey", &PowerUp::DescriptionKey);
    c.Field("TypeName", &PowerUp::TypeName);
    c.Field("ExtraKey", &PowerUp::ExtraKey);
    c.Field("IconName", &PowerUp::IconName);
    c.Field("Active", &PowerUp::Active);
    c.Field("Price", &PowerUp::Price);
    c.Field("Currency", &PowerUp::Currency);
    c.Field("DisplayOrder", &PowerUp::DisplayOrder);
    c.Field("Kind", &PowerUp::Kind);
    c.Field("RateFactor", &PowerUp::RateFactor);
    c.Field("SalePrice", &PowerUp::SalePrice);
    c.Field("DefaultDisplayOrder", &PowerUp::DefaultDisplayOrder);
}

void PowerUp::ctor()
{
    Boost = brisol::New<PowerUpBoost>();
    Value = 1.0;
    NameKey = Key(kDefaultTextKey);
    DescriptionKey = Key(kDefaultTextKey);
    TypeName = Key(kDefaultPowerUpTypeName);
    ExtraKey = Key(kDefaultExtraKey);
    IconName = nullptr;
    Active = false;
    Price = 1;
    Currency = CurrencyKind::Coins;
    DisplayOrder = 0;
    Kind = 0;
    // A power-up made without a record has rate factor 0, while one read from a record that lacks
    // the key gets 1.
    RateFactor = 0.0f;
    SalePrice = 0;
    DefaultDisplayOrder = 0;
}

void PowerUp::ctor(Ref<JsonObject> record)
{
    // These zeros replace the member defaults of 1, so a record without a value or price key
    // yields 0 for it.
    Value = 0.0;
    Price = 0;
    FromDictionary(record);
}

// Reading a second record into the same object keeps the old texts, kind, value and price wherever
// their keys are missing, while the fields that are given defaults first lose their old contents.
void PowerUp::FromDictionary(const Ref<JsonObject>& record)
{
    if (record.IsNull())
        brisol::RaiseNullReferenceOnAccess();
    Ref<brisol::Object> value;
    // Every lookup writes into the one shared value, so each read must directly follow its own
    // successful lookup.
    const auto has = [&](const char* key) { return TryGetEntry(record, key, value); };
    if (has(kNameKey))
        NameKey = TextOf(value);
    if (has(kDescriptionKey))
        DescriptionKey = TextOf(value);
    if (has(kTypeNameKey))
        TypeName = TextOf(value);
    if (has(kExtraKey))
        ExtraKey = TextOf(value);
    if (has(kIconKey))
        IconName = TextOf(value);
    if (has(kIndexKey))
        Kind = JsonValue::ToInt(value);
    if (has(kValueKey))
        TryNumberOf(value, Value);
    if (has(kPriceKey))
        ReadPrice(value, Price);
    Currency = CurrencyKind::Coins;
    if (has(kCurrencyKey))
    {
        // A currency entry that is not text is passed over, which leaves Coins.
        if (Ref<brisol::String> text = AsJsonString(value))
            TryParseMemberName(brisol::StringToUTF8(text.Get()), Currency);
    }
    // The default boost goes in first, so Boost is set even when the entry is missing or is not an
    // object. ToDictionary depends on that.
    Boost = brisol::New<PowerUpBoost>();
    if (has(kBoostKey))
    {
        if (Ref<JsonObject> boost = AsJsonObject(value))
            Boost = brisol::New<PowerUpBoost>(boost);
    }
    DisplayOrder = 0;
    if (has(kDisplayOrderKey))
        DisplayOrder = ParsedInt32Of(value);
    RateFactor = 1.0f;
    if (has(kRateFactorKey))
        RateFactor = ParsedSingleOf(value);
    Active = false;
}

// Sale price, default display order, active flag, level and progress are not written, so they do
// not survive a round trip through the dictionary.
Ref<JsonObject> PowerUp::ToDictionary() const
{
    Ref<JsonObject> record = NewJsonObject();
    const auto add = [&](const char* key, const Ref<brisol::Object>& value) { record->Add(Key(key), value); };
    add(kNameKey, NameKey);
    add(kIconKey, IconName);
    add(kTypeNameKey, TypeName);
    add(kDescriptionKey, DescriptionKey);
    add(kExtraKey, ExtraKey);
    add(kPriceKey, BoxedInt(Price));
    add(kValueKey, BoxedDouble(Value));
    add(kCurrencyKey, MemberName(Currency));
    // Boost is used without a check, so it must be set before the power-up is written.
    add(kBoostKey, Boost->ToDictionary());
    // The order and the rate factor are written as text because FromDictionary parses them from
    // text.
    add(kDisplayOrderKey, DecimalText(DisplayOrder));
    add(kIndexKey, BoxedInt(Kind));
    add(kRateFactorKey, FloatText(RateFactor));
    return record;
}

Ref<brisol::String> PowerUp::ToJson() const
{
    // ToDictionary is virtual, so a derived class that overrides it also changes the JSON.
    return JsonText::Serialize(Ref<brisol::Object>(ToDictionary().Get()));
}

void PowerUp::set_Boost(const Ref<PowerUpBoost>& boost)
{
    if (boost.IsNull())
        brisol::RaiseNullReferenceOnAccess();
    // The copy keeps later changes to the caller's boost from reaching this power-up.
    Boost = brisol::New<PowerUpBoost>(boost->ToDictionary());
}

// Nothing here checks Active first, so each call counts another use.
void PowerUp::Activate()
{
    Active = true;
    StatTracker::AddStat(kPowerUpsUsedStat, 1.0f);
    // The name comes from the object's runtime class, so a derived power-up is judged by its own
    // name.
    if (std::string(GetClass()->GetName()) != kStatTimedPowerUpClass)
        StatTracker::AddStat(kUntimedPowerUpsUsedStat, 1.0f);
}

void PowerUp::Deactivate()
{
    Active = false;
    // Only a missing registry is tolerated; a registry without a player record still raises in
    // PlayerRecord.
    if (!StateRegistry::Instance().IsNull())
        PlayerRecord()->RemovePowerUpStack(static_cast<int32_t>(StackSourceKind::PowerUp), Kind);
}

double PowerUp::ApplyStacks(double value) const
{
    // The entry's Amount is applied as it stands, without multiplying by Count. An entry with mode
    // Add and amount 5 turns 10 into 15; no entry leaves 10.
    Ref<PowerUpBoost> stack = PlayerRecord()->FindPowerUpStack(static_cast<int32_t>(StackSourceKind::PowerUp), Kind);
    return stack.IsNull() ? value : Combined(stack->Mode, value, stack->Amount);
}

double PowerUp::ApplyBoost(double value) const
{
    // Boost is tested first, so a power-up without one returns its value without needing a player
    // record.
    if (Boost.IsNull() || !PlayerRecord()->IsPowerUpBoosted(Kind))
        return value;
    return Combined(Boost->Mode, value, Boost->Amount);
}
} // namespace Game
