/*
 * Turns the upgrade table's text into a shared list of definitions and answers price, value and id
 * queries on them. Load fetches the text and LoadFromText checks its digest, finds the rows and
 * builds one definition per row, whose constructor sets defaults before Read overwrites what the
 * row holds. ToDictionary writes the same keys back in the forms Read takes. Count and FindById
 * see an empty list until a load has succeeded in adding rows.
 */
#include "game/services/UpgradeDefinition.h"

#include "game/common/GameNames.h"
#include "game/data/JsonText.h"
#include "game/data/JsonValue.h"
#include "game/data/RecordFields.h"
#include "game/data/ResourceText.h"
#include "game/data/SaveDigest.h"
#include "platform/brisol/ClassStatics.h"

namespace Game
{
namespace
{
// The one list behind Definitions(); a load clears and refills it in place, so a reference to the
// list stays good.
brisol::ClassStatic<Ref<UpgradeDefinition::DefinitionList>> s_Definitions(+[]() {
    return brisol::New<UpgradeDefinition::DefinitionList>();
});
// The price of a level whose key is absent from the row, so a gap in the table does not make that
// level free.
constexpr int32_t kDefaultPrice = 10000;

bool ValidLevel(int32_t level)
{
    // Levels count from 1 and the arrays from 0: level 5 is the last valid one and reads index 4.
    return level >= 1 && level <= UpgradeDefinition::MaxLevel;
}

// The table's rows: the data itself, or the list under the list key of a
// dictionary; null (warned) for anything else.
Ref<JsonList> RowsOf(const Ref<brisol::Object>& data)
{
    if (Ref<JsonList> rows = AsJsonList(data))
        return rows;
    Ref<brisol::Object> listed;
    Ref<JsonObject> dictionary = AsJsonObject(data);
    // No dictionary, or one without the list key, gives a warning and null; a list key that holds
    // something other than a list raises further down.
    if (dictionary.IsNull() || !TryGetEntry(dictionary, kTableListKey, listed))
    {
        UpgradeDefinition::Logger().Warning(std::string("Upgrade table holds no list: ") + kUpgradeTableName);
        return nullptr;
    }
    Ref<JsonList> rows = AsJsonList(listed);
    // A null value has no class to report, so Object stands in for it in the error.
    if (rows.IsNull())
        brisol::RaiseInvalidCast(listed.IsNull() ? brisol::ClassOf<brisol::Object>() : listed->GetClass(),
                                 brisol::ClassOf<JsonList>());
    return rows;
}
} // namespace

BRISOL_REGISTER(UpgradeDefinition, "Bilm", "Game")
void UpgradeDefinition::Bind(brisol::ClassBuilder<UpgradeDefinition>& c)
{
    c.Field("IconName", &UpgradeDefinition::IconName);
    c.Field("NameKey", &UpgradeDefinition::NameKey);
    c.Field("NoticeKey", &UpgradeDefinition::NoticeKey);
    c.Field("DescriptionKey", &UpgradeDefinition::DescriptionKey);
    c.Field("ExtraKey", &UpgradeDefinition::ExtraKey);
    c.Field("StatKind", &UpgradeDefinition::StatKind);
    c.Field("Mode", &UpgradeDefinition::Mode);
    c.Field("SecondStatKind", &UpgradeDefinition::SecondStatKind);
    c.Field("SecondMode", &UpgradeDefinition::SecondMode);
    c.Field("SecondValue", &UpgradeDefinition::SecondValue);
    c.Field("Currency", &UpgradeDefinition::Currency);
    c.Field("Id", &UpgradeDefinition::Id);
    c.Field("RequiredLevel", &UpgradeDefinition::RequiredLevel);
    c.Field("ExtraValueA", &UpgradeDefinition::ExtraValueA);
    c.Field("ExtraValueB", &UpgradeDefinition::ExtraValueB);
    c.Field("DisplayOrder", &UpgradeDefinition::DisplayOrder);
    c.Field("DefaultDisplayOrder", &UpgradeDefinition::DefaultDisplayOrder);
}

GameLogger& UpgradeDefinition::Logger()
{
    static GameLogger logger("UpgradeDefinition");
    return logger;
}

const Ref<UpgradeDefinition::DefinitionList>& UpgradeDefinition::Definitions()
{
    return *s_Definitions;
}

void UpgradeDefinition::SetDefaults()
{
    IconName = nullptr;
    NameKey = Key(kDefaultTextKey);
    NoticeKey = Key(kDefaultTextKey);
    DescriptionKey = Key(kDefaultDescriptionKey);
    ExtraKey = Key(kDefaultTextKey);
    // These values stay for any key a row leaves out, which is why the constructor calls this
    // before Read.
    Prices.fill(kDefaultPrice);
    StatKind = UpgradeStat::None;
    Mode = EffectMode::AddBaseTimesAmount;
    Values.fill(0);
    SecondStatKind = UpgradeStat::None;
    SecondMode = EffectMode::AddBaseTimesAmount;
    SecondValue = 0;
    Currency = CurrencyKind::Coins;
    Id = 0;
    RequiredLevel = 0;
    ExtraValueA = -1;
    ExtraValueB = -1;
    DisplayOrder = 0;
    SalePrices.fill(0);
    DefaultDisplayOrder = 0;
}

void UpgradeDefinition::ctor(Ref<JsonObject> record)
{
    SetDefaults();
    if (record.IsNull())
        brisol::RaiseNullReferenceOnAccess();
    Read(record);
}

void UpgradeDefinition::Read(const Ref<JsonObject>& record)
{
    Ref<brisol::Object> value;
    // Each successful lookup leaves its result in the shared `value`, so it has to be used before
    // the next call of has.
    const auto has = [&](const char* key) { return TryGetEntry(record, key, value); };
    if (has(kNameKey))
        NameKey = TextOf(value);
    if (has(kNoticeKey))
        NoticeKey = TextOf(value);
    if (has(kIconKey))
        IconName = TextOf(value);
    if (has(kDescriptionKey))
        DescriptionKey = TextOf(value);
    if (has(kExtraKey))
        ExtraKey = TextOf(value);
    for (int32_t level = 0; level < MaxLevel; ++level)
    {
        if (has(kUpgradePriceKeys[level]))
            Prices[level] = LowBitsOfMagnitude(Int64Of(value));
    }
    if (has(kExtraValueAKey))
        ExtraValueA = JsonValue::ToInt(value);
    if (has(kExtraValueBKey))
        ExtraValueB = JsonValue::ToInt(value);
    // Kept as decimal text in the record, as ToDictionary writes it, and therefore parsed, unlike
    // the other whole numbers here.
    if (has(kDisplayOrderKey))
        DisplayOrder = ParsedInt32Of(value);
    if (has(kIndexKey))
        Id = JsonValue::ToInt(value);
    if (has(kRequiredLevelKey))
        RequiredLevel = JsonValue::ToInt(value);
    if (has(kStatKindKey))
        ReadMember(value, StatKind);
    if (has(kModeKey))
        ReadMember(value, Mode);
    for (int32_t level = 0; level < MaxLevel; ++level)
    {
        if (has(kUpgradeValueKeys[level]))
            Values[level] = AsDouble(value);
    }
    if (has(kSecondStatKindKey))
        ReadMember(value, SecondStatKind);
    if (has(kSecondModeKey))
        ReadMember(value, SecondMode);
    // The result is not checked: SecondValue already holds 0 from SetDefaults.
    if (has(kSecondValueKey))
        TryNumberOf(value, SecondValue);
    if (has(kCurrencyKey))
        ReadMember(value, Currency);
}

Ref<JsonObject> UpgradeDefinition::ToDictionary() const
{
    // Writes each key even when its value is a default, and a missing icon as null. SalePrices and
    // DefaultDisplayOrder are left out, as they belong to the running game and not to the table.
    Ref<JsonObject> record = NewJsonObject();
    const auto add = [&](const char* key, const Ref<brisol::Object>& value) { record->Add(Key(key), value); };
    add(kNameKey, NameKey);
    add(kNoticeKey, NoticeKey);
    add(kIconKey, IconName);
    add(kDescriptionKey, DescriptionKey);
    add(kExtraKey, ExtraKey);
    for (int32_t level = 0; level < MaxLevel; ++level)
        add(kUpgradePriceKeys[level], BoxedInt(Prices[level]));
    add(kStatKindKey, MemberName(StatKind));
    add(kModeKey, MemberName(Mode));
    for (int32_t level = 0; level < MaxLevel; ++level)
        add(kUpgradeValueKeys[level], BoxedDouble(Values[level]));
    add(kSecondStatKindKey, MemberName(SecondStatKind));
    add(kSecondModeKey, MemberName(SecondMode));
    add(kSecondValueKey, BoxedDouble(SecondValue));
    add(kCurrencyKey, MemberName(Currency));
    add(kExtraValueAKey, BoxedInt(ExtraValueA));
    add(kExtraValueBKey, BoxedInt(ExtraValueB));
    add(kDisplayOrderKey, DecimalText(DisplayOrder));
    add(kIndexKey, BoxedInt(Id));
    add(kRequiredLevelKey, BoxedInt(RequiredLevel));
    return record;
}

Ref<brisol::String> UpgradeDefinition::ToJson() const
{
    // Gives the bare record without the digest envelope, so LoadFromText does not accept this text
    // as a table.
    return JsonText::Serialize(Ref<brisol::Object>(ToDictionary().Get()));
}

int32_t UpgradeDefinition::GetPriceAtLevel(int32_t level) const
{
    // Level 3 reads Prices[2]; levels 0 and 6 give 0, which here means no such level and not a
    // free one.
    return ValidLevel(level) ? Prices[level - 1] : 0;
}

int32_t UpgradeDefinition::GetSalePriceAtLevel(int32_t level) const
{
    return ValidLevel(level) ? SalePrices[level - 1] : 0;
}

double UpgradeDefinition::GetValueAtLevel(int32_t level) const
{
    return ValidLevel(level) ? Values[level - 1] : 0.0;
}

int32_t UpgradeDefinition::GetEffectivePrice(int32_t level) const
{
    // The first entry alone decides for all levels. With sale prices of 500 and 900 for levels 1
    // and 2, level 2 costs 900 whatever its regular price. An offer must therefore fill every
    // level, since a 0 left in a later one would be returned as its price.
    return SalePrices[0] > 0 ? GetSalePriceAtLevel(level) : GetPriceAtLevel(level);
}

double UpgradeDefinition::AsDouble(const Ref<brisol::Object>& value)
{
    double number = 0.0;
    TryNumberOf(value, number);
    return number;
}

bool UpgradeDefinition::Load()
{
    Ref<brisol::String> text = LoadResourceText(kUpgradeTableName);
    // Returns before anything is cleared, so a missing resource leaves the definitions of an
    // earlier load in place.
    if (text.IsNull())
        return false;
    return LoadFromText(text);
}

bool UpgradeDefinition::LoadFromText(const Ref<brisol::String>& text)
{
    // Cleared before the checks: text that fails them leaves the list empty, not filled with old
    // definitions.
    Definitions()->Clear();
    Ref<JsonObject> envelope = AsJsonObject(JsonText::Deserialize(text.Get()));
    // Comes before any use of the envelope's contents; the rows are read only once the digest
    // matches.
    if (!SaveDigest::Verify(envelope))
    {
        Logger().Warning(std::string("Upgrade table failed its digest check: ") + kUpgradeTableName);
        return false;
    }
    Ref<JsonList> rows = RowsOf(envelope->get_Item(Key(kDigestDataKey)));
    if (rows.IsNull())
        return false;
    for (int32_t index = 0; index < rows->get_Count(); ++index)
    {
        Ref<brisol::Object> row = rows->get_Item(index);
        Ref<JsonObject> record = AsJsonObject(row);
        if (record.IsNull())
            brisol::RaiseInvalidCast(row.IsNull() ? brisol::ClassOf<brisol::Object>() : row->GetClass(),
                                     brisol::ClassOf<JsonObject>());
        // Added one by one in table order, so a row that raises ends the load with a partly filled
        // list.
        Definitions()->Add(brisol::New<UpgradeDefinition>(record));
    }
    return true;
}

int32_t UpgradeDefinition::Count()
{
    return Definitions().IsNull() ? 0 : Definitions()->get_Count();
}

Ref<UpgradeDefinition> UpgradeDefinition::FindById(int32_t id)
{
    if (id < 0 || Definitions().IsNull())
        return nullptr;
    for (int32_t index = 0; index < Definitions()->get_Count(); ++index)
    {
        Ref<UpgradeDefinition> definition = Definitions()->get_Item(index);
        // Scans in table order, so of two rows with the same Id the later one is not reachable
        // here.
        if (definition->Id == id)
            return definition;
    }
    return nullptr;
}
} // namespace Game
