/*
 * Creates a boost either with its standard settings or from a keyed record, and writes it back
 * under the same keys. The record carries a format number that the reading constructor demands, so
 * the two directions must stay in step: PowerUp copies boosts by writing one and reading it again.
 */
#include "game/services/PowerUpBoost.h"

#include "game/common/GameNames.h"
#include "game/data/JsonValue.h"
#include "game/data/RecordFields.h"

BRISOL_REGISTER_ENUM(Game::StackSourceKind, "Bilm", "Game", "StackSourceKind")
{
    c.Value("PowerUp", Game::StackSourceKind::PowerUp);
}

namespace Game
{
BRISOL_REGISTER(PowerUpBoost, "Bilm", "Game")
void PowerUpBoost::Bind(brisol::ClassBuilder<PowerUpBoost>& c)
{
    c.Field("Parameter", &PowerUpBoost::Parameter);
    c.Field("SourceKind", &PowerUpBoost::SourceKind);
    c.Field("SourceId", &PowerUpBoost::SourceId);
    c.Field("Count", &PowerUpBoost::Count);
    c.Field("Mode", &PowerUpBoost::Mode);
    c.Field("Amount", &PowerUpBoost::Amount);
}

void PowerUpBoost::ctor()
{
    Parameter = DefaultParameter;
    SourceKind = StackSourceKind::PowerUp;
    SourceId = -1;
    Count = DefaultCount;
    // With this mode and an amount of 1.0, the default boost doubles a value: 10 + 10 * 1.0 = 20.
    Mode = EffectMode::AddBaseTimesAmount;
    Amount = 1.0;
}

void PowerUpBoost::ctor(Ref<JsonObject> record)
{
    // The zeros override the member defaults, so a key missing from the record reads as 0 and not
    // as, say, 120 for Parameter.
    Parameter = 0;
    SourceKind = static_cast<StackSourceKind>(0);
    SourceId = 0;
    Count = 0;
    Mode = static_cast<EffectMode>(0);
    Amount = 0.0;
    if (record.IsNull())
        brisol::RaiseNullReferenceOnAccess();
    Ref<brisol::Object> value;
    const auto has = [&](const char* key) { return TryGetEntry(record, key, value); };
    // A record with no format, or with format 0, leaves every field 0 even if its other keys are
    // filled in.
    if (!has(kFormatKey) || JsonValue::ToInt(value) < 1)
        return;
    if (has(kBoostParameterKey))
        Parameter = JsonValue::ToInt(value);
    if (has(kBoostSourceIdKey))
        SourceId = JsonValue::ToInt(value);
    if (has(kGoalCountKey))
        Count = JsonValue::ToInt(value);
    if (has(kBoostSourceKindKey))
        ReadMember(value, SourceKind);
    if (has(kModeKey))
        ReadMember(value, Mode);
    if (has(kValueKey))
        TryNumberOf(value, Amount);
}

Ref<JsonObject> PowerUpBoost::ToDictionary() const
{
    Ref<JsonObject> record = NewJsonObject();
    // Without this entry the reading constructor would stop early and a copied boost would come
    // out all zeros.
    record->Add(Key(kFormatKey), BoxedInt(FormatVersion));
    record->Add(Key(kBoostParameterKey), BoxedInt(Parameter));
    record->Add(Key(kBoostSourceKindKey), MemberName(SourceKind));
    record->Add(Key(kBoostSourceIdKey), BoxedInt(SourceId));
    record->Add(Key(kGoalCountKey), BoxedInt(Count));
    record->Add(Key(kModeKey), MemberName(Mode));
    record->Add(Key(kValueKey), BoxedDouble(Amount));
    return record;
}
} // namespace Game
