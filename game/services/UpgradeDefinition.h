#pragma once

// One purchasable upgrade of up to five levels: its price per level and
// currency, the stat its first effect changes by level, the second effect a
// boost grants. The definitions come from the upgrade table into one
// class-wide list; the player record keeps only each upgrade's level.

#include "game/data/GameLogger.h"
#include "game/data/JsonTree.h"
#include "game/services/UpgradeKinds.h"
#include "platform/brisol/List.h"

#include <array>
#include <cstdint>

namespace Game
{
class UpgradeDefinition : public brisol::Object
{
    BRISOL_CLASS(UpgradeDefinition, brisol::Object)

public:
    using DefinitionList = brisol::List<Ref<UpgradeDefinition>>;
    static constexpr int32_t MaxLevel = 5;

    // The defaults, then every key the dictionary holds; a null dictionary
    // raises NullReference, a wrongly typed value InvalidCast or Format.
    void ctor(Ref<JsonObject> record);

    Ref<JsonObject> ToDictionary() const;
    Ref<brisol::String> ToJson() const;

    // Levels 1 to 5; 0 for any other level.
    int32_t GetPriceAtLevel(int32_t level) const;
    int32_t GetSalePriceAtLevel(int32_t level) const;
    double GetValueAtLevel(int32_t level) const;
    // The sale price while the level-1 sale price is above 0, else the price.
    int32_t GetEffectivePrice(int32_t level) const;
    int32_t get_FirstPrice() const { return Prices[0]; }
    int32_t get_DefaultDisplayOrder() const { return DefaultDisplayOrder; }
    void set_DefaultDisplayOrder(int32_t order) { DefaultDisplayOrder = order; }

    // The resource table; false when it is missing (quietly), fails its
    // digest or holds no list (with a warning). A row that is no dictionary
    // or holds a wrongly typed value raises, the rows before it kept.
    static bool Load();
    // Load's steps after the resource lookup, over the table's text.
    static bool LoadFromText(const Ref<brisol::String>& text);
    static int32_t Count();
    // The first definition of that index; null for a negative one or none.
    static Ref<UpgradeDefinition> FindById(int32_t id);
    // Int64, Int32 and Double as a double, anything else 0; null raises.
    static double AsDouble(const Ref<brisol::Object>& value);
    static const Ref<DefinitionList>& Definitions();
    static GameLogger& Logger();

    Ref<brisol::String> IconName;
    Ref<brisol::String> NameKey;
    Ref<brisol::String> NoticeKey;
    Ref<brisol::String> DescriptionKey;
    Ref<brisol::String> ExtraKey;
    std::array<int32_t, MaxLevel> Prices{};
    UpgradeStat StatKind = UpgradeStat::None;
    EffectMode Mode = EffectMode::AddBaseTimesAmount;
    std::array<double, MaxLevel> Values{};
    UpgradeStat SecondStatKind = UpgradeStat::None;
    EffectMode SecondMode = EffectMode::AddBaseTimesAmount;
    double SecondValue = 0;
    CurrencyKind Currency = CurrencyKind::Coins;
    int32_t Id = 0;
    int32_t RequiredLevel = 0;
    int32_t ExtraValueA = -1;
    int32_t ExtraValueB = -1;
    int32_t DisplayOrder = 0;
    // All 0: no sale. Written by the offer cache, never stored.
    std::array<int32_t, MaxLevel> SalePrices{};
    // DisplayOrder as the game started, so an offer's order can be undone.
    int32_t DefaultDisplayOrder = 0;

private:
    void SetDefaults();
    void Read(const Ref<JsonObject>& record);
};
} // namespace Game
