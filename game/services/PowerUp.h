#pragma once

// A power-up's definition, read from the power-up table, and the base of the
// classes that run it during a run: its texts, price and currency, its kind
// (the number the catalogue and the player record know it by), its amount,
// the factor the character stat scales, and its boost.

#include "game/data/JsonTree.h"
#include "game/services/PowerUpBoost.h"
#include "game/services/UpgradeKinds.h"

#include <cstdint>

namespace Game
{
class PowerUp : public brisol::Object
{
    BRISOL_CLASS(PowerUp, brisol::Object)

public:
    void ctor();
    // The fields start empty, then FromDictionary fills them.
    void ctor(Ref<JsonObject> record);

    // Each key read when present; a wrongly typed text raises InvalidCast,
    // a null value or price NullReference, a bad order or rate text Format.
    // The currency, boost, display order, rate factor and active flag get
    // their table defaults first.
    void FromDictionary(const Ref<JsonObject>& record);
    virtual Ref<JsonObject> ToDictionary() const;
    Ref<brisol::String> ToJson() const;

    // Counts the activation (statistic 30, and 63 unless the class is the
    // one timed by upgrade stat 21) and marks the power-up running.
    virtual void Activate();
    // Stops it and takes one of its stacks off the player record, when the
    // state registry exists.
    virtual void Deactivate();
    // Called every frame while the power-up runs; it ends on false.
    virtual bool KeepRunning() { return false; }
    // `value` changed by the player record's stack entry of this kind, or
    // by the boost while the record counts this kind as boosted.
    double ApplyStacks(double value) const;
    double ApplyBoost(double value) const;

    int32_t GetSalePrice() const { return SalePrice; }
    // The sale price while it is above 0, else the price.
    int32_t GetEffectivePrice() const { return SalePrice > 0 ? SalePrice : Price; }
    // The power-up's level and the player's progress towards it, which its
    // store row counts.
    int32_t get_Level() const { return Level; }
    int32_t get_Progress() const { return Progress; }
    const Ref<PowerUpBoost>& get_Boost() const { return Boost; }
    // Keeps a copy made through the boost's dictionary form; null raises.
    void set_Boost(const Ref<PowerUpBoost>& boost);

    Ref<PowerUpBoost> Boost;
    double Value = 1.0;
    Ref<brisol::String> NameKey;
    Ref<brisol::String> DescriptionKey;
    Ref<brisol::String> TypeName;
    Ref<brisol::String> ExtraKey;
    Ref<brisol::String> IconName;
    bool Active = false;
    int32_t Price = 1;
    CurrencyKind Currency = CurrencyKind::Coins;
    int32_t DisplayOrder = 0;
    int32_t Kind = 0;
    float RateFactor = 0.0f;
    int32_t SalePrice = 0;
    int32_t DefaultDisplayOrder = 0;
    int32_t Level = 0;
    int32_t Progress = 0;
};
} // namespace Game
